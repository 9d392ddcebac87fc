/*
 * Stores a round's values by name, either in a plain map or in a wire message with a map of
 * wrappers over it. The wire form builds that map on first use, and AddStat then keeps map and
 * message entry together.
 */
#include "backend/clients/models/QBRoundStats.h"

namespace quenbrook::core::models {

void QBRoundStats::AddStat(const std::string& key, std::any value) {
  auto& map = stats();
  // A key held with a null pointer counts as new. Otherwise the object stays, so others holding it
  // see the new value.
  if (auto it = map.find(key); it != map.end() && it->second)
    it->second->valueObject(std::move(value));
  else
    map[key] = std::make_shared<QBValue>(std::move(value));
}

void QBRoundStats::SetStats(QBValueMap map) { stats(std::move(map)); }

void QBRoundStats::SetStatsFromDictionary(const std::map<std::string, std::any>& values) {
  // AddStat is virtual, so on a wire-backed round these values reach the message too.
  for (const auto& [key, value] : values) AddStat(key, value);
}

QBProtoRoundStats::QBProtoRoundStats(std::string roundId) : QBProtoRoundStats() { proto_->set_roundid(std::move(roundId)); }

QBValueMap& QBProtoRoundStats::stats() {
  if (!stats_) stats_ = ViewValueMap(proto_, *proto_->mutable_stats());
  return *stats_;
}

void QBProtoRoundStats::AddStat(const std::string& key, std::any value) {
  auto& map = stats();
  // Indexing creates a missing entry before the value's type is looked at. The reference stays
  // good because protobuf maps do not move their entries on insertion.
  api::Value& slot = (*proto_->mutable_stats())[key];
  auto it = map.find(key);
  if (it != map.end() && it->second) {
    it->second->valueObject(std::move(value));
    // A value that is not over the message's own entry is copied into it.
    auto wire = std::dynamic_pointer_cast<QBProtoValue>(it->second);
    // The address test skips copying an entry onto itself.
    if (wire && wire->GetProtoObject() && wire->GetProtoObject().get() != &slot) slot = *wire->GetProtoObject();
    return;
  }
  WriteWireValue(value, slot);
  map[key] = std::make_shared<QBProtoValue>(std::shared_ptr<api::Value>(proto_, &slot));
}

void QBProtoRoundStats::SetStats(QBValueMap map) {
  for (const auto& [key, value] : map) {
    auto wire = std::dynamic_pointer_cast<QBProtoValue>(value);
    // A null pointer in the map fails the cast as well and is passed over.
    if (!wire || !wire->GetProtoObject()) continue;
    api::Value& slot = (*proto_->mutable_stats())[key];
    if (wire->GetProtoObject().get() != &slot) slot = *wire->GetProtoObject();
  }
  // Moved last, since the loop still reads the map.
  stats_ = std::move(map);
}

}  // namespace quenbrook::core::models
