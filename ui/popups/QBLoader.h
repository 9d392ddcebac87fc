#pragma once
// The blocking wait overlay: a message and an optional animated icon. Whether the back key
// may hide it is stored with each request; the back key asks the popup manager first.
// Main thread only; a scene component.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace quenbrook::ui {

class QBLoader : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> m_loadingLabel;
  engine::Handle<engine::ui::Widget> m_loadingIcon;

  bool CanDismissViaBackBtn() const { return canDismissViaBackBtn_; }

  // A second request while it shows changes only the text, the icon and the flag.
  void ShowLoading(const std::string& text, bool showAnimLoader, bool canDismissViaBackBtn);
  void HideLoading() { gameObject().setActive(false); }

 private:
  bool canDismissViaBackBtn_ = false;
};

}  // namespace quenbrook::ui
