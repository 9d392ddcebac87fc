/*
 * Tallies play time and end-state ticks from the state of the running Game; Init zeroes both, on
 * Start and through a hub subscription held from OnEnable to OnDisable.
 */
#include "games/quiz/analytics/DataTrackingManager.h"

#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"

namespace jollivo::bekora {

void DataTrackingManager::OnEnable() {
  // The callback holds a bare `this`, which is why OnDisable drops the subscription.
  managersReady_.Add(BKActionManager::GameInit::OnManagersInitComplete, [this] { Init(); });
}

void DataTrackingManager::OnDisable() { managersReady_.Remove(); }

void DataTrackingManager::Init() {
  gamesPlayed = 0;
  duration = 0;
}

void DataTrackingManager::OnUpdate(float dt) {
  engine::Handle<Game> game = Game::Instance();
  if (!game) return;
  if (game->CurrentGameState == GameState::Start) duration += dt;
  else if (game->CurrentGameState == GameState::End) gamesPlayed += 1;
}

}  // namespace jollivo::bekora
