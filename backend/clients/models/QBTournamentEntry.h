#pragma once
// A tournament and its reward tiers: timed competitions inside one game, each with a
// leaderboard whose positions earn the rewards of the tier they fall in.
//
// The plain classes keep their own fields. The wire-backed ones read and write scalars
// straight through the decoded message, so every wrapper of one message sees a change;
// the description, tiers and properties are views built on first read and kept: they
// share the message's sub-messages, and a later change of the message's lists is not
// followed. A tier's rewards are copied afresh at every read.
//
//   QBProtoTournamentEntry daily(std::make_shared<api::TournamentEntry>(reply.tournament()));
//   if (!daily.HasEnded() && !daily.isJoined()) ...
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBMultilineText.h"
#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/tournament.pb.h"

namespace quenbrook::core::models {

class QBLeaderboardReward {
 public:
  virtual ~QBLeaderboardReward() = default;
  virtual int32_t startingPosition() const { return startingPosition_; }
  virtual void startingPosition(int32_t value) { startingPosition_ = value; }
  virtual int32_t endingPosition() const { return endingPosition_; }
  virtual void endingPosition(int32_t value) { endingPosition_ = value; }
  virtual std::vector<api::Reward> rewards() const { return rewards_; }
  virtual void rewards(std::vector<api::Reward> value) { rewards_ = std::move(value); }

 private:
  int32_t startingPosition_ = 0, endingPosition_ = 0;
  std::vector<api::Reward> rewards_;
};

class QBProtoLeaderboardReward : public QBLeaderboardReward {
 public:
  explicit QBProtoLeaderboardReward(std::shared_ptr<api::LeaderboardReward> proto) : proto_(std::move(proto)) {}
  const std::shared_ptr<api::LeaderboardReward>& GetProtoObject() const { return proto_; }

  int32_t startingPosition() const override { return proto_->startingposition(); }
  void startingPosition(int32_t value) override { proto_->set_startingposition(value); }
  int32_t endingPosition() const override { return proto_->endingposition(); }
  void endingPosition(int32_t value) override { proto_->set_endingposition(value); }
  // A fresh copy at every read; the setter keeps its list apart and the reads never see it.
  std::vector<api::Reward> rewards() const override { return {proto_->rewards().begin(), proto_->rewards().end()}; }
  using QBLeaderboardReward::rewards;

 private:
  std::shared_ptr<api::LeaderboardReward> proto_;
};

class QBTournamentEntry {
 public:
  using Properties = QBValueMap;
  using Rewards = std::vector<std::shared_ptr<QBLeaderboardReward>>;

  virtual ~QBTournamentEntry() = default;

  virtual std::string id() const { return id_; }
  virtual void id(std::string value) { id_ = std::move(value); }
  virtual int32_t type() const { return type_; }
  virtual void type(int32_t value) { type_ = value; }
  virtual std::string title() const { return title_; }
  virtual void title(std::string value) { title_ = std::move(value); }
  virtual std::shared_ptr<QBMultilineText> description() { return description_; }
  virtual void description(std::shared_ptr<QBMultilineText> value) { description_ = std::move(value); }
  virtual int64_t startTime() const { return startTime_; }
  virtual void startTime(int64_t value) { startTime_ = value; }
  virtual int64_t graceTime() const { return graceTime_; }
  virtual void graceTime(int64_t value) { graceTime_ = value; }
  virtual int64_t endTime() const { return endTime_; }
  virtual void endTime(int64_t value) { endTime_ = value; }
  virtual bool isJoined() const { return isJoined_; }
  virtual void isJoined(bool value) { isJoined_ = value; }
  virtual int32_t rank() const { return rank_; }
  virtual void rank(int32_t value) { rank_ = value; }
  virtual Properties& properties() { return properties_; }
  virtual void properties(Properties value) { properties_ = std::move(value); }
  virtual Rewards& rewards() { return rewards_; }
  virtual void rewards(Rewards value) { rewards_ = std::move(value); }
  virtual std::string dataAsJson() const { return dataAsJson_; }
  virtual void dataAsJson(std::string value) { dataAsJson_ = std::move(value); }

  // Once the current UTC time is later than the end (or the grace period's end), read as
  // Unix seconds; at the very instant it is not yet.
  bool HasEnded() const;
  bool IsInCoolDown() const;

 private:
  std::string id_, title_, dataAsJson_;
  int32_t type_ = 0, rank_ = 0;
  std::shared_ptr<QBMultilineText> description_;
  int64_t startTime_ = 0, graceTime_ = 0, endTime_ = 0;
  bool isJoined_ = false;
  Properties properties_;
  Rewards rewards_;
};

class QBProtoTournamentEntry : public QBTournamentEntry {
 public:
  explicit QBProtoTournamentEntry(std::shared_ptr<api::TournamentEntry> proto) : proto_(std::move(proto)) {}
  const std::shared_ptr<api::TournamentEntry>& GetProtoObject() const { return proto_; }

  std::string id() const override { return proto_->id(); }
  void id(std::string value) override { proto_->set_id(std::move(value)); }
  int32_t type() const override { return proto_->type(); }
  void type(int32_t value) override { proto_->set_type(value); }
  std::string title() const override { return proto_->title(); }
  void title(std::string value) override { proto_->set_title(std::move(value)); }
  std::shared_ptr<QBMultilineText> description() override;
  void description(std::shared_ptr<QBMultilineText> value) override { description_ = std::move(value); }
  int64_t startTime() const override { return proto_->starttime(); }
  void startTime(int64_t value) override { proto_->set_starttime(value); }
  int64_t graceTime() const override { return proto_->gracetime(); }
  void graceTime(int64_t value) override { proto_->set_gracetime(value); }
  int64_t endTime() const override { return proto_->endtime(); }
  void endTime(int64_t value) override { proto_->set_endtime(value); }
  bool isJoined() const override { return proto_->isjoined(); }
  void isJoined(bool value) override { proto_->set_isjoined(value); }
  int32_t rank() const override { return proto_->rank(); }
  void rank(int32_t value) override { proto_->set_rank(value); }
  Properties& properties() override;
  void properties(Properties value) override { properties_ = std::move(value); }
  Rewards& rewards() override;
  void rewards(Rewards value) override { rewards_ = std::move(value); }
  // Reads the message; a written text is kept apart and never reaches it.
  std::string dataAsJson() const override { return proto_->dataasjson(); }
  using QBTournamentEntry::dataAsJson;

 private:
  std::shared_ptr<api::TournamentEntry> proto_;
  std::shared_ptr<QBMultilineText> description_;
  std::optional<Properties> properties_;
  std::optional<Rewards> rewards_;
};

}  // namespace quenbrook::core::models
