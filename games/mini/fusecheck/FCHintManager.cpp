/*
 * Plays the hand strokes that teach the swipe and records two tutorial steps.
 * CheckAndStarGiftHintAnimation starts a routine that loops with no end of its own. OnStopHint
 * reaches StopHintAnimations, which closes the tutorial, sets the match playing and, for a gift,
 * ends the loop. Between them, mIsShowingHint ties the second step to the first and i picks whose
 * side strokes next.
 */
#include "games/mini/fusecheck/FCHintManager.h"

#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCGameManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::fusecheck {

using C = FCGameConstants;

void FCHintManager::OnEnable() {
  stop_.Add(FCGameEventManager::Instance().OnStopHint, [this](FCSpawnItems item) { StopHintAnimations(item); });
}

void FCHintManager::OnDisable() { stop_.Remove(); }

void FCHintManager::Start() {
  // World positions, taken before any stroke moves the hand, which returns to one of them as each
  // stroke begins.
  if (mHandGesture[0]) mPlayerHandIntialPos = mHandGesture[0]->transform().position();
  if (mHandGesture[1]) mOppoHandIntialPos = mHandGesture[1]->transform().position();
}

void FCHintManager::CheckAndStarGiftHintAnimation() {
  stopRoutine(mGiftHintRoutine);
  mGiftHintRoutine = startRoutine(ShowGiftHintAnimations(), "ShowGiftHintAnimations");
}

engine::Routine FCHintManager::ShowGiftHintAnimations() {
  co_await engine::waitSeconds(C::kHintFirstDelay);
  LogStep(1, C::kFTUEStep_1);
  mIsShowingHint = true;
  while (true) {
    if (FCScoreAndSpawnManager::Instance().GetTotalGameScore() <= C::kHintWhileScoreAtMost) {
      co_await engine::waitSeconds(C::kHintBeforeStroke);
      ShowHandAnimForGift();
      // The stroke outlasts this wait: begun 0.4 s into a round, it ends at 0.9 s, 0.1 s ahead of
      // the next one.
      co_await engine::waitSeconds(C::kHintAfterStroke);
    } else {
      // Without a wait on this path the loop would spin without suspending and freeze the main
      // thread.
      co_await engine::waitSeconds(C::kHintAfterStroke);
    }
  }
}

void FCHintManager::ShowHandAnimForGift() {
  engine::Handle<engine::GameObject> hand = mHandGesture[0];
  if (!hand) return;
  ++i;
  const bool opponents = i % 2 == 1;
  hand->transform().setPosition(opponents ? mOppoHandIntialPos : mPlayerHandIntialPos);
  hand->transform().setLocalRotation(engine::Quaternion::euler({0, 0, opponents ? 180.0f : 0.0f}));
  // Read after the hand is placed, so the 300 units are measured from this stroke's own start.
  const float y = hand->transform().localPosition().y;
  const float to = opponents ? y + C::kHintStrokeLength : y - C::kHintStrokeLength;
  // Serves both endings: a stroke cut short by killById would otherwise leave the hand showing.
  auto hide = [hand] {
    if (hand) hand->setActive(false);
  };
  // Owned by this component: the hand is hidden between strokes, which would hold a tween of its own.
  engine::anim::moveLocalY(hand->transform(), to, C::kHintStrokeSeconds)
      .setId(C::kHintTweenId)
      .setTarget(gameObject())
      .onStart([hand] {
        if (hand) hand->setActive(true);
      })
      .onComplete(hide)
      .onKill(hide);
}

void FCHintManager::StopHintAnimations(FCSpawnItems item) {
  // An item that sets off in the first 2 s finds the flag false, so step 2 is not logged without
  // step 1.
  if (mIsShowingHint) {
    LogStep(2, C::kFTUEStep_2);
    mIsShowingHint = false;
  }
  FCGameManager::Instance().SetGameState(FCGameState::ePlaying);
  if (item != FCSpawnItems::eGift) return;
  stopRoutine(mGiftHintRoutine);
  engine::anim::killById(C::kHintTweenId);
  i = 0;
}

void FCHintManager::LogStep(int step, const char* name) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(quenbrook::GameLoader::GameName(), step, name,
                                                           C::kFTUEVersion, nullptr);
}

}  // namespace jollivo::fusecheck
