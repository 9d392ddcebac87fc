/*
 * Routes one back press to a single outcome: dismiss the loader, do nothing, tap a registered
 * close button, or fall through to ShowQuit. The registrars below push button and parent pairs
 * through AddState as they are enabled, and BackKeyPressed reads that shared static stack from its
 * end. PressButton then replays the tap through the click components the object carries. The
 * blocking checks must stay ahead of the stack, or a press would reach a view beneath the loader
 * or the session popup.
 */
#include "ui/screens/AndroidBackKeyManager.h"

#include <algorithm>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "social/ProfileScreen.h"
#include "shell/screens/QBUIManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::screens {

void AndroidBackKeyManager::AddState(std::shared_ptr<BackKeyStackItem> item) {
  if (!stack_) stack_ = std::make_unique<std::vector<std::shared_ptr<BackKeyStackItem>>>();
  // Compares pointers, not contents: two separate items with the same button both stay on the
  // stack.
  if (std::find(stack_->begin(), stack_->end(), item) == stack_->end()) stack_->push_back(std::move(item));
}

void AndroidBackKeyManager::RemoveStatesOf(const engine::GameObject& button) {
  if (!stack_) return;
  std::erase_if(*stack_, [&](const std::shared_ptr<BackKeyStackItem>& item) { return item->button.get() == &button; });
}

void AndroidBackKeyManager::Update() {
  if (engine::Input::getKeyDown(engine::KeyCode::Back)) BackKeyPressed();
}

void AndroidBackKeyManager::OnDestroy() {
  if (stack_) stack_->clear();
}

void AndroidBackKeyManager::BackKeyPressed() {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance(); popups && popups->IsShowingLoading()) {
    if (popups->CanDismissLoading()) popups->HideLoading();
    return;
  }
  if (core::QBErrorPopupManager::HasInstance() && core::QBErrorPopupManager::Instance().IsSessionPopupShowing()) return;
  if (auto manager = quenbrook::QBUIManager::Instance(); manager && manager->IsShowingRegisterForm())
    return;
  if (stack_) {
    while (!stack_->empty()) {
      // With A, B and C pushed in that order, C inactive and B visible, C is dropped and B is
      // pressed. Once B is closed, the next press drops it and reaches A if that is visible.
      engine::GameObject* parent = stack_->back()->Parent.get();
      if (parent && parent->activeInHierarchy()) break;
      stack_->pop_back();
    }
    if (!stack_->empty()) {
      // The press may push or drop items: keep the one pressed alive through it.
      std::shared_ptr<BackKeyStackItem> top = stack_->back();
      // A visible parent whose button is gone still uses up the press, so no quit prompt appears
      // over it.
      if (engine::GameObject* button = top->button.get()) PressButton(*button);
      return;
    }
  }
  ShowQuit();
}

void AndroidBackKeyManager::PressButton(engine::GameObject& button) {
  // Handlers may destroy the button, so this handle is tested again after they run and before the
  // button is touched.
  engine::Handle<engine::GameObject> alive = engine::handleOf(button);
  if (auto listener = button.getComponent<engine::ui::EventListener>(); listener && listener->onClick.size() > 0)
    listener->onClick.raise(button);
  if (!alive) return;
  // The first of these components found takes the press; the others are not tried.
  if (auto toolkit = button.getComponent<engine::ui::Button>()) {
    if (toolkit->onClick.size() > 0) toolkit->onClick.handlers().front()();
  } else if (auto trigger = button.getComponent<engine::ui::EventTrigger>()) {
    if (trigger->onPress.size() > 0) trigger->onPress.handlers().front()();
  } else if (auto canvas = button.getComponent<engine::ui::CanvasButton>()) {
    canvas->onClick.raise();
  }
  if (!alive) return;
  for (auto& tween : button.getComponents<engine::ui::PlayTween>()) tween->play();
}

void AndroidBackKeyManager::ShowQuit() {
  if (HUDManager::IsShowingGameTab() || !PlayerProfile::IsRegistered()) {
    if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
      popups->ShowDefaultAlert("", AlertTitle::Alert(), AlertMessages::Quit_Game_Msg(), ButtonTitle::Yes(),
                               ButtonTitle::No(), [](bool yes) {
                                 if (yes) engine::Application::quit();
                               },
                               true, false, nullptr, true);
    return;
  }
  if (!ProfileScreen::IsCreateModeEnabled) quenbrook::HUDManager::ShowTabBar(QBMainTabBarType::Game);
}

void BackKeyButtonHandler::OnEnable() {
  // The default is stored, so later enables register the same button.
  if (!closeButton) closeButton = engine::handleOf(gameObject());
  AndroidBackKeyManager::AddState(
      std::make_shared<BackKeyStackItem>(BackKeyStackItem{closeButton, engine::handleOf(gameObject())}));
}

void BackObjects::OnEnable() {
  engine::Handle<engine::GameObject> self = engine::handleOf(gameObject());
  AndroidBackKeyManager::AddState(std::make_shared<BackKeyStackItem>(BackKeyStackItem{self, self}));
}

}  // namespace quenbrook::screens
