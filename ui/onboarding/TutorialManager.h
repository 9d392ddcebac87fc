#pragma once
// The scene's first-time tutorial as the catalogues reach it: reloading its steps once the
// tutorial flow has changed. The tutorial itself is the onboarding screens' business.
#include "ui/onboarding/SceneInstance.h"

namespace quenbrook::ui {

class TutorialManager : public quenbrook::SceneInstance<TutorialManager> {
 public:
  virtual ~TutorialManager() = default;

  // Reloads the steps from the tutorial catalogue and selects the current one.
  virtual void LoadTutorial() = 0;
};

}  // namespace quenbrook::ui
