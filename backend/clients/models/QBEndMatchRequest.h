#pragma once
// A whole end-of-match request as a model: game, player, match and its rounds. Rounds are
// kept one per round id: adding a round whose id is already there merges into it.
//
// A request has no round list until one is set, and adding to it before then does nothing.
// The wire-backed form reads its ids through the EndMatchRequest it wraps, and its rounds
// over that message's own entries; rounds added later join only its list, not the message.
//
// Main thread only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBRoundStats.h"

namespace quenbrook::core::models {

class QBEndMatchRequest {
 public:
  using Rounds = std::vector<std::shared_ptr<QBRoundStats>>;

  virtual ~QBEndMatchRequest() = default;

  virtual std::string gameId() const { return gameId_; }
  virtual void gameId(std::string value) { gameId_ = std::move(value); }
  virtual std::string playerId() const { return playerId_; }
  virtual void playerId(std::string value) { playerId_ = std::move(value); }
  virtual std::string matchId() const { return matchId_; }
  virtual void matchId(std::string value) { matchId_ = std::move(value); }
  virtual std::optional<Rounds>& roundStats() { return roundStats_; }
  virtual void roundStats(std::optional<Rounds> value) { roundStats_ = std::move(value); }
  // The first round with that id takes the given round's values; else it is appended.
  virtual void AddRoundStat(std::shared_ptr<QBRoundStats> round);
  // The first round with that id takes the values; else a new round with them is appended.
  virtual void AddRoundStat(const std::string& roundId, const std::map<std::string, std::any>& values);

 protected:
  virtual std::shared_ptr<QBRoundStats> NewRound(const std::string& roundId) const {
    return std::make_shared<QBRoundStats>(roundId);
  }

 private:
  std::string gameId_, playerId_, matchId_;
  std::optional<Rounds> roundStats_;
};

class QBProtoEndMatchRequest : public QBEndMatchRequest {
 public:
  explicit QBProtoEndMatchRequest(std::shared_ptr<api::EndMatchRequest> proto) : proto_(std::move(proto)) {}

  std::string gameId() const override { return proto_->gameid(); }
  void gameId(std::string value) override { proto_->set_gameid(std::move(value)); }
  std::string playerId() const override { return proto_->playerid(); }
  void playerId(std::string value) override { proto_->set_playerid(std::move(value)); }
  std::string matchId() const override { return proto_->matchid(); }
  void matchId(std::string value) override { proto_->set_matchid(std::move(value)); }
  std::optional<Rounds>& roundStats() override;
  void roundStats(std::optional<Rounds> value) override { rounds_ = std::move(value); }

 protected:
  std::shared_ptr<QBRoundStats> NewRound(const std::string& roundId) const override {
    return std::make_shared<QBProtoRoundStats>(roundId);
  }

 private:
  std::shared_ptr<api::EndMatchRequest> proto_;
  std::optional<Rounds> rounds_;
};

}  // namespace quenbrook::core::models
