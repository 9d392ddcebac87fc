#pragma once
// A tower of one side: its health count, the fill bar that runs to the health left over
// 0.5 s, the pulse of a weak tower, and the one fall callback. HC_TowerAutoScale keeps the
// tower's animated graphics in proportion to the widget it stands on.
//
// Guarantees: the callback of the hit that takes the health to 0 or below is called once,
// with that hit's lane id; later hits lower the count and call nothing. A tower pulses while
// 0 < health / full <= 0.2 and the match is on; a fallen tower is hidden 0.5 s after its fall.
//
//   tower->initTower(1000);
//   tower->HealthDecBy(300, 3, [side](int lane) { side->CallBackBlockLane(lane); });
//
// Main thread.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class HC_TowerHealthScript : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 0.5f;
  static constexpr float kWeakAt = 0.2f;

  int iTowerMaxHealth = 0;
  int iTowerCurrHealth = 0;
  engine::Handle<engine::ui::Sprite> sprt_HealthFiller;
  engine::Handle<engine::ui::Label> lbl_HealthCount;
  engine::Handle<engine::GameObject> m_Crown;
  bool isMe = true;
  std::function<void(int)> CallBack;
  bool isHealthReachedToZero = false;

  void initTower(int iMaxHP);
  void HealthDecBy(int iHP, int iLaneId, std::function<void(int)> callBack);
  void Hide();
  bool IsPulsing() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RunFillTo(float target);
  void StopPulse();

  float fillFrom_ = 1, fillTo_ = 1, fillTime_ = kFillSeconds;
};

class HC_TowerAutoScale : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Widget> widgetTower;
  int iWidgetWidth = 1;
  engine::Handle<engine::GameObject> skeletonTower, skeletonTower1;
  engine::Vector3 v3Scale, v3Scale1;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace jollivo::lane
