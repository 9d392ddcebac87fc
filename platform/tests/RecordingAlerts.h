#pragma once
// A popup layer that records the general alerts it was asked to show: a component, the popup
// layer's instance from when it wakes.
#include <string>
#include <utility>
#include <vector>

#include "platform/popups/PopupLayer.h"

namespace quenbrook::core::testing {

struct RecordingAlerts : ui::PopupLayer {
  struct Alert {
    std::string title, message, subMessage, positiveButton, negativeButton;
    Callback onButton;
    bool closeOnTap = false;
    Dismiss onDismiss;
    bool showClose = false;
  };
  void Awake() override { RegisterInstance(); }
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message,
                       const std::string& subMessage, const std::string& positive, const std::string& negative,
                       Callback callback, bool closeOnTap, bool, Dismiss onDismiss, bool showClose) override {
    shown.push_back({title, message, subMessage, positive, negative, std::move(callback), closeOnTap,
                     std::move(onDismiss), showClose});
  }
  std::vector<Alert> shown;
};

}  // namespace quenbrook::core::testing
