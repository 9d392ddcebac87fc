#pragma once
// One counter of the top HUD (coins or cash): a label showing a number, with an optional
// counter tween that runs from the old value to the new one in half a second and switches
// itself off when done.
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "ui/screens/HUDTypes.h"
#include "ui/widgets/ValueTweeners.h"

namespace quenbrook::screens {

class HUDScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> HUDLabel;
  HUDType hudType = HUDType::TopHUDOnly;
  engine::Handle<widgets::TweenLabelCounter> tweenCounter;

  void UpdateHUD(int value);
  void UpdateHUD(const std::string& value);
  void ShowHUD(int value);
  void ShowHUD(const std::string& value);
  void ShowCounterAnimation(int oldValue, int newValue);

 protected:
  void Awake() override;
};

// A button of a hosted game that leaves the game for the main scene.
class HomeButton : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace quenbrook::screens
