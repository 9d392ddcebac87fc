#pragma once
// Tweeners: behaviours that move one property of their object (scale, position, a widget's
// alpha or colour) from one value to another over a duration, after a delay, forward or
// backward. Tweener is the base every kind derives from: a kind only says how to apply a
// shaped factor (onSample); groups and value tweeners may also replace the start and the
// per-frame step (onStart, step).
//
// How one runs (the rules callers build on):
// 1. play(forward) enables the tweener and sets its direction; the delay counts from its
//    first Update after that, in unscaled time unless ignoreTimeScale is cleared. That first
//    Update calls onStart.
// 2. Each Update after the delay (step) moves its factor by delta / duration towards 1
//    (forward) or 0 (backward); a duration of 0 gets there in one step. The factor is shaped
//    by the easing method, then by the curve, and handed to onSample.
// 3. Style Once: on reaching the end it samples the end (final flag set, once), runs its
//    finished handlers once, then disables itself, unless a handler has played it again.
//    Loop starts over from the start with the time left over; PingPong turns back at each
//    end. Neither ever finishes. Handlers added twice run twice; once the tweener or its
//    object is destroyed no further handler runs.
// 4. begin<T>(object, duration) is how a caller starts a fresh tween: the object's group-0
//    tweener of exactly that class (added when missing), its timing reset (factor 0,
//    forward, style Once, linear curve, the delay given), its finished handlers cleared, and
//    enabled, so a second begin replaces the first. The kinds' begin then takes the object's
//    current value as `from`; a duration of 0 applies the end value inside begin and
//    disables the tweener without running finished handlers.
// A disabled tweener (or one on an inactive object) stands still and goes on from where it
// stood when enabled again.
// 5. anyOnItsWay() says whether a tweener of style Once is enabled on an active object: the
//    screen is still moving to where it will stand (Loop and PingPong never get anywhere).
//    A kind that overrides OnEnable or OnDisable calls the base's first. Main thread only.
//
//   auto pop = engine::ui::ScaleTween::begin(*badge, 0.3f, {1.2f, 1.2f, 1});
//   pop->onFinished.add([] { /* grown */ });
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Tweener : public Behaviour {
 public:
  enum class Style { Once, Loop, PingPong };

  float delay = 0;
  float duration = 1;
  Style style = Style::Once;
  ease::Method method = ease::Method::Linear;
  // Shapes the factor after the method; linear leaves it as the method made it.
  ease::Curve curve = ease::Curve::Linear;
  // Tweeners of one object that play together share a group; begin takes group 0's.
  int tweenGroup = 0;
  bool ignoreTimeScale = true;
  Event<> onFinished;

  // The one handler from now on (those added before are dropped).
  void setOnFinished(Event<>::Handler handler) {
    onFinished.clear();
    onFinished.add(std::move(handler));
  }

  // 0 at the start value, 1 at the end value (before shaping).
  float factor() const { return factor_; }
  bool playingForward() const { return direction_ > 0; }

  void play(bool forward);
  void playForward() { play(true); }
  void playReverse() { play(false); }
  // Back to the start of the current direction, delay included; applies nothing.
  void resetToBeginning();
  // Applies the value at that factor (clamped to [0, 1], then shaped) without moving the
  // tweener.
  void sample(float factor, bool finished);

  template <class T>
  static Handle<T> begin(GameObject& object, float duration, float delay = 0);

  static bool anyOnItsWay();

 protected:
  Tweener() = default;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The first Update after a play or begin, before the delay.
  virtual void onStart() {}
  // One frame's advance after the delay: the timing of rules 2 and 3.
  virtual void step(float delta);
  // Applies the shaped factor; `finished` is set on the last sample of a run only.
  virtual void onSample(float factor, bool finished) = 0;
  // After begin has set `from` and `to`: a duration of 0 lands at once.
  void finishBegin();
  // Runs the finished handlers as rule 3 does; false when one of them destroyed the tweener
  // or its object (the rest were not told).
  bool runFinished();

 private:
  void finish();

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
  void onSample(float factor, bool finished) override;
};

// In local coordinates of the object's parent (x, y and z), or in the world with worldSpace.
class PositionTween : public Tweener {
 public:
  Vector3 from, to;
  bool worldSpace = false;
  static Handle<PositionTween> begin(GameObject& object, float duration, Vector3 position, bool worldSpace = false);

 protected:
  void onSample(float factor, bool finished) override;
};

// From one object's place to another's: position and rotation in the world, and local scale,
// read off both ends as it samples; an end that is gone holds the object where it stands.
class TransformTween : public Tweener {
 public:
  Handle<GameObject> from, to;
  static Handle<TransformTween> begin(GameObject& object, float duration, Handle<GameObject> from,
                                      Handle<GameObject> to);

 protected:
  void onSample(float factor, bool finished) override;
};

// The alpha of the widget on the same object; without a widget it moves nothing.
class AlphaTween : public Tweener {
 public:
  float from = 1, to = 1;
  static Handle<AlphaTween> begin(GameObject& object, float duration, float alpha);
  // The alpha it would apply now (for objects without a widget).
  float value() const { return value_; }

 protected:
  void onSample(float factor, bool finished) override;

 private:
  float value_ = 1;
};

// The colour of the widget on the same object, alpha included; without one it moves nothing.
class ColorTween : public Tweener {
 public:
  Color from = Color::white(), to = Color::white();
  static Handle<ColorTween> begin(GameObject& object, float duration, Color color);
  Color value() const { return value_; }

 protected:
  void onSample(float factor, bool finished) override;

 private:
  Color value_ = Color::white();
};

template <class T>
Handle<T> Tweener::begin(GameObject& object, float duration, float delay) {
  Handle<T> tween;
  for (Handle<T>& candidate : object.getComponents<T>())
    if (candidate->tweenGroup == 0 && typeid(*candidate) == typeid(T)) {
      tween = candidate;
      break;
    }
  if (!tween) tween = object.addComponent<T>();
  if (!tween) return tween;
  Tweener& base = *tween;
  base.started_ = false;
  base.duration = duration;
  base.delay = delay;
  base.factor_ = 0;
  base.direction_ = 1;
  base.style = Style::Once;
  base.curve = ease::Curve::Linear;
  base.onFinished.clear();
  ++base.plays_;
  base.setEnabled(true);
  return tween;
}

}  // namespace engine::ui
