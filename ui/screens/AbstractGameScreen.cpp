/*
 * Turns a show or hide request into state, activation and notification, either inside the call or
 * when a tween ends. Both Show forms record the new state and hand over to showOrHide, which goes
 * to ScreenLoaded or CleanUp directly or by way of AnimateScreen. An animated change comes back in
 * the overridden OnTransitionDone, which picks the ending by the entry flag. On the way out
 * CleanUp runs before the object is deactivated.
 */
#include "ui/screens/AbstractGameScreen.h"

#include "platform/events/GameActionManager.h"

namespace quenbrook::screens {

using Actions = core::GameActionManager::GameScreenStateActions;

void ScreenTransition::AnimateScreen(bool isExit, std::function<void()> onAnimationDone) {
  onAnimationDone_ = std::move(onAnimationDone);
  // Set before the early returns, since OnTransitionDone may run inside this call and reads the
  // direction.
  isEntryTransition_ = !isExit;
  if (!m_tweenSequence) {
    OnTransitionDone();
    return;
  }
  // Starting clears the sequence's finished list, so the handler joins after every start.
  engine::Handle<widgets::TweenSequence> sequence =
      widgets::TweenSequence::Begin(m_tweenSequence->gameObject(), kTransitionSeconds);
  if (!sequence) {
    OnTransitionDone();
    return;
  }
  // Captures a handle instead of this: a sequence that finishes after the screen is destroyed
  // finds it empty and does nothing.
  sequence->onFinished.add([self = engine::handleOf(*this)] {
    if (ScreenTransition* screen = self.get()) screen->OnTransitionDone();
  });
}

void ScreenTransition::OnTransitionDone() {
  if (onAnimationDone_) onAnimationDone_();
}

void AbstractGameScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  if (value == isShowing) return;
  screenData_ = screenData;
  isEditMode_ = screenData && screenData->isEditing;
  // Set before showOrHide, since enter or exit callbacks can run inside that call and would
  // otherwise read the old state.
  isShowing = value;
  if (screenData) {
    DeepLinkData = screenData->DeepLinkData;
    onScreenEnter_ = screenData->OnScreenEnter;
    onScreenExit_ = screenData->OnScreenExit;
  } else {
    DeepLinkData.clear();
    onScreenEnter_ = nullptr;
    onScreenExit_ = nullptr;
  }
  showOrHide(value, !screenData || screenData->immediateLoad);
}

void AbstractGameScreen::Show(bool value, bool isEditMode, const ScreenDeepLink& deepLinkData, EnterCallback,
                              ExitCallback, bool immediateLoad) {
  if (value == isShowing) return;
  isEditMode_ = isEditMode;
  isShowing = value;
  DeepLinkData = deepLinkData;
  showOrHide(value, immediateLoad);
}

void AbstractGameScreen::showOrHide(bool value, bool immediate) {
  if (value) {
    gameObject().setActive(true);
    if (immediate)
      ScreenLoaded();
    else
      AnimateScreen(false, nullptr);
  } else if (!immediate) {
    AnimateScreen(true, nullptr);
  } else {
    CleanUp();
    gameObject().setActive(false);
  }
}

void AbstractGameScreen::Hide() {
  if (!isShowing) return;
  isShowing = false;
  CleanUp();
  gameObject().setActive(false);
}

void AbstractGameScreen::ScreenLoaded() {
  if (onScreenEnter_)
    onScreenEnter_(ScreenName());
  else
    Actions::OnScreenActive.raise(ScreenName());
}

void AbstractGameScreen::CleanUp() {
  if (onScreenExit_)
    onScreenExit_(ScreenName(), nullptr);
  else
    Actions::OnScreenInActive.raise(ScreenName());
}

void AbstractGameScreen::OnScreenReady() { Actions::OnScreenReady.raise(ScreenName()); }

void AbstractGameScreen::OnTransitionDone() {
  ScreenTransition::OnTransitionDone();
  if (IsEntryTransition()) {
    ScreenLoaded();
  } else {
    CleanUp();
    gameObject().setActive(false);
  }
}

}  // namespace quenbrook::screens
