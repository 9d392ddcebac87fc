/*
 * Takes hits on a tower and turns the health left into a count, a bar movement, a weak-tower pulse
 * and a single fall event. initTower must run before the first hit, because the fraction divides
 * by the maximum it stores. HealthDecBy only sets the bar's target; Update moves the bar there
 * over the following frames and also ends the pulse when the match does. A second class rescales
 * tower graphics from the width of a widget.
 */
#include "games/lane/match/HC_TowerHealthScript.h"

#include <cmath>
#include <string>

#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/match/HC_InGameManager.h"

namespace jollivo::lane {

void HC_TowerHealthScript::Awake() { registerOperation("Hide", &HC_TowerHealthScript::Hide); }

void HC_TowerHealthScript::initTower(int iMaxHP) {
  iTowerMaxHealth = iMaxHP;
  iTowerCurrHealth = iMaxHP;
  fillFrom_ = fillTo_ = 1;
  // A finished run, so Update does not overwrite the full bar.
  fillTime_ = kFillSeconds;
  if (sprt_HealthFiller) sprt_HealthFiller->setFillAmount(1);
  if (lbl_HealthCount) lbl_HealthCount->setText(std::to_string(iMaxHP));
  using Hornclash::PlayerProfile;
  const bool twoOnOnePhone = !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode && !PlayerProfile::isTutorailMode();
  // The player at the top reads the red towers the right way up.
  if (!isMe && twoOnOnePhone) {
    gameObject().transform().setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
    // Its health bar stays on the lanes' side of it, clear of that player's hand.
    if (engine::Transform* bar = sprt_HealthFiller ? sprt_HealthFiller->transform().parent() : nullptr) {
      // The tower is turned by 180 degrees, so a positive local y points down the screen: a bar at
      // -60 moves to 60. Taking the absolute value gives the same place if this runs again.
      const engine::Vector3 at = bar->localPosition();
      bar->setLocalPosition({at.x, std::abs(at.y), at.z});
    }
  }
}

void HC_TowerHealthScript::HealthDecBy(int iHP, int iLaneId, std::function<void(int)> callBack) {
  CallBack = std::move(callBack);
  iTowerCurrHealth -= iHP;
  if (lbl_HealthCount) lbl_HealthCount->setText(iTowerCurrHealth < 1 ? "0" : std::to_string(iTowerCurrHealth));
  // From 1000, a hit of 300 leaves 0.7. Another 500 leaves 0.2, which starts the pulse, and 250
  // more gives -50, shown as "0".
  const float f = float(iTowerCurrHealth) / float(iTowerMaxHealth);
  if (f <= 0) {
    RunFillTo(0);
    if (CallBack && !isHealthReachedToZero) {
      // Set before the call, so a hit dealt from inside the callback cannot report the fall twice.
      isHealthReachedToZero = true;
      CallBack(iLaneId);
      invoke("Hide", 0.5f);
      if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->TowerDestory, false);
    }
  } else {
    RunFillTo(f);
  }
  if (f > 0 && f <= kWeakAt && !HC_InGameManager::IsMatchOver() && !IsPulsing()) {
    auto pulse = engine::ui::ScaleTween::begin(gameObject(), 0.5f, {0.9f, 0.9f, 1});
    pulse->style = engine::ui::Tweener::Style::PingPong;
    pulse->ignoreTimeScale = false;
  }
  if (f <= 0 || HC_InGameManager::IsMatchOver()) StopPulse();
}

void HC_TowerHealthScript::Hide() {
  cancelInvoke("Hide");
  gameObject().transform().setLocalScale({0, 0, 0});
}

bool HC_TowerHealthScript::IsPulsing() const {
  auto pulse = gameObject().getComponent<engine::ui::ScaleTween>();
  // StopPulse disables the tween but leaves it on the object, so its presence alone does not mean
  // a pulse.
  return pulse && pulse->enabled();
}

void HC_TowerHealthScript::StopPulse() {
  if (auto pulse = gameObject().getComponent<engine::ui::ScaleTween>()) pulse->setEnabled(false);
}

void HC_TowerHealthScript::RunFillTo(float target) {
  // Starts from what the bar shows now, so a hit in mid-run carries on without a jump.
  fillFrom_ = sprt_HealthFiller ? sprt_HealthFiller->fillAmount() : fillTo_;
  fillTo_ = target;
  fillTime_ = 0;
}

void HC_TowerHealthScript::Update() {
  if (fillTime_ < kFillSeconds) {
    // Capped so that the last step has t = 1 and lands exactly on the target.
    fillTime_ = std::min(kFillSeconds, fillTime_ + engine::Time::deltaTime());
    const float t = fillTime_ / kFillSeconds;
    if (sprt_HealthFiller) sprt_HealthFiller->setFillAmount(fillFrom_ + (fillTo_ - fillFrom_) * t);
  }
  if (HC_InGameManager::IsMatchOver()) StopPulse();
}

void HC_TowerAutoScale::Awake() {
  if (skeletonTower) v3Scale = skeletonTower->transform().localScale();
  if (skeletonTower1) v3Scale1 = skeletonTower1->transform().localScale();
}

void HC_TowerAutoScale::FixedUpdate() {
  if (!widgetTower || iWidgetWidth <= 0) return;
  const float k = float(widgetTower->width()) / float(iWidgetWidth);
  // Scaled from the size stored in Awake, so the factor does not compound: width 180 against 120
  // gives 1.5 on each step.
  if (skeletonTower) skeletonTower->transform().setLocalScale(v3Scale * k);
  if (skeletonTower1) skeletonTower1->transform().setLocalScale(v3Scale1 * k);
}

}  // namespace jollivo::lane
