#pragma once
// The not-enough-coins alert and the currency store as the board's scenes build them: the
// menu over its screens, the match scene over its pre-match screen. Both start hidden; the
// store sits under the alert (an alert from the store shows over it) and closes by the back key.
//
//   auto alert = BuildInsufficientAlert(*top, 290);
//   alert->storeScreen = BuildStoreScreen(*top, alert, 270);
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_StoreScreenScript.h"

namespace jollivo::dicequest {

// Uses depths `depth` to `depth + 3`.
engine::Handle<DQ_InsufficientCoinGem> BuildInsufficientAlert(engine::GameObject& top, int depth);
// Uses depths `depth` to `depth + 6`.
engine::Handle<DQ_StoreScreenScript> BuildStoreScreen(engine::GameObject& top, const engine::Handle<DQ_InsufficientCoinGem>& alert,
                                                      int depth);

}  // namespace jollivo::dicequest
