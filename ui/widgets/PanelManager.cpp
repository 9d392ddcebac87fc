/*
 * Keeps the open panels in one shared vector whose back is the top panel. Pop is the only place
 * that runs callbacks; PopAll, the PopTill overloads and ClearStack all go through it, while
 * RemoveAll just empties the vector.
 */
#include "ui/widgets/PanelManager.h"

#include <algorithm>

namespace quenbrook::widgets {
namespace {

bool isStale(const PanelItem& item) { return item.Parent && !item.Parent->activeSelf(); }

}  // namespace

std::vector<PanelManager::Item>& PanelManager::stack() {
  static std::vector<Item> items;
  return items;
}

void PanelManager::Push(Item item, bool shouldClear, bool) {
  if (!item) return;
  // Clearing comes before the duplicate check, so a parent that was on the stack can be pushed
  // again by the same call.
  if (shouldClear) ClearStack();
  std::vector<Item>& items = stack();
  const bool onStack =
      std::any_of(items.begin(), items.end(), [&](const Item& other) { return other->Parent == item->Parent; });
  if (!onStack) items.push_back(std::move(item));
}

void PanelManager::DropStale() {
  std::vector<Item>& items = stack();
  while (!items.empty() && isStale(*items.back())) items.pop_back();
}

void PanelManager::Pop() {
  DropStale();
  std::vector<Item>& items = stack();
  if (items.empty()) return;
  // Kept alive across the callback, which may push or pop itself.
  const Item top = items.back();
  if (top->onPop) top->onPop();
  // Searched for again because the callback may have moved or removed the entry.
  auto it = std::find(items.begin(), items.end(), top);
  if (it != items.end()) items.erase(it);
}

void PanelManager::PopAll() {
  while (!stack().empty()) Pop();
}

void PanelManager::PopTillTop(const std::function<bool(const PanelItem&)>& isTarget) {
  DropStale();
  while (!stack().empty() && !isTarget(*stack().back())) Pop();
}

void PanelManager::PopTill(const Item& item) {
  // Compares addresses, so a different entry with the same parent does not match, and a null item
  // empties the stack.
  PopTillTop([&](const PanelItem& top) { return &top == item.get(); });
}

void PanelManager::PopTill(const engine::GameObject& parent) {
  PopTillTop([&](const PanelItem& top) { return top.Parent.get() == &parent; });
}

void PanelManager::ClearStack() {
  if (stack().empty()) return;
  Pop();
  // Also discards whatever the popped entry's callback pushed.
  RemoveAll();
}

void PanelManager::RemoveAll() { stack().clear(); }

bool PanelManager::IsCurrentScreen(const engine::GameObject& parent) {
  return !stack().empty() && stack().back()->Parent.get() == &parent;
}

bool PanelManager::Contains(const engine::GameObject& parent) {
  const std::vector<Item>& items = stack();
  return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item->Parent.get() == &parent; });
}

}  // namespace quenbrook::widgets
