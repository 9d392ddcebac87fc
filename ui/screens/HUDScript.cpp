/*
 * Puts a number on a HUD label, reveals the object when asked and counts between two values, while
 * the home button unloads the hosted game on a click. The integer overloads turn the value into
 * text and call the string ones, which hold the label check.
 */
#include "ui/screens/HUDScript.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "platform/facade/HostedGames.h"

namespace quenbrook::screens {

namespace {
constexpr float kCounterSeconds = 0.5f;
}

void HUDScript::Awake() {
  if (!tweenCounter) return;
  tweenCounter->duration = 1;
  engine::Handle<widgets::TweenLabelCounter> tween = tweenCounter;
  tweenCounter->onFinished.add([tween] {
    if (tween) tween->setEnabled(false);
  });
}

void HUDScript::UpdateHUD(int value) { UpdateHUD(std::to_string(value)); }

void HUDScript::UpdateHUD(const std::string& value) {
  if (HUDLabel) HUDLabel->setText(value);
}

void HUDScript::ShowHUD(int value) { ShowHUD(std::to_string(value)); }

void HUDScript::ShowHUD(const std::string& value) {
  UpdateHUD(value);
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
}

void HUDScript::ShowCounterAnimation(int oldValue, int newValue) {
  if (!tweenCounter) return;
  tweenCounter->from = oldValue;
  tweenCounter->to = newValue;
  // Enabled again for each run, because the handler added in Awake switches the tween off when it
  // finishes.
  tweenCounter->setEnabled(true);
  tweenCounter->duration = kCounterSeconds;
  tweenCounter->resetToBeginning();
  tweenCounter->playForward();
}

void HomeButton::Start() {
  engine::ui::EventListener::get(gameObject()).onClick.add([](engine::GameObject&) {
    HostedGames::Instance().UnloadGame();
  });
}

}  // namespace quenbrook::screens
