/*
 * Reads a set's skin entries from its raw JSON on first request and keeps them; both lookups scan
 * in order and return null when nothing matches.
 */
#include "games/board/shell/DQ_TauntManager.h"

namespace jollivo::dicequest {

const std::vector<std::shared_ptr<SkinTaunt>>& TauntItem::SkinTaunts() const {
  if (skinTaunts_) return *skinTaunts_;
  // Filled before reading, so a set with no list is remembered as empty and not searched again.
  skinTaunts_.emplace();
  const vintor::JsonObjectPtr raw = GetRaw();
  const vintor::JsonValue* list = raw ? raw->find(TauntItemSchema::SkinTaunt) : nullptr;
  if (list && list->isArray())
    for (const vintor::JsonValue& entry : *list->array())
      if (entry.isObject()) skinTaunts_->push_back(std::make_shared<SkinTaunt>(entry.object()));
  return *skinTaunts_;
}

std::shared_ptr<SkinTaunt> TauntItem::GetSkinById(const std::string& skinId) const {
  for (const auto& skin : SkinTaunts())
    if (skin->SkinID() == skinId) return skin;
  return nullptr;
}

std::shared_ptr<TauntItem> DQ_TauntManager::GetTauntById(const std::string& id) {
  for (const auto& taunt : Entries())
    if (taunt->TauntID() == id) return taunt;
  return nullptr;
}

}  // namespace jollivo::dicequest
