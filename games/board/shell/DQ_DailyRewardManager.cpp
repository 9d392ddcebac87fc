#include "games/board/shell/DQ_DailyRewardManager.h"

#include <algorithm>

#include "games/board/shell/DQ_CalenderRewardManager.h"

namespace jollivo::dicequest {

std::string DRewardItem::Name() const { return DQ_CalenderRewardManager::Instance().GetDayNameFor(SortOrder()); }
std::string DRewardItem::Type() const { return DQ_CalenderRewardManager::Instance().GetRewardTypeFor(SortOrder()); }
int DRewardItem::Quantity() const { return DQ_CalenderRewardManager::Instance().GetRewardCountForDay(SortOrder()); }
bool DRewardItem::IsClaimed() const { return DQ_CalenderRewardManager::Instance().IsRewardClaimed(SortOrder()); }

std::vector<std::shared_ptr<DRewardItem>> DQ_DailyRewardManager::AllRewards() {
  auto items = Items();
  return items ? *items : std::vector<std::shared_ptr<DRewardItem>>{};
}

std::vector<std::shared_ptr<DRewardItem>> DQ_DailyRewardManager::AllVisibleRewards() {
  std::vector<std::shared_ptr<DRewardItem>> visible;
  for (const auto& item : AllRewards())
    if (item->IsVisible()) visible.push_back(item);
  std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  return visible;
}

}  // namespace jollivo::dicequest
