#pragma once
// The inventory of a game record and its parts: an applied modifier (QBMod) and an
// equipped slot (QBEquippedItem). Each has a plain form and a wire-backed form (Proto)
// that reads and writes the wire message it wraps.
//
// QBProtoInventory builds its slot and mod maps once, at construction: entries added to
// the message by other means do not appear in them, and entries removed stay. Adding an
// item for a slot that is taken re-points that slot's wire entry; adding a mod for an item
// that has one changes nothing.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/proto/Protos/base.pb.h"

namespace quenbrook::core::models {

class QBProtoInventory;

class QBMod {
 public:
  virtual ~QBMod() = default;
  static std::shared_ptr<QBMod> GetMod(std::string itemId, std::string appliedTo, int64_t expiry);

  virtual std::string itemId() const { return itemId_; }
  virtual void itemId(std::string value) { itemId_ = std::move(value); }
  virtual std::string appliedTo() const { return appliedTo_; }
  virtual void appliedTo(std::string value) { appliedTo_ = std::move(value); }
  virtual int64_t expiry() const { return expiry_; }
  virtual void expiry(int64_t value) { expiry_ = value; }

  void SetItemId(std::string id) { itemId(std::move(id)); }
  void SetAppliedTo(std::string target) { appliedTo(std::move(target)); }
  void SetExpiry(int64_t time) { expiry(time); }

 private:
  std::string itemId_, appliedTo_;
  int64_t expiry_ = 0;
};

class QBProtoMod : public QBMod {
 public:
  explicit QBProtoMod(std::shared_ptr<api::ModItem> modItem) : modItem_(std::move(modItem)) {}
  const std::shared_ptr<api::ModItem>& modItem() const { return modItem_; }

  std::string itemId() const override { return modItem_->itemid(); }
  void itemId(std::string value) override { modItem_->set_itemid(std::move(value)); }
  std::string appliedTo() const override { return modItem_->appliedto(); }
  void appliedTo(std::string value) override { modItem_->set_appliedto(std::move(value)); }
  int64_t expiry() const override { return modItem_->expirytime(); }
  void expiry(int64_t value) override { modItem_->set_expirytime(value); }

 private:
  friend class QBProtoInventory;  // moves a new mod into the inventory's own message
  std::shared_ptr<api::ModItem> modItem_;
};

class QBEquippedItem {
 public:
  virtual ~QBEquippedItem() = default;
  static std::shared_ptr<QBEquippedItem> GetEquippedItem(std::string itemId, std::string slot);

  virtual std::string slot() const { return slot_; }
  virtual void slot(std::string value) { slot_ = std::move(value); }
  virtual std::string itemId() const { return itemId_; }
  virtual void itemId(std::string value) { itemId_ = std::move(value); }

  void SetItemId(std::string id) { itemId(std::move(id)); }
  void SetSlot(std::string name) { slot(std::move(name)); }

 private:
  std::string slot_, itemId_;
};

class QBProtoEquippedItem : public QBEquippedItem {
 public:
  explicit QBProtoEquippedItem(std::shared_ptr<api::EquippedItem> equippedItem)
      : equippedItem_(std::move(equippedItem)) {}
  // A new wire entry with these values.
  static std::shared_ptr<QBProtoEquippedItem> GetEquippedItem(std::string itemId, std::string slot);
  const std::shared_ptr<api::EquippedItem>& equippedItem() const { return equippedItem_; }

  std::string slot() const override { return equippedItem_->slot(); }
  void slot(std::string value) override { equippedItem_->set_slot(std::move(value)); }
  std::string itemId() const override { return equippedItem_->itemid(); }
  void itemId(std::string value) override { equippedItem_->set_itemid(std::move(value)); }

 private:
  friend class QBProtoInventory;  // moves a new entry into the inventory's own message
  std::shared_ptr<api::EquippedItem> equippedItem_;
};

class QBInventory {
 public:
  using Names = std::vector<std::string>;
  using Mods = std::map<std::string, std::shared_ptr<QBMod>>;
  using Slots = std::map<std::string, std::shared_ptr<QBEquippedItem>>;

  virtual ~QBInventory() = default;

  virtual std::optional<Names> unlocked() const { return unlocked_; }
  virtual std::optional<Names> items() const { return items_; }
  virtual std::optional<Mods>& mods() { return mods_; }
  virtual void mods(std::optional<Mods> value) { mods_ = std::move(value); }
  virtual std::optional<Slots>& equipped() { return equipped_; }
  virtual void equipped(std::optional<Slots> value) { equipped_ = std::move(value); }
  virtual void AddEquippedItem(std::shared_ptr<QBEquippedItem> item);
  virtual void AddUnlocked(const std::string& item);
  virtual void AddOwnedItem(const std::string& item);
  virtual void RemoveOwnedItem(const std::string& item);
  virtual void RemoveUnlocked(const std::string& item);
  virtual void AddMod(std::shared_ptr<QBMod> mod);

 private:
  std::optional<Names> unlocked_, items_;
  std::optional<Mods> mods_;
  std::optional<Slots> equipped_;
};

class QBProtoInventory : public QBInventory {
 public:
  explicit QBProtoInventory(std::shared_ptr<api::Inventory> inventory);
  const std::shared_ptr<api::Inventory>& inventory() const { return inventory_; }

  std::optional<Names> unlocked() const override;
  std::optional<Names> items() const override;
  std::optional<Mods>& mods() override { return mods_; }
  std::optional<Slots>& equipped() override { return equipped_; }
  using QBInventory::equipped;
  using QBInventory::mods;
  // Takes wire-backed items and mods only; others are ignored.
  void AddEquippedItem(std::shared_ptr<QBEquippedItem> item) override;
  void AddMod(std::shared_ptr<QBMod> mod) override;
  void AddUnlocked(const std::string& item) override;
  void AddOwnedItem(const std::string& item) override;
  void RemoveOwnedItem(const std::string& item) override;
  void RemoveUnlocked(const std::string& item) override;

 private:
  std::shared_ptr<api::Inventory> inventory_;
  std::optional<Slots> equipped_;
  std::optional<Mods> mods_;
};

}  // namespace quenbrook::core::models
