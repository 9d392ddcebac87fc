#pragma once
// A game record that reads and writes straight through a wire PlayerGame, so the record
// the app edits is the message it sends back.
//
// The wallet, the item lists, the mods and the equipped list are read fresh from the
// message at every read. The stats, resources, equipped slots and avatar mapping are
// caches built on first read: a stat or resource in them wraps the very entry of the
// message, so writing through it changes the message; the slot and avatar maps are never
// pruned, so a slot unequipped later keeps its last item in them.
//
// The avatar lives in the equipped list as "character" -> character id, part type -> item
// id, and part type + "_color" -> colour id; avatarParts() turns it into item id ->
// colour code plus "charId" -> character id, the form the renderer reads.
//
//   QBProtoPlayerGame record(std::make_shared<api::PlayerGame>(reply.playerforgame()));
//   record.UpdateWalletValue(QBPlayerGame::GoldKey, 50);
//   record.AddOrUpdateEquippedItem("hair_03", "hair");
//   players.UpdatePlayerGame(id, *record.playerGame(), done);
//
// A record made over no message reads as empty and ignores writes. Main thread only.
#include "backend/clients/models/QBPlayerGame.h"

namespace quenbrook::core::models {

class QBProtoPlayerGame : public QBPlayerGame {
 public:
  explicit QBProtoPlayerGame(std::shared_ptr<api::PlayerGame> playerGame) : playerGame_(std::move(playerGame)) {}

  const std::shared_ptr<api::PlayerGame>& playerGame() const { return playerGame_; }
  // Replaces the message; the caches built from the old one stay.
  void playerGame(std::shared_ptr<api::PlayerGame> value) { playerGame_ = std::move(value); }

  std::string gameId() const override;
  void gameId(std::string value) override;
  std::string playerId() const override;
  void playerId(std::string value) override;
  Wallets Wallet() const override;
  void Wallet(Wallets value) override;
  std::any GetStat(const std::string& key) override;
  NameMap& avatarParts() override;
  void avatarParts(NameMap value) override { avatarParts_ = std::move(value); }
  std::optional<Resources>& resources() override;
  void resources(std::optional<Resources> value) override { resources_ = std::move(value); }
  std::optional<StatMap>& Stats() override;
  void Stats(std::optional<StatMap> value) override { stats_ = std::move(value); }
  std::optional<Names> Unlocked() const override;
  void Unlocked(std::optional<Names> value) override;
  std::optional<Names> OwnedItems() const override;
  void OwnedItems(std::optional<Names> value) override;
  std::optional<std::vector<api::ModItem>> Mods() const override;
  std::optional<std::vector<api::PreparingItem>> PreparingItems() const override;
  std::optional<std::string> Version() const override;

  // Takes a wire-backed record only: from then on shares its message. The stat cache is
  // dropped; the other caches stay.
  void MergeFrom(QBPlayerGame& other) override;
  // A new name takes a wire-backed resource only; it joins the message, and from then on
  // the resource writes into the message's entry.
  void AddResource(std::shared_ptr<QBResource> resource) override;
  void UpdateAvatarTexture(const Picture& picture) override;
  void SetStat(const std::string& key, std::any value) override;
  std::optional<NameMap>& EquippedDict() override;
  void EquippedDict(std::optional<NameMap> value) override { equippedDict_ = std::move(value); }
  std::optional<std::vector<api::EquippedItem>> EquippedItems() const override;
  // An existing slot keeps its place in the list; a new slot goes last.
  void AddOrUpdateEquippedItem(const std::string& item, const std::string& slot) override;
  void RemoveEquippedItemWithId(const std::string& item) override;
  void RemoveEquippedItemWithSlot(const std::string& slot) override;
  const api::EquippedItem* GetEquippedItemWithId(const std::string& itemId) const override;
  const api::EquippedItem* GetEquippedItemWithSlot(const std::string& slot) const override;
  void AddUnlocked(const std::string& item) override;
  void RemoveUnlocked(const std::string& item) override;
  void UpdateWalletValue(const std::string& key, int32_t value) override;
  bool GetWalletValue(const std::string& key, int32_t& value) const override;

 private:
  api::Inventory* MutableInventory();
  template <class Match>
  int FindEquipped(Match match) const;

  std::shared_ptr<api::PlayerGame> playerGame_;
  std::optional<StatMap> stats_;
  NameMap avatarParts_;
  std::optional<Resources> resources_;
  std::optional<NameMap> equippedDict_;
};

}  // namespace quenbrook::core::models
