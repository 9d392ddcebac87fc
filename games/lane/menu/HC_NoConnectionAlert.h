#pragma once
// The lane battle's connection alert, shown by the lobby and the online match: a title, a
// message, an OK button over a dimming overlay, and where OK leads.
//
// Guarantees: a label given no text is hidden; OK leaves the room, then loads the main menu
// when the popup was set so, else hides it; an auto-close hides it 2.5 s of game time later
// (so never while the match is stopped).
//
//   alert->SetPopup("Disconnected", "Disconnected from server!", "Ok", true, true, true);
//
// Main thread.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

class HC_NoConnectionAlert : public engine::Behaviour {
 public:
  static constexpr double kAutoCloseSeconds = 2.5;

  engine::Handle<engine::ui::Label> lbl_Header, lbl_Msg;
  engine::Handle<engine::ui::Button> m_OkButton;
  engine::Handle<engine::GameObject> m_OverLay;
  bool isGoToMainMenu = false;

  void SetPopup(const std::optional<std::string>& sHeader, const std::optional<std::string>& sMsg, const std::string& sOk,
                bool isGoToMM, bool isAutoClose, bool isShowOk);
  void OkButtonOnTap();

 private:
  engine::Routine AutoClose();
  engine::RoutineHandle autoClose_;
};

// The alert as the match and the lobby show it, hidden, under `parent`.
engine::Handle<HC_NoConnectionAlert> BuildNoConnectionAlert(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
