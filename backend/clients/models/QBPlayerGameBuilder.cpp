/*
 * Builds a wire PlayerGame from progress a game keeps locally. Both overloads start from the same
 * blank record and pass stats, wallet and item names through one filling step; the one taking a
 * details table first picks each part out by key and type, and also copies equipped items. Each
 * source function runs at most once per call.
 */
#include "backend/clients/models/QBPlayerGameBuilder.h"

#include "engine/Log.h"
#include "framework/QBDebug.h"

namespace quenbrook::core::models {

namespace {
// The casts match the stored type exactly and convert nothing: std::any(7) becomes intvalue 7,
// while 7u matches no branch and leaves the value without a kind. A null const char* becomes empty
// text.
api::Value statValue(const std::any& value) {
  api::Value typed;
  if (const auto* i = std::any_cast<int32_t>(&value)) typed.set_intvalue(*i);
  else if (const auto* l = std::any_cast<int64_t>(&value)) typed.set_longvalue(*l);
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
  // Makes the inventory present even when nothing is put in it, so QBProtoPlayerGame reads empty
  // lists from this record instead of none.
  record.mutable_inventory();
  return record;
}

void fill(api::PlayerGame& record, const QBPlayerGameBuilder::Stats& stats, const QBPlayerGameBuilder::Wallet& wallet,
          const QBPlayerGameBuilder::Names& unlocked, const QBPlayerGameBuilder::Names& owned) {
  for (const auto& item : unlocked) record.mutable_inventory()->add_unlocked(item);
  for (const auto& item : owned) record.mutable_inventory()->add_items(item);
  // A stat of an unsupported type still gets its key, with a value of no kind.
  for (const auto& [key, value] : stats) (*record.mutable_stats())[key] = statValue(value);
  for (const auto& [currency, amount] : wallet) (*record.mutable_wallet())[currency] = amount;
}

// An entry of another shape is the calling game's mistake: it is named in the log and that
// part stays empty, so the rest of the record still travels.
template <class T>
T entry(const QBPlayerGameBuilder::Details& details, const char* key, const char* shape) {
  auto it = details.find(key);
  if (it == details.end()) return T();
  // The pointer form of any_cast gives null on a mismatch instead of throwing. The container type
  // must match too: a map of int64_t amounts under "wallet" is refused whole, even if each amount
  // would fit 32 bits.
  if (const T* value = std::any_cast<T>(&it->second)) return *value;
  vintor::QBDebug::LogError(std::string("QBPlayerGameBuilder: the \"") + key + "\" entry is not " + shape +
                   "; that part of the record is left empty");
  return T();
}
}  // namespace

api::PlayerGame QBPlayerGameBuilder::BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                                           const std::function<Details()>& detailsSource) {
  Details details = detailsSource ? detailsSource() : Details();
  api::PlayerGame record = newRecord(gameId, playerId);
  fill(record, entry<Stats>(details, StatsKey, "a table of stats"),
       entry<Wallet>(details, WalletKey, "a table of 32-bit amounts"),
       entry<Names>(details, UnlockedKey, "a list of texts"), entry<Names>(details, OwnedKey, "a list of texts"));
  for (const auto& item : entry<std::vector<api::EquippedItem>>(details, EquippedKey, "a list of equipped items"))
    *record.mutable_inventory()->add_equipped() = item;
  return record;
}

api::PlayerGame QBPlayerGameBuilder::BuildPlayerGameObject(const std::string& gameId, const std::string& playerId,
                                                           const std::function<Stats()>& statsSource,
                                                           const std::function<Wallet()>& walletSource,
                                                           const std::function<Names()>& unlockedSource,
                                                           const std::function<Names()>& ownedSource) {
  api::PlayerGame record = newRecord(gameId, playerId);
  // The order in which arguments are evaluated is unspecified, so no source may rely on another
  // having run first.
  fill(record, statsSource ? statsSource() : Stats(), walletSource ? walletSource() : Wallet(),
       unlockedSource ? unlockedSource() : Names(), ownedSource ? ownedSource() : Names());
  return record;
}

}  // namespace quenbrook::core::models
