#pragma once
// The app's one stack of open panels (PanelManager, all static) and its entries (PanelItem):
// each names a panel's parent object and what to run when the panel is popped, so a close or
// back action pops the panel on top.
//
// Guarantees:
// - No two entries have the same parent (two absent parents count as the same): a push of a
//   parent already on the stack changes nothing.
// - An entry whose parent is present but inactive is stale (its panel was closed some other
//   way): Pop and PopTill drop stale entries from the top without running their callbacks.
//   An entry without a parent is always live.
// - Pop runs the top entry's onPop while the entry is still on the stack, then removes it.
// - An empty stack, or one never pushed to, makes every operation do nothing.
// Main thread only.
//
//   auto close = [&] { details->ShowPanel(false, {}, true); };
//   PanelManager::Push(std::make_shared<PanelItem>(close, handleOf(details->gameObject())));
//   PanelManager::Pop();   // runs the callback above
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace quenbrook::widgets {

class PanelItem {
 public:
  using VoidDelegate = std::function<void()>;

  PanelItem(VoidDelegate onPopCallback, engine::Handle<engine::GameObject> parent)
      : Parent(std::move(parent)), onPop(std::move(onPopCallback)) {}

  engine::Handle<engine::GameObject> Parent;
  VoidDelegate onPop;
};

class PanelManager : public engine::Behaviour {
 public:
  using Item = std::shared_ptr<PanelItem>;

  // `allowDuplicate` is kept for callers; an entry whose parent is on the stack is never pushed.
  static void Push(Item item, bool shouldClear = false, bool allowDuplicate = false);
  static void Pop();
  static void PopAll();
  // Pops until that very entry is on top; an entry that is not on the stack empties it.
  static void PopTill(const Item& item);
  // Pops until an entry of that parent is on top; without one the stack empties.
  static void PopTill(const engine::GameObject& parent);
  // One Pop (the top's callback runs), then every other entry goes without its callback.
  static void ClearStack();
  // Every entry goes, no callback runs.
  static void RemoveAll();
  static bool IsCurrentScreen(const engine::GameObject& parent);
  static bool Contains(const engine::GameObject& parent);
  static bool IsEmpty() { return stack().empty(); }
  // The top entry; none on an empty stack.
  static Item CurrentItem() { return stack().empty() ? nullptr : stack().back(); }
  static void PrintStackContents() {}

 private:
  static std::vector<Item>& stack();
  static void DropStale();
  static void PopTillTop(const std::function<bool(const PanelItem&)>& isTarget);
};

}  // namespace quenbrook::widgets
