#pragma once
// An alert popup with a header, a body, a sub-text and up to two buttons, as far as the
// platform's own popups use it. The screen framework draws it; until then a popup shows
// nothing and is never answered.
//
// Main thread only.
#include <functional>
#include <string>

namespace quenbrook {

class PopupScript {
 public:
  virtual ~PopupScript() = default;

  // The object the popup sits in, shown or hidden with it.
  virtual void SetContainerActive(bool /*active*/) {}
  // An empty negative label hides that button; the callback hears true for the positive
  // button and false for the negative one; the back key may dismiss it when allowed.
  virtual void Show(const std::string& /*header*/, const std::string& /*body*/, const std::string& /*subBody*/,
                    const std::string& /*positiveLabel*/, const std::string& /*negativeLabel*/, bool /*showCloseButton*/,
                    bool /*closeOnTap*/, std::function<void(bool)> /*callback*/, bool /*allowBackButton*/) {}
  // The same with a dismiss action, run when the popup goes away.
  virtual void Show(const std::string& /*header*/, const std::string& /*body*/, const std::string& /*subBody*/,
                    const std::string& /*positiveLabel*/, const std::string& /*negativeLabel*/,
                    std::function<void(bool)> /*callback*/, bool /*closeOnTap*/, std::function<void()> /*onDismiss*/,
                    bool /*swapButtons*/, bool /*showCloseButton*/) {}
  // Hides the popup and runs its dismiss action.
  virtual void ClosePopup() {}
  // Whether the popup is on screen.
  virtual bool IsActive() const { return false; }
};

}  // namespace quenbrook
