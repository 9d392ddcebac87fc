/*
 * Keeps a slider's percentage label in step with its value, whether the change comes from the
 * slider's onChange event or from SetSliderValue.
 */
#include "ui/widgets/QBSlider.h"

#include <cmath>
#include <string>

#include "platform/ui/QBColorUtility.h"

namespace quenbrook::widgets {

void QBSlider::Start() {
  if (!m_slider) return;
  m_slider->onChange.add([self = engine::handleOf(*this)](float) {
    if (self) self->RefreshLabel();
  });
}

void QBSlider::SetSliderValue(float value) {
  if (m_slider) m_slider->setValue(value);
  // The onChange subscription exists only after Start, so this explicit refresh also covers a
  // value set earlier.
  RefreshLabel();
}

void QBSlider::SetBGColor(engine::Color colour) {
  if (m_BG) m_BG->setColor(colour);
}

void QBSlider::SetBGColor(std::string_view hexColor) { SetBGColor(QBColorUtility::GetColor(hexColor)); }

void QBSlider::EnableSlider(bool value) {
  SetBGColor(value ? m_defaultColor : m_disabledColor);
  setEnabled(value);
}

void QBSlider::RefreshLabel() {
  if (!m_slider || !m_sliderLabel) return;
  m_sliderLabel->setText(std::to_string(int(std::floor(m_slider->value() * 100.0f))));
}

}  // namespace quenbrook::widgets
