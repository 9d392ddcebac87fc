/*
 * Reads and writes a player's record inside a shared wire PlayerGame. Lists and the wallet are
 * copied out of the message on each read, while stats and resources are wrapped once, on first
 * use, and kept. Writers that need an inventory create it on demand; readers and removers test for
 * it first and leave the message as it was. Without a message, reads give empty or cached values
 * and nothing is written to the wire.
 */
#include "backend/clients/models/QBProtoPlayerGame.h"

#include <algorithm>

namespace quenbrook::core::models {

namespace {
template <class Field>
std::vector<typename Field::value_type> copyOf(const Field& field) {
  return {field.begin(), field.end()};
}

// Removes one occurrence and keeps the order of the rest: taking "a" from [a, b, a] leaves [b, a].
// It returns right after the erase, since the size and the later indexes have shifted by then.
template <class Field>
void removeFirst(Field& field, const std::string& item) {
  for (int i = 0; i < field.size(); ++i) {
    if (field.Get(i) == item) {
      field.erase(field.begin() + i);
      return;
    }
  }
}
}  // namespace

std::string QBProtoPlayerGame::gameId() const { return playerGame_ ? playerGame_->gameid() : std::string(); }
void QBProtoPlayerGame::gameId(std::string value) {
  if (playerGame_) playerGame_->set_gameid(std::move(value));
}
std::string QBProtoPlayerGame::playerId() const { return playerGame_ ? playerGame_->playerid() : std::string(); }
void QBProtoPlayerGame::playerId(std::string value) {
  if (playerGame_) playerGame_->set_playerid(std::move(value));
}

QBPlayerGame::Wallets QBProtoPlayerGame::Wallet() const {
  if (!playerGame_) return {};
  return Wallets(playerGame_->wallet().begin(), playerGame_->wallet().end());
}

// A wallet written to a wire record is the record's wallet, so it goes into the message.
void QBProtoPlayerGame::Wallet(Wallets value) {
  if (!playerGame_) return;
  auto& wallet = *playerGame_->mutable_wallet();
  // Cleared first so the new wallet replaces the old one: writing {gold: 7} over {gold: 5, gem: 1}
  // leaves gold 7 and no gem.
  wallet.clear();
  for (auto& [currency, amount] : value) wallet[currency] = amount;
}

void QBProtoPlayerGame::UpdateWalletValue(const std::string& key, int32_t value) {
  // Sets the amount and does not add to it: 3 written over 10 gives 3. A currency not yet in the
  // wallet is created.
  if (playerGame_) (*playerGame_->mutable_wallet())[key] = value;
}

bool QBProtoPlayerGame::GetWalletValue(const std::string& key, int32_t& value) const {
  if (!playerGame_) return false;
  auto it = playerGame_->wallet().find(key);
  // On a miss the caller's value is left untouched, so it means something only when the result is
  // true.
  if (it == playerGame_->wallet().end()) return false;
  value = it->second;
  return true;
}

// Reads the message itself, not the cached stats. An empty any stands for both a missing record
// and a missing key.
std::any QBProtoPlayerGame::GetStat(const std::string& key) {
  if (!playerGame_) return {};
  auto it = playerGame_->stats().find(key);
  return it == playerGame_->stats().end() ? std::any() : ReadWireValue(it->second);
}

std::optional<QBPlayerGame::StatMap>& QBProtoPlayerGame::Stats() {
  // The values are views made over the message's own stats map and given playerGame_ as owner.
  // Without a message an empty map is cached instead, so the returned optional always holds a map.
  if (!stats_) stats_ = playerGame_ ? ViewValueMap(playerGame_, *playerGame_->mutable_stats()) : StatMap();
  return stats_;
}

void QBProtoPlayerGame::SetStat(const std::string& key, std::any value) {
  QBPlayerGame::SetStat(key, value);
  if (!playerGame_) return;
  api::Value typed;
  // When WriteWireValue refuses the value, the message keeps whatever it held under this key.
  if (WriteWireValue(value, typed)) (*playerGame_->mutable_stats())[key] = std::move(typed);
}

std::optional<QBPlayerGame::Names> QBProtoPlayerGame::Unlocked() const {
  // No inventory reads as none, while an inventory with nothing unlocked reads as an empty list;
  // callers can tell the two apart.
  if (!playerGame_ || !playerGame_->has_inventory()) return std::nullopt;
  return copyOf(playerGame_->inventory().unlocked());
}

std::optional<QBPlayerGame::Names> QBProtoPlayerGame::OwnedItems() const {
  if (!playerGame_ || !playerGame_->has_inventory()) return std::nullopt;
  return copyOf(playerGame_->inventory().items());
}

std::optional<std::vector<api::ModItem>> QBProtoPlayerGame::Mods() const {
  if (!playerGame_ || !playerGame_->has_inventory()) return std::nullopt;
  return copyOf(playerGame_->inventory().mods());
}

std::optional<std::vector<api::PreparingItem>> QBProtoPlayerGame::PreparingItems() const {
  if (!playerGame_ || !playerGame_->has_inventory()) return std::nullopt;
  return copyOf(playerGame_->inventory().preparing());
}

api::Inventory* QBProtoPlayerGame::MutableInventory() {
  // Creates the inventory when the record has none. After any writer that uses this, even
  // OwnedItems(std::nullopt), the list getters return empty lists instead of none.
  return playerGame_ ? playerGame_->mutable_inventory() : nullptr;
}

void QBProtoPlayerGame::OwnedItems(std::optional<Names> value) {
  api::Inventory* inventory = MutableInventory();
  if (!inventory) return;
  inventory->clear_items();
  if (value)
    for (auto& item : *value) inventory->add_items(std::move(item));
}

// Like the owned items, unlocked items written to a wire record go into the message;
// otherwise they would be lost when the record is sent.
void QBProtoPlayerGame::Unlocked(std::optional<Names> value) {
  api::Inventory* inventory = MutableInventory();
  if (!inventory) return;
  inventory->clear_unlocked();
  if (value)
    for (auto& item : *value) inventory->add_unlocked(std::move(item));
}

void QBProtoPlayerGame::AddUnlocked(const std::string& item) {
  api::Inventory* inventory = MutableInventory();
  if (!inventory) return;
  const auto& unlocked = inventory->unlocked();
  // Adding an item twice keeps one entry. The whole-list setter makes no such check.
  if (std::find(unlocked.begin(), unlocked.end(), item) == unlocked.end()) inventory->add_unlocked(item);
}

void QBProtoPlayerGame::RemoveUnlocked(const std::string& item) {
  // Tested here instead of calling MutableInventory(), so that a removal never creates an
  // inventory.
  if (!playerGame_ || !playerGame_->has_inventory()) return;
  removeFirst(*playerGame_->mutable_inventory()->mutable_unlocked(), item);
}

std::optional<std::string> QBProtoPlayerGame::Version() const {
  if (!playerGame_) return std::nullopt;
  return playerGame_->version();
}

std::optional<QBPlayerGame::Resources>& QBProtoPlayerGame::resources() {
  if (!resources_) {
    resources_.emplace();
    if (playerGame_) {
      // The reference matters: each pointer made below aims at the entry inside the message, while
      // sharing ownership of the whole PlayerGame. A resource held elsewhere therefore keeps the
      // message alive, and edits through it land in the record.
      for (auto& resource : *playerGame_->mutable_resources())
        resources_->push_back(
            std::make_shared<QBProtoResource>(std::shared_ptr<api::Resource>(playerGame_, &resource)));
    }
  }
  return resources_;
}

void QBProtoPlayerGame::AddResource(std::shared_ptr<QBResource> resource) {
  if (!resource || !playerGame_) return;
  const std::string name = resource->name();
  // Fills the cache before the message can grow. If it were first filled after add_resources()
  // below, the new entry would be wrapped there and then pushed a second time.
  auto& cache = resources();
  api::Resource* inMessage = nullptr;
  for (auto& entry : *playerGame_->mutable_resources()) {
    if (entry.name() == name) {
      inMessage = &entry;
      break;
    }
  }
  if (inMessage) {
    // The stored resource keeps its address; only the bytes to upload change.
    for (auto& cached : *cache) {
      if (cached->name() == name) {
        cached->bytesToUpload(resource->bytesToUpload());
        break;
      }
    }
    // The message is written as well as the cached object, so the bytes are in the record even if
    // no cached resource has this name.
    inMessage->set_bytestoupload(resource->bytesToUpload());
    return;
  }
  auto proto = std::dynamic_pointer_cast<QBProtoResource>(resource);
  if (!proto) return;  // a plain resource has no message to join the record with
  api::Resource* added = playerGame_->add_resources();
  *added = *proto->resource_;
  // Points the caller's resource at the new entry, so later edits through it reach the record. The
  // copy above has to come first, because this drops the resource's hold on its earlier message.
  // Growing the repeated field does not move existing entries, so pointers already in the cache
  // stay good.
  proto->resource_ = std::shared_ptr<api::Resource>(playerGame_, added);
  cache->push_back(std::move(proto));
}

void QBProtoPlayerGame::UpdateAvatarTexture(const Picture& picture) {
  // The first call adds an "avatar" resource; later calls find that name and replace only its
  // bytes.
  AddResource(std::make_shared<QBProtoResource>("avatar", picture.EncodeToPNG(), ""));
}

std::optional<QBPlayerGame::NameMap>& QBProtoPlayerGame::EquippedDict() {
  if (!equippedDict_) equippedDict_.emplace();
  // Runs on every call, not just the first, so newly equipped items show up. If two entries share
  // a slot, the later one wins.
  if (playerGame_ && playerGame_->has_inventory())
    for (const auto& entry : playerGame_->inventory().equipped()) (*equippedDict_)[entry.slot()] = entry.itemid();
  return equippedDict_;
}

std::optional<std::vector<api::EquippedItem>> QBProtoPlayerGame::EquippedItems() const {
  if (!playerGame_) return std::nullopt;
  // Unlike the other list getters, a record without an inventory gives an empty list here, not
  // none.
  if (!playerGame_->has_inventory()) return std::vector<api::EquippedItem>();
  return copyOf(playerGame_->inventory().equipped());
}

// Maps each equipped item's id to its colour code, by joining a part's slot with the slot named
// after it plus "_color". If "hat" is a listed part, hat = h3 and hat_color = c7, and the
// catalogue gives "red" for c7, then avatarParts_["h3"] becomes "red". With nothing equipped, the
// stored mapping is returned as it stands.
QBPlayerGame::NameMap& QBProtoPlayerGame::avatarParts() {
  if (!playerGame_ || !playerGame_->has_inventory() || playerGame_->inventory().equipped().empty())
    return avatarParts_;
  const NameMap& slots = *EquippedDict();
  const ModelEnvironment& env = modelEnvironment();
  for (const std::string& part : env.PartTypes) {
    auto item = slots.find(part);
    if (item == slots.end()) continue;
    auto colourId = slots.find(part + "_color");
    // A part without a colour, or with one the catalogue does not know, has no code to
    // show; it keeps the renderer's own colour, so it is left out of the mapping.
    if (colourId == slots.end() || !env.GetColorCodeForId) continue;
    if (std::optional<std::string> code = env.GetColorCodeForId(colourId->second))
      avatarParts_[item->second] = *code;
  }
  // The character has no colour: its item id itself is stored, under the fixed key "charId".
  if (auto character = slots.find("character"); character != slots.end()) avatarParts_["charId"] = character->second;
  return avatarParts_;
}

// Keeps one entry per slot it is given, replaced in place: with [hat: a, shoe: b], equipping c in
// hat gives [hat: c, shoe: b], and a new slot goes to the end.
void QBProtoPlayerGame::AddOrUpdateEquippedItem(const std::string& item, const std::string& slot) {
  api::Inventory* inventory = MutableInventory();
  if (!inventory) return;
  std::vector<api::EquippedItem> working = copyOf(inventory->equipped());
  auto existing = std::find_if(working.begin(), working.end(), [&](const auto& e) { return e.slot() == slot; });
  if (existing != working.end()) {
    existing->set_itemid(item);
    existing->set_slot(slot);
  } else {
    api::EquippedItem added;
    added.set_slot(slot);
    added.set_itemid(item);
    working.push_back(std::move(added));
  }
  // The list is rewritten from the copy, so pointers returned earlier by GetEquippedItemWithId or
  // GetEquippedItemWithSlot must not be used after this.
  inventory->clear_equipped();
  for (auto& entry : working) *inventory->add_equipped() = std::move(entry);
}

// Gives the index of the first match, or -1. An index serves both the getters, which need an
// address, and the removers, which need a position to delete.
template <class Match>
int QBProtoPlayerGame::FindEquipped(Match match) const {
  if (!playerGame_ || !playerGame_->has_inventory()) return -1;
  const auto& equipped = playerGame_->inventory().equipped();
  for (int i = 0; i < equipped.size(); ++i)
    if (match(equipped.Get(i))) return i;
  return -1;
}

const api::EquippedItem* QBProtoPlayerGame::GetEquippedItemWithId(const std::string& itemId) const {
  int at = FindEquipped([&](const api::EquippedItem& e) { return e.itemid() == itemId; });
  return at < 0 ? nullptr : &playerGame_->inventory().equipped(at);
}

const api::EquippedItem* QBProtoPlayerGame::GetEquippedItemWithSlot(const std::string& slot) const {
  int at = FindEquipped([&](const api::EquippedItem& e) { return e.slot() == slot; });
  return at < 0 ? nullptr : &playerGame_->inventory().equipped(at);
}

void QBProtoPlayerGame::RemoveEquippedItemWithId(const std::string& item) {
  int at = FindEquipped([&](const api::EquippedItem& e) { return e.itemid() == item; });
  // A found index implies that the record and its inventory exist, so the mutable calls create
  // nothing here. The remaining entries keep their order.
  if (at >= 0) playerGame_->mutable_inventory()->mutable_equipped()->DeleteSubrange(at, 1);
}

void QBProtoPlayerGame::RemoveEquippedItemWithSlot(const std::string& slot) {
  int at = FindEquipped([&](const api::EquippedItem& e) { return e.slot() == slot; });
  if (at >= 0) playerGame_->mutable_inventory()->mutable_equipped()->DeleteSubrange(at, 1);
}

void QBProtoPlayerGame::MergeFrom(QBPlayerGame& other) {
  auto* wired = dynamic_cast<QBProtoPlayerGame*>(&other);
  if (!wired) return;  // a plain record has no message to share
  // Shares the other record's message instead of merging fields, so from here a write to the
  // message through either record is seen by both.
  playerGame_ = wired->playerGame_;
  // The cached stats were built over the previous message; dropping them makes the next Stats()
  // call build from the shared one.
  stats_.reset();
}

}  // namespace quenbrook::core::models
