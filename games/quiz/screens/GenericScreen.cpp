/*
 * Runs a quiz screen's entrance, the circle fill that covers it on the way out, and a counting
 * label. ShowScreen either completes at once or starts Entrance, which puts the listed elements in
 * their start state, then brings them in one by one and ends in the virtual OnAnimationCompleted.
 * ButtonScreenMap::Navigate stores the fill's colour and start in the hub and raises the screen
 * change, while CircleAnimation grows the hub's circle and hands the next screen to a callback.
 * The waits are routines of the screen, but the circle belongs to the hub, so its fade does not
 * depend on the screen staying active.
 */
#include "games/quiz/screens/GenericScreen.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Actions.h"
#include "engine/math/Easing.h"
#include "engine/ui/Tweener.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {

namespace {

// How far a slide travels, in the UI's local units.
constexpr float kSlide = 500;

}  // namespace

// With neither widget nor panel the alpha reads 1, so AcceptsTaps lets taps through on a screen
// that has no root to fade.
float RootWidget::alpha() const {
  if (widget) return widget->alpha();
  return panel ? panel->alpha() : 1.f;
}

void RootWidget::setAlpha(float alpha) const {
  if (widget) widget->setAlpha(alpha);
  else if (panel) panel->setAlpha(alpha);
}

RootWidget GenericScreen::pUIWidget() {
  if (!mUIWidget) mUIWidget = {getComponent<engine::ui::Widget>(), getComponent<engine::ui::Panel>()};
  if (mUIWidget.widget) mUIWidget.panel = nullptr;
  return mUIWidget;
}

void GenericScreen::Show() {
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
}

void GenericScreen::Hide() { gameObject().setActive(false); }

void GenericScreen::ShowScreen() {
  // An empty optional compares unequal to true, so both "not set" and false play the entrance.
  if (pSkipAnimation == true) {
    engine::logInfo("skipping animation for screen : " + gameObject().name());
    OnAnimationCompleted();
  } else if (!_AnimatedElementsOrder.empty()) {
    startRoutine(Entrance(), "entrance");
  } else {
    OnAnimationCompleted();
  }
  pSkipAnimation.reset();
}

void GenericScreen::OnAnimationCompleted() { BKActionManager::Game::OnShowScreenAnimationComplete.raise(); }

engine::Routine GenericScreen::Entrance() {
  // Slides carry the screen as their target, so this stops those left from an earlier entrance;
  // otherwise they would go on moving elements that are about to be reset.
  engine::anim::killByTarget(*this);
  co_await SetAnimationInitialValues();
  co_await SetAnimationFinalValues();
}

engine::Routine GenericScreen::SetAnimationInitialValues() {
  // Positions are read one frame after the show, so whatever still moves an element in the show's
  // own frame counts towards its resting place.
  co_await engine::nextFrame();
  for (const ElementAnimation& entry : _AnimatedElementsOrder)
    if (entry.Animates()) AnimateSceneObject(*entry.AnimatedElement, entry.AnimationStyle, 0, true);
}

engine::Routine GenericScreen::SetAnimationFinalValues() {
  for (std::size_t i = 0; i < _AnimatedElementsOrder.size(); ++i) {
    // The list may change under a waiting routine: read the entry afresh at each step.
    const ElementAnimation entry = _AnimatedElementsOrder[i];
    if (!entry.Animates()) continue;
    AnimateSceneObject(*entry.AnimatedElement, entry.AnimationStyle, entry.AnimationDuration, false);
    // Only this wait spaces the entries, not the length of their animations: waits of 0.2 and 0.3
    // s complete the entrance after about 0.5 s, even if the last element is still moving.
    if (entry.WaitBeforeNext() > 0) co_await engine::waitSeconds(entry.WaitBeforeNext());
  }
  OnAnimationCompleted();
}

// Slides are relative to where the element stands, so the two passes belong together: with
// SlideRight an element at x = 40 is reset to 540, and the second pass reads 540 and tweens back
// to 540 - 500 = 40.
void GenericScreen::AnimateSceneObject(engine::GameObject& element, AnimationStyle style, float duration, bool reset) {
  engine::Transform& place = element.transform();
  const engine::Vector3 at = place.localPosition();
  auto slide = [&](float dx, float dy) {
    if (reset) {
      place.setLocalPosition({at.x + dx, at.y + dy, 0});
      return;
    }
    // The tween belongs to the screen, so the next entrance can stop it.
    engine::anim::Tween tween = dx != 0 ? engine::anim::moveLocalX(place, at.x - dx, duration)
                                        : engine::anim::moveLocalY(place, at.y - dy, duration);
    tween.setTarget(*this);
  };
  auto grow = [&](engine::Vector3 from) {
    if (reset) {
      engine::ui::ScaleTween::begin(element, 0, from);
      return;
    }
    // The entrance ends at scale 1 in x and y whatever scale the layout gave the element, so a
    // listed scaling element should rest at 1.
    if (auto tween = engine::ui::ScaleTween::begin(element, duration, {1, 1, 0})) tween->method = engine::ease::Method::BounceIn;
  };
  switch (style) {
    // SlideLeft starts at lower x and moves towards higher x, while SlideUp starts at lower y and
    // moves towards higher y.
    case AnimationStyle::SlideLeft: return slide(-kSlide, 0);
    case AnimationStyle::SlideRight: return slide(kSlide, 0);
    case AnimationStyle::SlideUp: return slide(0, -kSlide);
    case AnimationStyle::SlideDown: return slide(0, kSlide);
    case AnimationStyle::ScaleX: return grow({0, 1, 0});
    case AnimationStyle::ScaleY: return grow({1, 0, 0});
    case AnimationStyle::ScaleXY: return grow({0, 0, 0});
    case AnimationStyle::FadeIn: engine::ui::AlphaTween::begin(element, reset ? 0 : duration, reset ? 0.f : 1.f); return;
  }
}

void GenericScreen::CircleAnimation(engine::Color color, engine::Vector3 startPosition, ShowNextCallback callback,
                                    engine::Handle<GenericScreen> next) {
  mShowNextScreenCallback = std::move(callback);
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // Without a circle the change still has to happen, so the callback runs here, in the caller's
  // step, instead of after the fill's delay.
  if (!hub || !hub->FillCircle) {
    engine::logWarning("the circle fill has no circle: the screens switch at once");
    if (mShowNextScreenCallback && next) mShowNextScreenCallback(*next);
    return;
  }
  hub->FillCircle->setColor(color);
  hub->FillCircle->transform().setLocalPosition(startPosition);
  startRoutine(Fill(std::move(next)), "fill");
}

engine::Routine GenericScreen::Fill(engine::Handle<GenericScreen> next) {
  // Relies on CircleAnimation having checked the hub and its circle. The handle is kept because
  // the circle may be gone after the wait below.
  engine::Handle<engine::ui::Widget> circle = GameUIManager::Instance()->FillCircle;
  engine::ui::ScaleTween::begin(circle->gameObject(), _FillAnimationDuration, {100, 100, 0});
  // With the defaults the growth and this delay both last 0.4 s, so the switch comes as the circle
  // reaches full size, and the fade then takes about 0.13 s. A delay shorter than the growth would
  // switch before the circle is full.
  co_await engine::waitSeconds(_FillAnimationDelay);
  if (!circle) co_return;
  // The fade starts before the switch: the switch may deactivate this screen, which stops
  // this routine, and the fade lives on the circle.
  if (auto fade = engine::ui::AlphaTween::begin(circle->gameObject(), _FillAnimationDuration / 3, 0)) {
    // Shrinks the circle to nothing so that the next fill grows from zero. The handler captures
    // the circle and not the screen, which may be inactive by then.
    fade->setOnFinished([circle] {
      if (circle) circle->transform().setLocalScale({0, 0, 0});
    });
  }
  // The copy keeps the function alive while it runs, even if the call stores a new
  // mShowNextScreenCallback.
  ShowNextCallback show = mShowNextScreenCallback;
  if (show && next) show(*next);
  co_await engine::nextFrame();
}

// The label and prefix are taken by value because the routine lives on after the call returns. A
// duration of 0 or less skips the loop, and with it the division by duration, and shows the final
// number at once.
engine::Routine GenericScreen::AddValueWithEffect(float currentValue, float toValue, float duration,
                                                  engine::Handle<engine::ui::Label> label, int increment, std::string prefix,
                                                  std::function<void()> onFinish) {
  if (label) label->setText("");
  const float start = currentValue;
  float elapsed = 0;
  while (elapsed < duration) {
    const float value = start + (toValue - start) * (elapsed / duration);
    elapsed += engine::Time::deltaTime();
    // Counting from 0 to 250 in steps of 100, half-way gives 125 / 100 = 1, shown as 100, and at
    // 90% 225 gives 200; the exact 250 comes after the loop. Below one whole step the label stays
    // blank.
    const int shown = increment != 0 ? static_cast<int>(std::ceil(value)) / increment : 0;
    if (shown >= 1 && label) label->setText(prefix + std::to_string(shown * increment));
    co_await engine::nextFrame();
  }
  if (label) label->setText(prefix + std::to_string(static_cast<int>(std::ceil(toValue))));
  if (onFinish) onFinish();
}

engine::Handle<engine::GameObject> ButtonScreenMap::sceneObject() const {
  return Button ? engine::handleOf(Button->gameObject()) : nullptr;
}

void ButtonScreenMap::SetActive(bool active) const {
  if (Button) Button->gameObject().setActive(active);
}

void ButtonScreenMap::SetEnabled(bool enabled) const {
  if (Button) Button->setIsEnabled(enabled);
}

// True means the change was raised, not that the new screen is already up. The colour and start go
// into the hub before the event, so a change made in response to it finds them.
bool ButtonScreenMap::Navigate(GenericScreen& from) const {
  if (!from.AcceptsTaps() || !Screen) return false;
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) {
    hub->_CircleFillColor = FillColor;
    if (Button) hub->_CircleStartPosition = Button->transform().localPosition();
  }
  BKActionManager::Controls::OnScreenChange.raise(*Screen);
  return true;
}

}  // namespace jollivo::bekora
