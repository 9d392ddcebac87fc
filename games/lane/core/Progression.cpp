/*
 * Answers lookups over the level, arena and unlock item catalogues by walking their entries in
 * document order, so the first match wins where an id repeats. An arena's trophies and unlock flag
 * come from HC_MatchEndAPI on each read, and the answer is written to the item's field and to the
 * PlayerProfile store on the way out. The level and arena catalogues run their items through
 * CheckItems in PostLoad and keep the result in loadErrors_.
 */
#include "games/lane/core/Progression.h"

#include <algorithm>

#include "framework/LocalStorage.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

namespace {

// A null list becomes an empty one, so PostLoad needs no null check of its own. The copy holds
// shared pointers to the same items, not new items.
template <class U>
std::vector<std::shared_ptr<U>> itemsOf(const std::shared_ptr<std::vector<std::shared_ptr<U>>>& items) {
  return items ? *items : std::vector<std::shared_ptr<U>>{};
}

std::shared_ptr<Hornclash::LevelItem> levelOf(int32_t levelId) {
  for (const auto& level : HC_LevelManager::AllLevels())
    if (level->LevelId() == levelId) return level;
  return nullptr;
}

}  // namespace

int32_t HC_LevelManager::GetMinXpFor(int32_t levelId) {
  auto level = levelOf(levelId);
  return level ? level->MinXp() : kNoLevelXp;
}

int32_t HC_LevelManager::GetMaxXpFor(int32_t levelId) {
  auto level = levelOf(levelId);
  return level ? level->MaxXp() : kNoLevelXp;
}

std::shared_ptr<Hornclash::LevelItem> HC_LevelManager::GetLevelItem(int32_t xp) {
  // One local list serves both the loop and the fallback to the last level. The upper bound is
  // exclusive: with ranges 0 to 100 and 100 to 250, an XP of 100 belongs to the second level.
  const auto levels = AllLevels();
  for (const auto& level : levels)
    if (level->MinXp() <= xp && xp < level->MaxXp()) return level;
  return levels.empty() ? nullptr : levels.back();
}

void HC_LevelManager::PostLoad() {
  loadErrors_ = CheckItems(ResourceName(), itemsOf(Items()), HCLevelSchema::LevelId,
                           {{HCLevelSchema::LevelId, ValueKind::Int},
                            {HCLevelSchema::MinXp, ValueKind::Int},
                            {HCLevelSchema::MaxXp, ValueKind::Int}});
}

// A read replaces whatever the setter left in _Trophy, and it stores the record's count without
// the cap the setter applies.
int32_t AreanaItem::Trophy() {
  _Trophy = HC_MatchEndAPI::Instance().GetPreviousTrophyCountFor(TrophyId());
  Hornclash::PlayerProfile::Store()->SetInt(TrophyKey(), _Trophy);
  return _Trophy;
}

// With a pool of 300, writing 350 leaves 350 in _Trophy and 300 in the store.
void AreanaItem::Trophy(int32_t value) {
  _Trophy = value;
  Hornclash::PlayerProfile::Store()->SetInt(TrophyKey(), std::min(value, TrophyPool()));
}

bool AreanaItem::isUnLocked() {
  const bool unlocked = HC_MatchEndAPI::Instance().GetPreviousUnlockedArena(AreanaId());
  _IsUnlocked = unlocked ? 1 : 0;
  Hornclash::PlayerProfile::Store()->SetBool(UnLockedKey(), unlocked);
  return unlocked;
}

void AreanaItem::isUnLocked(bool value) {
  _IsUnlocked = value ? 1 : 0;
  Hornclash::PlayerProfile::Store()->SetBool(UnLockedKey(), value);
}

// Reading the other arena's trophies also refreshes that arena's cache and its stored value.
// Without a matching arena the answer is 0.
int32_t AreanaItem::DependentArenaTrophy() {
  auto dependent = HC_AreanaManager::GetAreanaById(GetString(AreanaItemSchema::DependentArenaId).value_or(""));
  return dependent ? dependent->Trophy() : 0;
}

int32_t AreanaItem::GetGainedOrLostTrophyCount(bool, bool) { return HC_MatchEndAPI::Instance().GetTrophyCount(); }

// Puts both cached fields back to their starting -1; the values mirrored into the store stay as
// they are.
void AreanaItem::ResetAllVariable() {
  _Trophy = -1;
  _IsUnlocked = -1;
}

std::vector<std::shared_ptr<AreanaItem>> HC_AreanaManager::AllVisibleAreanas() {
  std::vector<std::shared_ptr<AreanaItem>> visible;
  for (const auto& arena : AllAreanas())
    if (arena->IsVisible()) visible.push_back(arena);
  // The stable sort keeps document order among equal sort values: A, B, C with 2, 1, 1 come out as
  // B, C, A.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  return visible;
}

std::shared_ptr<AreanaItem> HC_AreanaManager::GetAreanaById(const std::string& id) {
  for (const auto& arena : AllAreanas())
    if (arena->AreanaId() == id) return arena;
  return nullptr;
}

void HC_AreanaManager::PostLoad() {
  loadErrors_ = CheckItems(ResourceName(), itemsOf(Items()), AreanaItemSchema::AreanaId,
                           {{AreanaItemSchema::SortOrder, ValueKind::Int},
                            {AreanaItemSchema::UnlockAtTrophy, ValueKind::Int},
                            {AreanaItemSchema::TrophyPool, ValueKind::Int},
                            {AreanaItemSchema::TrophyWin, ValueKind::Int},
                            {AreanaItemSchema::TrophyLose, ValueKind::Int},
                            {AreanaItemSchema::TrophyTie, ValueKind::Int},
                            {AreanaItemSchema::IsVisible, ValueKind::Bool},
                            {AreanaItemSchema::IsComingSoon, ValueKind::Bool}});
}

const std::vector<std::string>& UnlockItem::unLockedAtOpenCSV() {
  // The optional tells "not read yet" from "read and empty", so an empty text is not looked up
  // again. The returned reference points into this item and must not outlive it.
  if (cards_) return *cards_;
  const std::string text = GetString(UnlockItemSchema::UnLockedAtOpen).value_or("");
  cards_ = text.empty() ? std::vector<std::string>{} : SplitAtCommas(text);
  return *cards_;
}

std::shared_ptr<UnlockItem> HC_ArenaUnlockItemManager::GetUnlockItemByTutorial1Done() {
  for (const auto& item : AllUnlockItems())
    if (item->type() == UnlockItem::kTutorialType) return item;
  return nullptr;
}

// An item without an arena id matches no argument, not even an empty string, because an empty
// optional never equals a string.
std::shared_ptr<UnlockItem> HC_ArenaUnlockItemManager::GetUnlockItemByArenId(const std::string& arenaId) {
  for (const auto& item : AllUnlockItems())
    if (item->type() == UnlockItem::kArenaType && item->arenaId() == arenaId) return item;
  return nullptr;
}

}  // namespace jollivo::lane
