#include "engine/ui/Tweener.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

void Tweener::play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  ++plays_;
  setEnabled(true);
}

void Tweener::resetToBeginning() {
  started_ = false;
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
}

void Tweener::sample(float factor, bool finished) { apply(std::clamp(factor, 0.0f, 1.0f), finished); }

void Tweener::Update() {
  double now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!started_) {
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;

  float perSecond = duration > 0 ? 1.0f / duration : 1000.0f;
  factor_ += perSecond * delta * direction_;
  bool finished = duration <= 0 || factor_ >= 1 || factor_ <= 0;
  if (!finished) {
    sample(factor_, false);
    return;
  }
  factor_ = std::clamp(factor_, 0.0f, 1.0f);
  sample(factor_, true);
  int plays = plays_;
  for (auto& handler : onFinished.handlers()) handler();
  if (plays_ == plays) setEnabled(false);
}

void Tweener::finishBegin() {
  if (duration > 0) return;
  sample(1, true);
  setEnabled(false);
}

Handle<ScaleTween> ScaleTween::begin(GameObject& object, float duration, Vector3 scale) {
  Handle<ScaleTween> tween = prepareBegin<ScaleTween>(object, duration);
  if (!tween) return tween;
  tween->from = object.transform().localScale();
  tween->to = scale;
  tween->finishBegin();
  return tween;
}

void ScaleTween::apply(float factor, bool) { transform().setLocalScale(from + (to - from) * factor); }

Handle<PositionTween> PositionTween::begin(GameObject& object, float duration, Vector3 position) {
  Handle<PositionTween> tween = prepareBegin<PositionTween>(object, duration);
  if (!tween) return tween;
  tween->from = object.transform().localPosition();
  tween->to = position;
  tween->finishBegin();
  return tween;
}

void PositionTween::apply(float factor, bool) { transform().setLocalPosition(from + (to - from) * factor); }

Handle<AlphaTween> AlphaTween::begin(GameObject& object, float duration, float alpha) {
  Handle<AlphaTween> tween = prepareBegin<AlphaTween>(object, duration);
  if (!tween) return tween;
  Handle<Widget> widget = object.getComponent<Widget>();
  tween->from = widget ? widget->alpha() : tween->value_;
  tween->to = alpha;
  tween->finishBegin();
  return tween;
}

void AlphaTween::apply(float factor, bool) {
  value_ = from + (to - from) * factor;
  if (Handle<Widget> widget = getComponent<Widget>()) widget->setAlpha(value_);
}

}  // namespace engine::ui
