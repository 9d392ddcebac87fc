#pragma once
// The board game's daily-reward cells as its config "R_Dicequest/DailyReward" lists them (root
// key "DailyReward"): each a day ("sort", from 1), an id ("DRI-07" is the seventh, wide cell),
// the reward's picture and whether it shows. A cell's title, type, amount and claimed flag
// come from the server's daily calendar, not from the config. The config is never saved.
//
//   for (const auto& item : DQ_DailyRewardManager::Instance()->AllVisibleRewards()) cell.SetValues(*item, false);
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseConfig.h"
#include "framework/BaseModel.h"

namespace jollivo::dicequest {

struct DRewardItemSchema {
  static constexpr const char* SortOrder = "sort";
  static constexpr const char* DailyId = "id";
  static constexpr const char* Image = "img";
  static constexpr const char* RewardID = "rID";
  static constexpr const char* IsVisible = "isv";
};

class DRewardItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* kDay7 = "DRI-07";

  int SortOrder() const { return GetInt(DRewardItemSchema::SortOrder); }
  std::string DailyId() const { return GetAsString(DRewardItemSchema::DailyId); }
  std::string Image() const { return GetAsString(DRewardItemSchema::Image); }
  bool IsVisible() const { return GetBool(DRewardItemSchema::IsVisible); }
  // From the server's daily calendar, for this item's day.
  std::string Name() const;
  std::string Type() const;
  int Quantity() const;
  bool IsClaimed() const;
};

class DQ_DailyRewardManager : public vintor::core::BaseConfig<DQ_DailyRewardManager, DRewardItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/DailyReward"; }
  std::string RootKey() const override { return "DailyReward"; }

  std::vector<std::shared_ptr<DRewardItem>> AllRewards();
  // The visible ones, by day.
  std::vector<std::shared_ptr<DRewardItem>> AllVisibleRewards();
};

}  // namespace jollivo::dicequest
