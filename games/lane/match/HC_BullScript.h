#pragma once
// One unit on a lane: a bull that walks towards the enemy end and pushes what it meets, or a
// power unit. The lane makes it, names it and hands it over with SetBull.
//
// Guarantees:
// - The push force follows the momentum curve: F until second 6 of the unit's life, a linear
//   rise over A seconds to F x (k + 1), a hold for D seconds, a linear fall over A seconds
//   back to F; with momentum off it is F at every step.
// - A unit is held until its release stamp (the local time of day, modulo a day); a stamp
//   already past releases it at its first physics step. While held it does not move.
// - Each step pushes with 10 x the force along its direction and then drops its velocity, so
//   it carries no speed from step to step: the body step (engine/physics/Bodies.h) settles
//   who gives way by force and mass.
// - Pushed back more than 20 behind its start it is destroyed without damage; more than 60
//   (the float just above 60) past its end it damages the tower of its lane once and goes.
// - A bull's main box follows its pose (35 wide, 50 deep, its height and centre by card and
//   animation); the rocket's is 85 high in every pose. The cards' `Size` is in the same lane
//   units and covers the box in every pose, centre offset included, so the lane's contact rule
//   sees two bodies that touch.
// Forces are in card units; kLaneUnitsPerForceUnit turns them into the lane's units. No unit
// moves further in one step, even at full momentum under a chain push, than two touching boxes
// overlap, so units never pass through each other.
// Main thread.
//
//   bull->SetBull(card, true, start, end, LocalTimeOfDayMillis() + 500);
#include <memory>
#include <set>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace jollivo::lane {

class Card;
class HC_LaneScript;

class HC_BullScript : public engine::Behaviour {
 public:
  static constexpr int NONE = -1, RUN = 0, PUSH1 = 1, PUSH2 = 2, DEATH = 3;
  // The unit's flat picture under its figure, shown until a bull's skeleton dresses the figure.
  static constexpr const char* kPictureName = "Picture";
  static constexpr float kNoReleaseTime = -10;
  static constexpr float kMomentumStart = 6;
  static constexpr float kLaneUnitsPerForceUnit = 100;
  static constexpr float kBehindStart = 20;
  // The single-precision number just above 60: exactly 60 past the end has not arrived.
  static constexpr float kPastEnd = 60.0000038f;
  static constexpr float kHeavyWeight = 60;

  engine::Handle<engine::GameObject> m_Bull, m_Skeleton, fronBoxCollider, backBoxCollider, obj_rage;
  // A power unit's effects, hidden as a rocket blows up.
  engine::Handle<engine::GameObject> fx_PowerCardAnim, fx_PowerCardAnim1, fx_BlastAnim;
  std::shared_ptr<Card> card;
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<engine::BoxCollider> boxCollider;
  bool isBlueTeam = true;
  bool isCollideWithOpp = false;
  engine::Vector3 v3StartPos, v3EndPos;
  float m_initTime = 0;
  float m_incrementFactor = 0, m_accelerationTime = 0, m_maxForceDuration = 0;
  bool isApplyMaxForceActive = false;
  float energizerTimer = 0;
  bool isStopForceFully = true;
  float fForceY = 0;
  float fWaitingTime = kNoReleaseTime;
  // The release stamp on this phone's clock (0: none); the wait is read from the clock against
  // it each physics step, so the release falls on the first step at or after it.
  int64_t lReleaseAt = 0;
  bool isFront = false, isBack = false;
  bool isCollideAniPlayed = false;
  int iLastAnimationId = NONE;
  std::string sSpawnStart = "spawn_start", sSpawnLoop = "spawn_loop", sRun1 = "run1", sRun2 = "run2",
              sPush1 = "push1", sPush2 = "push2", sImpact = "impact", sRocketRun = "run", sRokectPush = "push",
              sRocketDestroy = "destroy";
  // The figure on the skeleton child; the name last set on it (kept without a figure too).
  engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
  std::string currentAnimation;

  void SetBull(std::shared_ptr<Card> card, bool isBlue, engine::Vector3 start, engine::Vector3 end, int64_t lTimeToPlacecard);
  void ApllyPushForce(float fSpeedIncFactorBy);
  void RemovePushForce(float fSpeedIncFactorBy);
  void SetBoxColliderNull();
  // Puts a known animation on the figure's one track (at its speed, for power units) and shows
  // a bull's two sensing boxes, fitted to its main box less 10 in y; an unknown name changes
  // nothing and is logged once.
  void SetAnimation(const std::string& name);
  // The figure's data, skin and first animation, as the card gives them.
  engine::Routine PopulateBull(std::shared_ptr<Card> card, bool bSpawnAnim);
  // The force of a unit `t` seconds old, as the momentum curve gives it from `current`.
  static float MomentumForce(float F, float k, float A, float D, float t, float current);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Pickups are triggers, so a unit meets them here, not through its body.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Sizes the main box for a bull's pose; a card without a table entry keeps its box.
  void FitBoxToPose(const std::string& name);
  void Release();
  void EndCheck();
  void Reached();
  float Direction() const { return isBlueTeam ? 1.0f : -1.0f; }
  // The action of a spell card, run from its release; the unit goes when it ends.
  engine::Routine SpellAction();
  // The bull (a unit with a card that is no spell) of colour `isBlue` lowest on the lane below
  // 500, or highest above -500.
  static engine::Handle<HC_BullScript> EndmostBull(const HC_LaneScript& lane, bool isBlue, bool lowest);
  // Run at the end of each moving physics step: the push state the contacts give.
  void BullAnimationUpdate();
  void RocketAnimationUpdate();
  engine::Routine ImpactRoutine();
  std::set<std::string> unknownAnimations_;
  engine::Routine RocketRoutine();
  engine::Routine EnergizerRoutine(HC_LaneScript& lane);
  engine::Routine UfoRoutine(HC_LaneScript& lane);
  engine::Routine MeteorRoutine(HC_LaneScript& lane);
  engine::Routine FreezeRoutine(HC_LaneScript& lane);
  HC_LaneScript* Lane() const;
};

}  // namespace jollivo::lane
