/*
 * Runs a group through its members' finished handlers. Awake wires them, the derived OnEnable
 * resets the counter and starts members, and each finish calls OnTweenFinished, which starts the
 * next member or ends the group through finishGroup.
 */
#include "ui/widgets/TweenGroup.h"

#include <algorithm>

namespace quenbrook::widgets {

using engine::Handle;
using engine::ui::Tweener;

void TweenGroup::Awake() {
  for (Handle<Tweener>& member : tweeners) {
    if (!member) continue;
    // Captures a handle instead of this, since a member may finish after the group is destroyed.
    member->onFinished.add([group = engine::handleOf(*this)] {
      if (TweenGroup* self = group.get()) self->OnTweenFinished();
    });
    member->setEnabled(false);
  }
}

void TweenGroup::OnDisable() {
  Tweener::OnDisable();
  for (Handle<Tweener>& member : tweeners)
    if (member) member->setEnabled(false);
}

void TweenGroup::finishGroup() {
  if (runFinished()) setEnabled(false);
}

Handle<TweenSequence> TweenSequence::Begin(engine::GameObject& object, float duration) {
  return Tweener::begin<TweenSequence>(object, duration);
}

void TweenSequence::OnEnable() {
  Tweener::OnEnable();
  currentTweenIndex = 0;
  if (!tweeners.empty() && tweeners[0]) tweeners[0]->setEnabled(true);
}

void TweenSequence::OnTweenFinished() {
  ++currentTweenIndex;
  // With three members, the finishes move the index to 1 and 2, which start the next member, then
  // to 3, which ends the run.
  if (currentTweenIndex > int(tweeners.size()) - 1) {
    finishGroup();
    return;
  }
  if (Handle<Tweener>& next = tweeners[size_t(currentTweenIndex)]) next->setEnabled(true);
}

Handle<TweenConcurrent> TweenConcurrent::Begin(engine::GameObject& object, float duration) {
  return Tweener::begin<TweenConcurrent>(object, duration);
}

void TweenConcurrent::OnEnable() {
  Tweener::OnEnable();
  finishedTweensCount = 0;
  for (Handle<Tweener>& member : tweeners)
    if (member) member->setEnabled(true);
}

void TweenConcurrent::OnTweenFinished() {
  ++finishedTweensCount;
  // Counted afresh at each finish: for {A, unset, C} the group reports at the second.
  const auto set = std::count_if(tweeners.begin(), tweeners.end(), [](const Handle<Tweener>& m) { return bool(m); });
  if (finishedTweensCount == int(set)) finishGroup();
}

}  // namespace quenbrook::widgets
