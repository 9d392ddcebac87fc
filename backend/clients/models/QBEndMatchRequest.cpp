/*
 * Merges rounds into a request's list by round id, and builds the wire-backed list on first
 * access. Both add methods go through the virtual roundStats(), so adding also triggers that
 * build.
 */
#include "backend/clients/models/QBEndMatchRequest.h"

namespace quenbrook::core::models {

namespace {
std::shared_ptr<QBRoundStats> findRound(QBEndMatchRequest::Rounds& rounds, const std::string& roundId) {
  for (auto& round : rounds)
    if (round && round->roundId() == roundId) return round;
  return nullptr;
}
}  // namespace

void QBEndMatchRequest::AddRoundStat(std::shared_ptr<QBRoundStats> round) {
  auto& rounds = roundStats();
  if (!rounds || !round) return;
  if (auto found = findRound(*rounds, round->roundId()))
    found->SetStats(round->stats());
  else
    rounds->push_back(std::move(round));
}

void QBEndMatchRequest::AddRoundStat(const std::string& roundId, const std::map<std::string, std::any>& values) {
  auto& rounds = roundStats();
  if (!rounds) return;
  auto round = findRound(*rounds, roundId);
  // NewRound is virtual, so a wire-backed request appends a wire-backed round.
  if (!round) rounds->push_back(round = NewRound(roundId));
  round->SetStatsFromDictionary(values);
}

std::optional<QBEndMatchRequest::Rounds>& QBProtoEndMatchRequest::roundStats() {
  if (!rounds_) {
    rounds_.emplace();
    // Each pointer aims at one entry but shares ownership of the whole message, so a round keeps
    // the request's message alive.
    for (api::RoundStats& round : *proto_->mutable_roundstats())
      rounds_->push_back(std::make_shared<QBProtoRoundStats>(std::shared_ptr<api::RoundStats>(proto_, &round)));
  }
  return rounds_;
}

}  // namespace quenbrook::core::models
