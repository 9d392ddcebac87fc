/*
 * Builds and drives a prize panel that slides in from above the screen. Awake creates the widgets,
 * and LateUpdate then follows the match to show or hide the info button. A tap on it runs
 * ShowInfo, which gets the amounts from InfoPanelPrizes, fills the labels and arms a timer. That
 * timer and the return button both end in HideInfo, with isTouchEnable deciding whether the return
 * button answers.
 */
#include "games/board/online/ShowInfoScreen.h"

#include "engine/ui/Tweener.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kDepth = 540;
// Offsets under a parent at y 640: with the body's own -50, the panel rests at y 700 when out and
// 575 when in.
constexpr engine::Vector3 kOut{0, 110, 0}, kIn{0, -15, 0};

Handle<engine::ui::Label> PrizeLine(GameObject& container, const char* place, float y) {
  MenuLabel(container, std::string(place) + "Place", place, {-120, y, 0}, 28, kDepth + 2);
  common::MakeSprite(std::string(place) + "Coin", container, "coin_icon", 34, 34, {-40, y, 0}, kDepth + 2);
  return MenuLabel(container, std::string(place) + "Price", "", {60, y, 0}, 28, kDepth + 2);
}

void SlideTo(GameObject& slide, float seconds, engine::Vector3 to) {
  if (auto tween = engine::ui::PositionTween::begin(slide, seconds, to)) tween->method = engine::ease::Method::EaseInOut;
}

}  // namespace

// Among friends the prizes follow the bet: at 100, two players give 200 for first, three give 200
// and 100, four give 300 and 100. Otherwise first shows winPrice and second the bet. Any other
// friend count returns `shown` false with empty texts.
InfoPrizes InfoPanelPrizes(bool friends, int players, int bet, int winPrice) {
  const auto text = [](int amount) { return std::to_string(amount); };
  if (!friends) return {true, players != 2, text(winPrice), text(winPrice), text(bet)};
  switch (players) {
    case 2: return {true, false, text(bet * 2), text(bet), "0"};
    case 3: return {true, true, text(bet * 2), text(bet * 2), text(bet)};
    case 4: return {true, true, text(bet * 3), text(bet * 3), text(bet)};
    default: return {false, true, "", "", ""};
  }
}

// invoke and cancelInvoke name HideInfo by this string, so the spellings must stay the same.
ShowInfoScreen::ShowInfoScreen() { registerOperation("HideInfo", &ShowInfoScreen::HideInfo); }

void ShowInfoScreen::Awake() {
  RegisterInstance();
  Handle<GameObject> top = GameObject::create("Info", gameObject());
  top->transform().setLocalPosition({0, 640, 0});
  m_Slide = GameObject::create("Slide", *top);
  m_Slide->transform().setLocalPosition(kOut);
  Handle<GameObject> body = GameObject::create("Body", *m_Slide);
  // Out of sight above the screen at the top of the slide, under the screen's top edge at its foot.
  body->transform().setLocalPosition({0, -50, 0});
  common::MakeSprite("Panel", *body, "dq_panel", 420, 110, {}, kDepth)->type = engine::ui::Sprite::Type::Sliced;
  m_P2 = GameObject::create("P2", *body);
  lbl_P2First = PrizeLine(*m_P2, "1st", 0);
  m_P4 = GameObject::create("P4", *body);
  lbl_P4First = PrizeLine(*m_P4, "1st", 24);
  lbl_P4Second = PrizeLine(*m_P4, "2nd", -24);
  MenuButton(*body, "Return", "dq_close", 50, 50, {180, 0, 0}, "", kDepth + 3)->onClick.add([this] { ReturnButtonOnTap(); });
  auto info = MenuButton(gameObject(), "InfoButton", "dq_info", 90, 90, {-300, 350, 0}, "", 410);
  info->onClick.add([this] { ShowInfo(); });
  m_InfoButton = Handle<GameObject>(&info->gameObject());
  m_InfoButton->setActive(false);
}

// The button shows once the online match has begun, and goes with the podium.
void ShowInfoScreen::LateUpdate() {
  const auto match = LudoInGameScript::Instance();
  const bool shown = match && match->m_DisplayPrice.shown && !match->isGameOver;
  if (m_InfoButton->activeSelf() != shown) m_InfoButton->setActive(shown);
}

void ShowInfoScreen::ShowInfo() {
  PlayTapSound();
  // Back to the top first, so a tap while the panel is down replays the whole slide.
  m_Slide->transform().setLocalPosition(kOut);
  SlideTo(*m_Slide, 0.4f, kIn);
  const bool friends = PlayerProfile::IsFriendMode;
  const int players = friends ? PlayerProfile::iPlayerJoinInVsFriend : PlayerProfile::iPlayerNeedToJoinOnline;
  // Stays 0 when there is no manager or it has no player for the local actor.
  int winPrice = 0;
  if (PhotonGameManager* manager = PhotonGameManager::Instance())
    if (const auto* me = manager->Rooms().Player(manager->Rooms().LocalActor())) winPrice = PhotonGameManager::GetPlayerProperties(*me).winPrice;
  const InfoPrizes prizes = InfoPanelPrizes(friends, players, PlayerProfile::iBetAmaount, winPrice);
  m_P2->setActive(players == 2);
  m_P4->setActive(players != 2);
  if (prizes.shown) {
    lbl_P2First->setText(prizes.p2First);
    lbl_P4First->setText(prizes.p4First);
    lbl_P4Second->setText(prizes.p4Second);
  }
  isTouchEnable = true;
  // Drops the timer of an earlier tap, which would otherwise close the panel before its full 5 s.
  cancelInvoke("HideInfo");
  invoke("HideInfo", kShownFor);
}

void ShowInfoScreen::HideInfo() {
  // After a return tap the timer is still pending and would start a second slide out.
  cancelInvoke("HideInfo");
  isTouchEnable = false;
  SlideTo(*m_Slide, 0.25f, kOut);
}

void ShowInfoScreen::ReturnButtonOnTap() {
  if (!isTouchEnable) return;
  PlayTapSound();
  HideInfo();
}

}  // namespace jollivo::dicequest
