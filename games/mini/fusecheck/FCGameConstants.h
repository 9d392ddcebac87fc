#pragma once
// Fusecheck's vocabulary: the match's enumerations, the configuration document's path and
// keys, the names of the scene objects the game looks for, the animator triggers, the
// tutorial step names and the fixed timings and places of the board.
// Main thread only.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace jollivo::fusecheck {

// Scene and analytics data: the numbers never change.
enum class FCSpawnItems : int32_t { eBomb = 0, eGift = 1, eNone = 2 };
enum class FCParticipantType : int32_t { ePlayer = 0, eOpponent = 1, eNone = 2 };
// ePlayingHint is part of the vocabulary but no match enters it.
enum class FCGameState : int32_t { ePreparing = 0, ePlayingHint = 1, ePlaying = 2, eGameOver = 3 };

struct FCGameConstants {
  static constexpr const char* kConfigFilePathKey = "Fusecheck\\Config\\fusecheck_config";
  static constexpr const char* kAnimatorControllerPath = "Fusecheck\\Animations\\fc_item_controller";
  static constexpr const char* kSessionDurationKey = "session_tm";
  static constexpr const char* kTragetScoreKey = "tar_scr";
  static constexpr const char* kBombProbabilityKey = "bomb_prob";
  static constexpr const char* kSpawnItemName = "spawnItemInLocker";
  static constexpr const char* kPlayerBoundaryName = "playerArea_constant";
  static constexpr const char* kOppoBoundaryName = "opponentArea_constant";
  static constexpr const char* kAnimationPlayerName = "animationPlayer";
  static constexpr const char* kIdleStateKey = "fc_idle_anim";
  static constexpr const char* kAppearStateKey = "fc_appear_anim";  // defined, never set
  static constexpr const char* kBombBlastStateKey = "fc_bomb_blast_anim";
  static constexpr const char* kGiftShineStateKey = "fc_gift_shine_anim";
  static constexpr const char* kFTUEStep_1 = "jv_fusecheck_01_animation_shown";
  static constexpr const char* kFTUEStep_2 = "jv_fusecheck_02_animation_done";
  static constexpr float kFTUEVersion = 1;

  // Tween ids.
  static constexpr const char* kItemMoveTweenId = "spawn_item_move_anim";
  static constexpr const char* kItemScaleUpTweenId = "item_scale_up_anim";
  static constexpr const char* kHintTweenId = "fusecheckHintAnim";

  static constexpr int kLockerCount = 3;
  static constexpr int kMiddleLocker = 1;
  static constexpr int kMiddleLockerUntilScore = 2;  // total score below this: the middle locker
  static constexpr float kDoorSeconds = 0.2f, kReopenDelay = 1;
  static constexpr float kItemGrowDelay = 0.1f, kItemGrowSeconds = 0.5f;
  static constexpr float kPictureScale = 0.9f, kPictureSeconds = 0.3f;
  static constexpr float kFlightSeconds = 0.1f, kFlightTurn = 340;
  // Anchored in the item's flight parent.
  static constexpr engine::Vector2 kPlayerAreaTarget{390, -1207}, kOpponentAreaTarget{390, 40};
  static constexpr float kHintFirstDelay = 2, kHintBeforeStroke = 0.4f, kHintAfterStroke = 0.2f;
  static constexpr float kHintStrokeSeconds = 0.5f, kHintStrokeLength = 300;
  static constexpr int kHintWhileScoreAtMost = 1;
};

}  // namespace jollivo::fusecheck
