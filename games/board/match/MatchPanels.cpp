/*
 * Builds the match scene's prize panel, weak-connection sign and disconnect screen once in Awake,
 * then copies the controller's public fields into them in LateUpdate. The controller pushes
 * nothing here; the panels poll it. The one path back is the OK button, which calls the
 * controller's DisconnetOk.
 */
#include "games/board/match/MatchPanels.h"

#include "engine/GameObject.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

// Over the board and its tokens, under the podium; the disconnect screen over everything.
constexpr int kPanelDepth = 400;
constexpr int kDisconnectDepth = 700;
constexpr float kTopY = 580;

// One prize line: a coin and its amount, with its place in front.
Handle<engine::ui::Label> PrizeLine(GameObject& panel, const char* place, float y) {
  // Only the amount's label is returned, since it is the one part filled in later; it stays empty
  // until the prizes are shown.
  MenuLabel(panel, std::string(place) + "Place", place, {-120, y, 0}, 30, kPanelDepth + 2);
  common::MakeSprite(std::string(place) + "Coin", panel, "coin_icon", 40, 40, {-40, y, 0}, kPanelDepth + 2);
  return MenuLabel(panel, std::string(place) + "Price", "", {50, y, 0}, 30, kPanelDepth + 2);
}

}  // namespace

void MatchPanels::Awake() {
  GameObject& top = gameObject();
  m_DisplayPrice = GameObject::create("DisplayPrice", top);
  // Right of the call button resting in the top left corner, so each place's word shows whole.
  m_DisplayPrice->transform().setLocalPosition({-60, kTopY, 0});
  // Both layouts are built up front, one prize line in P2 and two in P4; LateUpdate picks one when
  // the prizes appear.
  m_P2 = GameObject::create("P2", *m_DisplayPrice);
  common::MakeSprite("Panel", *m_P2, "dq_panel", 340, 80, {}, kPanelDepth)->type = engine::ui::Sprite::Type::Sliced;
  p2_lbl_1stWinnerPrice = PrizeLine(*m_P2, "1st", 0);
  m_P4 = GameObject::create("P4", *m_DisplayPrice);
  common::MakeSprite("Panel", *m_P4, "dq_panel", 340, 120, {}, kPanelDepth)->type = engine::ui::Sprite::Type::Sliced;
  p4_lbl_1stWinnerPrice = PrizeLine(*m_P4, "1st", 24);
  p4_lbl_2ndWinnerPrice = PrizeLine(*m_P4, "2nd", -24);
  // LateUpdate compares `shown` with this hidden state, so the first true counts as a change and
  // fills the labels.
  m_DisplayPrice->setActive(false);

  m_NetworkAlert = common::MakeSprite("NetworkAlert", top, "dq_network_alert", 80, 80, {280, kTopY, 0}, kPanelDepth);
  m_NetworkAlert->setColor({0.898f, 0.224f, 0.208f, 1});
  m_NetworkAlert->gameObject().setActive(false);

  m_PlayerDisconnectScreen = MenuPanel(top, "PlayerDisconnectScreen", 560, 380, kDisconnectDepth);
  lbl_PlayerDisconnectMsg = MenuLabel(*m_PlayerDisconnectScreen, "lbl_PlayerDisconnectMsg", "", {0, 60, 0}, 36, kDisconnectDepth + 3);
  m_DisconnetOkButton = MenuButton(*m_PlayerDisconnectScreen, "OK", "dq_button", 240, 96, {0, -100, 0}, "OK", kDisconnectDepth + 2);
  // The handler holds a bare `this`, so the button must not be tapped after this component is
  // gone.
  m_DisconnetOkButton->onClick.add([this] { DisconnetOkButtonOnTap(); });
}

void MatchPanels::LateUpdate() {
  Handle<LudoInGameScript> controller = LudoInGameScript::Instance();
  if (!controller) return;
  const PrizePanel& prizes = controller->m_DisplayPrice;
  // Runs only when `shown` flips, so the amounts and `fourPlayers` must be set by then; later
  // changes are not copied while the panel stays up.
  if (prizes.shown != m_DisplayPrice->activeSelf()) {
    m_DisplayPrice->setActive(prizes.shown);
    m_P2->setActive(!prizes.fourPlayers);
    m_P4->setActive(prizes.fourPlayers);
    p2_lbl_1stWinnerPrice->setText(prizes.first);
    p4_lbl_1stWinnerPrice->setText(prizes.first);
    p4_lbl_2ndWinnerPrice->setText(prizes.second);
  }
  m_NetworkAlert->gameObject().setActive(controller->m_NetworkAlertShown);
  // The message is read once, as the screen opens; nothing here closes it again.
  if (controller->m_PlayerDisconnectShown && !m_PlayerDisconnectScreen->activeSelf()) {
    lbl_PlayerDisconnectMsg->setText(controller->lbl_PlayerDisconnectMsg);
    m_PlayerDisconnectScreen->setActive(true);
  }
}

void MatchPanels::DisconnetOkButtonOnTap() {
  PlayTapSound();
  if (Handle<LudoInGameScript> controller = LudoInGameScript::Instance()) controller->DisconnetOk();
}

}  // namespace jollivo::dicequest
