#pragma once
// A party's two players meeting in a game through the app's chat lobby:
// - inviteAcceptedAndStarted: player 0 posts an invite to the game in the chat (the lobby
//   command's "game", "mode", "duration", "min" and "max" as JSON fields), player 1 accepts
//   it and player 0 starts the lobby; the invite's message id.
// A step that does not come within its bound fails the test, naming it, and gives "".
//
//   const std::string chat = createGroupChat(party, aId, bId, {.name = "Tia and Ben"});
//   inviteAcceptedAndStarted(party, chat, R"("game":"QB-002","mode":4,"duration":150,"min":2,"max":4)");
#include <string>

#include "devserver/testing/Party.h"

namespace devserver::testing {

std::string inviteAcceptedAndStarted(Party& party, const std::string& chat, const std::string& inviteFields);
// The rest of the first log line holding the marker, after it; "" when none does.
std::string logAfter(AppProcess& app, const std::string& marker);

}  // namespace devserver::testing
