#pragma once
// Value tweeners: TweenLabelCounter counts an integer on a text label, TweenSlider moves a
// slider's value. Both run as every toolkit tweener does (engine/ui/Tweener.h).
//
// Guarantees:
// - Begin(object, duration, to) is the toolkit's generic start, then takes the value shown
//   now as `from`; a duration of 0 or less shows `to` at once (through the counter's format)
//   and leaves the tweener disabled without running its finished handlers.
// - The counter shows floor(from x (1 - f) + to x f), worked out in single precision, as
//   decimal text, put into formatString as its argument 0 when that is set; the last sample
//   of a run shows `to` exactly. A label that is not a plain 32-bit integer ("1,000",
//   "Score: 5") reads as 0: Begin counts from 0 and logs a warning.
// - The slider is set to from x (1 - f) + to x f; the slider keeps it in 0..1 and tells its
//   listeners only of changes.
// - Each takes the label or slider of its own object when it wakes, or when it samples
//   without one.
// Main thread only.
//
//   auto coins = widgets::TweenLabelCounter::Begin(coinLabel->gameObject(), 0.5f, 1200);
#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::widgets {

class TweenLabelCounter : public engine::ui::Tweener {
 public:
  std::int32_t from = 0, to = 0;
  // A composite format ("Score: {0}"); none or empty shows the bare number.
  std::optional<std::string> formatString;

  static engine::Handle<TweenLabelCounter> Begin(engine::GameObject& object, float duration, std::int32_t to);

  const engine::Handle<engine::ui::Label>& label() const { return _label; }
  void setLabel(engine::Handle<engine::ui::Label> label) { _label = std::move(label); }
  // The label's whole text as a decimal integer (blanks around it and a sign allowed); 0
  // for any other text or without a label.
  std::int32_t Value() const { return parsedValue().value_or(0); }
  // The decimal text, without the format.
  void setValue(std::int32_t value);

 protected:
  void Awake() override { takeLabel(); }
  void onSample(float factor, bool finished) override;

 private:
  std::optional<std::int32_t> parsedValue() const;
  void takeLabel();

  engine::Handle<engine::ui::Label> _label;
};

class TweenSlider : public engine::ui::Tweener {
 public:
  float from = 0, to = 0;

  static engine::Handle<TweenSlider> Begin(engine::GameObject& object, float duration, float to);

  const engine::Handle<engine::ui::Slider>& slider() const { return _slider; }
  void setSlider(engine::Handle<engine::ui::Slider> slider) { _slider = std::move(slider); }
  // The slider's value (0 without one).
  float value() const { return _slider ? _slider->value() : 0.0f; }
  void setValue(float value);

 protected:
  void Awake() override { takeSlider(); }
  void onSample(float factor, bool finished) override;

 private:
  void takeSlider();

  engine::Handle<engine::ui::Slider> _slider;
};

}  // namespace quenbrook::widgets
