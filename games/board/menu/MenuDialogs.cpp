/*
 * Wires each dialog's buttons once in Start and answers their taps; putting a dialog on screen is
 * left to other code.
 */
#include "games/board/menu/MenuDialogs.h"

#include "engine/Application.h"
#include "games/board/menu/MenuWidgets.h"

namespace jollivo::dicequest {

void ExitScreenScript::Start() {
  if (m_YesButton) m_YesButton->onClick.add([this] { YesButtonOnTap(); });
  if (m_NoButton) m_NoButton->onClick.add([this] { NoButtonOnTap(); });
}

void ExitScreenScript::YesButtonOnTap() {
  PlayTapSound();
  engine::Application::quit();
}

void ExitScreenScript::NoButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

void DQ_AlertPopup::Start() {
  if (m_OkayButton) m_OkayButton->onClick.add([this] { OkayButtonOnTap(); });
}

// Changes the texts only and doesn't activate the object. A label that isn't set is skipped.
void DQ_AlertPopup::ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sButtonText) {
  if (lbl_Title) lbl_Title->setText(sTitle);
  if (lbl_Msg) lbl_Msg->setText(sMsg);
  if (lbl_ButtonText) lbl_ButtonText->setText(sButtonText);
}

void DQ_AlertPopup::OkayButtonOnTap() {
  PlayTapSound();
  // Hidden, not destroyed, so the same dialog and its click handler serve the next alert.
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
