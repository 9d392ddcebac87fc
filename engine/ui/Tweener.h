#pragma once
// Tweeners: behaviours that move one property of their object (scale, position, a widget's
// alpha) from one value to another over a duration, after a delay, forward or backward.
//
// How one runs (the rules callers build on):
// 1. play(forward) enables the tweener and sets its direction; the delay counts from its
//    first Update after that, in unscaled time unless ignoreTimeScale is cleared.
// 2. Each Update after the delay moves its factor by delta / duration towards 1 (forward)
//    or 0 (backward) and applies value = from + (to - from) x factor; a duration of 0 gets
//    there in one step.
// 3. On reaching the end it applies the end value, runs its finished handlers once, then
//    disables itself, unless a handler has played it again. Handlers added twice run twice.
// 4. begin<T>(object, duration, to) is how a caller starts a fresh tween: the object's
//    tweener of that type (added when missing) starts from the object's current value,
//    with its factor reset and its finished handlers cleared, so a second begin replaces
//    the first. A duration of 0 applies the end value inside begin and disables the
//    tweener without running finished handlers.
// A tweener pauses with its object (no Update while inactive). Main thread only.
//
//   auto pop = engine::ui::ScaleTween::begin(*badge, 0.3f, {1.2f, 1.2f, 1});
//   pop->onFinished.add([] { /* grown */ });
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Tweener : public Behaviour {
 public:
  float delay = 0;
  float duration = 1;
  bool ignoreTimeScale = true;
  Event<> onFinished;

  // 0 at the start value, 1 at the end value.
  float factor() const { return factor_; }
  bool playingForward() const { return direction_ > 0; }

  void play(bool forward);
  void playForward() { play(true); }
  void playReverse() { play(false); }
  // Back to the start of the current direction, delay included; applies nothing.
  void resetToBeginning();
  // Applies the value at that factor (clamped to [0, 1]) without moving the tweener.
  void sample(float factor, bool finished);

 protected:
  Tweener() = default;
  void Update() override;
  virtual void apply(float factor, bool finished) = 0;

  // The first part of begin: the object's T, reset and enabled. The caller sets from and to
  // and then calls finishBegin.
  template <class T>
  static Handle<T> prepareBegin(GameObject& object, float duration);
  void finishBegin();

 private:
  float factor_ = 0;
  float direction_ = 1;
  bool started_ = false;
  double startTime_ = 0;
  int plays_ = 0;  // tells a handler that played again from one that did not
};

class ScaleTween : public Tweener {
 public:
  Vector3 from = Vector3::one(), to = Vector3::one();
  static Handle<ScaleTween> begin(GameObject& object, float duration, Vector3 scale);

 protected:
  void apply(float factor, bool finished) override;
};

// In local coordinates of the object's parent.
class PositionTween : public Tweener {
 public:
  Vector3 from, to;
  static Handle<PositionTween> begin(GameObject& object, float duration, Vector3 position);

 protected:
  void apply(float factor, bool finished) override;
};

// The alpha of the widget on the same object; without a widget it moves nothing.
class AlphaTween : public Tweener {
 public:
  float from = 1, to = 1;
  static Handle<AlphaTween> begin(GameObject& object, float duration, float alpha);
  // The alpha it would apply now (for objects without a widget).
  float value() const { return value_; }

 protected:
  void apply(float factor, bool finished) override;

 private:
  float value_ = 1;
};

template <class T>
Handle<T> Tweener::prepareBegin(GameObject& object, float duration) {
  Handle<T> tween = object.getComponent<T>();
  if (!tween) tween = object.addComponent<T>();
  if (!tween) return tween;
  tween->started_ = false;
  tween->duration = duration;
  tween->factor_ = 0;
  tween->direction_ = 1;
  tween->onFinished.clear();
  ++tween->plays_;
  tween->setEnabled(true);
  return tween;
}

}  // namespace engine::ui
