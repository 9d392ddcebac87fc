#pragma once
// The scene's first-time tutorial as the catalogues and the notification queue reach it:
// reloading its steps once the tutorial flow has changed, and whether it is done. The
// tutorial itself is the onboarding screens' business.
#include <string>

#include "ui/onboarding/SceneInstance.h"

namespace quenbrook::ui {

class TutorialManager : public quenbrook::SceneInstance<TutorialManager> {
 public:
  virtual ~TutorialManager() = default;

  // Reloads the steps from the tutorial catalogue and selects the current one.
  virtual void LoadTutorial() = 0;
  // Whether the stored done step has reached the last configured one; a manager that does
  // not say counts as not done.
  virtual bool HasCompletedTutorial() const { return false; }
  // The screen name of the current step; empty when there is none.
  virtual std::string CurrentStepScreen() const { return {}; }
  // Marks the current step done; forced, it moves on even when the step waits for more.
  virtual void MarkCurrentStepAsComplete(bool /*forceIncrement*/) {}
};

}  // namespace quenbrook::ui
