/*
 * Answers a tournament's time questions against the engine's UTC clock and builds the wire-backed
 * entry's nested views when they are first read. Views over parts of the message share its
 * ownership, so they can outlive the entry.
 */
#include "backend/clients/models/QBTournamentEntry.h"

#include "engine/Clock.h"

namespace quenbrook::core::models {

namespace {
// Input is in seconds, the clock in milliseconds: 100 is past from 100001 ms on, and an unset time
// of 0 is long past.
bool isPast(int64_t unixSeconds) { return engine::utcMillis() > unixSeconds * 1000; }
}  // namespace

bool QBTournamentEntry::HasEnded() const { return isPast(endTime()); }

bool QBTournamentEntry::IsInCoolDown() const { return isPast(graceTime()); }

std::shared_ptr<QBMultilineText> QBProtoTournamentEntry::description() {
  if (!description_) {
    // A message without a description gets an empty one of its own, so reading never adds
    // a field to what would be sent.
    auto lines = proto_->has_description()
                     ? std::shared_ptr<api::MultiLineText>(proto_, proto_->mutable_description())
                     : std::make_shared<api::MultiLineText>();
    description_ = std::make_shared<QBProtoMultilineText>(std::move(lines));
  }
  return description_;
}

QBTournamentEntry::Properties& QBProtoTournamentEntry::properties() {
  if (!properties_) properties_ = ViewValueMap(proto_, *proto_->mutable_properties());
  return *properties_;
}

QBTournamentEntry::Rewards& QBProtoTournamentEntry::rewards() {
  if (!rewards_) {
    // Created before the loop, so a message without tiers is remembered as an empty list.
    rewards_.emplace();
    for (api::LeaderboardReward& tier : *proto_->mutable_rewards())
      rewards_->push_back(
          std::make_shared<QBProtoLeaderboardReward>(std::shared_ptr<api::LeaderboardReward>(proto_, &tier)));
  }
  return *rewards_;
}

}  // namespace quenbrook::core::models
