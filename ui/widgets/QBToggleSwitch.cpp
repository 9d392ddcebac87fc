/*
 * Recolours a switch's background and icon for its enabled and on states. The hex overloads parse
 * the code and pass it on, so icon colours set here go through SetIconColor(Color), which keeps
 * mIconColor; UpdateSwitchIconOnValueChange later shows the icon in that colour.
 */
#include "ui/widgets/QBToggleSwitch.h"

#include "platform/ui/QBColorUtility.h"

namespace quenbrook::widgets {
namespace {

constexpr engine::Color kHidden{0, 0, 0, 0};

}  // namespace

void QBToggleSwitch::EnableToggle(bool value) {
  if (value) {
    SetBGColor(m_defaultColor);
    if (ShowIconOnHighlight)
      UpdateSwitchIconOnValueChange();
    else
      SetIconColor(engine::Color::white());
  } else {
    SetBGColor(m_disabledColor);
    SetIconColor(QBColorUtility::GetColor(QBColorUtility::kGreyBtnBGHexCode));
  }
  isEnabled = value;
}

void QBToggleSwitch::SetBGColor(engine::Color colour) {
  if (m_BG) m_BG->setColor(colour);
}

void QBToggleSwitch::SetBGColor(std::string_view hexColor) { SetBGColor(QBColorUtility::GetColor(hexColor)); }

void QBToggleSwitch::SetIcon(std::string spriteName) {
  if (m_Icon) m_Icon->setSpriteName(std::move(spriteName));
}

void QBToggleSwitch::SetIconColor(engine::Color colour) {
  if (!m_Icon) return;
  // Hiding twice in a row must not store the hidden colour: the second call finds the icon already
  // at 0, 0, 0, 0 and leaves mIconColor as it was.
  if (colour != kHidden)
    mIconColor = colour;
  else if (m_Icon->color() != kHidden)
    mIconColor = m_Icon->color();
  m_Icon->setColor(colour);
}

void QBToggleSwitch::SetIconColor(std::string_view hexColor) { SetIconColor(QBColorUtility::GetColor(hexColor)); }

void QBToggleSwitch::UpdateSwitchIconOnValueChange() {
  SetIconColor(value() && ShowIconOnHighlight ? kHidden : mIconColor);
}

}  // namespace quenbrook::widgets
