/*
 * Holds the last fetched daily and hourly slots and answers questions about them without going to
 * the network. Fetch fills the slots; a successful claim calls Fetch again, so the held state
 * follows the backend. A daily fetch also starts the hand-over of claims recorded on the device,
 * which sends them through the same claim method, one after another. Replies may outlive the
 * manager, so their callbacks test that it still exists before touching it, yet still answer the
 * caller.
 */
#include "games/board/shell/DQ_CalenderRewardManager.h"

#include <any>
#include <memory>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "framework/GameMessages.h"
#include "framework/LocalStorage.h"
#include "games/board/shell/DQ_DailyRewardManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

using quenbrook::core::models::QBCalendarRewardStatus;

bool Reachable() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }
std::string Me() { return quenbrook::PlayerProfile::Id().value_or(""); }

std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME); }

// The first reward of a slot, if it has one.
std::optional<api::Reward> FirstReward(const QBCalendarRewardStatus& slot) {
  const auto rewards = slot.Rewards();
  if (!rewards || rewards->empty()) return std::nullopt;
  return rewards->front();
}

}  // namespace

void DQ_CalenderRewardManager::GetDailyRewardStatusFromServer(RewardDone completion) {
  // The hourly fetch has no such check, so being offline raises no alert from it.
  if (!Reachable()) return ShowAlertPopUp(quenbrook::ErrorMessages::NO_INTERNET(), std::move(completion));
  Fetch(kDailyRewardKey, std::move(completion));
}

void DQ_CalenderRewardManager::GetHourlyRewardStatusFromServer(RewardDone completion) {
  Fetch(kHourlyRewardKey, std::move(completion));
}

void DQ_CalenderRewardManager::Fetch(const char* calendarType, RewardDone completion) {
  // Compared as a string, since comparing the two char pointers would test addresses and not text.
  const bool daily = std::string(calendarType) == kDailyRewardKey;
  Calendar().GetCalendarRewardStatus(
      quenbrook::GameLoader::GameCode(), Me(), calendarType,
      [this, alive = alive_.Watch(), daily, completion = std::move(completion)](
          quenbrook::QBAPIResponse<quenbrook::QBCalendarSlots> reply) mutable {
        const bool ok = reply.IsSuccess() && reply.Response().has_value();
        // A failed reply leaves the earlier slots in place. A good one is stored before the
        // completion runs, so a caller told true can read the new slots at once.
        if (ok && !alive.Gone()) {
          (daily ? mDailyRewards : mHourlyRewards) = *reply.Response();
          if (daily) GetAlreadyClaimedDailyRewards();
          else if (hourlyFetchedListener) hourlyFetchedListener();
        }
        std::move(completion).Run(ok);
      });
}

void DQ_CalenderRewardManager::ClaimCalenderReward(CalenderRewardType type, int day, bool isPreviouslyClaimed,
                                                   RewardDone completion) {
  if (!Reachable()) return ShowAlertPopUp(quenbrook::ErrorMessages::NO_INTERNET(), std::move(completion));
  const bool daily = type == CalenderRewardType::eDaily;
  // The hourly calendar is represented by its first slot and ignores `day`; a day outside the
  // daily list gives null and ends in the refusal below.
  const QBCalendarRewardStatus* slot = daily ? Day(day) : (mHourlyRewards.empty() ? nullptr : &mHourlyRewards.front());
  // Nothing fetched for that slot: there is no token to claim with.
  if (!slot || !slot->Token()) return std::move(completion).Run(false);
  std::string token = *slot->Token();
  // The prefix marks a claim already granted on the device: token "abc" is sent as
  // "syncToken:abc". Hourly claims go without it whatever the flag says.
  if (daily && isPreviouslyClaimed) token = "syncToken:" + token;
  Calendar().ClaimCalendarReward(
      quenbrook::GameLoader::GameCode(), Me(), daily ? kDailyRewardKey : kHourlyRewardKey, token,
      [this, alive = alive_.Watch(), daily, completion = std::move(completion)](quenbrook::QBRewardClaim claim) mutable {
        const bool ok = claim.IsSuccess();
        if (ok && !alive.Gone()) {
          if (claim.PlayerGame() && DQ_MatchEndAPI::HasInstance()) DQ_MatchEndAPI::Instance().PlayerGame(claim.PlayerGame());
          // The refetch has no completion and isn't waited for. The claim's own completion runs
          // right after it is requested, so the slots it reads may still be the ones from before
          // the claim.
          Fetch(daily ? kDailyRewardKey : kHourlyRewardKey, nullptr);
        }
        std::move(completion).Run(ok);
      });
}

const QBCalendarRewardStatus* DQ_CalenderRewardManager::Day(int day) const {
  // Days count from 1: with 7 slots, day 1 is index 0, day 7 is index 6, and 0 or 8 give null. The
  // pointer leads into the held list, so it must not be kept across a fetch.
  if (day < 1 || day > static_cast<int>(mDailyRewards.size())) return nullptr;
  return &mDailyRewards[static_cast<size_t>(day - 1)];
}

std::string DQ_CalenderRewardManager::GetDayNameFor(int day) {
  if (day < 1 || day > static_cast<int>(mDailyRewards.size())) return "";
  const auto& data = mDailyRewards[static_cast<size_t>(day - 1)].Data();
  if (!data) return "";
  const auto title = data->find("title");
  if (title == data->end() || !title->second) return "";
  const std::any value = title->second->valueObject();
  // The pointer form of any_cast gives null for a title that isn't a string, where the reference
  // form would throw. It points into `value`, which therefore has to stay alive until the text is
  // copied.
  const auto* text = std::any_cast<std::string>(&value);
  return text ? *text : "";
}

std::string DQ_CalenderRewardManager::GetRewardTypeFor(int day) const {
  const QBCalendarRewardStatus* slot = Day(day);
  const auto reward = slot ? FirstReward(*slot) : std::nullopt;
  if (!reward) return "";
  if (reward->itemid() == "gem") return "gem";
  // The first reward alone decides, so a slot that starts with some other item reads "" even if
  // gold follows.
  if (reward->itemid() == "gold") return "coin";
  return "";
}

int DQ_CalenderRewardManager::GetRewardCountForDay(int day) const {
  const QBCalendarRewardStatus* slot = Day(day);
  const auto reward = slot ? FirstReward(*slot) : std::nullopt;
  return reward ? static_cast<int>(reward->quantity()) : 0;
}

bool DQ_CalenderRewardManager::IsRewardClaimed(int day) const { return Day(day) && Day(day)->Claimed(); }
bool DQ_CalenderRewardManager::IsRewardAvaiableForClaim(int day) const { return Day(day) && Day(day)->IsAvailable(); }

// Before the first hourly fetch the gift is simply not there yet.
bool DQ_CalenderRewardManager::IsHourlyRewardAvaiable() const {
  return !mHourlyRewards.empty() && mHourlyRewards.front().IsAvailable();
}

int32_t DQ_CalenderRewardManager::NextHourlyRewardAvaiableTime() const {
  return mHourlyRewards.empty() ? 0 : static_cast<int32_t>(mHourlyRewards.front().AvailableFrom());
}

int64_t DQ_CalenderRewardManager::GetRemainingTimeForNextHourlyReward() const {
  if (mHourlyRewards.empty()) return 0;
  // Measured against the server's time, so the result doesn't hang on the device's clock. It goes
  // negative once the moment has passed: due at 1000 and asked at 1005 gives -5, which the gift
  // box treats as due.
  return NextHourlyRewardAvaiableTime() - quenbrook::core::QBSDKManager::ServerTimestamp();
}

int DQ_CalenderRewardManager::GetHourlyCoinRewardCount() const {
  if (mHourlyRewards.empty()) return 0;
  const auto rewards = mHourlyRewards.front().Rewards();
  // Searches the whole list for gold, unlike the daily questions, which look at the first reward.
  if (rewards)
    for (const api::Reward& reward : *rewards)
      if (reward.itemid() == "gold") return static_cast<int>(reward.quantity());
  return 0;
}

void DQ_CalenderRewardManager::GetAlreadyClaimedDailyRewards() {
  // One hand-over at a time: a fetch during one (its own claims refetch) starts none.
  if (handingOver_) return;
  // Set before the first claim goes out, because a successful claim refetches the daily calendar,
  // and that reply comes back into this method.
  handingOver_ = true;
  HandOverFrom(0);
}

// Sends at most one claim per call and resumes from its reply at the next item, which is what
// keeps the claims in order.
void DQ_CalenderRewardManager::HandOverFrom(size_t from) {
  const auto items = DQ_DailyRewardManager::Instance()->AllVisibleRewards();
  auto store = Store();
  for (size_t i = from; i < items.size(); ++i) {
    const std::string key = items[i]->DailyId() + "_Claimed";
    // The first item without a key ends the scan, while a key that reads false is just passed
    // over. With days 1 true, 2 false, 3 true and 4 absent, days 1 and 3 are claimed and nothing
    // after.
    if (!store->HasKey(key)) break;
    if (!store->GetBool(key)) continue;
    // The item's sort order serves as the day number, so it has to follow the calendar's count
    // from 1.
    ClaimCalenderReward(CalenderRewardType::eDaily, items[i]->SortOrder(), true,
                        [this, alive = alive_.Watch(), key, next = i + 1](bool ok) {
                          if (alive.Gone()) return;
                          // The device record goes only once the backend has accepted the claim; a
                          // refused one keeps its key, and the chain moves on either way.
                          if (ok) Store()->DeleteKey(key);
                          HandOverFrom(next);
                        });
    // Leaves handingOver_ set, since the reply will carry on from here.
    return;
  }
  // Reached when no claim is left to send, which lets the next daily fetch start a new hand-over.
  handingOver_ = false;
}

void DQ_CalenderRewardManager::ShowAlertPopUp(const std::string& message, RewardDone completion) {
  auto popups = quenbrook::ui::PopupLayer::Instance();
  // No popup layer to show it on: nothing will be tapped, so the answer comes now.
  if (!popups) return std::move(completion).Run(false);
  // A later alert may replace this one unanswered.
  auto answer = std::make_shared<engine::SilentIfStopped<void(bool)>>(std::move(completion));
  // The alert's own flag is ignored: whatever it says, the operation that led here answers false.
  popups->ShowDefaultAlert("", vintor::GameMessages::Error(), message, vintor::GameMessages::OK(), "",
                           [answer](bool) { std::move(*answer).Run(false); }, true, false, nullptr, false);
}

}  // namespace jollivo::dicequest
