#pragma once
// Slicehaul's tunable values, read from one shipped document ("Slicehaul\Config\slicehaul_config")
// each time the game's scene starts: session length, slots per plate, target score, worm kinds,
// worm spawn points and the bot's pace per level.
//
// Guarantees:
// - Integers may be JSON numbers or numeric texts; "bot_details" and each of its levels may be
//   an object or a string holding one as JSON text, both load the same.
// - An absent key leaves its value as it was; "worm_data", "worm_spawn" and "bot_details",
//   when present, replace what was held.
// - The document is checked as it loads: a missing or unreadable document, one without
//   "worm_data" or "worm_spawn", an element or a bot level lacking a key, or a missing bot
//   level is logged as an error. What did load stays usable (two players can play), and
//   GetBotDetailsFor answers nullptr for a level that is not there.
// Main thread only.
//
//   SHConfigManager::Instance().LoadSlicehaulConfigFile();
//   int32_t target = SHConfigManager::Instance().GetTargetScore();
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Json.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::slicehaul {

struct SHWormDetail {
  std::string WormId;
  int32_t DamageCount = 0;
  int32_t ProabilityCount = 0;  // percent of the match's worms
};

struct SHWormSpawnDetail {
  int32_t MinIndex = 0, MaxIndex = 0;  // both ends included
};

struct SHBotDetail {
  double MinDelay = 0, MaxDelay = 0;  // seconds
};

struct SHConfigDetail {
  int32_t SessionDuration = 0;
  int32_t NumberOfSlices = 0;
  int32_t UnitScoreForPizza = 0;  // read and kept; a pizza always scores 1
  int32_t TargetScore = 0;
  std::vector<SHWormDetail> WormDetails;
  std::vector<SHWormSpawnDetail> WormSpawnDetails;
  std::map<std::string, SHBotDetail> BotDetails;
};

class SHConfigManager : public common::GameSingleton<SHConfigManager> {
 public:
  SHConfigDetail mConfigData;

  void LoadSlicehaulConfigFile();
  void FillBotDetail(const vintor::JsonObjectPtr& json);

  int32_t GetTotalPizzaSliceCount() const { return mConfigData.NumberOfSlices; }
  int32_t GetTargetScore() const { return mConfigData.TargetScore; }
  int32_t GetGameSessionDuration() const { return mConfigData.SessionDuration; }
  const std::vector<SHWormDetail>& GetWormData() const { return mConfigData.WormDetails; }
  const std::vector<SHWormSpawnDetail>& GetWormSpawnDetails() const { return mConfigData.WormSpawnDetails; }
  int32_t GetTotalNumberOfWorms() const { return int32_t(mConfigData.WormSpawnDetails.size()); }
  // The first kind with that id (exact), 0 when there is none.
  int32_t GetDamageCountFor(const std::string& wormId) const;
  // Nullptr when the document gave no such level.
  const SHBotDetail* GetBotDetailsFor(const std::string& levelKey) const;
};

}  // namespace jollivo::slicehaul
