/*
 * A shown wish becomes one delayed tap: StartBotGamePlay chooses the wait and schedules
 * ProvideBotInput under the name registered in Awake, and that call hands the planned item to the
 * UI manager.
 */
#include "games/mini/genieflip/GFBotManager.h"

#include "engine/Random.h"
#include "games/mini/genieflip/GFGameManager.h"
#include "games/mini/genieflip/GFUIManager.h"

namespace jollivo::genieflip {

void GFBotManager::Awake() { registerOperation(kProvideBotInput, &GFBotManager::ProvideBotInput); }

void GFBotManager::StartBotGamePlay() {
  const GFGameManager& game = GFGameManager::Instance();
  const GFBotDetail* detail = game.GetCurrentSelectedBotDetail();
  if (!detail) return;
  const float delay = game.mNoOfWishProvidedInPVBByPlayer <= 2
                          ? kOpeningWait
                          : engine::Random::range(static_cast<float>(detail->MinTimeToAnswer),
                                                  static_cast<float>(detail->MaxTimeToAnswer));
  invoke(kProvideBotInput, delay);
}

void GFBotManager::ProvideBotInput() {
  const GFGameManager& game = GFGameManager::Instance();
  const GFWishItem item = game.GetCurrentInputForBot();
  if (item != GFWishItem::eNone && game.IsPlaying() && mUIManager)
    mUIManager->OnWishItemButtonClick(JVParticipantType::eOpponent, item, {});
  // Counted even when nothing was tapped, so an empty entry or a call outside play still moves the
  // plan on instead of being met again.
  GFScoreAndWishManager::Instance().IncrementBotInputCount();
}

}  // namespace jollivo::genieflip
