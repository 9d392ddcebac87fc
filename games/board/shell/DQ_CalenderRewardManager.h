#pragma once
// The board game's calendar rewards over the backend's calendar manager: the daily calendar
// (one reward a day, claimed in order) and the hourly gift, as last fetched; their claims;
// the per-day questions of the daily panel; and the hand-over of claims recorded only on the
// device (a "<DailyId>_Claimed" key that reads true), sent as "syncToken:" claims one at a time,
// each after the previous reply, so an older record never replaces a newer one. A successful
// claim replaces the held record and fetches that calendar again.
//
// Offline, a daily fetch or a claim shows "Error" with the no-internet text and answers false
// when its OK is tapped. A day outside the list reads not claimed, not available, titled "",
// typed "" and worth 0; before the first hourly fetch the hourly gift reads not available,
// due at 0 and worth 0.
//
//   DQ_CalenderRewardManager::Instance().GetDailyRewardStatusFromServer([](bool ok) { if (ok) panel.ShowReward(); });
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/clients/QBCalendarClient.h"
#include "backend/clients/models/QBCalendarRewardStatus.h"
#include "engine/OnceCallback.h"
#include "framework/Replaceable.h"
#include "framework/WeakReceiver.h"

namespace jollivo::dicequest {

class DQ_CalenderRewardManager : public vintor::Replaceable<DQ_CalenderRewardManager> {
 public:
  enum class CalenderRewardType { eDaily = 0, eHourly = 1 };
  // Answered once with whether it succeeded; may be empty.
  using RewardDone = engine::OnceCallback<void(bool)>;
  using Slots = std::vector<quenbrook::core::models::QBCalendarRewardStatus>;
  static constexpr const char* kDailyRewardKey = "daily";
  static constexpr const char* kHourlyRewardKey = "hourly";

  virtual ~DQ_CalenderRewardManager() = default;

  void GetDailyRewardStatusFromServer(RewardDone completion);
  void GetHourlyRewardStatusFromServer(RewardDone completion);
  void ClaimCalenderReward(CalenderRewardType type, int day, bool isPreviouslyClaimed, RewardDone completion);

  const Slots& GetDailyRewardDetails() const { return mDailyRewards; }
  std::string GetDayNameFor(int day);
  // "gem" or "coin" by the day's first reward, else "".
  std::string GetRewardTypeFor(int day) const;
  int GetRewardCountForDay(int day) const;
  bool IsRewardClaimed(int day) const;
  bool IsRewardAvaiableForClaim(int day) const;

  bool IsHourlyRewardAvaiable() const;
  int32_t NextHourlyRewardAvaiableTime() const;
  int64_t GetRemainingTimeForNextHourlyReward() const;
  int GetHourlyCoinRewardCount() const;

  void GetAlreadyClaimedDailyRewards();
  void ShowAlertPopUp(const std::string& message, RewardDone completion);

  // The calendar service: the app's one unless another is given (a test's, over its stand-in).
  quenbrook::QBCalendarManager* calendar = nullptr;
  // Raised after each successful hourly fetch: the gift button re-arms its countdown.
  std::function<void()> hourlyFetchedListener;

 private:
  quenbrook::QBCalendarManager& Calendar() { return calendar ? *calendar : quenbrook::QBCalendarManager::Instance(); }
  void Fetch(const char* calendarType, RewardDone completion);
  // The device-only claims from the visible item at `from` on.
  void HandOverFrom(size_t from);
  const quenbrook::core::models::QBCalendarRewardStatus* Day(int day) const;

  Slots mDailyRewards, mHourlyRewards;
  bool handingOver_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
