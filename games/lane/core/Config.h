#pragma once
// The match tuning config: one shipped document ("Hornclash/Config", root "Config"; a newer
// copy in the data folder wins) whose item "Cnfg_01" holds the rules designers tune.
//
// Guarantees: every number is read through its text at the moment of use (a numeric string
// reads like a number, an absent key 0); only the tower list is cached. The document is
// checked once when it loads: a value that does not parse, no "Cnfg_01" item or a
// "towerHealth" of fewer than three integers is a load error naming document, item and key
// (LoadErrors()), and a match must not be set up on such a catalogue. No exception leaves the
// catalogue. Main thread.
//
//   if (ConfigManager::Usable()) clock = ConfigManager::GetConfig_1()->GamePlayTime();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane::Hornclash {

struct ConfigSchema {
  static constexpr const char* Id = "Id";
  static constexpr const char* waitingTimeToSpawnBull = "waitingTimeToSpawnBull";
  static constexpr const char* timeToFillFullMana = "timeToFillFullMana";
  static constexpr const char* playerHealth = "playerHealth";
  static constexpr const char* manaGenRateIncByBaseHlth = "manaGenRateIncByBaseHlth";
  static constexpr const char* manaGenRateIncAtPlrHlthLess = "manaGenRateIncAtPlrHlthLess";
  static constexpr const char* manaGenRateIncByBaseTime = "manaGenRateIncByBaseTime";
  static constexpr const char* manaGenRateIncAfterTime = "manaGenRateIncAfterTime";
  static constexpr const char* boosterManaTime = "boosterManaTime";
  static constexpr const char* boosterManaGenRateIncBy = "boosterManaGenRateIncBy";
  static constexpr const char* gamePlayTime = "gamePlayTime";
  static constexpr const char* overTime = "overTime";
  static constexpr const char* towerHealthCSV = "towerHealth";
  static constexpr const char* defaultManaSlotFill = "defaultManaSlotFill";
};

class Config : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::optional<std::string> ConfigId() const { return GetString(ConfigSchema::Id); }
  float WaitingTimeToSpawnBull() const { return GetFloat(ConfigSchema::waitingTimeToSpawnBull); }
  float TimeToFillFullMana() const { return GetFloat(ConfigSchema::timeToFillFullMana); }
  float PlayerHealth() const { return GetFloat(ConfigSchema::playerHealth); }
  float ManaGenRateIncBaseHealth() const { return GetFloat(ConfigSchema::manaGenRateIncByBaseHlth); }
  float ManaGenRateIncAtPlrHlthLess() const { return GetFloat(ConfigSchema::manaGenRateIncAtPlrHlthLess); }
  float ManaGenRateIncBaseTime() const { return GetFloat(ConfigSchema::manaGenRateIncByBaseTime); }
  int32_t ManaGenRateIncAfterTime() const { return GetInt(ConfigSchema::manaGenRateIncAfterTime); }
  int32_t GamePlayTime() const { return GetInt(ConfigSchema::gamePlayTime); }
  int32_t OverTime() const { return GetInt(ConfigSchema::overTime); }
  int32_t BoosterManaTime() const { return GetInt(ConfigSchema::boosterManaTime); }
  float BoosterManaGenRateIncBy() const { return GetFloat(ConfigSchema::boosterManaGenRateIncBy); }
  int32_t defaultManaSlotFill() const { return GetInt(ConfigSchema::defaultManaSlotFill); }
  // The "towerHealth" text split at every comma (pieces kept as they are), parsed on the
  // first read and kept; none when the value is absent or empty.
  const std::optional<std::vector<std::string>>& TowerHealthList();

 private:
  bool towersRead_ = false;
  std::optional<std::vector<std::string>> towers_;
};

class ConfigManager : public CheckedCatalogue<ConfigManager, Config> {
 public:
  static constexpr const char* kMatchConfigId = "Cnfg_01";

  std::string ResourceName() const override { return "Hornclash/Config"; }
  std::string RootKey() const override { return "Config"; }

  static std::vector<std::shared_ptr<Config>> AllConfigs() { return Entries(); }
  // The first item with id "Cnfg_01", or none.
  static std::shared_ptr<Config> GetConfig_1();
  // What the load check found; empty for a catalogue a match may be set up on.

 protected:
  void PostLoad() override;

};

}  // namespace jollivo::lane::Hornclash
