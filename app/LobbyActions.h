#pragma once
// The player's lobby actions in a chat, for the control channel's "lobby" command
// (ControlChannel.h), taken through the installed lobby manager as the invite bubble and the
// lobby bar take them:
//
//   {"action":"invite","conversation":ID,"game":GAME,"mode":M,"duration":S,"min":N,"max":N}
//       posts an invite to the game into the group chat; logs "lobby: invite ID posted", or
//       "lobby: invite not posted"
//   {"action":"accept","conversation":ID,"invite":MESSAGE}
//       accepts the invite message of that chat; logs "lobby: accept answered true" (or
//       false, with the error)
//   {"action":"team","conversation":ID,"invite":MESSAGE,"team":T}
//       joins team T (0 blue, 1 red) of that invite's team game, as its team picker does; logs
//       "lobby: team answered true" (or false, with the error)
//   {"action":"start"}
//       the lobby bar's Start: the lobby's game through the loading scene, "lobby" its way in;
//       refused unless the player created the lobby and enough players are in
//
// Each action starts at once and answers in later frames; "" when it started, else why not.
// Main thread only.
#include <string>

#include "framework/Json.h"

namespace app {

std::string runLobbyAction(const vintor::JsonObject& command);

}  // namespace app
