/*
 * Keeps each player's daily and hourly reward calendars and answers status and claim calls on
 * them. The service methods run in the pool, find the caller and hand over to RewardCalendars,
 * which holds one mutex over the clock offset, the rewards and the per-player state. Both calls
 * fetch that state through Of, which restarts a finished week, so they agree on what is due. A
 * claim changes the player's record first and its own state only once that has worked.
 */
#include "devserver/api/CalendarRewardService.h"

#include <algorithm>

#include "devserver/api/Rewards.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr std::string_view kSync = "syncToken:";

// The day of a "daily-N" token, or 0.
int dayOf(std::string_view token) {
  constexpr std::string_view kPrefix = "daily-";
  // Exactly one character may follow the prefix, so "daily-10" is refused by its length and
  // "daily-8" by the range.
  if (!token.starts_with(kPrefix) || token.size() != kPrefix.size() + 1) return 0;
  int day = token.back() - '0';
  return day >= 1 && day <= RewardCalendars::kDays ? day : 0;
}

void setTimes(api::CalendarRewardStatus& slot, int64_t availableFrom, int64_t now) {
  slot.set_availablefrom(availableFrom);
  slot.set_timeremaining(std::max<int64_t>(0, availableFrom - now));
}
}  // namespace

std::array<api::Reward, RewardCalendars::kDays> RewardCalendars::defaultDays() {
  std::array<api::Reward, kDays> days;
  // Days 1 to 6 give 50, 100 and so on up to 300 gold.
  for (int day = 1; day <= kDays; ++day) days[day - 1] = day == kDays ? makeReward("gem", 5) : makeReward("gold", day * 50);
  return days;
}

void RewardCalendars::SetRewards(const std::array<api::Reward, kDays>& days, const api::Reward& hourly) {
  std::lock_guard lock(mutex_);
  days_ = days;
  hourly_ = hourly;
}

// Reads offset_, so the caller must hold mutex_.
int64_t RewardCalendars::Now() const { return serverUnixSeconds() + offset_; }

void RewardCalendars::SetTime(int64_t unixSeconds) {
  std::lock_guard lock(mutex_);
  // Storing the difference to the server's clock, not the time itself, is what lets the set time
  // run on.
  offset_ = unixSeconds - serverUnixSeconds();
}

void RewardCalendars::AdvanceTime(int64_t seconds) {
  std::lock_guard lock(mutex_);
  offset_ += seconds;
}

// Creates the entry on first use. The reference points into calendars_, so the caller must hold
// mutex_ while using it.
RewardCalendars::Calendars& RewardCalendars::Of(const std::string& playerId, const std::string& gameId, int64_t now) {
  Calendars& state = calendars_[{playerId, gameId}];
  // Waiting for a later UTC day keeps all seven slots shown as claimed for the rest of the day on
  // which day 7 was taken.
  if (state.claimedDays == kDays && now / kDay > state.lastClaimDay) state.claimedDays = 0;
  return state;
}

void RewardCalendars::AddDaily(const Calendars& state, int64_t now, api::GetCalendarRewardStatusReply& reply) const {
  const int next = state.claimedDays + 1;
  // Without a claim yet, day 1 is due now; after a claim on UTC day 100 the next is due at 101 *
  // 86400 = 8726400, the following midnight.
  const int64_t nextDue = state.lastClaimDay < 0 ? now : (state.lastClaimDay + 1) * kDay;
  for (int day = 1; day <= kDays; ++day) {
    api::CalendarRewardStatus& slot = *reply.add_calendarrewardstatuslist();
    *slot.add_rewards() = days_[day - 1];
    slot.set_token("daily-" + std::to_string(day));
    (*slot.mutable_data())["title"].set_stringvalue("Day " + std::to_string(day));
    if (day < next) {
      slot.set_claimed(true);
      continue;
    }
    // With three days claimed, `next` is 4, so day 6 is dated two days after day 4, as if each day
    // were claimed on time.
    const int64_t from = nextDue + (day - next) * kDay;
    setTimes(slot, from, now);
    // Later days carry a date but never count as available, since the days before them must be
    // claimed first.
    slot.set_isavailable(day == next && now >= from);
  }
}

api::ErrorCode RewardCalendars::Status(const std::string& caller, const api::GetCalendarRewardStatusRequest& request,
                                       api::GetCalendarRewardStatusReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  const int64_t now = Now();
  const Calendars& state = Of(caller, request.gameid(), now);
  if (request.calendartype() == "daily") {
    AddDaily(state, now, reply);
  } else if (request.calendartype() == "hourly") {
    api::CalendarRewardStatus& slot = *reply.add_calendarrewardstatuslist();
    *slot.add_rewards() = hourly_;
    slot.set_token("hourly");
    // A slot already due, or never claimed (nextHourly 0), reports the present moment and no time
    // remaining, not a time in the past.
    setTimes(slot, std::max(state.nextHourly, now), now);
    slot.set_isavailable(now >= state.nextHourly);
  } else {
    return api::CALENDER_REWARD_INVALID_TOKEN;
  }
  return api::SUCCESS;
}

api::ErrorCode RewardCalendars::Claim(const std::string& caller, const api::CalendarRewardClaimRequest& request,
                                      api::CalendarRewardClaimReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  const int64_t now = Now();
  Calendars& state = Of(caller, request.gameid(), now);
  std::optional<api::Reward> reward;
  // The new state is built in a copy, so each early return below leaves the calendar as it was.
  Calendars after = state;
  std::string_view token = request.token();
  if (request.calendartype() == "daily") {
    const bool sync = token.starts_with(kSync);
    const int day = dayOf(sync ? token.substr(kSync.size()) : token);
    if (day == 0) return api::CALENDER_REWARD_INVALID_TOKEN;
    if (day <= state.claimedDays) {
      // With the sync prefix `reward` stays empty, which leads to the branch that only returns the
      // record.
      if (!sync) return api::CALENDER_REWARD_ALREADY_CLIAMED;
    } else if (day != state.claimedDays + 1 || now / kDay <= state.lastClaimDay) {
      return api::CALENDER_REWARD_NOT_AVAILABLE;
    } else {
      reward = days_[day - 1];
      after.claimedDays = day;
      after.lastClaimDay = now / kDay;
    }
  } else if (request.calendartype() == "hourly" && token == "hourly") {
    if (now < state.nextHourly) return api::CALENDER_REWARD_NOT_AVAILABLE;
    reward = hourly_;
    // The hour runs from the claim, not from when the slot fell due, so late claims don't add up.
    after.nextHourly = now + kHour;
  } else {
    return api::CALENDER_REWARD_INVALID_TOKEN;
  }
  if (!reward) {  // a claimed day again: the record as it stands
    std::optional<api::PlayerGame> record = players_->RecordOf(caller, request.gameid());
    if (!record) return api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME;
    *reply.mutable_playergame() = std::move(*record);
    return api::SUCCESS;
  }
  // mutex_ is still held here, so a second claim of the same slot waits and then meets the updated
  // state instead of being paid twice.
  api::ErrorCode code = players_->ChangeRecord(
      caller, request.gameid(),
      [&](api::PlayerGame& record) {
        grantReward(record, *reward);
        return api::SUCCESS;
      },
      reply.mutable_playergame());
  if (code != api::SUCCESS) {
    // The store was given the reply's record to fill, so it is cleared to keep a refused claim
    // from carrying one.
    reply.clear_playergame();
    return code;
  }
  *reply.add_rewards() = *reward;
  // Committed only after the grant succeeded: a player without a record can claim the same slot
  // later.
  state = after;
  return api::SUCCESS;
}

grpc::ServerUnaryReactor* CalendarRewardService::GetCalendarRewardStatus(
    Context* context, const api::GetCalendarRewardStatusRequest* request, api::GetCalendarRewardStatusReply* reply) {
  // The outer lambda copies the pointers because it can run after this method has returned; gRPC
  // keeps the request and reply alive until the call finishes.
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *calendars_, context, reply,
                         [&](const std::string& caller) { return calendars_->Status(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* CalendarRewardService::CalendarRewardClaim(Context* context,
                                                                     const api::CalendarRewardClaimRequest* request,
                                                                     api::CalendarRewardClaimReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *calendars_, context, reply,
                         [&](const std::string& caller) { return calendars_->Claim(caller, *request, *reply); });
  });
}

}  // namespace devserver
