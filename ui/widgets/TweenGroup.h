#pragma once
// Tween groups: tweeners that play other tweeners (TweenSequence one after another,
// TweenConcurrent all at once) instead of moving a value themselves.
//
// Guarantees:
// - A group never advances with time: its duration, delay and easing do nothing, and its own
//   finished handlers run only when its members say so, before the group disables itself.
// - The members are wired when the group wakes: each set member gets the group's handler
//   and is disabled. Enabling the group starts its run from the first member; disabling it
//   disables every member. A group only enables and disables members, it never rewinds
//   them, so a member that already reached its end finishes again on its next step.
// - Begin is the toolkit's generic start with delay 0: on a group that is still enabled it
//   starts nothing new and drops the finished handlers added before it.
// - The members belong to the scene; a member destroyed meanwhile counts as unset.
// Main thread only.
//
//   auto entry = widgets::TweenSequence::Begin(panel, 1);
//   entry->onFinished.add([] { /* every member has played */ });
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Tweener.h"

namespace quenbrook::widgets {

class TweenGroup : public engine::ui::Tweener {
 public:
  std::vector<engine::Handle<engine::ui::Tweener>> tweeners;

 protected:
  void Awake() override;
  void OnDisable() override;
  // Time does not move a group.
  void onStart() override {}
  void step(float) override {}
  void onSample(float, bool) override {}
  // A member has finished.
  virtual void OnTweenFinished() = 0;
  // The group's own finished handlers, then the group disables itself.
  void finishGroup();
};

// Plays its members one at a time, in list order. An unset entry ends the run there: the
// members after it never play and the group never reports.
class TweenSequence : public TweenGroup {
 public:
  int currentTweenIndex = 0;

  static engine::Handle<TweenSequence> Begin(engine::GameObject& object, float duration);

 protected:
  void OnEnable() override;
  void OnTweenFinished() override;
};

// Plays every member at once and reports once, when the last of them has finished. Unset
// entries are skipped and not waited for; with no set member it never reports.
class TweenConcurrent : public TweenGroup {
 public:
  int finishedTweensCount = 0;

  static engine::Handle<TweenConcurrent> Begin(engine::GameObject& object, float duration);

 protected:
  void OnEnable() override;
  void OnTweenFinished() override;
};

}  // namespace quenbrook::widgets
