#pragma once
// A value slider with a percentage label and a background that shows whether it is enabled.
//
// Guarantees:
// - From its start, and after every SetSliderValue, the label reads floor(value x 100) as
//   plain decimal text without a percent sign ("57" for 0.573); the toolkit slider keeps
//   the value in 0..1, so 1.2 reads "100".
// - EnableSlider colours the background (m_defaultColor or m_disabledColor) and sets this
//   component's own enabled flag; hex codes go through QBColorUtility (white when a code
//   does not parse).
// - A part that is not set (the slider, the background, the label) is left out.
// Main thread only.
//
//   volume->SetSliderValue(participant.volume);
//   volume->EnableSlider(!participant.muted);
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class QBSlider : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Slider> m_slider;
  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Color m_defaultColor = engine::Color::white(), m_disabledColor = engine::Color::white();
  engine::Handle<engine::ui::Label> m_sliderLabel;

  const engine::Handle<engine::ui::Slider>& Slider() const { return m_slider; }
  void SetSliderValue(float value);
  void SetBGColor(engine::Color colour);
  void SetBGColor(std::string_view hexColor);
  void EnableSlider(bool value);

 protected:
  void Start() override;

 private:
  void RefreshLabel();
};

}  // namespace quenbrook::widgets
