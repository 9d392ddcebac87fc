/*
 * Drives values over time. Each frame `Update` waits out the delay, `step` advances a linear
 * factor by duration and direction, `sample` shapes it with the easing, and the subclass's
 * `onSample` writes the result to a transform or widget. The concrete `begin` methods share one
 * order: the common begin, then both end values, then `finishBegin`, which may sample at once and
 * so needs the ends in place. Enabled tweeners are also listed in one shared vector, which
 * `anyOnItsWay` searches.
 */
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// The pointers own nothing: an entry lasts from OnEnable to OnDisable, so a tweener must be
// disabled before its memory goes.
std::vector<const Tweener*>& enabledTweeners() {
  static std::vector<const Tweener*> enabled;
  return enabled;
}

}  // namespace

bool Tweener::anyOnItsWay() {
  const std::vector<const Tweener*>& enabled = enabledTweeners();
  // Looping and ping-pong tweens do not end in step, so counting them would keep the answer true
  // as long as they are enabled.
  return std::any_of(enabled.begin(), enabled.end(), [](const Tweener* t) { return t->style == Style::Once; });
}

void Tweener::OnEnable() { enabledTweeners().push_back(this); }
void Tweener::OnDisable() { std::erase(enabledTweeners(), this); }

void Tweener::play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  // Lets finish notice that a handler has started the tween again.
  ++plays_;
  setEnabled(true);
}

void Tweener::resetToBeginning() {
  started_ = false;
  // Starts at the end it moves away from. Clearing started_ makes the next Update run the delay
  // and onStart again.
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
}

void Tweener::sample(float factor, bool finished) {
  // The clamp applies to the input alone; the shaped result may leave [0, 1].
  const float shaped = ease::apply(curve, ease::apply(method, std::clamp(factor, 0.0f, 1.0f)));
  onSample(shaped, finished);
}

void Tweener::Update() {
  const double now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  if (!started_) {
    started_ = true;
    // The delay counts from the first Update after a reset, not from the call to play.
    startTime_ = now + delay;
    onStart();
  }
  if (now < startTime_) return;
  step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Tweener::step(float delta) {
  // A duration of 0.5 gives 2 per second, so a frame of 0.1 s moves the factor by 0.2.
  const float perSecond = duration > 0 ? 1.0f / duration : 1000.0f;
  factor_ += perSecond * delta * direction_;
  if (style == Style::Loop && (factor_ > 1 || factor_ < 0)) {
    // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75 when running backward.
    factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong && (factor_ > 1 || factor_ < 0)) {
    // Turn back at the end by the distance overshot.
    factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
    // A very long frame can overshoot by more than a whole pass: 2.5 mirrors to -0.5 and is held
    // at 0.
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    direction_ = -direction_;
  }
  if (style != Style::Once || (duration > 0 && factor_ < 1 && factor_ > 0)) {
    sample(factor_, false);
    return;
  }
  // The last sample lands exactly on an end, and comes before the handlers run.
  factor_ = std::clamp(factor_, 0.0f, 1.0f);
  sample(factor_, true);
  finish();
}

bool Tweener::runFinished() {
  // The handle tells whether the tweener still exists. It must be tested before gameObject(),
  // which would otherwise be called on a destroyed object.
  const Handle<Tweener> self(this);
  for (auto& handler : onFinished.handlers()) {
    // A handler may destroy the tweener or its object: the rest are not told.
    if (!self || gameObject().destroyed()) return false;
    handler();
  }
  return self && !gameObject().destroyed();
}

void Tweener::finish() {
  const int plays = plays_;
  // The order matters: after a false result the tweener may be gone, so plays_ must not be read. A
  // changed count means a handler called play, and disabling now would stop that new run.
  if (runFinished() && plays_ == plays) setEnabled(false);
}

void Tweener::finishBegin() {
  // With no duration the end value is applied within begin itself, and this path does not run the
  // onFinished handlers.
  if (duration > 0) return;
  sample(1, true);
  setEnabled(false);
}

Handle<ScaleTween> ScaleTween::begin(GameObject& object, float duration, Vector3 scale) {
  Handle<ScaleTween> tween = Tweener::begin<ScaleTween>(object, duration);
  if (!tween) return tween;
  tween->from = object.transform().localScale();
  tween->to = scale;
  tween->finishBegin();
  return tween;
}

void ScaleTween::onSample(float factor, bool) { transform().setLocalScale(from + (to - from) * factor); }

Handle<PositionTween> PositionTween::begin(GameObject& object, float duration, Vector3 position, bool worldSpace) {
  Handle<PositionTween> tween = Tweener::begin<PositionTween>(object, duration);
  if (!tween) return tween;
  tween->worldSpace = worldSpace;
  // Starting from where the object is now avoids a jump when it is already on its way elsewhere.
  tween->from = worldSpace ? object.transform().position() : object.transform().localPosition();
  tween->to = position;
  tween->finishBegin();
  return tween;
}

void PositionTween::onSample(float factor, bool) {
  const Vector3 at = from + (to - from) * factor;
  if (worldSpace)
    transform().setPosition(at);
  else
    transform().setLocalPosition(at);
}

Handle<TransformTween> TransformTween::begin(GameObject& object, float duration, Handle<GameObject> from,
                                             Handle<GameObject> to) {
  Handle<TransformTween> tween = Tweener::begin<TransformTween>(object, duration);
  if (!tween) return tween;
  tween->from = std::move(from);
  tween->to = std::move(to);
  tween->finishBegin();
  return tween;
}

void TransformTween::onSample(float factor, bool) {
  // With either end missing, the object stays where it is.
  if (!from || !to) return;
  const Transform& a = from->transform();
  const Transform& b = to->transform();
  transform().setPosition(a.position() + (b.position() - a.position()) * factor);
  // The shorter way round, normalised: near enough a spherical blend for a screen's turn.
  Quaternion p = a.rotation(), q = b.rotation();
  // q and -q are the same rotation; a negative dot product means the blend would go the long way,
  // so q's sign is turned.
  const float sign = Quaternion::dot(p, q) < 0 ? -1.0f : 1.0f;
  const float rest = 1 - factor, ahead = factor * sign;
  transform().setRotation(
      Quaternion{p.x * rest + q.x * ahead, p.y * rest + q.y * ahead, p.z * rest + q.z * ahead, p.w * rest + q.w * ahead}
          .normalized());
  transform().setLocalScale(a.localScale() + (b.localScale() - a.localScale()) * factor);
}

Handle<AlphaTween> AlphaTween::begin(GameObject& object, float duration, float alpha) {
  Handle<AlphaTween> tween = Tweener::begin<AlphaTween>(object, duration);
  if (!tween) return tween;
  Handle<Widget> widget = object.getComponent<Widget>();
  // Without a widget, the last value this tween produced serves as the start.
  tween->from = widget ? widget->alpha() : tween->value_;
  tween->to = alpha;
  tween->finishBegin();
  return tween;
}

void AlphaTween::onSample(float factor, bool) {
  value_ = from + (to - from) * factor;
  if (Handle<Widget> widget = getComponent<Widget>()) widget->setAlpha(value_);
}

Handle<ColorTween> ColorTween::begin(GameObject& object, float duration, Color color) {
  Handle<ColorTween> tween = Tweener::begin<ColorTween>(object, duration);
  if (!tween) return tween;
  Handle<Widget> widget = object.getComponent<Widget>();
  tween->from = widget ? widget->color() : tween->value_;
  tween->to = color;
  tween->finishBegin();
  return tween;
}

void ColorTween::onSample(float factor, bool) {
  // Unclamped: back and elastic curves overshoot on purpose.
  value_ = {from.r + (to.r - from.r) * factor, from.g + (to.g - from.g) * factor, from.b + (to.b - from.b) * factor,
            from.a + (to.a - from.a) * factor};
  // value_ is updated even without a widget, since begin then reads its start from there.
  if (Handle<Widget> widget = getComponent<Widget>()) widget->setColor(value_);
}

}  // namespace engine::ui
