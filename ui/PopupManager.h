#pragma once
// What the app shell needs of the popup manager: a custom alert with up to two buttons, the
// game-start overlay and touch on the popup camera. The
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
  // When the popup goes away (a tap that closes it, the close button).
  std::function<void()> onDismiss;
};

class PopupManager : public vintor::Replaceable<PopupManager> {
 public:
  virtual ~PopupManager() = default;
  virtual void ShowCustomPopup(CustomPopup /*popup*/) {}
  // The overlay shown while a game starts.
  virtual void HideGameStart() {}
  // Touch input on the popup camera, off while a game that wants it so runs.
  virtual void EnableTouch(bool /*enable*/) {}
};

}  // namespace quenbrook
