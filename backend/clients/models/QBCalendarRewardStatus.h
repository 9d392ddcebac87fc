#pragma once
// One slot of a reward calendar (a day of the daily calendar, or the hourly reward), read
// only. A value: copies share the wire slot but not its converted data, so each copy
// converts the slot's data on its own first read.
//
// Without a wire slot it reads as nothing to claim: no token, rewards or data, not
// claimed, not available, and never available (the largest 64-bit time).
//
//   for (const QBCalendarRewardStatus& day : *reply.Response())
//     if (day.IsAvailable()) calendar.ClaimCalendarReward(game, me, "daily", *day.Token(), done);
//
// Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/calendar_reward.pb.h"

namespace quenbrook::core::models {

class QBCalendarRewardStatus {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  QBCalendarRewardStatus() = default;
  explicit QBCalendarRewardStatus(std::shared_ptr<const api::CalendarRewardStatus> status)
      : status_(std::move(status)) {}

  // A new list at every read.
  std::optional<std::vector<api::Reward>> Rewards() const;
  std::optional<std::string> Token() const;
  bool Claimed() const { return status_ && status_->claimed(); }
  bool IsAvailable() const { return status_ && status_->isavailable(); }
  int64_t AvailableFrom() const { return status_ ? status_->availablefrom() : kNever; }
  int64_t TimeRemaining() const { return status_ ? status_->timeremaining() : kNever; }
  // Converted on this value's first read and kept by it.
  const std::optional<QBValueMap>& Data();

 private:
  std::shared_ptr<const api::CalendarRewardStatus> status_;
  std::optional<QBValueMap> data_;
};

}  // namespace quenbrook::core::models
