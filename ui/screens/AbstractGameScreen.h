#pragma once
// The bases of full screens: ScreenTransition plays a screen's entry or exit animation and
// reports its end; AbstractGameScreen keeps a screen's type, showing and edit state, deep
// link, input data and enter and exit callbacks, and runs the show and hide sequence.
//
// Guarantees:
// - Show with the value the screen already has does nothing.
// - The data form takes the data's edit flag, deep link and callbacks (all cleared without
//   data); the flags form sets edit flag and deep link and keeps the stored callbacks.
// - A screen that appeared calls its enter callback, else raises OnScreenActive; one that
//   disappeared calls its exit callback (with no output), else raises OnScreenInActive.
// - Without a tween sequence an animated show or hide ends inside the call; with one, the
//   sequence plays (entry and exit alike) and the notification and (on exit) the
//   deactivation come when it finishes.
// - Hide drops the screen at once and clears isShowing, so a later show is not ignored.
// Main thread only.
//
//   class Credits : public screens::AbstractGameScreen { void ProcessDeeplink() override; };
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "shell/screens/ScreenInputData.h"
#include "ui/widgets/TweenGroup.h"
#include "base/ui/ScreenType.h"

namespace quenbrook::screens {

class ScreenTransition : public engine::Behaviour {
 public:
  static constexpr float kTransitionSeconds = 1;

  // The entry and exit animation, set up with the screen; none ends a transition at once.
  engine::Handle<widgets::TweenSequence> m_tweenSequence;

  bool IsEntryTransition() const { return isEntryTransition_; }
  void AnimateScreen(bool isExit, std::function<void()> onAnimationDone);

 protected:
  virtual void OnTransitionDone();

 private:
  std::function<void()> onAnimationDone_;
  bool isEntryTransition_ = true;
};

class AbstractGameScreen : public ScreenTransition {
 public:
  using EnterCallback = std::function<void(const std::string&)>;
  using ExitCallback = std::function<void(const std::string&, const ScreenOutputData*)>;

  ScreenType Screen = ScreenType::None;
  bool isShowing = false;
  bool ShouldCheckEdits = false;
  std::string ScreenId;
  ScreenDeepLink DeepLinkData;

  const EnterCallback& OnScreenEnter() const { return onScreenEnter_; }
  void SetOnScreenEnter(EnterCallback callback) { onScreenEnter_ = std::move(callback); }
  const ExitCallback& OnScreenExit() const { return onScreenExit_; }
  void SetOnScreenExit(ExitCallback callback) { onScreenExit_ = std::move(callback); }

  std::shared_ptr<ScreenInputData> GetScreenInputData() const { return screenData_; }
  bool IsEditMode() const { return isEditMode_; }
  std::string ScreenName() const { return ScreenTypeName(Screen); }

  virtual void Show(bool value, std::shared_ptr<ScreenInputData> screenData);
  // The enter and exit arguments are not stored: the screen keeps the callbacks it has.
  virtual void Show(bool value, bool isEditMode, const ScreenDeepLink& deepLinkData, EnterCallback onScreenEnter,
                    ExitCallback onScreenExit, bool immediateLoad);
  virtual void Hide();
  virtual void ProcessDeeplink() {}
  virtual void ScreenLoaded();
  virtual void CleanUp();
  virtual void OnScreenReady();

 protected:
  void OnTransitionDone() override;

 private:
  void showOrHide(bool value, bool immediate);

  EnterCallback onScreenEnter_;
  ExitCallback onScreenExit_;
  bool isEditMode_ = false;
  std::shared_ptr<ScreenInputData> screenData_;
};

}  // namespace quenbrook::screens
