/*
 * Answers each question about a daily reward by asking the calendar manager for the day given by
 * the item's sort order, so the answers follow the latest fetch. The item lists themselves come
 * from this manager's own catalogue.
 */
#include "games/board/shell/DQ_DailyRewardManager.h"

#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/DQ_Util.h"

namespace jollivo::dicequest {

std::string DRewardItem::Name() const { return DQ_CalenderRewardManager::Instance().GetDayNameFor(SortOrder()); }
std::string DRewardItem::Type() const { return DQ_CalenderRewardManager::Instance().GetRewardTypeFor(SortOrder()); }
int DRewardItem::Quantity() const { return DQ_CalenderRewardManager::Instance().GetRewardCountForDay(SortOrder()); }
bool DRewardItem::IsClaimed() const { return DQ_CalenderRewardManager::Instance().IsRewardClaimed(SortOrder()); }

std::vector<std::shared_ptr<DRewardItem>> DQ_DailyRewardManager::AllRewards() {
  auto items = Items();
  // A null list becomes an empty one, so callers can loop over the result without a check.
  return items ? *items : std::vector<std::shared_ptr<DRewardItem>>{};
}

std::vector<std::shared_ptr<DRewardItem>> DQ_DailyRewardManager::AllVisibleRewards() {
  return DQ_Util::VisibleBySort(AllRewards());
}

}  // namespace jollivo::dicequest
