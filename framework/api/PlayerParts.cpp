/*
 * Gives typed access to nested objects of a player's document. Most views read and set their
 * object directly; Wallet and GameData write through AttachedView::Write, which may first have to
 * hang a new object into the parent.
 */
#include "framework/api/PlayerParts.h"

#include "engine/Clock.h"
#include "framework/api/Schema.h"

namespace vintor::api {

using Fields = Schema::Player;

namespace {

// The object under the key; a new one when there is none yet; none for another kind.
JsonObjectPtr objectUnder(const JsonObjectPtr& parent, std::string_view key) {
  const JsonValue* value = parent ? parent->find(key) : nullptr;
  if (!parent || !value || value->isNull()) return parent ? JsonObject::make() : nullptr;
  return value->object();
}

// Has to match the case in which objectUnder makes a new object: that object belongs to no
// document yet, and the parent is kept so that Write can attach it.
bool holdsNothing(const JsonObjectPtr& parent, std::string_view key) {
  const JsonValue* value = parent ? parent->find(key) : nullptr;
  return parent && (!value || value->isNull());
}

}  // namespace

// The key is moved last: the base and parent_ are initialised before key_, in declaration order,
// and both still read it. Putting key_ ahead of parent_ in the class would leave parent_ looking
// up a moved-from key.
AttachedView::AttachedView(const JsonObjectPtr& parent, std::string key)
    : BaseModel(objectUnder(parent, key)), parent_(holdsNothing(parent, key) ? parent : nullptr), key_(std::move(key)) {}

void AttachedView::Write(std::string_view key, JsonValue value) {
  // Set only until the first write. With two wallets over a parent that has none, the first write
  // attaches its object, and the second wallet's write then finds that object and goes into it
  // instead of replacing it.
  if (parent_) {
    const JsonValue* now = parent_->find(key_);
    if (now && now->object()) {
      UpdateDoc(now->object());  // someone put an object there since: write into that one
    } else if (!now || now->isNull()) {
      parent_->set(key_, GetRaw());
    }
    parent_.reset();
  }
  Set(key, std::move(value));
}

Wallet::Wallet() : AttachedView(JsonObject::make()) {}

std::int32_t Wallet::JollivoCash() const { return GetInt(Fields::WalletFields::JollivoCash); }

void Wallet::JollivoCash(std::int32_t value) { Write(Fields::WalletFields::JollivoCash, value); }

GameData::GameData() : AttachedView(JsonObject::make()) {}

// A new object on each call, so no two players share their counters.
JsonObjectPtr GameData::GetDefaultObject() {
  auto document = JsonObject::make();
  document->set(Fields::GameDataFields::TotalScore, 0);
  document->set(Fields::GameDataFields::XP, 0);
  return document;
}

std::int32_t GameData::TotalXP() const { return GetInt(Fields::GameDataFields::XP); }

void GameData::TotalXP(std::int32_t value) { Write(Fields::GameDataFields::XP, value); }

std::int32_t GameData::TotalScore() const { return GetInt(Fields::GameDataFields::TotalScore); }

void GameData::TotalScore(std::int32_t value) { Write(Fields::GameDataFields::TotalScore, value); }

JsonObjectPtr ClientStats::PublicStats() const { return Get<JsonObjectPtr>(Fields::ClientStatsFields::Public); }

void ClientStats::PublicStats(JsonObjectPtr stats) { Set(Fields::ClientStatsFields::Public, std::move(stats)); }

JsonObjectPtr ClientStats::PrivateStats() const { return Get<JsonObjectPtr>(Fields::ClientStatsFields::Private); }

void ClientStats::PrivateStats(JsonObjectPtr stats) { Set(Fields::ClientStatsFields::Private, std::move(stats)); }

JsonObjectPtr ItemsEquipped::AvatarPartsEquipped() const {
  return Get<JsonObjectPtr>(Fields::ItemsEquippedFields::AvatarParts);
}

void ItemsEquipped::AvatarPartsEquipped(JsonObjectPtr parts) {
  Set(Fields::ItemsEquippedFields::AvatarParts, std::move(parts));
}

// Only the key counts, whatever colour code it holds.
bool ItemsEquipped::IsPartEquipped(std::string_view partId) const {
  JsonObjectPtr parts = AvatarPartsEquipped();
  return parts && parts->contains(partId);
}

ItemOwned::ItemOwned(std::string_view id, std::string_view type, std::int32_t expiryTimeStamp)
    : BaseModel(GetItemOwnedDoc(id, type, expiryTimeStamp)) {}

// Static because the constructor calls it for the base's argument, before the base exists.
JsonObjectPtr ItemOwned::GetItemOwnedDoc(std::string_view id, std::string_view type, std::int32_t expiryTimeStamp) {
  auto document = JsonObject::make();
  document->set(Fields::ItemsOwnedFields::Id, id);
  document->set(Fields::ItemsOwnedFields::Type, type);
  document->set(Fields::ItemsOwnedFields::ExpiryTimeStamp, expiryTimeStamp);
  return document;
}

std::optional<std::string> ItemOwned::Type() const { return GetString(Fields::ItemsOwnedFields::Type); }

std::int32_t ItemOwned::ExpiryTimeStamp() const { return GetInt(Fields::ItemsOwnedFields::ExpiryTimeStamp); }

bool ItemOwned::IsExpired() const {
  std::int32_t expiry = ExpiryTimeStamp();
  // With an expiry of 100 the item still holds at second 100 and is expired from 101; 0 and
  // negative values fail the first test and never expire.
  return expiry >= 1 && engine::utcSeconds() > expiry;
}

}  // namespace vintor::api
