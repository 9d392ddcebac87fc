#include "games/lane/match/HC_BullScript.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"

namespace jollivo::lane {

void HC_BullScript::Awake() {
  isStopForceFully = true;
  gameObject().setTag("Bull");
  if (!m_Skeleton)
    if (auto* skeleton = gameObject().transform().find("Skeleton")) m_Skeleton = engine::handleOf(skeleton->gameObject());
  if (m_Skeleton)
    m_Skeleton->setActive(true);
  else
    engine::logError("HC_BullScript: the unit has no skeleton child");
  rigidbody = gameObject().getComponent<engine::Rigidbody>();
  boxCollider = gameObject().getComponent<engine::BoxCollider>();
}

void HC_BullScript::SetBull(std::shared_ptr<Card> bullCard, bool isBlue, engine::Vector3 start, engine::Vector3 end,
                            int64_t lTimeToPlacecard) {
  const std::string id = bullCard ? bullCard->CardId() : "";
  if (id == "CDID_9" && m_Skeleton) m_Skeleton->transform().setLocalPosition({0, isBlue ? 300.0f : -300.0f, 0});
  if (lTimeToPlacecard != 0) {
    isStopForceFully = true;
    fWaitingTime = float(TimeOfDayDifference(lTimeToPlacecard, LocalTimeOfDayMillis())) / 1000.0f;
  }
  gameObject().setTag(bullCard && bullCard->IsPowerCard() ? "Rocket" : "Bull");
  v3StartPos = start;
  v3EndPos = end;
  iLastAnimationId = NONE;
  rigidbody = gameObject().getComponent<engine::Rigidbody>();
  boxCollider = gameObject().getComponent<engine::BoxCollider>();
  card = std::move(bullCard);
  isBlueTeam = isBlue;
  if (!card) return;
  fForceY = card->Force();
  m_incrementFactor = card->IncreaseFactor();
  m_accelerationTime = card->AccelerationTime();
  m_maxForceDuration = card->MaxForceDuration();
  if (rigidbody) rigidbody->addForce({0, Direction() * fForceY * kLaneUnitsPerForceUnit, 0});
  if (!isBlue) gameObject().transform().setLocalScale({-1, -1, 1});
  if (rigidbody) rigidbody->setMass(float(card->Weight()));
  if (boxCollider) boxCollider->size = {kBoxWidth, float(card->Size()) + kBodyMargin, kBoxDepth};
  if (id == "CDID_7" && rigidbody) {
    rigidbody->setKinematic(true);
    if (boxCollider) {
      boxCollider->size = {80, 70, 50};
      boxCollider->center = {0, 5, 0};
    }
  }
}

float HC_BullScript::MomentumForce(float F, float k, float A, float D, float t, float current) {
  const float held = kMomentumStart + A + D;
  if (t > kMomentumStart && t <= held) return std::min(F * (k + 1), F * (k * (t - kMomentumStart) / A + 1));
  if (t > held) return std::max(F, F * (k * (1 - (t - held) / A) + 1));
  return current;
}

void HC_BullScript::ApllyPushForce(float factor) {
  if (Hornclash::PlayerProfile::isLiveMode) return;
  fForceY *= factor;
  if (rigidbody) rigidbody->addForce({0, Direction() * fForceY * kLaneUnitsPerForceUnit, 0});
}

void HC_BullScript::RemovePushForce(float factor) {
  if (Hornclash::PlayerProfile::isLiveMode) return;
  fForceY /= factor;
  if (rigidbody) rigidbody->addForce({0, Direction() * fForceY * kLaneUnitsPerForceUnit, 0});
}

void HC_BullScript::SetBoxColliderNull() {
  iLastAnimationId = DEATH;
  if (boxCollider) {
    boxCollider->size = {};
    boxCollider->center = {};
  }
}

void HC_BullScript::Update() {
  m_initTime += engine::Time::deltaTime();
  if (isApplyMaxForceActive) {
    energizerTimer -= engine::Time::deltaTime();
    if (energizerTimer <= 0) {
      isApplyMaxForceActive = false;
      energizerTimer = 0;
    }
  }
}

void HC_BullScript::Release() {
  isStopForceFully = false;
  currentAnimation = sRun1;
  iLastAnimationId = RUN;
  if (card && card->IsPowerCard()) startRoutine(SpellAction(), "SpellAction");
}

engine::Routine HC_BullScript::SpellAction() {
  HC_LaneScript* lane = Lane();
  if (!lane) co_return;
  const std::string id = card->CardId();
  if (id == "CDID_13") {
    if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->FreezePotion, false);
    co_await FreezeRoutine(*lane);
    engine::destroy(gameObject());
  }
}

engine::Routine HC_BullScript::FreezeRoutine(HC_LaneScript& lane) {
  if (boxCollider) boxCollider->setEnabled(false);
  if (lane.spr_Freeze) lane.spr_Freeze->gameObject().setActive(true);
  ++lane.blueSideBlock;
  ++lane.redSideBlock;
  struct Frozen {
    engine::Handle<HC_BullScript> unit;
    std::string animation;
  };
  std::vector<Frozen> frozen;
  for (const auto& object : lane.listOfBullInLane) {
    if (!object || object.get() == &gameObject()) continue;
    auto unit = object->getComponent<HC_BullScript>();
    if (!unit) continue;
    frozen.push_back({unit, unit->currentAnimation});
    unit->currentAnimation.clear();
    if (unit->rigidbody) unit->rigidbody->setKinematic(true);
  }
  co_await engine::waitSeconds(card->Duration());
  for (const Frozen& entry : frozen) {
    if (!entry.unit) continue;
    entry.unit->currentAnimation = entry.animation;
    // A barrier's body stays immovable: thawing it would let it be pushed down the lane.
    const bool barrier = entry.unit->card && entry.unit->card->CardId() == "CDID_7";
    if (entry.unit->rigidbody && !barrier) entry.unit->rigidbody->setKinematic(false);
  }
  lane.blueSideBlock = std::max(0, lane.blueSideBlock - 1);
  lane.redSideBlock = std::max(0, lane.redSideBlock - 1);
  if (lane.spr_Freeze) lane.spr_Freeze->gameObject().setActive(false);
}

void HC_BullScript::FixedUpdate() {
  if (!card) return;
  const float F = card->Force();
  if (!Hornclash::GameConfig::isMomentumOn)
    fForceY = F;
  else if (isApplyMaxForceActive && energizerTimer > 0)
    fForceY = F * (m_incrementFactor + 1);
  else
    fForceY = MomentumForce(F, m_incrementFactor, m_accelerationTime, m_maxForceDuration, m_initTime, fForceY);

  auto& transform = gameObject().transform();
  engine::Vector3 at = transform.localPosition();
  transform.setLocalPosition({0, at.y, at.z});

  if (isStopForceFully) {
    if (fWaitingTime != kNoReleaseTime && fWaitingTime <= 0) {
      Release();
    } else {
      if (fWaitingTime != kNoReleaseTime) fWaitingTime -= engine::Time::fixedDeltaTime();
      if (rigidbody) rigidbody->setVelocity({});
      return;
    }
  }
  if (HC_InGameManager::IsMatchOver()) {
    if (rigidbody) rigidbody->setVelocity({});
    return;
  }
  if (rigidbody) {
    rigidbody->addForce({0, Direction() * 10 * fForceY * kLaneUnitsPerForceUnit, 0});
    rigidbody->setVelocity({});
  }
  EndCheck();
}

HC_LaneScript* HC_BullScript::Lane() const {
  auto* parent = gameObject().transform().parent();
  if (!parent) return nullptr;
  return parent->gameObject().getComponentInParent<HC_LaneScript>().get();
}

void HC_BullScript::EndCheck() {
  if (destroyed()) return;
  const float y = gameObject().transform().localPosition().y;
  const bool behind = isBlueTeam ? y + kBehindStart < v3StartPos.y : y - kBehindStart > v3StartPos.y;
  if (behind) {
    engine::destroy(gameObject());
    return;
  }
  const bool reached = isBlueTeam ? y - kPastEnd > v3EndPos.y : y + kPastEnd < v3EndPos.y;
  if (reached) Reached();
}

void HC_BullScript::Reached() {
  const int damage = card->Damage();
  HC_LaneScript* lane = Lane();
  if (lane) lane->DamageTextAnim(isBlueTeam, damage);
  if (auto manager = HC_InGameManager::Instance())
    manager->ReduceHealthBarFor(!isBlueTeam, float(damage), lane ? lane->iLaneId : 0);
  engine::destroy(gameObject());
}

void HC_BullScript::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& name = collision.name();
  if (name == "fronBoxCollider" || name == "backBoxCollider") {
    engine::logInfo("RETURNS");
    return;
  }
  if (collision.tag() == "Consumable") {
    // Pickups come with the spells; the side's collection takes them then.
    collision.collider.setEnabled(false);
    if (collision.rigidbody) collision.rigidbody->setKinematic(true);
    return;
  }
  if (collision.tag() != "Bull") return;
  auto other = collision.gameObject.getComponent<HC_BullScript>();
  if (!other) {
    if (collision.rigidbody) other = collision.rigidbody->gameObject().getComponent<HC_BullScript>();
  }
  if (!other) return;
  if (other->isBlueTeam != isBlueTeam) {
    if (!isCollideWithOpp) {
      isFront = true;
      isCollideWithOpp = true;
    }
  } else {
    const float mine = gameObject().transform().localPosition().y;
    const float theirs = other->gameObject().transform().localPosition().y;
    if (isBlueTeam ? mine > theirs : mine < theirs)
      isBack = true;
    else
      isFront = true;
  }
  if (HC_InGameManager::IsMatchOver()) return;
  auto host = MyGameManager::Instance();
  if (!host) return;
  const bool heavy = (card && card->Weight() > kHeavyWeight) || (other->card && other->card->Weight() > kHeavyWeight);
  host->PlaySoundFX(heavy ? host->bull_Collide_Heavy : host->bull_Collide, false);
}

}  // namespace jollivo::lane
