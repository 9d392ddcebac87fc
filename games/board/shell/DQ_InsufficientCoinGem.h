#pragma once
// The board game's not-enough-coins (or gems) alert. Its caller shows it, then fills it: the
// title, the message and the first button's text; with a second text the second button shows
// it, without one that button hides and the first moves to the middle. The first button closes
// the alert, or, when filled with the go-home flag (the match's online room), leaves the room,
// the voice channel and the hosted game, disconnects from the room service, tells the platform
// when the game came from an invite, and loads the main menu. The second button opens the
// store (when the scene has one) on its coin page for a coin alert, else its gem page, and
// closes the alert.
//
//   alert->gameObject().setActive(true);
//   alert->ShowAlert("Alert", "Not enough coins to play in this room!", "OKAY", "GET COINS", true, false);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

class DQ_StoreScreenScript;

class DQ_InsufficientCoinGem : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> lbl_Title, lbl_Msg, lbl_OkayButtonText, lbl_GetButtonText;
  engine::Handle<engine::ui::Button> m_OkayButton, m_GetButton;
  bool bCoins = true;
  bool bGotoHomeOnOkayTap = false;
  engine::Handle<DQ_StoreScreenScript> storeScreen;

  void ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOkButtonText,
                 const std::string& sGetButtonText, bool coins, bool gotoHomeOnOkayTap);
  // Shows and fills it for a price the player's coins (or gems) do not cover: "You do not have
  // enough Coins?" (or Gems), "OKAY", "GET COINS" (or GEMS).
  void ShowNotEnough(bool coins);
  void OkayButtonOnTap();
  void GetButtonOnTap();

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
