#pragma once
// The quick-play screens of the meme scene, built by code under the scene's screens: the mode
// selection (shown first), the tutorial with its animator's scenes, the join screen with its
// player entry, and the two popups over everything; the quick-play managers (sounds, popups,
// tutorial marks) beside the scene's others. Names are stable paths for the control channel
// ("TL_Main/Screens/ModeSelection/QuickPlay", "TL_Main/QPPopups/GameAborted/Ok").
//
// Main thread only.
#include "engine/GameObject.h"

namespace jollivo::cards {

class GameController;

void BuildQuickPlayScreens(engine::GameObject& top, engine::GameObject& managers, engine::GameObject& screens,
                           GameController& controller);

}  // namespace jollivo::cards
