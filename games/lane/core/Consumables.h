#pragma once
// The pickups' catalogues and the bot's lane rules: the pickup kinds ("Hornclash/Consumable",
// root "Consumable"), the pickup schedule config ("Hornclash/ConsumableConfig", root
// "ConsumableConfig", the match's item "ID_001") and the lane spawn types
// ("Hornclash/LaneSpawnType", root "LaneSpawnType"). All read-only, loaded on first use.
//
// Guarantees:
// - Lookups compare ids and types exactly; a miss gives none.
// - The kinds must hold a type 0 (health) and a type 1 (mana); the config must hold "ID_001"
//   whose "TimeIsGrt" and "spawnRate" are comma-separated integers with at least as many
//   rates as times. Anything else is a load error (LoadErrors()) and the match then runs
//   without pickups. No exception leaves a catalogue.
// - SpawnObjs pairs the two lists by position, times in list order, built once.
// Main thread.
//
//   if (HC_ConsumableConfigManager::Usable()) steps = HC_ConsumableConfigManager::GetConfig_1()->SpawnObjs();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane::Hornclash {

struct ConsumableKey {
  static constexpr const char* CONS_ID = "ID";
  static constexpr const char* Reward = "rwrd";
  static constexpr const char* Type = "tp";
  static constexpr const char* AnimationName = "animationName";
};

// One pickup kind: type 0 gives `Reward` percent of the side's maximum health, type 1
// `Reward` mana units.
class Consumable : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr int kHealth = 0, kMana = 1;
  std::optional<std::string> ConsId() const { return GetString(ConsumableKey::CONS_ID); }
  int32_t Reward() const { return GetInt(ConsumableKey::Reward); }
  int32_t Type() const { return GetInt(ConsumableKey::Type); }
  std::string AnimationName() const { return GetAsString(ConsumableKey::AnimationName); }
};

// One step of the pickup schedule: from `time` seconds left on the match clock (at or above),
// a pickup every `rate` seconds.
struct SpawnObj {
  int time = 0;
  int rate = 0;
  bool operator==(const SpawnObj&) const = default;
};

struct SpawnKey {
  static constexpr const char* ID = "Id";
  static constexpr const char* StartDelay = "strDelay";
  static constexpr const char* TimeIsGrt = "TimeIsGrt";
  static constexpr const char* SpawnRate = "spawnRate";
  static constexpr const char* HealthLess = "HealthLess";
  static constexpr const char* Damage = "Damage";
  static constexpr const char* Inlast = "Inlast";
};

class ConsumableConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::optional<std::string> ConfigId() const { return GetString(SpawnKey::ID); }
  int32_t StartDelay() const { return GetInt(SpawnKey::StartDelay); }
  int32_t HealthLess() const { return GetInt(SpawnKey::HealthLess); }
  int32_t InlastSecond() const { return GetInt(SpawnKey::Inlast); }
  int32_t Damage() const { return GetInt(SpawnKey::Damage); }
  const std::vector<std::string>& TimeIsGrts();
  const std::vector<std::string>& SpawnRates();
  // The schedule; a piece that is no integer reads as 0 (the load check refuses such a config).
  const std::vector<SpawnObj>& SpawnObjs();

 private:
  std::optional<std::vector<std::string>> times_, rates_;
  std::vector<SpawnObj> steps_;
};

// The rate of the first step whose time is at most `secondsLeft`, or `previous` when none is.
int NextRate(const std::vector<SpawnObj>& steps, int secondsLeft, int previous);

class HC_ConsumableManager : public CheckedCatalogue<HC_ConsumableManager, Consumable> {
 public:
  std::string ResourceName() const override { return "Hornclash/Consumable"; }
  std::string RootKey() const override { return "Consumable"; }
  static std::vector<std::shared_ptr<Consumable>> AllConsumable() { return Entries(); }
  static std::shared_ptr<Consumable> GetConsumableByType(int type);

 protected:
  void PostLoad() override;
};

class HC_ConsumableConfigManager : public CheckedCatalogue<HC_ConsumableConfigManager, ConsumableConfig> {
 public:
  static constexpr const char* kMatchConfigId = "ID_001";
  std::string ResourceName() const override { return "Hornclash/ConsumableConfig"; }
  std::string RootKey() const override { return "ConsumableConfig"; }
  static std::vector<std::shared_ptr<ConsumableConfig>> AllConsumable() { return Entries(); }
  static std::shared_ptr<ConsumableConfig> GetConfig_1();

 protected:
  void PostLoad() override;
};

struct LaneSpawnSchema {
  static constexpr const char* LaneSpawnId = "Id";
  static constexpr const char* Name = "nm";
  static constexpr const char* randomLane = "randomLane";
  static constexpr const char* playerLane = "playerLane";
  static constexpr const char* heaviestLane = "heaviestLane";
  static constexpr const char* lightestLane = "lightestLane";
  static constexpr const char* pulseWeightDiff = "pulseWeightDiff";
  static constexpr const char* minusWeightDiff = "minusWeightDiff";
};

// A rule by which the bot picks a lane for a card.
class LaneSpawn : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::optional<std::string> LaneSpawnId() const { return GetString(LaneSpawnSchema::LaneSpawnId); }
  std::string Name() const { return GetAsString(LaneSpawnSchema::Name); }
  int32_t randomLane() const { return GetInt(LaneSpawnSchema::randomLane); }
  int32_t playerLane() const { return GetInt(LaneSpawnSchema::playerLane); }
  int32_t heaviestLane() const { return GetInt(LaneSpawnSchema::heaviestLane); }
  int32_t lightestLane() const { return GetInt(LaneSpawnSchema::lightestLane); }
  int32_t pulseWeightDiff() const { return GetInt(LaneSpawnSchema::pulseWeightDiff); }
  int32_t minusWeightDiff() const { return GetInt(LaneSpawnSchema::minusWeightDiff); }
};

class HC_LaneSpawnTypeManager : public CheckedCatalogue<HC_LaneSpawnTypeManager, LaneSpawn> {
 public:
  std::string ResourceName() const override { return "Hornclash/LaneSpawnType"; }
  std::string RootKey() const override { return "LaneSpawnType"; }
  static std::vector<std::shared_ptr<LaneSpawn>> AllItems() { return Entries(); }
  static std::shared_ptr<LaneSpawn> GetById(const std::string& sID);

 protected:
  void PostLoad() override;
};

}  // namespace jollivo::lane::Hornclash
