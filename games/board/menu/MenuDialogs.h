#pragma once
// The menu scene's two small dialogs: the exit confirmation (Yes quits the app, No hides it;
// nothing in the menus opens it yet) and a plain one-button alert, whose labels keep their
// texts until the next ShowAlert; its caller shows it, OK hides it. Both play the tap sound.
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

class ExitScreenScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_YesButton, m_NoButton;
  void YesButtonOnTap();
  void NoButtonOnTap();

 protected:
  void Start() override;
};

class DQ_AlertPopup : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> lbl_Title, lbl_Msg, lbl_ButtonText;
  engine::Handle<engine::ui::Button> m_OkayButton;
  void ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sButtonText);
  void OkayButtonOnTap();

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
