/*
 * Keeps a game record's items, equipped slots and modifiers, either in plain containers or
 * directly in a wire message. In the wire-backed form the maps built from the message hold views
 * into it, so a change made through such an entry lands in the message itself. Names have no such
 * view: they are read as fresh copies and changed through the add and remove calls. The plain form
 * creates its slot and mod maps on first add; the wire-backed form makes them at construction and
 * relies on them staying set.
 */
#include "backend/clients/models/QBInventory.h"

#include <algorithm>

namespace quenbrook::core::models {

namespace {
template <class Field>
void addUnique(Field& field, const std::string& item) {
  if (std::find(field.begin(), field.end(), item) == field.end()) *field.Add() = item;
}

// std::remove only shifts the kept names forward, so the tail must be erased too: a, b, a without
// a becomes b.
template <class Field>
void removeAll(Field& field, const std::string& item) {
  field.erase(std::remove(field.begin(), field.end(), item), field.end());
}

void addUnique(std::optional<std::vector<std::string>>& list, const std::string& item) {
  if (list && std::find(list->begin(), list->end(), item) == list->end()) list->push_back(item);
}

void removeAll(std::optional<std::vector<std::string>>& list, const std::string& item) {
  if (list) std::erase(*list, item);
}
}  // namespace

std::shared_ptr<QBMod> QBMod::GetMod(std::string itemId, std::string appliedTo, int64_t expiry) {
  auto mod = std::make_shared<QBMod>();
  mod->itemId(std::move(itemId));
  mod->appliedTo(std::move(appliedTo));
  mod->expiry(expiry);
  return mod;
}

std::shared_ptr<QBEquippedItem> QBEquippedItem::GetEquippedItem(std::string itemId, std::string slot) {
  auto item = std::make_shared<QBEquippedItem>();
  item->itemId(std::move(itemId));
  item->slot(std::move(slot));
  return item;
}

std::shared_ptr<QBProtoEquippedItem> QBProtoEquippedItem::GetEquippedItem(std::string itemId, std::string slot) {
  auto entry = std::make_shared<api::EquippedItem>();
  entry->set_itemid(std::move(itemId));
  entry->set_slot(std::move(slot));
  return std::make_shared<QBProtoEquippedItem>(std::move(entry));
}

void QBInventory::AddEquippedItem(std::shared_ptr<QBEquippedItem> item) {
  if (!item) return;
  auto& slots = equipped();
  if (!slots) slots.emplace();
  (*slots)[item->slot()] = std::move(item);
}

// A second mod for the same item replaces the first here, whereas the wire-backed form keeps the
// first.
void QBInventory::AddMod(std::shared_ptr<QBMod> mod) {
  if (!mod) return;
  auto& all = mods();
  if (!all) all.emplace();
  (*all)[mod->itemId()] = std::move(mod);
}

void QBInventory::AddUnlocked(const std::string& item) { addUnique(unlocked_, item); }
void QBInventory::AddOwnedItem(const std::string& item) { addUnique(items_, item); }
void QBInventory::RemoveOwnedItem(const std::string& item) { removeAll(items_, item); }
void QBInventory::RemoveUnlocked(const std::string& item) { removeAll(unlocked_, item); }

QBProtoInventory::QBProtoInventory(std::shared_ptr<api::Inventory> inventory)
    : inventory_(std::move(inventory)), equipped_(Slots()), mods_(Mods()) {
  // Each view shares ownership of the whole inventory message, so an entry handed out stays valid
  // after this object is gone. When two entries name the same slot, the map holds the later one.
  for (auto& entry : *inventory_->mutable_equipped())
    (*equipped_)[entry.slot()] =
        std::make_shared<QBProtoEquippedItem>(std::shared_ptr<api::EquippedItem>(inventory_, &entry));
  for (auto& entry : *inventory_->mutable_mods())
    (*mods_)[entry.itemid()] = std::make_shared<QBProtoMod>(std::shared_ptr<api::ModItem>(inventory_, &entry));
}

std::optional<QBInventory::Names> QBProtoInventory::unlocked() const {
  return Names(inventory_->unlocked().begin(), inventory_->unlocked().end());
}

std::optional<QBInventory::Names> QBProtoInventory::items() const {
  return Names(inventory_->items().begin(), inventory_->items().end());
}

void QBProtoInventory::AddEquippedItem(std::shared_ptr<QBEquippedItem> item) {
  auto wired = std::dynamic_pointer_cast<QBProtoEquippedItem>(item);
  if (!wired) return;
  // A taken slot keeps its wire entry and only gets the new item id; the caller's object is not
  // adopted.
  if (auto it = equipped_->find(wired->slot()); it != equipped_->end()) {
    if (it->second->itemId() != wired->itemId()) it->second->itemId(wired->itemId());
    return;
  }
  api::EquippedItem* added = inventory_->add_equipped();
  *added = *wired->equippedItem_;
  // Re-points the caller's object at the new element after the copy, so later edits through it
  // reach the inventory. Growing the repeated field does not move its messages, so views made
  // earlier stay valid.
  wired->equippedItem_ = std::shared_ptr<api::EquippedItem>(inventory_, added);
  (*equipped_)[wired->slot()] = wired;
}

void QBProtoInventory::AddMod(std::shared_ptr<QBMod> mod) {
  auto wired = std::dynamic_pointer_cast<QBProtoMod>(mod);
  // The lookup comes before the message is touched, so a duplicate leaves no second wire entry.
  if (!wired || mods_->count(wired->itemId())) return;
  api::ModItem* added = inventory_->add_mods();
  *added = *wired->modItem_;
  wired->modItem_ = std::shared_ptr<api::ModItem>(inventory_, added);
  (*mods_)[wired->itemId()] = wired;
}

void QBProtoInventory::AddUnlocked(const std::string& item) { addUnique(*inventory_->mutable_unlocked(), item); }
void QBProtoInventory::AddOwnedItem(const std::string& item) { addUnique(*inventory_->mutable_items(), item); }
void QBProtoInventory::RemoveOwnedItem(const std::string& item) { removeAll(*inventory_->mutable_items(), item); }
void QBProtoInventory::RemoveUnlocked(const std::string& item) { removeAll(*inventory_->mutable_unlocked(), item); }

}  // namespace quenbrook::core::models
