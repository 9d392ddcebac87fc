/*
 * PlayTween starts the tweeners of its group and keeps each one with its handler id in playing_.
 * Every finish calls tweenFinished(), which raises onFinished once the whole list is done.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/ui/Tweener.h"

namespace engine::ui {

void PlayTween::play() {
  // A second play takes over: the first one's handlers go.
  for (Played& p : playing_)
    if (p.tween) p.tween->onFinished.remove(p.handler);
  playing_.clear();
  GameObject& target = tweenTarget ? *tweenTarget : gameObject();
  std::vector<Handle<Tweener>> tweens =
      includeChildren ? target.getComponentsInChildren<Tweener>(true) : target.getComponents<Tweener>();
  // The tweeners may outlive this component, so the handler holds a handle and does nothing once
  // it is empty.
  const Handle<PlayTween> self(this);
  for (Handle<Tweener>& tween : tweens) {
    if (tween->tweenGroup != tweenGroup) continue;
    const bool forward = direction == Direction::Toggle ? !tween->playingForward() : direction == Direction::Forward;
    tween->play(forward);
    if (resetOnPlay) tween->resetToBeginning();
    playing_.push_back({tween, tween->onFinished.add([self] {
                          if (self) self->tweenFinished();
                        })});
  }
}

void PlayTween::tweenFinished() {
  // The tweener finishing is still enabled, at its end; those finished before are disabled.
  const bool all = std::all_of(playing_.begin(), playing_.end(), [](const Played& p) {
    const Tweener* t = p.tween.get();
    return !t || !t->enabled() || t->factor() == (t->playingForward() ? 1.0f : 0.0f);
  });
  if (!all) return;
  for (Played& p : playing_)
    if (p.tween) p.tween->onFinished.remove(p.handler);
  // Cleared before raising, so a handler that calls play() again starts a fresh list that is not
  // wiped afterwards.
  playing_.clear();
  onFinished.raise();
}

}  // namespace engine::ui
