/*
 * Shows and closes the drag tutorial and reveals the score holders in answer to events.
 * Subscriptions made on enable lead to the handlers, while StartDragAnimation is started from
 * outside and waits before it shows the panel. mIsGameReplayed links the two: it tells the closing
 * step whether a replay or play itself dismissed the panel.
 */
#include "games/mini/slicehaul/SHAnimationController.h"

#include "engine/anim/Actions.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHGameManager.h"

namespace jollivo::slicehaul {

using engine::GameObject;
using engine::Handle;

void SHAnimationController::OnEnable() {
  SHEventManager& events = SHEventManager::Instance();
  stop_.Add(events.StopArrowDragAnimation, [this] { StopArrowDragAnimations(); });
  appear_.Add(events.ShowScoreHolderAppearAnim, [this] { ShowScoreAppearAnim(); });
  replay_.Add(common::GamesCommonEventHandler::Instance().ReplayButtonClickEvent, [this] { OnReplayBtnClick(); });
}

// The handlers capture this, so they must come off here; replay_ sits on the common hub, which
// SHEventManager::DestroyInstance does not empty.
void SHAnimationController::OnDisable() {
  stop_.Remove();
  appear_.Remove();
  replay_.Remove();
}

void SHAnimationController::Start() { HideScoreHolders(); }

engine::Routine SHAnimationController::StartDragAnimation() {
  mIsGameReplayed = false;
  co_await engine::waitSeconds(kTutorialDelay);
  SHGameManager& game = SHGameManager::Instance();
  if (game.IsBotMatch() && mOpponentArrow) mOpponentArrow->setActive(false);
  // Tested after the wait, so a piece placed during the delay keeps the panel from appearing.
  if (game.GetHasPlacedAtleastOneSlice()) co_return;
  if (mTutorialPanel) mTutorialPanel->setActive(true);
  SHGameManager::LogTutorialStep(1, "_01_arrow_shown");
}

void SHAnimationController::StopArrowDragAnimations() {
  if (!mTutorialPanel) return;
  // The first stop hides the panel; a later one finds it inactive and logs nothing.
  if (!mIsGameReplayed && mTutorialPanel->activeSelf()) SHGameManager::LogTutorialStep(2, "_02_arrow_dismissed");
  mTutorialPanel->setActive(false);
}

void SHAnimationController::OnReplayBtnClick() {
  // Set before the stop call, which reads it to leave out the step 2 log.
  mIsGameReplayed = true;
  StopArrowDragAnimations();
  HideScoreHolders();
}

void SHAnimationController::HideScoreHolders() {
  for (const auto* holder : {&mPlayerScoreHolder, &mOpponentScoreHolder})
    if (*holder) (*holder)->setActive(false);
}

void SHAnimationController::ShowScoreAppearAnim() {
  for (const auto* holder : {&mPlayerScoreHolder, &mOpponentScoreHolder}) {
    if (!*holder) continue;
    std::vector<engine::ui::Widget*> pictures;
    for (int i = 0; i < (*holder)->transform().childCount(); ++i) {
      GameObject& child = (*holder)->transform().child(i)->gameObject();
      // Looks at direct children only: a Sprite is taken first, then a TextureWidget, and a child
      // with neither is left as it is.
      Handle<engine::ui::Widget> picture = child.getComponent<engine::ui::Sprite>();
      if (!picture) picture = child.getComponent<engine::ui::TextureWidget>();
      if (!picture) continue;
      // Transparent before the holder is switched on, so the fade below rises from 0.
      picture->setAlpha(0);
      pictures.push_back(picture.get());
    }
    (*holder)->setActive(true);
    for (engine::ui::Widget* picture : pictures) engine::anim::fade(*picture, 1, kScoreFade);
  }
}

}  // namespace jollivo::slicehaul
