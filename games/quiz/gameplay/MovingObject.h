#pragma once
// What moves on the quiz's track by a move config: the base of the track pieces, the obstacles
// and (through Item) the runners, with a small kinematic model stepped by whoever owns the
// object (never by the engine's own Update).
//
// Guarantees:
// - A step moves by the per-axis speed clamped to [m_MinSpeed, m_MaxSpeed] plus the impulse;
//   both bounds start at zero, so an object whose config gives none moves only by its impulse.
// - With a move angle (degrees) the displacement turns by it: at 90 the x speed moves along
//   +y and the y speed along -x. Sine and cosine are taken only for a non-zero angle.
// - Init takes only the pairs the config holds; the rest keep their values (pooled objects).
// - An item dies at the first damage: OnDamage sets the damage to 1 whatever the amount.
//
//   object->Init(*MoveConfigManager::GetConfig("track"));
//   object->OnUpdate(dt, moveSpeed);
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "games/quiz/gameplay/MoveConfigManager.h"

namespace jollivo::bekora {

class MovingObject : public engine::Behaviour {
 public:
  virtual void Init(const MoveConfig& config);
  virtual void OnUpdate(float dt, engine::Vector2 playerMoveSpeed);
  virtual engine::Vector2 GetSpeed(bool withGameSpeed) const;

  // The scene position follows at the next step.
  void SetPos(float x, float y) { m_Pos = {x, y}; }
  void SetRotationAngle(float angle);
  void SetGameMoveSpeed(engine::Vector2 v) { m_GameMoveSpeed = v; }
  void SetTimeMultipler(float m) { m_TimeMul = m; }
  void SetMoveAngle(float a) { m_MoveAngle = a; }
  void SetSpeed(float x, float y) { m_Speed = {x, y}; }
  void SetSpin(float s) { m_Spin = s; }
  void SetAcceleration(float x, float y) { m_Accel = {x, y}; }
  void SetImpulse(float x, float y) { m_Impulse = {x, y}; }
  void AddImpulse(float x, float y) { m_Impulse = {m_Impulse.x + x, m_Impulse.y + y}; }
  void AddImpulseX(float x) { m_Impulse.x += x; }
  engine::Vector2 FinalSpeed() const;

  float m_TimeAlive = 0;
  engine::Vector2 m_Pos, m_SpeedMul, m_Speed, m_GameMoveSpeed, m_MinSpeed, m_MaxSpeed, m_Accel;
  float m_RotationAngle = 0, m_MoveAngle = 0, m_Spin = 0, m_TimeMul = 0;
  engine::Vector2 m_Impulse, m_ImpulseStopFactor;

 protected:
  // Ages the object by one step: its impulse decays and its speed accelerates.
  float Age(float dt);
};

class Item : public MovingObject {
 public:
  bool isDead() const { return damageValue >= hitPoints; }
  void SetHitPoints(float p) { hitPoints = p; }
  float GetHitPoints() const { return hitPoints; }
  float GetDamageValue() const { return damageValue; }
  void SetDamageValue(float v) { damageValue = v; }
  void AddDamageValue(float d) { damageValue += d; }

  // Whether the item is dead afterwards.
  virtual bool OnDamage(float d);
  virtual void Remove() { markAsDelete = true; }
  virtual void ResetState() { damageValue = 0; }
  // Ages the item without moving it.
  void OnUpdate(float dt, engine::Vector2 playerMoveSpeed) override;

  float hitPoints = 0, damageValue = 0;
  bool markAsDelete = false;
};

}  // namespace jollivo::bekora
