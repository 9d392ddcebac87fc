/*
 * Holds the constants and enumerations that the configuration loader, the bot and the rules share.
 * The JSON keys here must match the shipped document letter for letter, since the loader looks
 * members up by exactly these texts.
 */
#pragma once
// Slicehaul's fixed names, tags, colours and sizes, and the game's own enumerations (their
// numbers never change).
#include <cstdint>

#include "engine/math/Color.h"

namespace jollivo::slicehaul {

enum class SHPlatePosition : int32_t { eLeftPlate = 0, eMiddlePlate = 1, eRightPlate = 2 };
enum class SHSpawnItemType : int32_t { ePizzaSlice = 0, eWorm = 1 };
// Keys of the running totals that SHGameManager::SetAnalyticsData adds to, with separate entries
// for the player and the opponent.
enum class SHAnalyticsEventKeys : int32_t {
  ePizzaCompletionForPlayer = 0,
  ePizzaCompletionForOpponent = 1,
  ePizzaSliceDraggedForPlayer = 2,
  ePizzaSliceDraggedForOpponent = 3,
  eWormInPlayerPlate = 4,
  eWormInOpponentPlate = 5,
};

const char* PlatePositionName(SHPlatePosition position);

struct SHGameConstants {
  // Each doubled backslash is one character in the string, so the path reads
  // Slicehaul\Config\slicehaul_config.
  static constexpr const char* kConfigFilePath = "Slicehaul\\Config\\slicehaul_config";
  static constexpr const char* kSessionDurationKey = "session_tm";
  static constexpr const char* kNumOfSliceKey = "num_slice";
  static constexpr const char* kUnitScoreKey = "unit_score";
  static constexpr const char* kTargetScoreKey = "target_score";
  static constexpr const char* kWormDataKey = "worm_data";
  // This key and the next two are members of each element of the worm_data array, not of the
  // document itself.
  static constexpr const char* kWormIdKey = "worm_id";
  static constexpr const char* kDamageCountkey = "dam_cnt";
  static constexpr const char* kProabilityCountkey = "prob";
  static constexpr const char* kWormSpawnDetailkey = "worm_spawn";
  static constexpr const char* kMinIndexkey = "min_in";
  static constexpr const char* kMaxIndexkey = "max_in";
  static constexpr const char* kBotDataKey = "bot_details";
  // The three level keys serve twice: as member names under bot_details and as what
  // SHBotController::LevelKey returns, so both uses must keep the same constants.
  static constexpr const char* kEasyBotKey = "esy_bt";
  static constexpr const char* kMediumBotKey = "med_bt";
  static constexpr const char* kHardKey = "hrd_bt";
  static constexpr const char* kMinDelayKey = "min_del";
  static constexpr const char* kMaxDelayKey = "max_del";
  static constexpr const char* kSpawnItemTag = "spawn_item_tag";
  static constexpr const char* kParticipantPlateTag = "pizza_plate";
  static constexpr const char* kGamePlayControllerTag = "SHGamePlayController";
  // Channels run from 0 to 1; times 255 this is 59, 143, 245, and the opponent's colour below is
  // 229, 51, 61.
  static constexpr engine::Color kPlayerPlateColor{0.2313726f, 0.5607843f, 0.9607844f, 1};
  static constexpr engine::Color kOpponentPlateColor{0.8980393f, 0.2f, 0.2392157f, 1};
  static constexpr const char* kWormIdleState = "idle";
  static constexpr const char* kWormBiteState = "bite";
  static constexpr float kSpawnItemDefaultScale = 0.86f;
};

}  // namespace jollivo::slicehaul
