#pragma once
// Typed views over the parts of a player's document: the wallet, the game data, the client
// stats, the equipped items and one owned item. Each shares the object it was built over, so
// what it writes lands in the player's document and is saved with it; a view over no object
// reads defaults and ignores writes. The wallet and the game data may also stand for a key of
// their parent that holds no object yet: reading then changes nothing, and the first write
// puts their object under the key. Main thread.
//
//   Wallet wallet(player.WalletDoc());
//   wallet.JollivoCash(wallet.JollivoCash() + 10);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/BaseModel.h"

namespace vintor::api {

// A view over the object under one key of a parent document. While the parent has no object
// there (the key absent or null), reads see an empty object and the first write puts it under
// the key; a key holding another kind gives a view over nothing.
class AttachedView : public core::BaseModel {
 public:
  AttachedView(const JsonObjectPtr& parent, std::string key);

 protected:
  using BaseModel::BaseModel;
  // Set, after putting the object in place when it is not there yet.
  void Write(std::string_view key, JsonValue value);

 private:
  JsonObjectPtr parent_;  // until the object is in place
  std::string key_;
};

class Wallet : public AttachedView {
 public:
  // Over a new empty object.
  Wallet();
  explicit Wallet(JsonObjectPtr document) : AttachedView(std::move(document)) {}
  Wallet(const JsonObjectPtr& parent, std::string key) : AttachedView(parent, std::move(key)) {}

  // The premium currency balance.
  std::int32_t JollivoCash() const;
  void JollivoCash(std::int32_t value);
};

class GameData : public AttachedView {
 public:
  // Over a new empty object.
  GameData();
  explicit GameData(JsonObjectPtr document) : AttachedView(std::move(document)) {}
  GameData(const JsonObjectPtr& parent, std::string key) : AttachedView(parent, std::move(key)) {}

  // A new object {"pts": 0, "xp": 0}.
  static JsonObjectPtr GetDefaultObject();

  std::int32_t TotalXP() const;
  void TotalXP(std::int32_t value);
  std::int32_t TotalScore() const;
  void TotalScore(std::int32_t value);
};

class ClientStats : public core::BaseModel {
 public:
  explicit ClientStats(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  JsonObjectPtr PublicStats() const;
  void PublicStats(JsonObjectPtr stats);
  JsonObjectPtr PrivateStats() const;
  void PrivateStats(JsonObjectPtr stats);
};

class ItemsEquipped : public core::BaseModel {
 public:
  explicit ItemsEquipped(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  // Avatar part id -> colour code.
  JsonObjectPtr AvatarPartsEquipped() const;
  void AvatarPartsEquipped(JsonObjectPtr parts);
  void UpdateAvatarParts(JsonObjectPtr parts) { AvatarPartsEquipped(std::move(parts)); }
  // False when there is no equipped-parts object.
  bool IsPartEquipped(std::string_view partId) const;
};

class ItemOwned : public core::BaseModel {
 public:
  explicit ItemOwned(JsonObjectPtr document) : BaseModel(std::move(document)) {}
  // Over a new {"id", "tp", "ets"} object.
  ItemOwned(std::string_view id, std::string_view type, std::int32_t expiryTimeStamp);

  static JsonObjectPtr GetItemOwnedDoc(std::string_view id, std::string_view type, std::int32_t expiryTimeStamp);

  std::optional<std::string> Type() const;
  // Unix seconds; 0 or less means the item never expires.
  std::int32_t ExpiryTimeStamp() const;
  // True once the current second is past the expiry time.
  bool IsExpired() const;
};

}  // namespace vintor::api
