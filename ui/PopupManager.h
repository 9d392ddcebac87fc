#pragma once
// What the app shell needs of the popup manager: a custom alert with up to two buttons. The
// screen framework draws it; until then a popup shows nothing and is never answered.
//
// Main thread only.
#include <functional>
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

struct CustomPopup {
  std::string title, message, subMessage;
  std::string positiveButton, negativeButton;  // an empty label hides the button
  bool closeOnTap = true;
  bool showClose = true;
  // True for the positive button, false for the negative one.
  std::function<void(bool)> onButton;
};

class PopupManager : public vintor::Replaceable<PopupManager> {
 public:
  virtual ~PopupManager() = default;
  virtual void ShowCustomPopup(CustomPopup /*popup*/) {}
};

}  // namespace quenbrook
