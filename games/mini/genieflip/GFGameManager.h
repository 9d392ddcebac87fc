#pragma once
// The plain state of a Genieflip match, each a singleton created on first use and dropped on
// replay (the next use makes a fresh one) or with the scene (DestroyAllSingletonInstances):
// - GFGameManager: the game and Tobble states, Tobble's step index, the opening grants, the
//   play mode, and the bot's level and plan;
// - GFScoreAndWishManager: the current and previous wish, and the bot's inputs played;
// - GFEventManager: the game's own three events.
//
// Guarantees:
// - A wish never repeats the one before it: a drawn repeat takes the next item, and a repeat
//   of the flower becomes the ball.
// - The bot's level is easy while "no_played" (already raised for this match) is below 4,
//   else a uniform draw of the three. Its plan holds floor(right share x attempts) right taps,
//   then floor(wrong share x attempts) wrong ones, then misses for what is left; a plan of four
//   or more is shuffled from its third entry on, so the first two keep their places.
// - A level the configuration lacks is logged; the plan stays empty and the bot sits out.
// - Every draw comes from the engine's one random source.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "games/mini/common/GameSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/genieflip/GFConfigManager.h"

namespace jollivo::genieflip {

// Scene and analytics data: the numbers never change.
enum class GFGameState : int32_t { eNone = 0, eCountDownStart = 1, ePlaying = 2, eGameOver = 3 };
enum class GFTobbleState : int32_t { eIdle = 0, eWaitingForWish = 1, eMoving = 2, eWishGranted = 3 };
enum class GFWishItem : int32_t { eCollar = 0, eBone = 1, eBall = 2, eFlower = 3, eNone = 4 };
enum class GFInputType : int32_t { eCorrectWish = 0, eWrongWish = 1, eMissedWish = 2, eNone = 3 };

using common::JVParticipantType;

class GFGameManager : public common::GameSingleton<GFGameManager> {
 public:
  static constexpr int32_t kEasyMatches = 4;  // matches on a device before the bot's level is drawn

  GFGameState mGameState = GFGameState::eNone;
  GFTobbleState mTobbleState = GFTobbleState::eIdle;
  int32_t mTobbleCurrentPosIndex = -1;  // -1: the centre point or a walk spot
  int32_t mNoOfWishProvidedInPVP = 0, mNoOfWishProvidedInPVBByPlayer = 0, mNoOfWishProvidedInPVBByBot = 0;
  GFBotType mSelectedBotType = GFBotType::eGFNone;
  std::vector<GFInputType> mBotInputSeq;
  common::JVGamePlayMode mGamePlayeMode = common::JVGamePlayMode::eNone;

  // "no_played" in the running game's product store, 0 stored when it is missing.
  int32_t NumberofTimesGamePlayed() const;
  void SetNumberofTimesGamePlayed(int32_t value) const;

  bool IsBotMode() const { return mGamePlayeMode == common::JVGamePlayMode::ePlayerVsBot; }
  bool IsPlaying() const { return mGameState == GFGameState::ePlaying; }
  bool IsGameOver() const { return mGameState == GFGameState::eGameOver; }
  GFWishItem GetCurrentWish() const;
  int32_t GetGameSessionDuration() const;
  int32_t GetTobbleWishDuration() const;
  // Two players: their count; against the bot the player's, or the player's and the bot's.
  int32_t GetNoOfWishProvided(bool isTotal) const;
  int32_t OpeningCount() const { return GetNoOfWishProvided(false); }
  int32_t TotalCount() const { return GetNoOfWishProvided(true); }
  // One more opening grant for the side that granted.
  void CountGrant(JVParticipantType granter);

  // --- the bot ---
  void SelectARandomBotAndSetSequence();
  // Nullptr when the configuration lacks the selected level.
  const GFBotDetail* GetCurrentSelectedBotDetail() const;
  // The planned input at the count of inputs played; eNone once the plan is used up.
  GFInputType GetCurrentInputTypeForBot() const;
  // The item the planned input taps: the current wish, another value of GFWishItem (eNone
  // among them), or eNone for a miss.
  GFWishItem GetCurrentInputForBot() const;
  GFWishItem GetRandomWishItemForWrongInput() const;
  static void ShuffleTheList(std::vector<GFInputType>& list);
};

class GFScoreAndWishManager : public common::GameSingleton<GFScoreAndWishManager> {
 public:
  int32_t mWishTurnId = -1;  // the current wish as a GFWishItem number; -1 before the first draw
  GFWishItem mPreviousWish = GFWishItem::eNone;
  int32_t mBotInputCount = 0;

  // Draws the next wish, never the one before it.
  void IncrementWishTurnId();
  int32_t GetBotInputCount() const { return mBotInputCount; }
  void IncrementBotInputCount() { ++mBotInputCount; }
};

// Dropped with the game's other singletons; its subscribers hold it through
// common::ChannelSubscription, so a subscription outliving a dropped manager removes nothing.
class GFEventManager : public common::GameEventChannel<GFEventManager> {
 public:
  using NoParameterDel = engine::Event<>;

  NoParameterDel OnTargetScoreReached;
  NoParameterDel ShowButtonScaleUpAnim;
  NoParameterDel ShowHintAnim;

  void TriggerOnTargetScoreReachedEvent() { OnTargetScoreReached.raise(); }
  void TriggerEventShowButtonScaleUpAnim() { ShowButtonScaleUpAnim.raise(); }
  void TriggerShowHintAnimEvent() { ShowHintAnim.raise(); }

 private:
  friend class common::GameSingleton<GFEventManager>;
  GFEventManager() = default;
};

// Drops the game, score-and-wish, configuration and event managers.
void DestroyAllSingletonInstances();

}  // namespace jollivo::genieflip
