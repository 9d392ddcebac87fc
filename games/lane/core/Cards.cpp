/*
 * Looks up cards, lets stored values override their numbers, and keeps a shared cache of unit
 * skeletons. An override lives in the player's store under a prefix plus the card id, so the
 * catalogue entry itself stays unchanged. Skeletons are loaded from the resources on first request
 * and served from the cache afterwards.
 */
#include "games/lane/core/Cards.h"

#include "engine/Log.h"
#include "framework/LocalStorage.h"
#include "games/lane/core/CatalogueCheck.h"
#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

int32_t Card::overriddenInt(const std::string& prefix, const char* key) const {
  auto store = Hornclash::PlayerProfile::Store();
  const std::string storeKey = prefix + CardId();
  // The test is for the key, not the value, so a stored 0 still overrides the catalogue.
  return store->HasKey(storeKey) ? store->GetInt(storeKey) : GetInt(key);
}

float Card::overriddenFloat(const std::string& prefix, const char* key) const {
  auto store = Hornclash::PlayerProfile::Store();
  const std::string storeKey = prefix + CardId();
  return store->HasKey(storeKey) ? store->GetFloat(storeKey) : GetFloat(key);
}

void Card::overrideInt(const std::string& prefix, int32_t value) const {
  Hornclash::PlayerProfile::Store()->SetInt(prefix + CardId(), value);
}

void Card::overrideFloat(const std::string& prefix, float value) const {
  Hornclash::PlayerProfile::Store()->SetFloat(prefix + CardId(), value);
}

std::shared_ptr<Card> CardManager::GetCardById(const std::string& id) {
  for (const std::shared_ptr<Card>& card : AllCards())
    if (card->CardId() == id) return card;
  return nullptr;
}

// The deck keeps its order and length: an id without a card leaves a null at its place, which
// callers must check for. No stored deck gives an empty list.
std::vector<std::shared_ptr<Card>> CardManager::MyDeckCards() {
  std::vector<std::shared_ptr<Card>> deck;
  for (const std::string& id : Hornclash::PlayerProfile::MyDeck().value_or(std::vector<std::string>{}))
    deck.push_back(GetCardById(id));
  return deck;
}

std::vector<std::shared_ptr<Card>> CardManager::ofType(const std::string& type) {
  std::vector<std::shared_ptr<Card>> cards;
  for (const std::shared_ptr<Card>& card : AllCards())
    if (card->Type() == type) cards.push_back(card);
  return cards;
}

void CardManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  loadErrors_ = CheckItems(ResourceName(), items ? *items : ItemList{}, CardKeyString::Id,
                           {{CardKeyString::Mana, ValueKind::Int},
                            {CardKeyString::Weight, ValueKind::Int},
                            {CardKeyString::Damage, ValueKind::Int},
                            {CardKeyString::Speed, ValueKind::Int},
                            {CardKeyString::Size, ValueKind::Int},
                            {CardKeyString::Force, ValueKind::Float},
                            {CardKeyString::RageIncFactor, ValueKind::Float},
                            {CardKeyString::IncreaseFactor, ValueKind::Float},
                            {CardKeyString::AccelerationTime, ValueKind::Float},
                            {CardKeyString::MaxForceDuration, ValueKind::Float},
                            {CardKeyString::Duration, ValueKind::Float},
                            {CardKeyString::IsPowerCard, ValueKind::Bool}});
}

std::map<std::string, CardManager::SkeletonPtr>& CardManager::BullSkeletons() {
  static std::map<std::string, SkeletonPtr> skeletons;
  return skeletons;
}

void CardManager::AddToBullSkeletons(const std::string& id, SkeletonPtr asset, bool force) {
  // The asset is copied here, not moved, because a forced replacement still needs it on the next
  // line. Without force, the skeleton already cached under the id stays.
  auto [entry, added] = BullSkeletons().try_emplace(id, asset);
  if (!added && force) entry->second = std::move(asset);
}

CardManager::SkeletonPtr CardManager::GetSkeletonDataFromResources(const std::string& id) {
  engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load("Hornclash/Bull_SkeletonData/" + id);
  if (!loaded) engine::logWarning(loaded.error);
  return loaded.data;
}

// The id and callback are taken by value because a coroutine can outlive its caller's arguments.
// When the load fails, the callback is not called and nothing is cached, so a later request tries
// again.
engine::Routine CardManager::GetSkeletonDataFromResourceOrAssetBundle(std::string id, SkeletonCallback callback) {
  bool cached = BullSkeletons().contains(id);
  if (!cached) {
    if (SkeletonPtr loaded = GetSkeletonDataFromResources(id)) {
      AddToBullSkeletons(id, loaded, false);
      cached = true;
    }
  }
  // The callback runs before the wait, so the skeleton is delivered without waiting for the
  // routine to resume.
  if (cached && callback) callback(BullSkeletons().at(id));
  co_await engine::waitSeconds(0);
}

}  // namespace jollivo::lane
