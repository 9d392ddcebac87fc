#pragma once
// A player's record for one game id ("platform" for the app itself): wallet, inventory,
// typed stats, named resources and the avatar mapping the renderer reads.
//
// QBPlayerGame is the plain record; QBProtoPlayerGame (its own header) reads and writes
// through the wire PlayerGame, so the record the app edits is the message it sends back.
// Reads of lists and of the wallet are copies; the stats, resources, equipped slots and
// avatar mapping are caches handed out by reference, so writes through their values reach
// the record. "None" reads as an empty optional.
//
//   auto record = QBPlayerGame::GetPlayerGame("dicequest", "p-1", {{"gold", 10}}, {});
//   record->SetStat(QBPlayerGame::XPKey, int32_t{40});
//
// Main thread only; shared by reference between the facade, the friend models and games.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBResource.h"
#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBPlayerGame {
 public:
  static constexpr const char* WinKey = "wn";
  static constexpr const char* LossKey = "ls";
  static constexpr const char* TieKey = "ti";
  static constexpr const char* XPKey = "xp";
  static constexpr const char* TutorialKey = "tt";
  static constexpr const char* GoldKey = "gold";
  static constexpr const char* GemKey = "gem";

  using Wallets = std::map<std::string, int32_t>;
  using StatMap = QBValueMap;
  using NameMap = std::map<std::string, std::string>;
  using Resources = std::vector<std::shared_ptr<QBResource>>;
  using Names = std::vector<std::string>;

  virtual ~QBPlayerGame() = default;

  static std::shared_ptr<QBPlayerGame> GetPlayerGame(std::string gameId, std::string playerId, Wallets wallet,
                                                     NameMap avParts);

  virtual std::string gameId() const { return gameId_; }
  virtual void gameId(std::string value) { gameId_ = std::move(value); }
  virtual std::string playerId() const { return playerId_; }
  virtual void playerId(std::string value) { playerId_ = std::move(value); }
  virtual Wallets Wallet() const { return wallet_; }
  virtual void Wallet(Wallets value) { wallet_ = std::move(value); }
  // The stat's value as it travels; a plain record has none.
  virtual std::any GetStat(const std::string& key);
  virtual std::shared_ptr<api::Inventory> PlayerInventory() const { return inventory_; }
  virtual void PlayerInventory(std::shared_ptr<api::Inventory> value) { inventory_ = std::move(value); }
  virtual NameMap& avatarParts() { return avatarParts_; }
  virtual void avatarParts(NameMap value) { avatarParts_ = std::move(value); }
  virtual std::optional<Resources>& resources() { return resources_; }
  virtual void resources(std::optional<Resources> value) { resources_ = std::move(value); }
  virtual std::optional<StatMap>& Stats() { return stats_; }
  virtual void Stats(std::optional<StatMap> value) { stats_ = std::move(value); }
  virtual std::optional<Names> Unlocked() const { return unlocked_; }
  virtual void Unlocked(std::optional<Names> value) { unlocked_ = std::move(value); }
  virtual std::optional<Names> OwnedItems() const { return owned_; }
  virtual void OwnedItems(std::optional<Names> value) { owned_ = std::move(value); }
  virtual std::optional<std::vector<api::ModItem>> Mods() const { return mods_; }
  virtual std::optional<std::vector<api::PreparingItem>> PreparingItems() const { return preparing_; }
  virtual std::optional<std::string> Version() const { return version_; }

  virtual void MergeFrom(QBPlayerGame& other);
  virtual void AddResource(std::shared_ptr<QBResource> resource);
  virtual void UpdateAvatarTexture(const Picture&) {}
  virtual std::shared_ptr<QBValue> GetStatValue(const std::string& key);
  virtual void SetStat(const std::string& key, std::any value);
  virtual std::optional<NameMap>& EquippedDict() { return equippedDict_; }
  virtual void EquippedDict(std::optional<NameMap> value) { equippedDict_ = std::move(value); }
  virtual std::optional<std::vector<api::EquippedItem>> EquippedItems() const { return equippedItems_; }
  virtual void AddOrUpdateEquippedItem(const std::string&, const std::string&) {}
  virtual void RemoveEquippedItemWithId(const std::string&) {}
  virtual void RemoveEquippedItemWithSlot(const std::string&) {}
  // The entry inside the record, good until the record's equipped list next changes.
  virtual const api::EquippedItem* GetEquippedItemWithId(const std::string&) const { return nullptr; }
  virtual const api::EquippedItem* GetEquippedItemWithSlot(const std::string&) const { return nullptr; }
  virtual void AddUnlocked(const std::string& item);
  virtual void RemoveUnlocked(const std::string& item);
  virtual void UpdateWalletValue(const std::string&, int32_t) {}
  // True, with the amount, when the wallet holds the currency.
  virtual bool GetWalletValue(const std::string&, int32_t&) const { return false; }

  // The first resource named "avatar", or none.
  std::shared_ptr<QBResource> AvatarResource();

 private:
  std::string gameId_, playerId_;
  Wallets wallet_;
  std::shared_ptr<api::Inventory> inventory_;
  NameMap avatarParts_;
  std::optional<Resources> resources_;
  std::optional<StatMap> stats_;
  std::optional<Names> unlocked_, owned_;
  std::optional<std::vector<api::ModItem>> mods_;
  std::optional<std::vector<api::PreparingItem>> preparing_;
  std::optional<std::string> version_;
  std::optional<NameMap> equippedDict_;
  std::optional<std::vector<api::EquippedItem>> equippedItems_;
};

}  // namespace quenbrook::core::models
