#pragma once
// The course of a Genieflip match. Tobble stands between the two ends and wishes for one of
// four items; the first to tap it in his row grants it, and Tobble walks one step toward the
// granter. Drawn into one's own end area he wins the match at once; at the session's end the
// player on whose half he stands wins, and a Tobble on neither half is a tie.
//
// Guarantees:
// - Every match start, replays included, raises "no_played" by one (before the bot's level is
//   chosen) and starts the session timer with the configuration's `SessionTimer`.
// - Until the first grant Tobble walks between the two spots: a 2.5-s move every 4 s, the
//   first at once. A grant moves him one step in 1 s; a walk step draws no wish.
// - A wish changes by itself only once more than two have been granted, then after
//   `WishDuration` s ungranted, and never while Tobble moves.
// - A step past the last wave point of a side is refused with a logged error: Tobble stays.
// - Every routine is this component's; replay stops the walk and the hints and starts afresh.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/genieflip/GFGameManager.h"

namespace jollivo::genieflip {

class GFBotManager;

class GFGamePlayManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Genieflip_Game";
  static constexpr float kWalkMove = 2.5f, kWalkPeriod = 4, kGrantMove = 1;
  static constexpr float kBubbleShrink = 0.3f, kBubbleGrow = 0.3f, kBubbleDelay = 0.3f, kBubbleScale = 1.4f;
  static constexpr float kHintWait = 4;
  static constexpr const char* kMoveTweenId = "moveTween";

  static inline engine::Handle<GFGamePlayManager> instance;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> mTobble;
  engine::Handle<engine::ui::Sprite> mTobbleWishBubble;  // its sprite shows the wished item
  engine::Handle<engine::anim::SkeletonAnimation> mTobbleAnimation;
  std::array<std::string, 4> mWishItemSprites;  // in GFWishItem order
  engine::Handle<engine::GameObject> mLeftSpot, mRightSpot, mCenterPoint;
  std::vector<engine::Handle<engine::GameObject>> mPlayerWavePoints, mOpponentWavePoints;  // centre to end
  engine::Handle<engine::BoxCollider2D> mPlayerBoundary, mOpponentBoundary, mPlayerEndPoint, mOpponenetEndPoint;
  std::vector<engine::Handle<engine::GameObject>> mMainCanvas;
  engine::Handle<GFBotManager> mBotManager;

  // --- the match ---
  engine::Vector3 mTobbleNextPos;
  bool isAnimating = false;
  int32_t mTobbleMoveDirection = 0;  // walk steps
  float mPassedWishDuration = 2;
  int32_t mHintCount = 0;
  bool mShouldTobbleMoveToAndFro = true;
  engine::RoutineHandle mWalk, mHint, mWishChange;

  void StartTheGame(common::JVGamePlayMode gamePlayMode);
  void DisplayTobbleWishItem();
  void ShowTobbleMoveAnimation(JVParticipantType participant);
  engine::Vector3 GetNextTobblePosition(JVParticipantType participant);
  void DidTobbleReachEndPoint(bool walking);
  // The hint routine, replacing one that runs.
  void StartHintRoutine(int32_t hintCount);
  // ePlayer inside the near half, eOpponent inside the far one, else eNone.
  JVParticipantType GetWinner() const;
  void ResetTobblePosition();

  // Tobble's place on the screen canvas, in its units from the bottom left.
  engine::Vector2 GetTobblePosOnCanvas() const;
  const std::string& GetImageForWishItem(GFWishItem item) const;
  void HideWishBubble();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The growth of the bubble has begun: the wish shows, the rows are freed, and against the
  // bot the opening's hint and the bot's turn follow.
  void ShowDrawnWish();
  engine::Routine StartMovingTobbleToAndFro();
  engine::Routine UpdateTobbleWish();
  engine::Routine CheckForPlayerInputAndShowHint(int32_t hintCount);
  bool Inside(const engine::Handle<engine::BoxCollider2D>& area) const;
  void FaceAwayFrom(engine::Vector3 target);

  common::HubSubscription<common::JVGamePlayMode> started_;
};

}  // namespace jollivo::genieflip
