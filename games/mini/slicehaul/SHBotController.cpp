/*
 * Runs the bot's side of a match as one routine: look up the pace, wait, then make a move until
 * the game is over. SHGameManager picks the item and the plate, and the chosen SHSpawnItem
 * animates its own drag.
 */
#include "games/mini/slicehaul/SHBotController.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHGameConstants.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "framework/QBDebug.h"

namespace jollivo::slicehaul {

using common::JVBotType;
using common::JVGameState;

// Maps the selected bot to the key its level has in the configuration; a value other than hard or
// medium gets the easy level.
const char* SHBotController::LevelKey() {
  switch (SHGameManager::Instance().GetSelectedBot()) {
    case JVBotType::eJVHardBot: return SHGameConstants::kHardKey;
    case JVBotType::eJVMediumBot: return SHGameConstants::kMediumBotKey;
    default: return SHGameConstants::kEasyBotKey;
  }
}

const SHBotDetail* SHBotController::GetCurrentSelectedBotDetail() const {
  return SHConfigManager::Instance().GetBotDetailsFor(LevelKey());
}

engine::Routine SHBotController::StartBotGamePlay() {
  bool logged = false;
  while (SHGameManager::Instance().GetGameState() != JVGameState::eGameOver) {
    // Fetched anew on each pass, because reloading the configuration replaces the map the pointer
    // leads into.
    const SHBotDetail* detail = GetCurrentSelectedBotDetail();
    if (!detail) {
      if (!logged) vintor::QBDebug::LogError(std::string("Slicehaul: no bot level \"") + LevelKey() + "\"; the bot skips its moves");
      logged = true;
      // Yields a frame before retrying; without it this branch would loop forever without giving
      // control back.
      co_await engine::nextFrame();
      continue;
    }
    co_await engine::waitSeconds(engine::Random::range(float(detail->MinDelay), float(detail->MaxDelay)));
    // The game may have ended during the wait, so the state is read again before a move starts.
    if (SHGameManager::Instance().GetGameState() != JVGameState::eGameOver) ShowPizzaDragByBot();
  }
  co_await engine::nextFrame();
}

void SHBotController::ShowPizzaDragByBot() {
  std::vector<engine::Handle<engine::GameObject>> move = SHGameManager::Instance().GetSpawnItemToBeDraggedByBot();
  // An empty list means no move is possible now; otherwise the plate comes first and the item
  // second.
  if (move.size() != 2 || !move[0] || !move[1]) return;
  if (engine::Handle<SHSpawnItem> item = move[1]->getComponent<SHSpawnItem>()) item->ShowSpawnItemDragAnimByBot(*move[0]);
}

}  // namespace jollivo::slicehaul
