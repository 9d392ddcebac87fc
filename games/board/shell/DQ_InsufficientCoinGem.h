#pragma once
// The board game's not-enough-coins (or gems) alert. Its caller shows it, then fills it: the
// title, the message and the first button's text; with a second text the second button shows
// it, without one that button hides and the first moves to the middle. The first button closes
// the alert, or, when filled with the go-home flag (the match's online room), leaves the room,
// the voice channel and the hosted game, disconnects from the room service, tells the platform
// when the game came from an invite, and loads the main menu. The second button closes it too:
// the board game has no coin or gem screen for it to open.
//
//   alert->gameObject().setActive(true);
//   alert->ShowAlert("Alert", "Not enough coins to play in this room!", "OKAY", "GET COINS", true, false);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

class DQ_InsufficientCoinGem : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> lbl_Title, lbl_Msg, lbl_OkayButtonText, lbl_GetButtonText;
  engine::Handle<engine::ui::Button> m_OkayButton, m_GetButton;
  bool bCoins = true;
  bool bGotoHomeOnOkayTap = false;

  void ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOkButtonText,
                 const std::string& sGetButtonText, bool coins, bool gotoHomeOnOkayTap);
  void OkayButtonOnTap();
  void GetButtonOnTap();

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
