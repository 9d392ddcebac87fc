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
};

}  // namespace quenbrook
