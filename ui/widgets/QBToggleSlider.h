#pragma once
// An on/off slider: a toolkit toggle whose state is shown by a slider's knob (at 1 when on,
// 0 when off) over a background tinted with one of two hex colours (Vintor's parser: white
// when a code does not parse).
//
// Guarantees:
// - A tap that changes the toggle calls OnToggleValueChanged with the new state, then
//   updates the look.
// - SetToggleStateOnSelection sets the state from code and updates the look without ever
//   calling OnToggleValueChanged.
// - A part that is not set (the toggle, the slider, the background) is left out.
// Main thread only.
//
//   mute->InitializeToggleSlider("13BB4C", "A5A5A5", [](bool on) { setMuted(on); });
//   mute->SetToggleStateOnSelection(isMuted);
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class QBToggleSlider : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> mBackGroundBg, mThumbBg;
  engine::Handle<engine::ui::Toggle> mUIToggle;
  engine::Handle<engine::ui::Slider> mSlider;
  std::function<void(bool)> OnToggleValueChanged;
  bool mIsToggleEnabled = false;
  std::string mHexEnabledBgColor, mHexBgDisabledColor;
  bool mIsForceToggleChange = false;

  // Stores the colours and the callback, takes the state from the toggle and colours the
  // background by it.
  void InitializeToggleSlider(std::string hexEnabledBgColor, std::string hexBgDisabledColor,
                              std::function<void(bool)> onToggleValueChanged);
  void SetToggleStateOnSelection(bool isEnabled);

 protected:
  void Start() override;

 private:
  void OnToggleChanged();
  void UpdateLook();
  void ColourBackground();
};

}  // namespace quenbrook::widgets
