/*
 * Steps an object's position, speed, impulse and rotation over time scaled by its own multiplier.
 * A step takes the speed first, then ages the object, then moves it and writes the result to the
 * transform. Items override the step and only age.
 */
#include "games/quiz/gameplay/MovingObject.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"

namespace jollivo::bekora {
namespace {

constexpr float kPi = 3.1415927f;

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

void MovingObject::Init(const MoveConfig& config) {
  // Unlike the pairs below, the speed is always overwritten, and becomes zero when the config has
  // none.
  m_Speed = config.Speed();
  for (auto [key, field] : {std::pair{MoveConfig::SpeedMinField, &m_MinSpeed}, std::pair{MoveConfig::SpeedMaxField, &m_MaxSpeed},
                            std::pair{MoveConfig::AccelField, &m_Accel}, std::pair{MoveConfig::ImpulseField, &m_Impulse},
                            std::pair{MoveConfig::SpeedMultiplierField, &m_SpeedMul},
                            std::pair{MoveConfig::ImpulseStopFactorField, &m_ImpulseStopFactor}})
    if (std::optional<engine::Vector2> pair = config.Pair(key)) *field = *pair;
  // A config without a multiplier gives 0, which stops movement, spin and acceleration until
  // SetTimeMultipler is called.
  m_TimeMul = config.TimeMultiplier();
  const engine::Vector3 local = transform().localPosition();
  m_Pos = {local.x, local.y};
}

float MovingObject::Age(float dt) {
  const float t = m_TimeMul * dt;
  m_TimeAlive += t;
  // The impulse shrinks once per call whatever the frame time: with a factor of 0.5, 8 becomes 4,
  // then 2. The step reads the speed before this, so a new impulse counts in full once.
  m_Impulse = {m_Impulse.x * m_ImpulseStopFactor.x, m_Impulse.y * m_ImpulseStopFactor.y};
  m_Speed = {m_Speed.x + t * m_Accel.x, m_Speed.y + t * m_Accel.y};
  return t;
}

void MovingObject::OnUpdate(float dt, engine::Vector2 /*playerMoveSpeed*/) {
  const bool turned = std::abs(m_MoveAngle) > 1e-6f;
  const float angle = m_MoveAngle * kPi / 180;
  const float sin = turned ? std::sin(angle) : 0, cos = turned ? std::cos(angle) : 1;
  const engine::Vector2 v = FinalSpeed();  // with the values before this step
  const float t = Age(dt);
  if (!turned) {
    m_Pos = {m_Pos.x + v.x * t, m_Pos.y + v.y * t};
  } else {
    m_Pos = {m_Pos.x + (cos * v.x - sin * v.y) * t, m_Pos.y + (sin * v.x + cos * v.y) * t};
  }
  SetRotationAngle(m_RotationAngle + t * m_Spin);
  transform().setLocalPosition({m_Pos.x, m_Pos.y, 0});
  // Reading the position back keeps m_Pos equal to what the transform really holds.
  const engine::Vector3 local = transform().localPosition();
  m_Pos = {local.x, local.y};
}

void MovingObject::SetRotationAngle(float angle) {
  m_RotationAngle = angle;
  // The x and y angles are kept, so only the turn about z changes.
  const engine::Vector3 euler = transform().localRotation().eulerAngles();
  transform().setLocalRotation(engine::Quaternion::euler({euler.x, euler.y, angle}));
}

engine::Vector2 MovingObject::FinalSpeed() const {
  // The impulse is added after the clamp and can exceed the bounds: speed 20 plus game speed 2
  // times 50 is 120, a maximum of 80 cuts it to 80, and an impulse of 10 makes 90.
  return {Clamp(m_Speed.x + m_GameMoveSpeed.x * m_SpeedMul.x, m_MinSpeed.x, m_MaxSpeed.x) + m_Impulse.x,
          Clamp(m_Speed.y + m_GameMoveSpeed.y * m_SpeedMul.y, m_MinSpeed.y, m_MaxSpeed.y) + m_Impulse.y};
}

engine::Vector2 MovingObject::GetSpeed(bool withGameSpeed) const {
  if (!withGameSpeed) return m_Speed;
  auto axis = [](float speed, float game, float mul, float low, float high) {
    const float v = speed + game * (1 - mul);
    if (v < low) return low + mul;
    if (v > high) return high + mul;
    return v;
  };
  return {axis(m_Speed.x, m_GameMoveSpeed.x, m_SpeedMul.x, m_MinSpeed.x, m_MaxSpeed.x) + m_Impulse.x,
          axis(m_Speed.y, m_GameMoveSpeed.y, m_SpeedMul.y, m_MinSpeed.y, m_MaxSpeed.y) + m_Impulse.y};
}

bool Item::OnDamage(float /*d*/) {
  // Damage is set, not added, so the result agrees with isDead(): an item with 1 hit point is
  // dead.
  damageValue = 1;
  return hitPoints <= 1;
}

void Item::OnUpdate(float dt, engine::Vector2 /*playerMoveSpeed*/) { Age(dt); }

}  // namespace jollivo::bekora
