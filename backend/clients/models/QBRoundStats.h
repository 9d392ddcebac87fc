#pragma once
// One round of a match: its id and its values by name, as the hosted game reports them.
//
// QBRoundStats keeps its own map. QBProtoRoundStats keeps the round in a wire RoundStats,
// the very message the match client sends: every value it hands out is over that
// message's own entry, so a change made through the map, through AddStat or SetStats,
// is in what goes out.
//
//   QBProtoRoundStats round("r1");
//   round.AddStat("score", int32_t{120});
//   round.AddStat("won", true);
//   *endRequest.add_roundstats() = *round.GetProtoObject();
//
// Values travel by their exact type (QBValue.h); a value of a type that does not travel
// gives a new entry with no case, and leaves an existing one as it was. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/match.pb.h"

namespace quenbrook::core::models {

class QBRoundStats {
 public:
  QBRoundStats() = default;
  explicit QBRoundStats(std::string roundId) : roundId_(std::move(roundId)) {}
  virtual ~QBRoundStats() = default;

  virtual std::string roundId() const { return roundId_; }
  virtual void roundId(std::string value) { roundId_ = std::move(value); }
  virtual QBValueMap& stats() { return stats_; }
  virtual void stats(QBValueMap value) { stats_ = std::move(value); }
  // A key already held takes the new value in place; a new key gets a new value.
  virtual void AddStat(const std::string& key, std::any value);
  virtual void SetStats(QBValueMap map);
  void SetStatsFromDictionary(const std::map<std::string, std::any>& values);

 private:
  std::string roundId_;
  QBValueMap stats_;
};

class QBProtoRoundStats : public QBRoundStats {
 public:
  QBProtoRoundStats() : proto_(std::make_shared<api::RoundStats>()) {}
  // Wraps that very message.
  explicit QBProtoRoundStats(std::shared_ptr<api::RoundStats> proto) : proto_(std::move(proto)) {}
  explicit QBProtoRoundStats(std::string roundId);

  std::string roundId() const override { return proto_->roundid(); }
  void roundId(std::string value) override { proto_->set_roundid(std::move(value)); }
  QBValueMap& stats() override;
  // Replaces the view; the message keeps its entries.
  void stats(QBValueMap value) override { stats_ = std::move(value); }
  void AddStat(const std::string& key, std::any value) override;
  // The map becomes the view, and each of its wire values is written into the message
  // under its key; keys the map lacks stay in the message. Values that are not wire-backed
  // are not taken.
  void SetStats(QBValueMap map) override;

  // The wrapped message itself, as the match client sends it.
  const std::shared_ptr<api::RoundStats>& GetProtoObject() const { return proto_; }

 private:
  std::shared_ptr<api::RoundStats> proto_;
  std::optional<QBValueMap> stats_;
};

}  // namespace quenbrook::core::models
