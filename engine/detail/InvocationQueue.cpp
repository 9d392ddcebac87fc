/*
 * Keeps delayed and repeating calls by name and runs those that are due, earliest first.
 * Cancelling only flags an item, and runFrame erases flagged items after its last call, so the
 * indexes it holds stay valid while called code adds or cancels. Owners are held as plain
 * pointers, so an owner's items must be cancelled before it goes away.
 */
#include "engine/detail/InvocationQueue.h"

#include <algorithm>

#include "engine/detail/World.h"

namespace engine::detail {

// A negative delay counts as zero. The frame is recorded so that even a zero delay waits for a
// later frame.
void InvocationQueue::add(Behaviour& owner, std::string name, double delay, double period) {
  const TimeState& time = world_.time;
  items_.push_back({&owner, std::move(name), time.time + std::max(0.0, delay), period, ++made_, time.frameCount});
}

void InvocationQueue::cancel(const Behaviour& owner, std::string_view name) {
  for (Item& item : items_)
    if (item.owner == &owner && item.name == name) item.cancelled = true;
}

void InvocationQueue::cancelAll(const Behaviour& owner) {
  for (Item& item : items_)
    if (item.owner == &owner) item.cancelled = true;
}

bool InvocationQueue::pending(const Behaviour& owner, std::string_view name) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return !i.cancelled && i.owner == &owner && i.name == name; });
}

bool InvocationQueue::pending(const Behaviour& owner) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return !i.cancelled && i.owner == &owner; });
}

void InvocationQueue::runFrame() {
  const TimeState& time = world_.time;
  std::vector<size_t>& due = due_;
  due.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!item.cancelled && time.frameCount > item.frame && time.time + kWaitEpsilon >= item.due) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return items_[a].due != items_[b].due ? items_[a].due < items_[b].due : items_[a].order < items_[b].order;
  });
  // By index: calls may add invocations, which moves the items.
  for (size_t i : due) {
    if (items_[i].cancelled) continue;  // by an earlier call of this frame
    Behaviour* owner = items_[i].owner;
    running_.assign(items_[i].name);
    // Settled before the call, so a one-shot is no longer pending inside its own call. With period
    // 0.5, an item due at 11 is next due at 11.5, even if this frame runs at 11.2.
    if (items_[i].period >= 0)
      items_[i].due += items_[i].period;  // from the due time, not from now: no drift
    else
      items_[i].cancelled = true;
    what_.assign("invocation \"").append(running_).append("\"");
    world_.guarded(owner, what_.c_str(), [&] { owner->runOperation(running_); });
  }
  std::erase_if(items_, [](const Item& i) { return i.cancelled; });
}

}  // namespace engine::detail
