/*
 * Builds the menu's three-cell tab bar and switches it between the cards and battle tabs.
 * BuildBottomHud fills the hud's button handles before Start uses them; Start binds the tappable
 * buttons and opens on the battle tab without sound. A tap on cards or battle ends in Choose,
 * which shows one button of each on/off pair, tweens the visible ones and opens or hides the card
 * screen. UpdateButtons measures the middle container and derives fXMove, the unit Choose shifts
 * by, so Choose calls it first.
 */
#include "games/lane/menu/HC_BottomHudScript.h"

#include "engine/ui/Tweener.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_NewCardsUnlockScreen.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

// Seconds a tab's scale or position tween lasts.
constexpr float kStep = 0.05f;

// With ignoreTimeScale off the tween follows game time, so it stands still while the time scale is
// zero.
void Grow(const Handle<engine::ui::Widget>& button, float scale) {
  if (button) engine::ui::ScaleTween::begin(button->gameObject(), kStep, {scale, scale, 1})->ignoreTimeScale = false;
}

// The target is absolute within the button's own cell, with y and z at 0, so repeated taps do not
// add up.
void Shift(const Handle<engine::ui::Widget>& button, float x) {
  if (button) engine::ui::PositionTween::begin(button->gameObject(), kStep, {x, 0, 0})->ignoreTimeScale = false;
}

void AtRest(const Handle<engine::ui::Widget>& button) {
  if (!button) return;
  button->transform().setLocalScale({1, 1, 1});
  button->transform().setLocalPosition({});
}

// Reuses the Button that TabButton made and adds one where it is missing. The handler is added
// beside any already there, so binding the same button twice would run both.
void OnTap(const Handle<engine::ui::Widget>& button, std::function<void()> act) {
  if (!button) return;
  auto tap = button->gameObject().getComponent<engine::ui::Button>();
  if (!tap) tap = button->gameObject().addComponent<engine::ui::Button>();
  tap->onClick.add(std::move(act));
}

}  // namespace

void HC_BottomHudScript::Start() {
  UpdateButtons();
  // The handler holds a watch on this script and checks it first, since a tap may come after the
  // script is gone and `this` would then dangle.
  OnTap(m_CardOffButton, [this, alive = alive_.Watch()] {
    if (!alive.Gone()) CardOffButtonOnTap(true);
  });
  OnTap(m_BattleOffButton, [this, alive = alive_.Watch()] {
    if (!alive.Gone()) BattleOffButtonOnTap(true);
  });
  OnTap(m_LeaderOffButton, [this, alive = alive_.Watch()] {
    if (!alive.Gone()) LeaderOffButtonOnTap(true);
  });
  // Goes before the invoke below: it reaches UpdateButtons, which cancels a pending call of that
  // name.
  InitButtons();
  registerOperation("UpdateButtons", &HC_BottomHudScript::UpdateButtons);
  // Measures again 0.01 s later, picking up a container width that changed after the first pass.
  invoke("UpdateButtons", 0.01f);
}

void HC_BottomHudScript::UpdateButtons() {
  // A direct call makes the delayed one needless, so it is dropped.
  cancelInvoke("UpdateButtons");
  // Without the middle container the width and fXMove keep their last values, 0 at first.
  if (!Buttoncantainer_2) return;
  iButtonW = Buttoncantainer_2->width();
  // A twentieth of the width: the 220 wide cell built below gives 11.
  fXMove = float(iButtonW) / 20;
  for (const auto& button : {m_CardOnButton, m_BattleOnButton, m_LeaderOnButton, m_CardOffButton, m_BattleOffButton,
                             m_LeaderOffButton})
    if (button) button->setWidth(iButtonW);
}

void HC_BottomHudScript::InitButtons() { BattleOffButtonOnTap(false); }

void HC_BottomHudScript::CardOffButtonOnTap(bool tapped) { Choose(Tab::Cards, tapped); }

void HC_BottomHudScript::BattleOffButtonOnTap(bool tapped) { Choose(Tab::Battle, tapped); }

// Kept as the menu has it: the leaderboard tab takes no tap.
void HC_BottomHudScript::LeaderOffButtonOnTap(bool) {}

void HC_BottomHudScript::Choose(Tab tab, bool tapped) {
  if (tapped)
    MyGameManager::PlayButtonTap();
  UpdateButtons();
  const bool cards = tab == Tab::Cards;
  // One button per cell stays visible. Cards chosen: CardOn, BattleOff, LeaderOff; battle chosen:
  // CardOff, BattleOn, LeaderOff.
  ShowObject(m_CardOnButton, cards);
  ShowObject(m_CardOffButton, !cards);
  ShowObject(m_BattleOnButton, !cards);
  ShowObject(m_BattleOffButton, cards);
  ShowObject(m_LeaderOnButton, false);
  ShowObject(m_LeaderOffButton, true);
  const Handle<engine::ui::Widget> chosenOn = cards ? m_CardOnButton : m_BattleOnButton;
  const Handle<engine::ui::Widget> chosenOff = cards ? m_CardOffButton : m_BattleOffButton;
  const Handle<engine::ui::Widget> otherOn = cards ? m_BattleOnButton : m_CardOnButton;
  const Handle<engine::ui::Widget> otherOff = cards ? m_BattleOffButton : m_CardOffButton;
  // These three are the hidden ones. Putting them back to scale 1 and the cell's centre lets them
  // start from rest when next shown.
  for (const auto& button : {otherOn, m_LeaderOnButton, chosenOff}) AtRest(button);
  Grow(chosenOn, 1.21f);
  for (const auto& button : {otherOff, m_LeaderOffButton}) Grow(button, 0.9f);
  if (leaderboardScreen) leaderboardScreen->setActive(false);
  if (!cards) {
    // With fXMove at 11 the side buttons go to -11 and 11, away from the raised middle one.
    Shift(m_CardOffButton, -fXMove);
    Shift(m_LeaderOffButton, fXMove);
    if (cardScreen) cardScreen->gameObject().setActive(false);
    return;
  }
  // With fXMove at 11 the buttons go to 22, 33 and 11 within their cells, making room for the
  // raised first tab.
  Shift(m_CardOnButton, 2 * fXMove);
  Shift(m_BattleOffButton, 3 * fXMove);
  Shift(m_LeaderOffButton, fXMove);
  if (!cardScreen) return;
  // Comes before the reveal, because the reveal screen is built as a child of this object.
  cardScreen->gameObject().setActive(true);
  const auto waiting = PlayerProfile::ReadyToUnLockedItems().value_or(PlayerProfile::Names{});
  if (waiting.empty() || !cardScreen->newCardsUnlockScreen) return;
  cardScreen->newCardsUnlockScreen->gameObject().setActive(true);
  // The callback keeps its own handle to the screen and tests it, so it depends neither on this
  // hud nor on the screen still existing.
  Handle<HC_CardScreenScript> screen = cardScreen;
  cardScreen->newCardsUnlockScreen->Init(waiting, [screen](bool done) {
    if (screen) screen->UpdateDeck_OnCallBack(done);
  });
}

namespace {

// A tab's look: a picture with its caption; the tappable one takes taps.
Handle<engine::ui::Widget> TabButton(GameObject& container, const std::string& name, const char* sprite,
                                     const char* caption, bool tappable, int depth) {
  auto button = LaneSprite(name, container, sprite, 220, tappable ? 88 : 96, tappable, {}, depth);
  // Sliced keeps the picture's borders unstretched when UpdateButtons changes the width.
  button->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Label", button->gameObject(), caption, {}, depth + 1, 28);
  // Made with its button, so whoever binds to the tab before the bar starts finds it.
  if (tappable) button->gameObject().addComponent<engine::ui::Button>();
  return button->gameObject().getComponent<engine::ui::Widget>();
}

}  // namespace

Handle<HC_BottomHudScript> BuildBottomHud(GameObject& parent, Handle<HC_CardScreenScript> cards, int depth) {
  auto bar = LaneObject("BottomHud", parent, {0, -580, 0});
  LaneSprite("Bg", *bar, "HC_Panel", 720, 120, false, {}, depth);
  auto hud = bar->addComponent<HC_BottomHudScript>();
  hud->cardScreen = cards;
  constexpr int kWidth = 220;
  // Pointers into the hud let one loop below fill both handles of a tab.
  struct Tab {
    const char* name;
    const char* caption;
    float x;
    Handle<engine::ui::Widget>* on;
    Handle<engine::ui::Widget>* off;
  };
  // Cells of 220 centred at -220, 0 and 220 span 660 of the bar's 720.
  const Tab tabs[] = {{"Cards", "Cards", -kWidth, &hud->m_CardOnButton, &hud->m_CardOffButton},
                      {"Battle", "Battle", 0, &hud->m_BattleOnButton, &hud->m_BattleOffButton},
                      {"Leader", "Leaders", kWidth, &hud->m_LeaderOnButton, &hud->m_LeaderOffButton}};
  for (size_t i = 0; i < 3; ++i) {
    // A clear cell: its children draw at their own alpha, and the middle one's width sizes them.
    auto container = LaneSprite("Buttoncantainer_" + std::to_string(i + 1), *bar, "HC_Clear", kWidth, 100, false,
                                {tabs[i].x, 0, 0}, depth + 1);
    if (i == 0) hud->Buttoncantainer_1 = ObjectOf(container);
    if (i == 1) hud->Buttoncantainer_2 = ObjectOf(container)->getComponent<engine::ui::Widget>();
    if (i == 2) hud->Buttoncantainer_3 = ObjectOf(container);
    *tabs[i].on = TabButton(*ObjectOf(container), std::string(tabs[i].name) + "On", "Blue_Button_Full", tabs[i].caption,
                            false, depth + 2);
    *tabs[i].off = TabButton(*ObjectOf(container), std::string(tabs[i].name) + "Off", "HC_Button", tabs[i].caption, true,
                             depth + 2);
  }
  return hud;
}

}  // namespace jollivo::lane
