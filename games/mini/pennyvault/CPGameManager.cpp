/*
 * Answers queries by joining the configuration, the items copied for this match and the objective
 * index kept by the score handler.
 */
#include "games/mini/pennyvault/CPGameManager.h"

#include <cstdio>

#include "engine/physics/RandomPoint.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"

namespace jollivo::pennyvault {

void CPGameManager::SetItemDetailsForPatternId(int32_t patternId) {
  for (const CPPatternDetail& pattern : Config().PatternDetails) {
    if (pattern.PatternId != patternId) continue;
    // A copy, so the match keeps its items whatever later happens to the configuration; of
    // patterns sharing an id, the first wins.
    mItemDetails = pattern.ItemDetails;
    return;
  }
}

const CPItemDetail* CPGameManager::GetCurrentMiniObjectiveDetail() const {
  const int32_t index = CPScoreAndMiniObjectiveHandler::Instance().GetMiniObjectiveIdIndex();
  if (index < 0 || index >= int32_t(mItemDetails.size())) return nullptr;
  // Points into mItemDetails, so the result must not be kept across a new pattern choice.
  return &mItemDetails[static_cast<size_t>(index)];
}

int32_t CPGameManager::GetCostForCurrentMiniObjective() const {
  const CPItemDetail* item = GetCurrentMiniObjectiveDetail();
  return item ? item->ItemCost : 0;
}

std::string CPGameManager::GetMiniObjectiveImagePath(int32_t itemId) {
  return "Pennyvault/Sprites/item_" + std::to_string(itemId);
}

std::string CPGameManager::GetSessionTimerTimeFormat(int32_t seconds) {
  char text[32];
  // 125 seconds gives "2:05"; minutes are not split into hours, so 3600 gives "60:00".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

engine::Vector3 CPGameManager::RandomPointInBounds(const engine::Bounds& box) { return engine::physics::randomPointIn(box); }

}  // namespace jollivo::pennyvault
