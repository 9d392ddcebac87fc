/*
 * Fills and answers the not-enough alert. ShowAlert sets the texts and stores two flags that the
 * buttons read later: bGotoHomeOnOkayTap decides whether the first closes the alert or leaves for
 * the menu, and bCoins picks the store page. ShowNotEnough is the ready-made form that also shows
 * the object.
 */
#include "games/board/shell/DQ_InsufficientCoinGem.h"

#include "engine/GameObject.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/DQ_StoreScreenScript.h"

namespace jollivo::dicequest {

void DQ_InsufficientCoinGem::Start() {
  if (m_OkayButton) m_OkayButton->onClick.add([this] { OkayButtonOnTap(); });
  if (m_GetButton) m_GetButton->onClick.add([this] { GetButtonOnTap(); });
}

void DQ_InsufficientCoinGem::ShowAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOkButtonText,
                                       const std::string& sGetButtonText, bool coins, bool gotoHomeOnOkayTap) {
  if (lbl_Title) lbl_Title->setText(sTitle);
  if (lbl_Msg) lbl_Msg->setText(sMsg);
  if (lbl_OkayButtonText) lbl_OkayButtonText->setText(sOkButtonText);
  // An empty text means no second button, so its label is left alone.
  if (m_GetButton) m_GetButton->gameObject().setActive(!sGetButtonText.empty());
  if (!sGetButtonText.empty()) {
    if (lbl_GetButtonText) lbl_GetButtonText->setText(sGetButtonText);
  } else if (m_OkayButton) {
    engine::Transform& okay = m_OkayButton->gameObject().transform();
    // Only x is set to 0; the button keeps its height and depth.
    engine::Vector3 at = okay.localPosition();
    at.x = 0;
    okay.setLocalPosition(at);
  }
  bCoins = coins;
  bGotoHomeOnOkayTap = gotoHomeOnOkayTap;
}

void DQ_InsufficientCoinGem::ShowNotEnough(bool coins) {
  gameObject().setActive(true);
  ShowAlert("Alert", coins ? "You do not have enough Coins?" : "You do not have enough Gems?", "OKAY", coins ? "GET COINS" : "GET GEMS",
            coins, false);
}

void DQ_InsufficientCoinGem::OkayButtonOnTap() {
  PlayTapSound();
  if (!bGotoHomeOnOkayTap) {
    gameObject().setActive(false);
    return;
  }
  // The alert is not hidden on this path, as the menu takes over.
  LeaveOnlineToMenu();
}

void DQ_InsufficientCoinGem::GetButtonOnTap() {
  PlayTapSound();
  // bCoins is from the latest fill, so the page matches the alert on view.
  if (storeScreen) storeScreen->OpenStore(bCoins);
  gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
