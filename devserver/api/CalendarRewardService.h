#pragma once
// The stand-in's CalendarReward service: a daily calendar of seven days and an hourly
// reward, per player and game, claimed by the caller's own player into their record.
//
// Rules it keeps (times are the server's Unix seconds, set and moved on by tests):
// - Daily: day N grants N * 50 gold, day 7 five gems (unless SetRewards gave others), titled
//   "Day N" in its data, with the token "daily-N". Days are claimed in order, at most one per UTC day: the next day is
//   available once the UTC day of the last claim is over. After day 7 the calendar starts
//   again on the next UTC day. "syncToken:" before a claimed day's token claims it again
//   without granting anything: the reply carries the record and no rewards.
// - Hourly: one slot, 20 gold (or as set), token "hourly", available again an hour after
//   its claim.
// - A claim for another player is refused (INVALID_PLAYER); an unknown calendar or token
//   80101, a claimed slot 80102, a slot not yet available 80103; without a record for the
//   game 11001. A refused claim changes nothing.
// - Every slot carries its availableFrom and the time remaining until then (0 once due).
//
// Runs on gRPC's threads; the calendars lock.
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "backend/proto/Protos/calendar_reward.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/Rewards.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

class RewardCalendars : public StatusOmission {
 public:
  static constexpr int kDays = 7;

  explicit RewardCalendars(std::shared_ptr<PlayerStore> players) : players_(std::move(players)) {}

  api::ErrorCode Status(const std::string& caller, const api::GetCalendarRewardStatusRequest& request,
                        api::GetCalendarRewardStatusReply& reply);
  api::ErrorCode Claim(const std::string& caller, const api::CalendarRewardClaimRequest& request,
                       api::CalendarRewardClaimReply& reply);

  // Test controls (and OmitStatus): the calendars' clock set to a time (it runs on from
  // there), or moved on.
  void SetTime(int64_t unixSeconds);
  void AdvanceTime(int64_t seconds);
  // What the seven days and the hourly slot grant, as the binary's shipped calendar says.
  void SetRewards(const std::array<api::Reward, kDays>& days, const api::Reward& hourly);

 private:
  struct Calendars {
    int claimedDays = 0;
    int64_t lastClaimDay = -1;  // UTC day number of the last daily claim
    int64_t nextHourly = 0;     // Unix seconds from which the hourly slot is due
  };

  int64_t Now() const;
  // The calendars of a player in a game, the daily one restarted when its week is over.
  Calendars& Of(const std::string& playerId, const std::string& gameId, int64_t now);
  void AddDaily(const Calendars& state, int64_t now, api::GetCalendarRewardStatusReply& reply) const;

  static std::array<api::Reward, kDays> defaultDays();

  std::shared_ptr<PlayerStore> players_;
  mutable std::mutex mutex_;
  std::array<api::Reward, kDays> days_ = defaultDays();
  api::Reward hourly_ = makeReward("gold", 20);
  int64_t offset_ = 0;
  std::map<std::pair<std::string, std::string>, Calendars> calendars_;
};

class CalendarRewardService final : public api::CalendarReward::CallbackService {
 public:
  explicit CalendarRewardService(std::shared_ptr<PlayerStore> players)
      : players_(players), calendars_(std::make_shared<RewardCalendars>(std::move(players))) {}
  const std::shared_ptr<RewardCalendars>& calendars() const { return calendars_; }

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* GetCalendarRewardStatus(Context*, const api::GetCalendarRewardStatusRequest*,
                                                    api::GetCalendarRewardStatusReply*) override;
  grpc::ServerUnaryReactor* CalendarRewardClaim(Context*, const api::CalendarRewardClaimRequest*,
                                                api::CalendarRewardClaimReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<RewardCalendars> calendars_;
};

}  // namespace devserver
