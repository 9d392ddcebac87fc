#include "backend/clients/models/QBPlayerGameBuilder.h"

namespace quenbrook::core::models {

namespace {
api::Value statValue(const std::any& value) {
  api::Value typed;
  if (const auto* i = std::any_cast<int32_t>(&value)) typed.set_intvalue(*i);
  else if (const auto* f = std::any_cast<float>(&value)) typed.set_floatvalue(*f);
  else if (const auto* d = std::any_cast<double>(&value)) typed.set_doublevalue(*d);
  else if (const auto* b = std::any_cast<bool>(&value)) typed.set_boolvalue(*b);
  else if (const auto* s = std::any_cast<std::string>(&value)) typed.set_stringvalue(*s);
  else if (const auto* c = std::any_cast<const char*>(&value)) typed.set_stringvalue(*c ? *c : "");
  return typed;
}

api::PlayerGame newRecord(const std::string& gameId, const std::string& playerId) {
  api::PlayerGame record;
  record.set_playerid(playerId);
  record.set_gameid(gameId);
  record.mutable_inventory();
  return record;
}

void fill(api::PlayerGame& record, const QBPlayerGameBuilder::Stats& stats, const QBPlayerGameBuilder::Wallet& wallet,
          const QBPlayerGameBuilder::Names& unlocked, const QBPlayerGameBuilder::Names& owned) {
  for (const auto& item : unlocked) record.mutable_inventory()->add_unlocked(item);
  for (const auto& item : owned) record.mutable_inventory()->add_items(item);
  for (const auto& [key, value] : stats) (*record.mutable_stats())[key] = statValue(value);
  for (const auto& [currency, amount] : wallet) (*record.mutable_wallet())[currency] = amount;
}

template <class T>
T entry(const QBPlayerGameBuilder::Details& details, const char* key) {
  auto it = details.find(key);
  return it == details.end() ? T() : std::any_cast<T>(it->second);
}
}  // namespace

api::PlayerGame QBPlayerGameBuilder::BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                                           const std::function<Details()>& detailsSource) {
  Details details = detailsSource ? detailsSource() : Details();
  api::PlayerGame record = newRecord(gameId, playerId);
  fill(record, entry<Stats>(details, StatsKey), entry<Wallet>(details, WalletKey), entry<Names>(details, UnlockedKey),
       entry<Names>(details, OwnedKey));
  for (const auto& item : entry<std::vector<api::EquippedItem>>(details, EquippedKey))
    *record.mutable_inventory()->add_equipped() = item;
  return record;
}

api::PlayerGame QBPlayerGameBuilder::BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                                           const std::function<Stats()>& statsSource,
                                                           const std::function<Wallet()>& walletSource,
                                                           const std::function<Names()>& unlockedSource,
                                                           const std::function<Names()>& ownedSource) {
  api::PlayerGame record = newRecord(gameId, playerId);
  fill(record, statsSource ? statsSource() : Stats(), walletSource ? walletSource() : Wallet(),
       unlockedSource ? unlockedSource() : Names(), ownedSource ? ownedSource() : Names());
  return record;
}

}  // namespace quenbrook::core::models
