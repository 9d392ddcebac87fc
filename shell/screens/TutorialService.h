#pragma once
// The scene's first-time tutorial as the services below the screens reach it (the catalogues,
// the notification queue, referrals): reloading its steps once the tutorial flow has changed,
// and whether it is done. The tutorial itself is TutorialManager.h, which registers as this;
// Instance() is none while no tutorial is up.
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace quenbrook::ui {

class TutorialService : public engine::Behaviour, public vintor::SceneSingleton<TutorialService> {
 public:
  // Reloads the steps from the tutorial catalogue and selects the current one.
  virtual void LoadTutorial() = 0;
  // Whether the stored done step has reached the last configured one; a tutorial that does
  // not say counts as not done.
  virtual bool HasCompletedTutorial() const { return false; }
};

}  // namespace quenbrook::ui
