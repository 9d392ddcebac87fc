#pragma once
// The board game's levels as its config "R_Dicequest/Levels" lists them (root key "Levels"),
// each a range of XP in document order. The player's level is the first whose range holds the
// record's XP; the progress through it runs above 0 and up to 1. What a level item says of
// gems and XP is what the last match end granted, whatever the level.
//
// An XP outside every range has no level (GetCurrLevel answers none); a caller shows the level
// below it, full (DisplayLevel), so a gap or an XP past the last range never reads as nothing.
//
//   if (auto level = DQ_LevelManager::GetCurrLevel()) bar->setFill(DQ_LevelManager::GetCurrLevelPer());
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::dicequest {

struct LevelItemSchema {
  static constexpr const char* LevelNumber = "LevelNumber";
  static constexpr const char* MinXp = "MinXp";
  static constexpr const char* MaxXp = "MaxXp";
  static constexpr const char* XpsAwardedCSV = "XpsAwardedCSV";
  static constexpr const char* GemsAwarded = "GemsAwarded";
};

class LevelItem : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  int LevelNumber() const { return GetInt(LevelItemSchema::LevelNumber); }
  int MinXp() const { return GetInt(LevelItemSchema::MinXp); }
  int MaxXp() const { return GetInt(LevelItemSchema::MaxXp); }
  // "XpsAwardedCSV" split at its commas, read once; none when it is missing or empty.
  const std::optional<std::vector<std::string>>& XpsAwards() const;
  // What the last match end granted.
  int LevelUpGemsAwarded() const;
  int GetXPRewardForPos(int pos) const;

 private:
  mutable std::optional<std::optional<std::vector<std::string>>> xpsAwards_;
};

class DQ_LevelManager : public quenbrook::Catalogue<DQ_LevelManager, LevelItem> {
 public:
  std::string ResourceName() const override { return "R_Dicequest/Levels"; }
  std::string RootKey() const override { return "Levels"; }
  void Save() override {}

  // The first level whose MinXp <= xp <= MaxXp, or none.
  static std::shared_ptr<LevelItem> GetLevelFor(int xp);
  static std::shared_ptr<LevelItem> GetCurrLevel() { return GetLevelFor(CurrentXp()); }
  // (xp - MinXp + 1) / (MaxXp - MinXp + 1) of the current level; 0 without one.
  static float GetCurrLevelPer();
  // The level to show and its fill: the current one, else the last whose range ends below the
  // XP, full; level 1 empty below every range or without levels.
  struct Shown {
    int level = 1;
    float fill = 0;
  };
  static Shown DisplayLevel();

 private:
  static int CurrentXp();
};

}  // namespace jollivo::dicequest
