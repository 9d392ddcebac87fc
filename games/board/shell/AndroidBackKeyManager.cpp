/*
 * Keeps the board's back-key stack in a static member, so all manager components work on the same
 * entries. Update polls the back key and passes a press to BackKeyPressed, which trims the top of
 * the stack before pressing what remains there. The closing free functions tie scenes and screens
 * to the platform's separate manager.
 */
#include "games/board/shell/AndroidBackKeyManager.h"

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "framework/QBDebug.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace jollivo::dicequest {

void AndroidBackKeyManager::AddState(std::shared_ptr<BackKeyStackItem> item) {
  if (!stack_) stack_ = std::make_unique<std::vector<std::shared_ptr<BackKeyStackItem>>>();
  // Compares pointers, not contents: two items holding the same handles both go in.
  if (std::find(stack_->begin(), stack_->end(), item) == stack_->end()) stack_->push_back(std::move(item));
}

void AndroidBackKeyManager::Update() {
  if (logStack) {
    logStack = false;
    vintor::QBDebug::Log("board back-key stack: " + std::to_string(stack_ ? stack_->size() : 0) + " entries");
  }
  if (engine::Input::getKeyDown(engine::KeyCode::Back)) BackKeyPressed();
}

void AndroidBackKeyManager::OnDestroy() {
  // Empties the vector but keeps it, so BackKeyStack() stays non-null afterwards.
  if (stack_) stack_->clear();
}

void AndroidBackKeyManager::BackKeyPressed() {
  if (!stack_) return;
  // An entry whose control or parent is gone reads none: it is dropped, never pressed.
  while (!stack_->empty()) {
    const BackKeyStackItem& top = *stack_->back();
    // Parent is tested before it is dereferenced. The loop stops at the first live entry, so dead
    // ones beneath it stay until they surface.
    if (top.button && top.Parent && top.Parent->activeInHierarchy()) break;
    stack_->pop_back();
  }
  if (stack_->empty()) return ShowQuit();
  // The press may push or drop entries: the pressed one stays alive through it.
  std::shared_ptr<BackKeyStackItem> top = stack_->back();
  quenbrook::screens::AndroidBackKeyManager::PressButton(*top->button);
}

void AddBackKeyManagers(engine::GameObject& sceneRoot) {
  sceneRoot.addComponent<quenbrook::screens::AndroidBackKeyManager>();
  sceneRoot.addComponent<AndroidBackKeyManager>();
}

void CloseOnBack(engine::GameObject& screen, const engine::Handle<engine::ui::Button>& close) {
  if (close)
    screen.addComponent<quenbrook::screens::BackKeyButtonHandler>()->closeButton = engine::Handle<engine::GameObject>(&close->gameObject());
}

}  // namespace jollivo::dicequest
