#pragma once
// The in-round screen's widgets as the round shows them: the board with its texts, the yes and
// no buttons beside the timer's eight bars, the reveal group, the revive pop-up, the challenge
// line, the spectator's marker, the pause button and the intro overlay, each tied to the
// screen's links; and the hub's toast template when the scene has none.
//
//   LayOutInGameScreen(*screen, hub, room, 10);
// Main thread only.
#include "engine/Handle.h"

namespace jollivo::bekora {

class GameUIManager;
class InGameScreen;
class RoomDataManager;
class ProfileManager;

class LoadingScreen;

void LayOutInGameScreen(InGameScreen& screen, GameUIManager& hub, const engine::Handle<RoomDataManager>& room, int depth);
// The round's loading screen: backdrop, header, the deck's name or the creating-game set, the
// round's footer and the bar.
void LayOutLoadingScreen(LoadingScreen& screen, const engine::Handle<RoomDataManager>& room, int depth);

}  // namespace jollivo::bekora
