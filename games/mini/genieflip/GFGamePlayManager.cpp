/*
 * Runs the match on the scene: Tobble's walk, his wish bubble, the automatic change of wish and
 * the opening hints. A match begins when the hub's start event reaches StartTheGame, which
 * launches the routines. A grant comes in through ShowTobbleMoveAnimation; its tween ends in
 * DidTobbleReachEndPoint, which either reports that an end area is reached or draws the next wish.
 * Match state sits in the GFGameManager and GFScoreAndWishManager singletons, which a replay
 * drops, so look them up again after a co_await or in a tween callback instead of keeping a
 * reference.
 */
#include "games/mini/genieflip/GFGamePlayManager.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Root.h"
#include "games/mini/genieflip/GFBotManager.h"
#include "framework/QBDebug.h"

namespace jollivo::genieflip {
namespace {

using common::GamesCommonEventHandler;

engine::Vector3 At(const engine::Handle<engine::GameObject>& spot) {
  return spot ? spot->transform().position() : engine::Vector3{};
}

}  // namespace

void GFGamePlayManager::Awake() { instance = engine::Handle<GFGamePlayManager>(this); }

void GFGamePlayManager::OnEnable() {
  started_.Add(GamesCommonEventHandler::Instance().StartTheGameEvent,
               [this](common::JVGamePlayMode mode) { StartTheGame(mode); });
}

void GFGamePlayManager::OnDisable() { started_.Remove(); }

void GFGamePlayManager::OnDestroy() {
  started_.Remove();
  // A newer component may already have put itself here in Awake; its handle must stay.
  if (instance.get() == this) instance = {};
  DestroyAllSingletonInstances();
}

void GFGamePlayManager::Start() {
  GFConfigManager::Instance().LoadGameDetailsFromFile();
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(true, mMainCanvas);
}

void GFGamePlayManager::StartTheGame(common::JVGamePlayMode gamePlayMode) {
  GFGameManager& game = GFGameManager::Instance();
  // The mode comes first, since IsBotMode reads it; the raised count comes before the bot's level,
  // which depends on it.
  game.mGamePlayeMode = gamePlayMode;
  game.SetNumberofTimesGamePlayed(game.NumberofTimesGamePlayed() + 1);
  if (game.IsBotMode()) game.SelectARandomBotAndSetSequence();
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(game.GetGameSessionDuration());
  if (mTobble) mTobble->transform().setPosition(At(mLeftSpot));
  game.mGameState = GFGameState::ePlaying;
  stopRoutine(mWalk);
  mWalk = startRoutine(StartMovingTobbleToAndFro(), "TobbleWalk");
  GFScoreAndWishManager::Instance().IncrementWishTurnId();
  DisplayTobbleWishItem();
  stopRoutine(mWishChange);
  mWishChange = startRoutine(UpdateTobbleWish(), "WishChange");
  StartHintRoutine(1);
  game.mTobbleState = GFTobbleState::eWaitingForWish;
}

engine::Routine GFGamePlayManager::StartMovingTobbleToAndFro() {
  while (mShouldTobbleMoveToAndFro && !GFGameManager::Instance().IsGameOver()) {
    ShowTobbleMoveAnimation(JVParticipantType::eNone);
    // Raised after the move has read it: 0 sends Tobble to the right spot, away from the left one
    // where StartTheGame put him, and 1 sends him back.
    ++mTobbleMoveDirection;
    GFEventManager::Instance().TriggerEventShowButtonScaleUpAnim();
    co_await engine::waitSeconds(kWalkPeriod);
  }
}

// Shrinks the old bubble for 0.3 s, waits 0.3 s, then grows the new one. The sprite changes in
// ShowDrawnWish, while the bubble is at scale 0, so the swap is not seen.
void GFGamePlayManager::DisplayTobbleWishItem() {
  if (GFGameManager::Instance().IsGameOver() || !mTobbleWishBubble) return;
  engine::Handle<GFGamePlayManager> self(this);
  // Owned by this component: the bubble is hidden until its growth starts.
  engine::anim::scale(mTobbleWishBubble->transform(), 0, kBubbleShrink).setTarget(*this).onComplete([self] {
    if (!self || !self->mTobbleWishBubble) return;
    engine::anim::scale(self->mTobbleWishBubble->transform(), kBubbleScale, kBubbleGrow)
        .setDelay(kBubbleDelay)
        .setTarget(*self)
        .onStart([self] {
          if (self) self->ShowDrawnWish();
        });
  });
}

void GFGamePlayManager::ShowDrawnWish() {
  GFGameManager& game = GFGameManager::Instance();
  GFEventManager::Instance().TriggerEventShowButtonScaleUpAnim();
  if (mTobbleWishBubble) {
    mTobbleWishBubble->setSpriteName(GetImageForWishItem(game.GetCurrentWish()));
    mTobbleWishBubble->gameObject().setActive(true);
  }
  game.mTobbleState = GFTobbleState::eWaitingForWish;
  // Starts the wish's time over and lets UpdateTobbleWish draw again.
  mPassedWishDuration = 0;
  isAnimating = false;
  if (!game.IsBotMode()) return;
  if (game.OpeningCount() <= 2) GFEventManager::Instance().TriggerShowHintAnimEvent();
  if (mBotManager) mBotManager->StartBotGamePlay();
}

void GFGamePlayManager::HideWishBubble() {
  if (mTobbleWishBubble) mTobbleWishBubble->gameObject().setActive(false);
}

const std::string& GFGamePlayManager::GetImageForWishItem(GFWishItem item) const {
  // Static because the function returns a reference; eNone, with index 4, ends up here.
  static const std::string none;
  const auto index = static_cast<size_t>(item);
  return index < mWishItemSprites.size() ? mWishItemSprites[index] : none;
}

// Picks the target and at once records the step, so call it once per move. The index counts points
// outward from the centre, -1 being the centre itself, and the boundary tells which side it refers
// to. Say the player has granted twice, so the index is 1: the opponent's next three grants lead
// to the player's point 0, the centre, and the opponent's point 0.
engine::Vector3 GFGamePlayManager::GetNextTobblePosition(JVParticipantType participant) {
  if (participant == JVParticipantType::eNone) return At(mTobbleMoveDirection % 2 == 1 ? mLeftSpot : mRightSpot);
  const engine::Vector3 here = mTobble ? mTobble->transform().position() : engine::Vector3{};
  const bool player = participant == JVParticipantType::ePlayer;
  const auto& own = player ? mPlayerWavePoints : mOpponentWavePoints;
  const auto& other = player ? mOpponentWavePoints : mPlayerWavePoints;
  int32_t& index = GFGameManager::Instance().mTobbleCurrentPosIndex;
  if (index == -1 || Inside(player ? mPlayerBoundary : mOpponentBoundary)) {
    if (index + 1 >= static_cast<int32_t>(own.size())) {
      vintor::QBDebug::LogError(std::string("Genieflip: no wave point past step ") + std::to_string(index) + " toward the " +
                       (player ? "player" : "opponent") + "; Tobble stays");
      return here;
    }
    return At(own[size_t(++index)]);
  }
  if (index == 0) {
    index = -1;
    return At(mCenterPoint);
  }
  if (index - 1 >= static_cast<int32_t>(other.size())) {
    vintor::QBDebug::LogError("Genieflip: no wave point at step " + std::to_string(index - 1) + "; Tobble stays");
    return here;
  }
  return At(other[size_t(--index)]);
}

void GFGamePlayManager::ShowTobbleMoveAnimation(JVParticipantType participant) {
  engine::anim::killById(kMoveTweenId);
  if (!mTobble) return;
  mTobbleNextPos = GetNextTobblePosition(participant);
  // Fixed now, since a grant may clear the flag while a walk step is under way. That step must
  // still end as a walk, or its arrival would draw a new wish in the middle of the grant.
  const bool walking = mShouldTobbleMoveToAndFro;
  const GFTobbleState state = walking ? GFTobbleState::eWaitingForWish : GFTobbleState::eMoving;
  engine::Handle<GFGamePlayManager> self(this);
  const engine::Vector3 target = mTobbleNextPos;
  engine::anim::move(mTobble->transform(), target, walking ? kWalkMove : kGrantMove)
      .setId(kMoveTweenId)
      .onStart([self, target, state] {
        if (!self) return;
        self->FaceAwayFrom(target);
        GFGameManager::Instance().mTobbleState = state;
        if (self->mTobbleAnimation) self->mTobbleAnimation->setAnimation(0, "walk", true);
      })
      .onComplete([self, walking] {
        if (!self) return;
        if (self->mTobbleAnimation) self->mTobbleAnimation->setAnimation(0, "idle", true);
        self->DidTobbleReachEndPoint(walking);
      });
}

// Forward stays the world's forward; up points back against the way he walks.
void GFGamePlayManager::FaceAwayFrom(engine::Vector3 target) {
  // Walking right gives atan2(1, 0), 90 degrees, which turns up to the left.
  const engine::Vector3 way = target - mTobble->transform().position();
  // A refused step has Tobble's own place as its target; with no direction he keeps the rotation
  // he has.
  if (std::abs(way.x) < 1e-6f && std::abs(way.y) < 1e-6f) return;
  const float degrees = std::atan2(way.x, -way.y) * 180.0f / std::numbers::pi_v<float>;
  mTobble->transform().setRotation(engine::Quaternion::euler({0, 0, degrees}));
}

void GFGamePlayManager::DidTobbleReachEndPoint(bool walking) {
  if (GFGameManager::Instance().IsGameOver()) return;
  if (Inside(mPlayerEndPoint) || Inside(mOpponenetEndPoint)) {
    GFEventManager::Instance().TriggerOnTargetScoreReachedEvent();
    return;
  }
  if (walking) return;
  GFScoreAndWishManager::Instance().IncrementWishTurnId();
  DisplayTobbleWishItem();
}

engine::Routine GFGamePlayManager::UpdateTobbleWish() {
  mPassedWishDuration = float(GFGameManager::Instance().GetTobbleWishDuration());
  for (;;) {
    // Until the third grant the wish stays and the loop only idles. It has no end of its own:
    // StartTheGame replaces it, and after a replay the fresh manager's count of 0 keeps it idle
    // until then.
    if (GFGameManager::Instance().TotalCount() <= 2) {
      co_await engine::nextFrame();
      continue;
    }
    GFGameManager& game = GFGameManager::Instance();
    // isAnimating stays set until ShowDrawnWish clears it, which keeps a second draw from starting
    // while the bubble is changing.
    if (mPassedWishDuration >= float(game.GetTobbleWishDuration()) && !isAnimating &&
        game.mTobbleState != GFTobbleState::eMoving && game.IsPlaying()) {
      isAnimating = true;
      GFScoreAndWishManager::Instance().IncrementWishTurnId();
      DisplayTobbleWishItem();
    }
    co_await engine::waitSeconds(1);
    mPassedWishDuration += 1;
    co_await engine::nextFrame();
  }
}

void GFGamePlayManager::StartHintRoutine(int32_t hintCount) {
  stopRoutine(mHint);
  mHint = startRoutine(CheckForPlayerInputAndShowHint(hintCount), "Hint");
}

engine::Routine GFGamePlayManager::CheckForPlayerInputAndShowHint(int32_t hintCount) {
  const GFGameManager& game = GFGameManager::Instance();
  // Two players get hints only while few have been shown and the opening lasts; against the bot
  // the opening count alone limits them.
  if (!((mHintCount <= 2 && hintCount < 4) || game.IsBotMode()) || game.OpeningCount() > 2) co_return;
  co_await engine::waitSeconds(kHintWait);
  // hintCount is the number of grants expected by now: with 1, the hint comes if the count is
  // still 0 after 4 s.
  if (GFGameManager::Instance().OpeningCount() < hintCount) {
    ++mHintCount;
    GFEventManager::Instance().TriggerShowHintAnimEvent();
  }
}

bool GFGamePlayManager::Inside(const engine::Handle<engine::BoxCollider2D>& area) const {
  return area && mTobble && area->bounds().contains(mTobble->transform().position());
}

JVParticipantType GFGamePlayManager::GetWinner() const {
  if (Inside(mPlayerBoundary)) return JVParticipantType::ePlayer;
  if (Inside(mOpponentBoundary)) return JVParticipantType::eOpponent;
  return JVParticipantType::eNone;
}

void GFGamePlayManager::ResetTobblePosition() {
  mShouldTobbleMoveToAndFro = true;
  // Dropping the manager clears the state, grants, step index, mode and bot plan in one go; the
  // next use starts from the defaults.
  GFGameManager::DestroyInstance();
  mTobbleMoveDirection = 0;
  mHintCount = 0;
  stopRoutine(mWalk);
  stopRoutine(mHint);
  engine::anim::killById(kMoveTweenId);
}

engine::Vector2 GFGamePlayManager::GetTobblePosOnCanvas() const {
  if (!mTobble) return {};
  engine::ui::Root* root = engine::ui::Root::of(*mTobble);
  engine::Handle<engine::Camera> camera = root ? root->gameObject().getComponent<engine::Camera>() : engine::Handle<engine::Camera>();
  if (!camera) return {};
  const engine::Vector3 screen = camera->worldToScreenPoint(mTobble->transform().position());
  // The screen canvas's scale factor is screen pixels per canvas unit.
  const float scaleFactor = 1 / root->pixelSizeAdjustment();
  // With a pixel size adjustment of 0.5 the factor is 2, and screen x 600 becomes canvas x 300.
  return {screen.x / scaleFactor, screen.y / scaleFactor};
}

}  // namespace jollivo::genieflip
