#pragma once
// A CustomButton styled by its alert-button type. Alert is the filled blue button, Dismiss the
// blue outline one; both styles are built on first use. Main thread only.
#include <string>

#include "platform/ui/CustomButton.h"

namespace quenbrook {

enum class AlertButtonType { Dismiss = 0, Alert = 1 };

struct AlertButtonStyle {
  AlertButtonType ButtonType = AlertButtonType::Alert;
  ButtonStyle DefaultStyle, DisabledStyle, PressedStyle;
  std::string ButtonBG;

  static const AlertButtonStyle& DismissStyle();
  static const AlertButtonStyle& AlertStyle();
};

class AlertButton : public CustomButton {
 public:
  AlertButtonType ButtonType = AlertButtonType::Alert;

  // The callback is not kept: the alert that owns the button answers its taps.
  void SetAlertButton(const std::string& label, AlertButtonType type, TapCallback callback);
  void SetAlertButtonType(AlertButtonType type);
};

}  // namespace quenbrook
