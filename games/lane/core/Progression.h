#pragma once
// The lane battle's progression catalogues: player levels ("Hornclash/playerlevels", root
// "levels"), arenas ("Hornclash/Areana", root "AreanaItems") and arena unlock items
// ("Hornclash/ArenaUnlockItem", root "ArenaUnlockItem"); a newer copy in the data folder wins.
//
// Guarantees: the lookups answer in document order; a missing level answers 1000000 for both
// XP bounds and an XP outside every range the last level. An arena's Trophy and isUnLocked
// reads always go to the server record (through the match reporting), cache the answer and
// mirror it into the lane battle's store; a Trophy write caps the stored value at the pool.
// Each catalogue is checked when it loads: a numeric value that does not parse is a load
// error naming document, item and key (LoadErrors()). Main thread.
//
//   for (const auto& arena : HC_AreanaManager::AllVisibleAreanas()) if (arena->isUnLocked()) ...
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane {

struct HCLevelSchema {
  static constexpr const char* LevelId = "lv";
  static constexpr const char* MinXp = "xf";
  static constexpr const char* MaxXp = "xt";
  static constexpr const char* UnlockedItems = "unlck";
};

namespace Hornclash {
class LevelItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int32_t LevelId() const { return GetInt(HCLevelSchema::LevelId); }
  int32_t MinXp() const { return GetInt(HCLevelSchema::MinXp); }
  int32_t MaxXp() const { return GetInt(HCLevelSchema::MaxXp); }
  std::vector<std::string> UnlockedItems() const { return GetStringList(HCLevelSchema::UnlockedItems); }
};
}  // namespace Hornclash

class HC_LevelManager : public CheckedCatalogue<HC_LevelManager, Hornclash::LevelItem> {
 public:
  static constexpr int32_t kNoLevelXp = 1000000;

  std::string ResourceName() const override { return "Hornclash/playerlevels"; }
  std::string RootKey() const override { return "levels"; }

  static std::vector<std::shared_ptr<Hornclash::LevelItem>> AllLevels() { return Entries(); }
  static int32_t GetMinXpFor(int32_t levelId);
  static int32_t GetMaxXpFor(int32_t levelId);
  // The first level with MinXp <= xp < MaxXp, else the last one (none without levels).
  static std::shared_ptr<Hornclash::LevelItem> GetLevelItem(int32_t xp);

 protected:
  void PostLoad() override;
};

struct AreanaItemSchema {
  static constexpr const char* AreanaId = "id";
  static constexpr const char* SortOrder = "sort";
  static constexpr const char* Name = "nm";
  static constexpr const char* AreanaIndexName = "arnInd";
  static constexpr const char* Image = "img";
  static constexpr const char* UnlockDetails = "jv_unlockDetails";
  static constexpr const char* UnlockAtTrophy = "unlocked";
  static constexpr const char* DependentArenaId = "unDepArenaId";
  static constexpr const char* TrophyPool = "tryPool";
  static constexpr const char* TrophyWin = "tryWin";
  static constexpr const char* TrophyLose = "tryLose";
  static constexpr const char* TrophyTie = "tryTie";
  static constexpr const char* IsVisible = "isv";
  static constexpr const char* IsComingSoon = "iscs";
  static constexpr const char* TrophyId = "trp_id";
};

class AreanaItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string AreanaId() const { return GetString(AreanaItemSchema::AreanaId).value_or(""); }
  int32_t SortOrder() const { return GetInt(AreanaItemSchema::SortOrder); }
  std::optional<std::string> Name() const { return GetString(AreanaItemSchema::Name); }
  std::optional<std::string> AreanaIndexName() const { return GetString(AreanaItemSchema::AreanaIndexName); }
  std::optional<std::string> Image() const { return GetString(AreanaItemSchema::Image); }
  std::optional<std::string> UnlockDetails() const { return GetString(AreanaItemSchema::UnlockDetails); }
  int32_t UnlockAtTrophy() const { return GetInt(AreanaItemSchema::UnlockAtTrophy); }
  int32_t TrophyPool() const { return GetInt(AreanaItemSchema::TrophyPool); }
  int32_t TrophyWin() const { return GetInt(AreanaItemSchema::TrophyWin); }
  int32_t TrophyLose() const { return GetInt(AreanaItemSchema::TrophyLose); }
  int32_t TrophyTie() const { return GetInt(AreanaItemSchema::TrophyTie); }
  bool IsVisible() const { return GetBool(AreanaItemSchema::IsVisible); }
  bool IsComingSoon() const { return GetBool(AreanaItemSchema::IsComingSoon); }
  std::string TrophyId() const { return GetString(AreanaItemSchema::TrophyId).value_or(""); }

  // The server record's trophies of this arena, cached and mirrored into the store.
  int32_t Trophy();
  // The cache takes the value; the store takes it capped at the pool.
  void Trophy(int32_t value);
  bool isUnLocked();
  void isUnLocked(bool value);
  int32_t DependentArenaTrophy();
  // The trophies the last match end granted in the current arena; the arguments are unused.
  int32_t GetGainedOrLostTrophyCount(bool isBlueLose, bool isDraw);
  void ResetAllVariable();

  // The store keys of the mirrored state.
  std::string TrophyKey() const { return AreanaId() + "AreanaTrophy"; }
  std::string UnLockedKey() const { return AreanaId() + "AreanaUnLocked"; }

  int32_t _Trophy = -1;
  int32_t _IsUnlocked = -1;
};

class HC_AreanaManager : public CheckedCatalogue<HC_AreanaManager, AreanaItem> {
 public:
  static constexpr const char* kDefaultAreanaId = "AR-001";

  std::string ResourceName() const override { return "Hornclash/Areana"; }
  std::string RootKey() const override { return "AreanaItems"; }

  static std::vector<std::shared_ptr<AreanaItem>> AllAreanas() { return Entries(); }
  // A new list of the visible arenas by sort order.
  static std::vector<std::shared_ptr<AreanaItem>> AllVisibleAreanas();
  static std::shared_ptr<AreanaItem> DefaultAreana() { return GetAreanaById(kDefaultAreanaId); }
  static std::shared_ptr<AreanaItem> GetAreanaById(const std::string& id);

 protected:
  void PostLoad() override;
};

struct UnlockItemSchema {
  static constexpr const char* Id = "Id";
  static constexpr const char* Type = "type";
  static constexpr const char* ArenaId = "arenaId";
  static constexpr const char* UnLockedAtOpen = "unLockedAtOpen";
};

class UnlockItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* kTutorialType = "t2";
  static constexpr const char* kArenaType = "gp";

  std::optional<std::string> arenaBehId() const { return GetString(UnlockItemSchema::Id); }
  std::optional<std::string> type() const { return GetString(UnlockItemSchema::Type); }
  std::optional<std::string> arenaId() const { return GetString(UnlockItemSchema::ArenaId); }
  // Split on "," on the first read and kept; empty for an absent or empty text.
  const std::vector<std::string>& unLockedAtOpenCSV();

 private:
  std::optional<std::vector<std::string>> cards_;
};

class HC_ArenaUnlockItemManager : public CheckedCatalogue<HC_ArenaUnlockItemManager, UnlockItem> {
 public:
  std::string ResourceName() const override { return "Hornclash/ArenaUnlockItem"; }
  std::string RootKey() const override { return "ArenaUnlockItem"; }

  static std::vector<std::shared_ptr<UnlockItem>> AllUnlockItems() { return Entries(); }
  static std::shared_ptr<UnlockItem> GetUnlockItemByTutorial1Done();
  static std::shared_ptr<UnlockItem> GetUnlockItemByTutorial2Done() { return GetUnlockItemByArenId("AR-001"); }
  static std::shared_ptr<UnlockItem> GetUnlockItemByArenId(const std::string& arenaId);
};

}  // namespace jollivo::lane
