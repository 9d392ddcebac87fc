/*
 * Builds the menu's popups as hidden object trees and handles their button taps. A Build function
 * has Popup make the overlay and panel, adds the component, fills in its handles and then switches
 * the object off. Start ties the buttons to the component's tap methods through Bind, so the
 * handles must be set before Start runs. Closing a popup deactivates its object and keeps it, so
 * activating it shows the same screen again.
 */
#include "games/lane/menu/HC_MenuPopups.h"

#include "engine/Application.h"
#include "engine/math/Easing.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/core/StorePages.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

template <class Screen>
void Bind(Screen& screen, vintor::WeakReceiver& alive, const Handle<engine::ui::Button>& button, void (Screen::*act)()) {
  // The closure keeps a plain reference to the screen, so the watch taken from its receiver is
  // asked first: a tap that comes after the screen is gone does nothing. An empty button handle is
  // skipped without a message.
  if (button) button->onClick.add([&screen, act, watch = alive.Watch()] {
    if (!watch.Gone()) (screen.*act)();
  });
}

// A dimmed screen with its panel and title, hidden once its component is on.
Handle<GameObject> Popup(GameObject& parent, const std::string& name, const std::string& title, int w, int h, int depth,
                         Handle<GameObject>* panel = nullptr) {
  auto object = LaneObject(name, parent);
  LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth);
  auto container = LaneObject("Container", *object);
  // With depth 30 the overlay draws at 30, the panel at 31 and the text and buttons at 32, so a
  // popup takes up three depths.
  LaneSprite("Panel", *container, "HC_Popup", w, h, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  LaneLabel("Title", *container, title, {0, float(h) / 2 - 70, 0}, depth + 2, 40);
  // Callers hang their labels and buttons on this container, so moving it carries the panel and
  // its contents while the overlay stays put; the rate-us slide relies on that.
  if (panel) *panel = container;
  return object;
}

}  // namespace

void HC_RateUsScreen::Start() {
  Bind(*this, alive_, m_LaterButton, &HC_RateUsScreen::LaterButtonOnTap);
  Bind(*this, alive_, m_RateButton, &HC_RateUsScreen::RateButtonOnTap);
}

void HC_RateUsScreen::OnEnable() {
  // BuildRateUsScreen sets the container after addComponent, so an enable that comes with adding
  // the component finds none and must return here.
  if (!m_RateUsScreenContainer) return;
  m_RateUsScreenContainer->transform().setLocalPosition({0, kSlideFrom, 0});
  auto slide = engine::ui::PositionTween::begin(*m_RateUsScreenContainer, kSlide, {0, 0, 0});
  slide->method = engine::ease::Method::EaseOut;
  slide->ignoreTimeScale = false;
}

void HC_RateUsScreen::LaterButtonOnTap() {
  MyGameManager::PlayButtonTap();
  PlayerProfile::iRatePopupShowOn(PlayerProfile::iRatePopupShowOn() + 1);
  PlayerProfile::iRatePopupShowCount(0);
  gameObject().setActive(false);
}

void HC_RateUsScreen::RateButtonOnTap() {
  MyGameManager::PlayButtonTap();
  // The mark is stored before the URL is looked at, so it stays set even when there is no store
  // page to open.
  PlayerProfile::isRatedDone(true);
  if (const std::string& url = Hornclash::StorePages::Current().GameStoreUrl; !url.empty())
    engine::Application::openURL(url);
  gameObject().setActive(false);
}

void HC_ExitScreen::Start() {
  Bind(*this, alive_, m_YesButton, &HC_ExitScreen::YesButtonOnTap);
  Bind(*this, alive_, m_NoButton, &HC_ExitScreen::NoButtonOnTap);
}

void HC_ExitScreen::YesButtonOnTap() {
  MyGameManager::PlayButtonTap();
  engine::Application::quit();
}

void HC_ExitScreen::NoButtonOnTap() {
  MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

void HC_CreditsScript::Start() { Bind(*this, alive_, m_ClosedButton, &HC_CreditsScript::ClosedButtonOnTap); }

void HC_CreditsScript::ClosedButtonOnTap() {
  MyGameManager::PlayButtonTap();
  gameObject().setActive(false);
}

Handle<HC_RateUsScreen> BuildRateUsScreen(GameObject& parent, int depth) {
  Handle<GameObject> panel;
  auto object = Popup(parent, "RateUsScreen", "ENJOYING THE GAME?", 560, 480, depth, &panel);
  LaneLabel("Message", *panel, "Rate us on the store!", {0, 40, 0}, depth + 2, 30);
  auto screen = object->addComponent<HC_RateUsScreen>();
  screen->m_RateUsScreenContainer = panel;
  screen->m_RateButton = LaneButton("Rate", *panel, "green_button_base", "Rate", 220, 84, {120, -120, 0}, depth + 2);
  screen->m_LaterButton = LaneButton("Later", *panel, "HC_Button", "Later", 220, 84, {-120, -120, 0}, depth + 2);
  object->setActive(false);
  return screen;
}

Handle<HC_ExitScreen> BuildExitScreen(GameObject& parent, int depth) {
  Handle<GameObject> panel;
  auto object = Popup(parent, "ExitScreen", "EXIT", 560, 420, depth, &panel);
  LaneLabel("Message", *panel, "Do you want to quit?", {0, 30, 0}, depth + 2, 30);
  auto screen = object->addComponent<HC_ExitScreen>();
  screen->m_YesButton = LaneButton("Yes", *panel, "green_button_base", "Yes", 200, 84, {120, -110, 0}, depth + 2);
  screen->m_NoButton = LaneButton("No", *panel, "HC_Button", "No", 200, 84, {-120, -110, 0}, depth + 2);
  object->setActive(false);
  return screen;
}

Handle<HC_CreditsScript> BuildCreditsScreen(GameObject& parent, int depth) {
  Handle<GameObject> panel;
  auto object = Popup(parent, "CreditsScreen", "CREDITS", 580, 820, depth, &panel);
  float y = 220;
  for (const char* line : {"Hornclash", "A Quenbrook game", "Design and code: the Jollivo team", "Art: the Jollivo art sheet",
                           "Sounds: the Jollivo sound kit", "Thanks for playing!"}) {
    LaneLabel("Line", *panel, line, {0, y, 0}, depth + 2, 28);
    y -= 80;
  }
  auto screen = object->addComponent<HC_CreditsScript>();
  screen->m_ClosedButton = LaneButton("Close", *panel, "HC_Button", "Close", 200, 72, {0, -340, 0}, depth + 2);
  object->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
