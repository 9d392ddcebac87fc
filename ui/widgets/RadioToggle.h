#pragma once
// A radio button: reflects its toolkit toggle by tinting its sprite with one of two hex
// colours (Vintor's parser: white when a code does not parse), logs each change and tells
// its owner. Which buttons exclude each other is the toggles' group, set in the scene.
//
// Guarantees: from its start, every change of the toggle tints the sprite (the enabled
// colour while on), logs "radio btn value True" or "... False" and calls
// OnRadioBtnStateChanged with the new value when that is set. Main thread only.
//
//   eightHours->SetUpRadioBtn("8 Hours", "5a93ea", "A5A5A5", [](bool on) { if (on) pick(8); });
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class RadioToggle : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> mLabel;
  engine::Handle<engine::ui::Sprite> mRadioBtnSprite;
  engine::Handle<engine::ui::Toggle> mRadioToggle;
  std::function<void(bool)> OnRadioBtnStateChanged;
  std::string mEnabledSpriteColor, mDisabledSpriteColor;

  void SetUpRadioBtn(std::string label, std::string enabledColor, std::string disabledColor,
                     std::function<void(bool)> onStateChanged);

 protected:
  void Start() override;

 private:
  void OnToggleChanged(bool value);
};

}  // namespace quenbrook::widgets
