/*
 * Registers a button with the tutorial as an ActionableItem and withdraws it again. Enabling
 * starts a timed routine that ends in AddItemToTutorialManager; SetItem registers without the
 * wait. Both go through GetItem, which refreshes the handler's shared item in place, so the
 * manager's list, which compares pointers, does not gain a second entry for it.
 */
#include "ui/tutorial/ActionItemHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook::ui {
namespace {

constexpr const char* kWaitRoutine = "Register";

engine::Routine registerAfter(engine::Handle<ActionItemHandler> handler, float seconds) {
  co_await engine::waitSeconds(seconds);
  // The handler may be destroyed during the wait, so its handle is tested before use.
  if (handler) handler->AddItemToTutorialManager();
}

}  // namespace

void ActionItemHandler::OnEnable() {
  stopAllRoutines();
  startRoutine(registerAfter(engine::handleOf(*this), waitTime), kWaitRoutine);
}

void ActionItemHandler::OnDisable() {
  if (key.empty() || !item) return;
  TutorialManager::RemoveActionableItem(item);
  // With the reference gone, the next GetItem builds a new item instead of refreshing this one.
  item = nullptr;
}

void ActionItemHandler::AddItemToTutorialManager() {
  if (key.empty()) return;
  TutorialManager::AddToActionableItem(GetItem(key, ButtonBG, actionButton, false));
}

void ActionItemHandler::SetItem(const std::string& newKey, engine::Handle<engine::ui::Widget> bg,
                                engine::Handle<engine::GameObject> btn, bool isGame) {
  // Empty or null arguments keep the stored values, so a caller can change the key alone.
  if (!newKey.empty()) key = newKey;
  if (bg) ButtonBG = bg;
  if (btn) actionButton = btn;
  if (key.empty()) return;
  TutorialManager::AddToActionableItem(GetItem(key, ButtonBG, actionButton, isGame));
}

std::shared_ptr<ActionableItem> ActionItemHandler::GetItem(const std::string& itemKey,
                                                           engine::Handle<engine::ui::Widget> bg,
                                                           engine::Handle<engine::GameObject> btn, bool isGame) {
  ActionableItem::ClickHandlers handlers;
  bool found = false;
  if (btn) {
    engine::Handle<engine::ui::EventListener> listener = btn->getComponent<engine::ui::EventListener>();
    if (!listener && btn->getComponent<engine::ui::Button>()) listener = engine::handleOf(engine::ui::EventListener::get(*btn));
    if (listener) {
      handlers = listener->onClick.handlers();
      found = true;
    }
  }
  if (item) {
    item->key = itemKey;
    item->ItemBG = bg;
    item->HighlightArea = m_highlightArea;
    // The handlers are a snapshot of the listener's list. With no listener found, the earlier
    // snapshot stays.
    if (found) item->onActionDone = std::move(handlers);
  } else {
    item = std::make_shared<ActionableItem>(itemKey, ButtonBG, btn, std::move(handlers), m_highlightArea);
  }
  // Set but not cleared here: the delayed registration passes false and must not unmark a tile
  // that SetItem marked.
  if (isGame) item->IsGame = true;
  return item;
}

}  // namespace quenbrook::ui
