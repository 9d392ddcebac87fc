/*
 * Supplies the two alert looks and puts the chosen one on a button. SetAlertButtonType copies the
 * shared style into the button's own three styles, so later changes to one button leave the others
 * alone.
 */
#include "platform/ui/AlertButton.h"

namespace quenbrook {

const AlertButtonStyle& AlertButtonStyle::AlertStyle() {
  static const AlertButtonStyle style = [] {
    ButtonStyle filled = ButtonStyle::GetButtonStyle(QBColorUtility::kBlueHexCode, "ffffff", "ffffff");
    return AlertButtonStyle{AlertButtonType::Alert, filled, filled, filled, "Square_Jollivo"};
  }();
  return style;
}

const AlertButtonStyle& AlertButtonStyle::DismissStyle() {
  static const AlertButtonStyle style = [] {
    const char* blue = QBColorUtility::kBlueHexCode;
    ButtonStyle outline = ButtonStyle::GetButtonStyle("ffffff", blue, blue);
    // Pressed fills the outline; disabled greys it out.
    ButtonStyle pressed = ButtonStyle::GetButtonStyle(blue, "ffffff", "ffffff");
    const char* grey = QBColorUtility::kGreyBtnBGHexCode;
    ButtonStyle disabled = ButtonStyle::GetButtonStyle("ffffff", grey, grey);
    // The braces fill members in declaration order, default, disabled, pressed, which is not the
    // order SetButtonStyles takes.
    return AlertButtonStyle{AlertButtonType::Dismiss, outline, disabled, pressed, "Square_Outline"};
  }();
  return style;
}

void AlertButton::SetAlertButton(const std::string& label, AlertButtonType type, TapCallback) {
  SetAlertButtonType(type);
  SetButtonLabel(label);
}

void AlertButton::SetAlertButtonType(AlertButtonType type) {
  ButtonType = type;
  // Any value other than Alert gets the dismiss look.
  const AlertButtonStyle& style = type == AlertButtonType::Alert ? AlertButtonStyle::AlertStyle() : AlertButtonStyle::DismissStyle();
  DefaultStyle = style.DefaultStyle;
  PressedStyle = style.PressedStyle;
  DisabledStyle = style.DisabledStyle;
  // Has to follow the three copies, since it paints the tints from them.
  UpdateButton();
  SetButtonBG(style.ButtonBG);
}

}  // namespace quenbrook
