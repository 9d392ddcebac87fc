/*
 * Drives a label's number or a slider's value from `from` to `to`. Begin obtains the tweener,
 * finds its target and reads the starting value there, then finishBegin completes the start; after
 * that onSample turns each factor into a value and writes it to the target.
 */
#include "ui/widgets/ValueTweeners.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "framework/CompositeFormat.h"
#include "framework/Errors.h"
#include "framework/NumberText.h"
#include "framework/QBDebug.h"

namespace quenbrook::widgets {

using engine::Handle;

Handle<TweenLabelCounter> TweenLabelCounter::Begin(engine::GameObject& object, float duration, std::int32_t to) {
  Handle<TweenLabelCounter> counter = Tweener::begin<TweenLabelCounter>(object, duration);
  if (!counter) return counter;
  counter->takeLabel();
  // Kept optional so that a label showing "0" is told apart from one that does not parse; only the
  // latter logs.
  const std::optional<std::int32_t> shown = counter->parsedValue();
  if (!shown)
    vintor::QBDebug::LogWarning("TweenLabelCounter on \"" + object.name() + "\": the label \"" +
                       (counter->_label ? counter->_label->text() : std::string()) +
                       "\" is not a whole number; counting from 0");
  counter->from = shown.value_or(0);
  counter->to = to;
  // Must follow the setting of from and to, because a duration of 0 or less shows `to` at once.
  counter->finishBegin();
  return counter;
}

std::optional<std::int32_t> TweenLabelCounter::parsedValue() const {
  if (!_label) return std::nullopt;
  return vintor::TryParseNumber<std::int32_t>(_label->text());
}

void TweenLabelCounter::setValue(std::int32_t value) {
  if (_label) _label->setText(std::to_string(value));
}

void TweenLabelCounter::takeLabel() {
  if (!_label) _label = getComponent<engine::ui::Label>();
}

void TweenLabelCounter::onSample(float factor, bool) {
  takeLabel();
  if (!_label) return;
  // Floor rounds towards minus infinity: 10 to 20 at 0.25 shows 12, and 0 to -5 at 0.5 shows -3.
  const float at = std::floor(float(from) * (1 - factor) + float(to) * factor);
  // Single precision rounds the ends of the int range outwards; the easing may overshoot.
  constexpr double kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
  // The largest int becomes 2147483648 as a float, one past the range, and casting that is
  // undefined; double holds both bounds exactly.
  const auto n = std::int32_t(std::clamp(double(at), kLow, kHigh));
  std::string text = std::to_string(n);
  if (formatString && !formatString->empty()) {
    try {
      // Assigned only when formatting succeeds, so a bad format still shows the bare number.
      text = vintor::CompositeFormat(*formatString, {text});
    } catch (const vintor::FormatError& bad) {
      vintor::QBDebug::LogWarning("TweenLabelCounter on \"" + gameObject().name() + "\": " + bad.what());
    }
  }
  _label->setText(std::move(text));
}

Handle<TweenSlider> TweenSlider::Begin(engine::GameObject& object, float duration, float to) {
  Handle<TweenSlider> tween = Tweener::begin<TweenSlider>(object, duration);
  if (!tween) return tween;
  tween->takeSlider();
  // Read after takeSlider, or a new tweener without a slider would start from 0.
  tween->from = tween->value();
  tween->to = to;
  tween->finishBegin();
  return tween;
}

void TweenSlider::setValue(float value) {
  if (_slider) _slider->setValue(value);
}

void TweenSlider::takeSlider() {
  if (!_slider) _slider = getComponent<engine::ui::Slider>();
}

void TweenSlider::onSample(float factor, bool) {
  takeSlider();
  setValue(from * (1 - factor) + to * factor);
}

}  // namespace quenbrook::widgets
