/*
 * Drives one lane unit from set-up to removal. Awake finds the child objects and components,
 * SetBull copies the card's numbers and starts loading the figure, and FixedUpdate does nothing
 * until a card is set. FixedUpdate then holds the unit in place until its wait runs out, when
 * Release sets a bull running or starts a power unit's spell routine. From then on each step works
 * out the force, pushes, checks both ends of the lane and picks the animation from isFront and
 * isBack, which the collision callbacks set between steps. Spell routines reach other units
 * through the lane's unit list and change their boost, body or existence directly.
 */
#include "games/lane/match/HC_BullScript.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"

namespace jollivo::lane {

namespace {

// In y only. The sensor shares the main box's centre, so it stops 5 short at each end: a main box
// 42 high gets a sensor 32 high.
constexpr float kSensorShorter = 10;

// How a power unit plays a name: looping, at a speed (below 0: the speed it has).
struct Playing {
  const char* name;
  bool loop;
  float speed;
};
constexpr Playing kMeteor[] = {{"rainfire1", true, -1},         {"rainfire1_impact", false, 2.15f},
                               {"rainfire2", false, 2.15f},     {"rainfire2_impact", false, 2.15f},
                               {"rainfire3", false, 2.15f},     {"rainfire3_impact", false, 2.15f},
                               {"rainfire4", false, 2.15f},     {"rainfire4_impact", false, 1}};
constexpr Playing kUfo[] = {{"ufo_entrance", false, 0.5f}, {"ufo_start", true, 2},  {"ufo_idle", true, -1},
                            {"ufo_loop", true, -1},        {"ufo_end", false, -1}, {"ufo_out", false, -1},
                            {"ufo_entrance_movement", false, 0.01f}};
// "destroy" loops with the figure's own loop switched off, so it plays once.
constexpr Playing kRocket[] = {{"run", true, 0.6f}, {"push", true, 0.6f}, {"destroy", false, 1}};

// A bull's main box by pose: its height and centre y in the walking poses ("run1" and the
// spawn ones), in "run2" and in the pushing ones. CDID_1's "run2" height is 0.8 x its Size.
struct Pose {
  // Both are in lane units. The centre is relative to the unit's origin, so a box can sit off the
  // middle of the unit.
  float height, centerY;
};
struct BullBoxes {
  const char* id;
  Pose walk, run2, push;
};
// Marks a height that is worked out from the card in FitBoxToPose. It must stay a value no real
// height can take.
constexpr float kSizedByCard = -1;
constexpr BullBoxes kBullBoxes[] = {{"CDID_1", {34, 7}, {kSizedByCard, 0}, {28, 3}},
                                    {"CDID_2", {50, 5}, {55, 6}, {42, 3}},
                                    {"CDID_3", {60, 3}, {65, 5}, {52, 2}},
                                    {"CDID_4", {70, 5}, {65, 5}, {62, 5}},
                                    {"CDID_5", {95, 1}, {90, 5}, {80, 3}},
                                    {"CDID_10", {80, 7}, {75, 7}, {64, -2}}};
constexpr float kBullBoxWidth = 35, kBullBoxDepth = 50, kRocketBoxHeight = 85;
constexpr float kRocketFigureY = -56;

// Returns a pointer into the constant table, or null when the name is not in it; SetAnimation
// relies on the null to reject a name that belongs to another card.
template <size_t N>
const Playing* Find(const Playing (&table)[N], const std::string& name) {
  for (const Playing& playing : table)
    if (name == playing.name) return &playing;
  return nullptr;
}

}  // namespace

// Handles that are already set are kept; just the empty ones are looked up by child name. The unit
// starts held, so it stays put until Release clears the flag.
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
  if (m_Skeleton && !skeletonAnimation) skeletonAnimation = m_Skeleton->getComponent<engine::anim::SkeletonAnimation>();
  for (auto [sensor, name] : {std::pair{&fronBoxCollider, "fronBoxCollider"}, std::pair{&backBoxCollider, "backBoxCollider"}})
    if (!*sensor)
      if (auto* child = gameObject().transform().find(name)) *sensor = engine::handleOf(child->gameObject());
}

// Works in two stages: first it decides whether the name is known for this card and returns with
// nothing touched if not, then it applies the name. A bull's animations loop except the spawn
// start and the impact, while a power unit takes loop and speed from its card's table. Boxes are
// fitted even when the figure has not loaded, so contacts do not depend on loading.
void HC_BullScript::SetAnimation(const std::string& name) {
  const std::string id = card ? card->CardId() : "";
  const bool power = card && card->IsPowerCard();
  std::optional<Playing> playing;
  if (!power) {
    for (const std::string* known : {&sRun1, &sSpawnStart, &sSpawnLoop, &sRun2, &sPush1, &sPush2, &sImpact})
      if (name == *known) playing = Playing{"", name != sSpawnStart && name != sImpact, -1};
  } else if (const Playing* found = id == "CDID_12" ? Find(kMeteor, name)
                                    : id == "CDID_9" ? Find(kUfo, name)
                                    : id == "CDID_6" ? Find(kRocket, name)
                                                     : nullptr) {
    playing = *found;
  }
  if (!playing) {
    // insert reports false for a name already in the set, which keeps a call repeated from the
    // physics step from flooding the log.
    if (unknownAnimations_.insert(name).second)
      engine::logWarning("HC_BullScript: no animation \"" + name + "\" for \"" + id + "\"; nothing changes");
    return;
  }
  currentAnimation = name;
  if (skeletonAnimation && skeletonAnimation->valid()) {
    skeletonAnimation->setAnimation(0, name, playing->loop);
    // A negative speed leaves timeScale alone, so the figure keeps whatever the previous animation
    // set: "ufo_idle" after "ufo_entrance" still runs at 0.5.
    if (playing->speed >= 0) skeletonAnimation->timeScale = playing->speed;
  }
  if (power) {
    if (id == "CDID_6") {
      if (m_Skeleton) m_Skeleton->transform().setLocalPosition({0, kRocketFigureY, 0});
      if (boxCollider) {
        boxCollider->size = {kBullBoxWidth, kRocketBoxHeight, kBullBoxDepth};
        boxCollider->center = {};
      }
    }
    return;
  }
  // Must run before the loop below, which copies the main box's size and centre to the sensors.
  FitBoxToPose(name);
  if (!boxCollider) return;
  for (const auto& sensor : {fronBoxCollider, backBoxCollider}) {
    if (!sensor) continue;
    sensor->setActive(true);
    if (auto box = sensor->getComponent<engine::BoxCollider>()) {
      const engine::Vector3 main = boxCollider->size;
      // The clamp keeps the height from going negative when the main box is lower than 10, for
      // instance after SetBoxColliderNull has emptied it.
      box->size = {main.x, std::max(0.0f, main.y - kSensorShorter), main.z};
      box->center = boxCollider->center;
    }
  }
}

// Poses outside the three groups, such as the impact, return early and keep the box of the pose
// before, so the body does not change size in the middle of a hit.
void HC_BullScript::FitBoxToPose(const std::string& name) {
  if (!boxCollider || !card) return;
  const BullBoxes* boxes = nullptr;
  for (const BullBoxes& entry : kBullBoxes)
    if (card->CardId() == entry.id) boxes = &entry;
  if (!boxes) return;
  Pose pose;
  if (name == sRun1 || name == sSpawnStart || name == sSpawnLoop)
    pose = boxes->walk;
  else if (name == sRun2)
    pose = boxes->run2;
  else if (name == sPush1 || name == sPush2)
    pose = boxes->push;
  else
    return;
  // pose is a copy, so the shared table keeps its marker. A card with a Size of 40 would get a
  // height of 32 here.
  if (pose.height == kSizedByCard) pose.height = 0.8f * float(card->Size());
  boxCollider->size = {kBullBoxWidth, pose.height, kBullBoxDepth};
  boxCollider->center = {0, pose.centerY, 0};
}

// Has to follow Awake's defaults, since it replaces the tag and the card-dependent state. With a
// null card it stops after the team, positions and hold are stored, and FixedUpdate then leaves
// the unit alone.
void HC_BullScript::SetBull(std::shared_ptr<Card> bullCard, bool isBlue, engine::Vector3 start, engine::Vector3 end,
                            int64_t lTimeToPlacecard) {
  // Read before bullCard is moved into the member further down; after that move the parameter is
  // empty, and so the later code uses card.
  const std::string id = bullCard ? bullCard->CardId() : "";
  // Starts the figure 300 away from the unit itself, above for blue and below for red. UfoRoutine
  // later tweens this offset back to zero as the flight ends.
  if (id == "CDID_9" && m_Skeleton) m_Skeleton->transform().setLocalPosition({0, isBlue ? 300.0f : -300.0f, 0});
  // Zero means no stamp: the hold and the wait keep their present values. With a stamp 500 ms
  // ahead the wait becomes 0.5 seconds.
  if (lTimeToPlacecard != 0) {
    isStopForceFully = true;
    lReleaseAt = lTimeToPlacecard;
    fWaitingTime = float(TimeOfDayDifference(lTimeToPlacecard, LocalTimeOfDayMillis())) / 1000.0f;
  }
  // OnCollisionEnter goes on only for objects tagged "Bull", so the tag decides whether other
  // units count this one as a contact.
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
  // Turns a red unit's drawing round in both x and y so that it faces down the lane. UfoRoutine
  // overwrites this scale when it changes sides.
  if (!isBlue) gameObject().transform().setLocalScale({-1, -1, 1});
  if (rigidbody) rigidbody->setMass(float(card->Weight()));
  // This card's unit is an obstacle: a kinematic body is not moved by forces or by the bulls
  // pushing against it. Its box is set once here because it has no entry in the pose table.
  if (id == "CDID_7" && rigidbody) {
    rigidbody->setKinematic(true);
    if (boxCollider) {
      boxCollider->size = {80, 70, 50};
      boxCollider->center = {0, 5, 0};
    }
  }
  startRoutine(PopulateBull(card, lTimeToPlacecard != 0), "PopulateBull");
}

// With F = 10, k = 0.5, A = 2 and D = 3 the rise starts at second 6 and the fall at second 11.
// Second 7 gives 12.5, seconds 8 to 11 give 15, second 12 gives 12.5 and second 13 is back at 10.
// The min and max cut off the straight lines at the top and at F. Up to second 6 the current value
// is handed back unchanged.
float HC_BullScript::MomentumForce(float F, float k, float A, float D, float t, float current) {
  const float held = kMomentumStart + A + D;
  if (t > kMomentumStart && t <= held) return std::min(F * (k + 1), F * (k * (t - kMomentumStart) / A + 1));
  if (t > held) return std::max(F, F * (k * (1 - (t - held) / A) + 1));
  return current;
}

// Scales the stored force and gives one extra push with the result. The scaled value carries on
// while MomentumForce hands back its current value; once the curve starts it is computed afresh
// from the card. Live matches skip this.
void HC_BullScript::ApllyPushForce(float factor) {
  if (Hornclash::PlayerProfile::isLiveMode) return;
  fForceY *= factor;
  if (rigidbody) rigidbody->addForce({0, Direction() * fForceY * kLaneUnitsPerForceUnit, 0});
}

// Divides by the factor ApllyPushForce multiplied by, so the two must be called as a pair with the
// same value, which must not be zero.
void HC_BullScript::RemovePushForce(float factor) {
  if (Hornclash::PlayerProfile::isLiveMode) return;
  fForceY /= factor;
  if (rigidbody) rigidbody->addForce({0, Direction() * fForceY * kLaneUnitsPerForceUnit, 0});
}

// Ends the unit's part in contacts. The DEATH state comes with the empty box because both
// animation updates stop on it; otherwise a new pose would give the box its size back.
void HC_BullScript::SetBoxColliderNull() {
  iLastAnimationId = DEATH;
  if (boxCollider) {
    boxCollider->size = {};
    boxCollider->center = {};
  }
}

void HC_BullScript::Update() {
  // Age counts from the first frame, the held time included, so a unit held for 2 seconds has 4
  // seconds of running left before its momentum starts to rise.
  m_initTime += engine::Time::deltaTime();
  if (isApplyMaxForceActive) {
    energizerTimer -= engine::Time::deltaTime();
    if (energizerTimer <= 0) {
      isApplyMaxForceActive = false;
      energizerTimer = 0;
    }
  }
}

// Clearing the hold lets the same physics step carry on and move the unit. It must run once per
// unit, as a second call would start a second spell routine.
void HC_BullScript::Release() {
  isStopForceFully = false;
  // Online, each phone's trace says when each unit sets off on its clock, so two phones' runs
  // can be laid side by side.
  if (Hornclash::PlayerProfile::isLiveMode && card)
    if (HC_LaneScript* lane = Lane())
      vintor::QBDebug::Log(std::string("lane battle: ") + (isBlueTeam ? "our " : "the opponent's ") + card->CardId() +
                      " sets off on lane " + std::to_string(lane->iLaneId) + " at " +
                      std::to_string(LocalTimeOfDayMillis()));
  // The state stays as it was: the push updates decide the next one, "run2" included.
  if (!card || !card->IsPowerCard()) SetAnimation(sRun1);
  if (card && card->IsPowerCard()) startRoutine(SpellAction(), "SpellAction");
}

// Each branch waits for its spell to finish, and the unit is removed afterwards in one place. A
// power card with no branch here returns early and its unit stays on the lane.
engine::Routine HC_BullScript::SpellAction() {
  HC_LaneScript* lane = Lane();
  if (!lane) co_return;
  const std::string id = card->CardId();
  auto host = MyGameManager::Instance();
  if (id == "CDID_6") {
    co_await RocketRoutine();
  } else if (id == "CDID_7") {
    if (host) host->PlaySoundFX(host->Barrier, false);
    co_await engine::waitSeconds(card->Duration());
  } else if (id == "CDID_8") {
    if (host) host->PlaySoundFX(host->Rage, false);
    co_await EnergizerRoutine(*lane);
  } else if (id == "CDID_9") {
    if (host) host->PlayUFOSoundFX();
    co_await UfoRoutine(*lane);
    if (host) host->StopUFOSoundFX();
  } else if (id == "CDID_12") {
    if (host) host->PlaySoundFX(host->Meteorite, false);
    co_await MeteorRoutine(*lane);
  } else if (id == "CDID_13") {
    if (host) host->PlaySoundFX(host->FreezePotion, false);
    co_await FreezeRoutine(*lane);
  } else {
    co_return;
  }
  // A routine may already have destroyed the unit, as UfoRoutine does when its prey disappears.
  if (!destroyed()) engine::destroy(gameObject());
}

engine::Routine HC_BullScript::RocketRoutine() {
  co_await engine::waitSeconds(1.6f);
  for (const auto& fx : {fx_PowerCardAnim, fx_PowerCardAnim1, fx_BlastAnim})
    if (fx) fx->setActive(false);
  SetAnimation(sRocketDestroy);
  co_await engine::waitSeconds(0.4f);
  if (rigidbody) rigidbody->setVelocity({});
  isStopForceFully = true;
  // With the hold set again, a wait still at or below zero would make FixedUpdate call Release
  // once more. The marker value and the cleared stamp keep the rocket stopped until SpellAction
  // removes it.
  fWaitingTime = kNoReleaseTime;
  lReleaseAt = 0;
}

// The starting bound is also a limit: a bull at or beyond it is not found. Among bulls at -120 and
// 40, lowest gives the one at -120. On equal y the first in the list stays, and the handle is
// empty when none fits.
engine::Handle<HC_BullScript> HC_BullScript::EndmostBull(const HC_LaneScript& lane, bool isBlue, bool lowest) {
  engine::Handle<HC_BullScript> found;
  float best = lowest ? 500.0f : -500.0f;
  for (const auto& object : lane.listOfBullInLane) {
    if (!object || object->destroyed()) continue;
    auto unit = object->getComponent<HC_BullScript>();
    if (!unit || unit->isBlueTeam != isBlue || !unit->card || unit->card->IsPowerCard()) continue;
    const float y = object->transform().localPosition().y;
    if (lowest ? y < best : y > best) {
      found = unit;
      best = y;
    }
  }
  return found;
}

// Raises a flag and a timer on the units of its own colour, itself included; FixedUpdate turns the
// flag into force F x (k + 1) and Update counts the timer down. A second energizer replaces the
// time left and does not add to it. Units that join the lane later get no boost.
engine::Routine HC_BullScript::EnergizerRoutine(HC_LaneScript& lane) {
  if (boxCollider) boxCollider->setEnabled(false);
  const float duration = float(card->Duration());
  for (const auto& object : lane.listOfBullInLane) {
    if (!object || object->destroyed()) continue;
    auto unit = object->getComponent<HC_BullScript>();
    if (!unit || unit->isBlueTeam != isBlueTeam) continue;
    unit->isApplyMaxForceActive = true;
    unit->energizerTimer = duration;
  }
  // Blue walks towards higher y, so its rearmost bull is the lowest one, and red's is the highest.
  // Passing the colour for both arguments covers the two cases.
  auto rearmost = EndmostBull(lane, isBlueTeam, isBlueTeam);
  if (rearmost) {
    // The handle is kept across the wait so that it can be tested again afterwards, because the
    // bull may be gone by then.
    auto marker = rearmost->obj_rage;
    if (marker) marker->setActive(true);
    co_await engine::waitSeconds(duration);
    if (marker) marker->setActive(false);
  } else {
    lane.LightLane(true);
    co_await engine::waitSeconds(1);
    lane.LightLane(false);
  }
  co_await engine::nextFrame();
}

// Flies to the prey, lifts it, shrinks it and destroys it. Other code can remove the prey during
// any of the waits, so its handle is tested after each one before it is used.
engine::Routine HC_BullScript::UfoRoutine(HC_LaneScript& lane) {
  using engine::Vector3;
  if (boxCollider) boxCollider->setEnabled(false);
  // The enemy's most advanced bull.
  engine::Handle<HC_BullScript> target = EndmostBull(lane, !isBlueTeam, isBlueTeam);
  SetAnimation("ufo_entrance");
  if (m_Skeleton) {
    engine::ui::ScaleTween::begin(*m_Skeleton, 0.95f, {1, 1, 1});
    engine::ui::PositionTween::begin(*m_Skeleton, 0.95f, {0, 0, 0});
  }
  auto& transform = gameObject().transform();
  constexpr float kFlight = 0.95f;
  // With no prey the ship glides in, idles briefly and fades to half; SpellAction then removes it.
  if (!target) {
    engine::ui::PositionTween::begin(gameObject(), kFlight, lane.gameObject().transform().position());
    co_await engine::waitSeconds(1);
    SetAnimation("ufo_idle");
    co_await engine::waitSeconds(0.3);
    engine::ui::AlphaTween::begin(gameObject(), 0.5f, 0.5f);
    co_await engine::waitSeconds(0.5);
    co_return;
  }
  // Each step needs the bull still there.
  auto gone = [&] {
    if (target) return false;
    engine::destroy(gameObject());
    return true;
  };
  float counter = 0;
  bool turned = false;
  // A fixed tween could not follow a bull that is still walking, so the aim is taken again each
  // frame and the ship covers the share deltaTime / left of what remains. That share grows to 1,
  // which puts the ship on the aim as the 0.95 seconds run out.
  while (counter < kFlight) {
    if (gone()) co_return;
    counter += engine::Time::deltaTime();
    const Vector3 prey = target->gameObject().transform().localPosition();
    // The ship hovers 160 ahead of a blue player's advance, or below the prey for red; turning
    // flips the sign.
    const float side = (isBlueTeam != turned) ? 160.0f : -160.0f;
    Vector3 aim{prey.x, prey.y + side, transform.localPosition().z};
    // Changes to the other side when the hover point would lie too near the lane's end. For blue,
    // prey at 250 gives an aim of 410, which is over 390, so the aim becomes 90. It happens at
    // most once, and not after 0.8 seconds, when too little flight is left to cross over.
    if (!turned && counter < 0.8f && (isBlueTeam ? aim.y > 390 : aim.y < -390)) {
      turned = true;
      transform.setLocalScale(isBlueTeam ? Vector3{-1, -1, -1} : Vector3{1, 1, 1});
      aim.y = prey.y - side;
    }
    const Vector3 at = transform.localPosition();
    const float left = kFlight - counter;
    transform.setLocalPosition(left > 0 ? at + (aim - at) * std::min(1.0f, engine::Time::deltaTime() / left) : aim);
    co_await engine::nextFrame();
  }
  if (gone()) co_return;
  // From here the tween below moves the bull, so its body must no longer give way to forces and
  // contacts.
  if (target->rigidbody) target->rigidbody->setKinematic(true);
  SetAnimation("ufo_idle");
  co_await engine::waitSeconds(0.1);
  if (gone()) co_return;
  SetAnimation("ufo_start");
  co_await engine::waitSeconds(0.3);
  if (gone()) co_return;
  SetAnimation("ufo_loop");
  engine::GameObject& prey = target->gameObject();
  engine::ui::ScaleTween::begin(prey, 0.4f, prey.transform().localScale() * 0.3f);
  // The 0.4 second tweens fit inside the 0.5 second wait, so the bull is at its smallest, 0.3 of
  // its scale, before the ship closes.
  engine::ui::PositionTween::begin(prey, 0.4f, transform.localPosition() + Vector3{0, 0, 10});
  co_await engine::waitSeconds(0.5);
  if (gone()) co_return;
  auto host = MyGameManager::Instance();
  if (host) host->PlaySoundFX(host->UFO_Zap, false);
  SetAnimation("ufo_end");
  co_await engine::waitSeconds(0.5);
  if (gone()) co_return;
  if (host) host->StopUFOSoundFX();
  SetAnimation("ufo_out");
  co_await engine::waitSeconds(0.2);
  if (gone()) co_return;
  engine::destroy(target->gameObject());
  if (host) host->StopUFOSoundFX();
  co_await engine::nextFrame();
}

// Four strikes sweep the lane from the caster's end, each destroying units of both colours near
// its centre. It takes about 4.3 seconds: 0.3 at the start, then 0.35 of falling and 0.65 of
// impact per strike.
engine::Routine HC_BullScript::MeteorRoutine(HC_LaneScript& lane) {
  using engine::Vector3;
  if (boxCollider) boxCollider->setEnabled(false);
  const float H = lane.spr_Lane ? float(lane.spr_Lane->height()) : 0;
  // Taken once, before the first strike, so units placed during the rain are spared. Handles are
  // stored because an earlier strike may have destroyed a unit, which the loop then sees as empty.
  std::vector<engine::Handle<HC_BullScript>> snapshot;
  for (const auto& object : lane.listOfBullInLane)
    if (object && !object->destroyed())
      if (auto unit = object->getComponent<HC_BullScript>()) snapshot.push_back(unit);
  // Counters, not flags: two spells can overlap on a lane, and each takes back just its own count
  // when it ends.
  ++lane.blueSideBlock;
  ++lane.redSideBlock;
  if (!snapshot.empty()) lane.LightLane(true);
  co_await engine::waitSeconds(0.3);
  engine::ui::AlphaTween::begin(gameObject(), 0, 0);
  co_await engine::nextFrame();
  struct Strike {
    // Strike centre as a fraction of the lane picture's height, measured from the lane's middle.
    float k;
    const char* animation;
  };
  static constexpr Strike kBlue[] = {{-0.3f, "rainfire3"}, {-0.1f, "rainfire2"}, {0.1f, "rainfire1"}, {0.3f, "rainfire2"}};
  static constexpr Strike kRed[] = {{0.3f, "rainfire2"}, {0.1f, "rainfire1"}, {-0.1f, "rainfire2"}, {-0.3f, "rainfire3"}};
  const Strike* strikes = isBlueTeam ? kBlue : kRed;
  auto& transform = gameObject().transform();
  for (int i = 0; i < 4; ++i) {
    SetAnimation(strikes[i].animation);
    // The figure is still transparent for this frame, which hides the change of animation and the
    // jump to the next starting point.
    co_await engine::nextFrame();
    engine::ui::AlphaTween::begin(gameObject(), 0, 1);
    // In the lane's own frame, where its picture's height and the units' places are measured.
    const Vector3 P{0, strikes[i].k * H, transform.localPosition().z};
    transform.setLocalPosition(P + (isBlueTeam ? Vector3{150, 100, 0} : Vector3{-150, -100, 0}));
    engine::ui::PositionTween::begin(gameObject(), 0.35f, P);
    co_await engine::waitSeconds(0.35);
    // Energizers, freeze potions and meteor rains outlast a strike.
    const float y = transform.localPosition().y;
    for (const auto& unit : snapshot) {
      if (!unit || unit.get() == this || !unit->card) continue;
      const std::string other = unit->card->CardId();
      if (other == "CDID_8" || other == "CDID_13" || other == "CDID_12") continue;
      // For H = 900 the centres are 180 apart at -270, -90, 90 and 270, and each reaches just
      // under 200 either way. The bands overlap and cover the lane from end to end. Without a lane
      // picture H is 0 and the strict comparison hits nothing.
      if (std::abs(unit->gameObject().transform().localPosition().y - y) < H / 4.5f) engine::destroy(unit->gameObject());
    }
    // The joined name must exist in the meteor table, so a new strike animation needs its
    // "_impact" entry there too.
    SetAnimation(std::string(strikes[i].animation) + "_impact");
    co_await engine::waitSeconds(0.65);
    if (i < 3) {
      engine::ui::AlphaTween::begin(gameObject(), 0, 0);
      co_await engine::nextFrame();
    }
  }
  lane.LightLane(false);
  lane.blueSideBlock = std::max(0, lane.blueSideBlock - 1);
  lane.redSideBlock = std::max(0, lane.redSideBlock - 1);
}

// Makes the bodies of the other units on the lane kinematic, both colours alike, for the card's
// duration. What was changed is kept in a local list, so units arriving later are neither frozen
// nor thawed by this routine.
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
    // The name has to be saved before the next line clears it.
    frozen.push_back({unit, unit->currentAnimation});
    unit->currentAnimation.clear();
    if (unit->rigidbody) unit->rigidbody->setKinematic(true);
  }
  co_await engine::waitSeconds(card->Duration());
  for (const Frozen& entry : frozen) {
    // A unit can be destroyed while frozen; its handle is then empty.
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

// The order matters: force first, then the hold, the end of the match, the push, the end check and
// the animation. The early returns for a held unit and for a finished match both come before the
// push, so neither moves.
void HC_BullScript::FixedUpdate() {
  if (!card) return;
  const float F = card->Force();
  // With momentum off the card's force is used as it is, and an energizer adds nothing. Otherwise
  // a running energizer takes the place of the curve: F = 10 and k = 0.5 give 15 whatever the
  // unit's age.
  if (!Hornclash::GameConfig::isMomentumOn)
    fForceY = F;
  else if (isApplyMaxForceActive && energizerTimer > 0)
    fForceY = F * (m_incrementFactor + 1);
  else
    fForceY = MomentumForce(F, m_incrementFactor, m_accelerationTime, m_maxForceDuration, m_initTime, fForceY);

  auto& transform = gameObject().transform();
  engine::Vector3 at = transform.localPosition();
  // Pins the unit to the lane's centre line, also while it is held, so contacts cannot shove it
  // sideways.
  transform.setLocalPosition({0, at.y, at.z});

  if (isStopForceFully) {
    // Counted down from when the unit was made, two phones' copies would set off a step or two
    // apart (each made it in its own frame); read from the clock, both go on the first step at
    // or after the same moment.
    if (lReleaseAt != 0 && fWaitingTime != kNoReleaseTime)
      fWaitingTime = float(TimeOfDayDifference(lReleaseAt, LocalTimeOfDayMillis())) / 1000.0f;
    if (fWaitingTime != kNoReleaseTime && fWaitingTime <= 0) {
      Release();
    } else {
      // A wait given without a stamp has no clock to be read against, so it is counted down by the
      // step length.
      if (fWaitingTime != kNoReleaseTime && lReleaseAt == 0) fWaitingTime -= engine::Time::fixedDeltaTime();
      if (rigidbody) rigidbody->setVelocity({});
      return;
    }
  }
  if (HC_InGameManager::IsMatchOver()) {
    if (rigidbody) rigidbody->setVelocity({});
    if (skeletonAnimation) skeletonAnimation->timeScale = 0;
    return;
  }
  if (rigidbody) {
    rigidbody->addForce({0, Direction() * 10 * fForceY * kLaneUnitsPerForceUnit, 0});
    rigidbody->setVelocity({});
  }
  EndCheck();
  // EndCheck may have destroyed the unit, which must not start a new animation or routine after
  // that.
  if (destroyed()) return;
  if (card->IsPowerCard())
    RocketAnimationUpdate();
  else
    BullAnimationUpdate();
}

// Contact behind alone gives the pushed run, contact in front alone the first push and both the
// second. The state is compared before anything is set, so an animation starts on a change and is
// not restarted each step.
void HC_BullScript::BullAnimationUpdate() {
  if (iLastAnimationId == DEATH || (!isFront && !isBack)) return;
  if (!isFront) {
    if (iLastAnimationId != RUN) {
      SetAnimation(sRun2);
      iLastAnimationId = RUN;
    }
    return;
  }
  const int state = isBack ? PUSH2 : PUSH1;
  if (iLastAnimationId == state) return;
  iLastAnimationId = state;
  // The first push against an opponent plays the impact, once in the unit's life; ImpactRoutine
  // goes on to the push animation by itself.
  if (isCollideWithOpp && !isCollideAniPlayed) {
    isCollideAniPlayed = true;
    startRoutine(ImpactRoutine(), "ImpactRoutine");
  } else {
    SetAnimation(isBack ? sPush2 : sPush1);
  }
}

void HC_BullScript::RocketAnimationUpdate() {
  if (iLastAnimationId == DEATH || iLastAnimationId == PUSH1 || !isFront) return;
  SetAnimation(sRokectPush);
  iLastAnimationId = PUSH1;
}

engine::Routine HC_BullScript::ImpactRoutine() {
  co_await engine::nextFrame();
  SetAnimation(sImpact);
  co_await engine::waitSeconds(0.4);
  // The flags are read after the wait, so a friend who caught up during the impact leads to the
  // second push animation.
  if (isFront) SetAnimation(isBack ? sPush2 : sPush1);
}

engine::Routine HC_BullScript::PopulateBull(std::shared_ptr<Card> bull, bool bSpawnAnim) {
  if (!bull) co_return;
  const std::string id = bull->CardId();
  // Energizers, meteor rains and freeze potions keep the figure's set-up pose as it is.
  const bool posed = id != "CDID_8" && id != "CDID_12" && id != "CDID_13";
  if (id == "CDID_9" && skeletonAnimation) {
    skeletonAnimation->sortingOrder = 4;
    if (m_Skeleton) m_Skeleton->transform().setLocalScale({0.5f, 0.5f, 1});
  }
  CardManager::SkeletonPtr data;
  if (const auto dataId = bull->SkeletonData())
    co_await CardManager::GetSkeletonDataFromResourceOrAssetBundle(*dataId, [&data](const CardManager::SkeletonPtr& loaded) {
      data = loaded;
    });
  if (!data || !skeletonAnimation || destroyed()) co_return;
  skeletonAnimation->setSkeletonData(data);
  if (posed) skeletonAnimation->initialize();
  // These cards get no skin or first animation here, and their flat picture stays visible; the UFO
  // and meteor routines set their own animations later.
  const bool figureLess = id == "CDID_9" || id == "CDID_12" || id == "CDID_13" || id == "CDID_8" || id == "CDID_7";
  if (!figureLess) {
    if (id == "CDID_6") {
      skeletonAnimation->setSkin(isBlueTeam ? "blue" : "orange");
      SetAnimation(sRocketRun);
    } else {
      // One skin serves both colours for CDID_10. The others join the team colour and the card's
      // suffix: with a suffix of "_a" a red unit wears "red_a", and without one plain "red".
      skeletonAnimation->setSkin(id == "CDID_10" ? std::string("bull2_ram")
                                                 : (isBlueTeam ? "blue" : "red") + bull->SkinPost().value_or(""));
      SetAnimation(bSpawnAnim ? sSpawnStart : sRun1);
    }
    // The dressed figure draws the unit from now on.
    if (m_Skeleton)
      if (auto* picture = m_Skeleton->transform().find(kPictureName)) picture->gameObject().setActive(false);
  }
  if (posed) {
    skeletonAnimation->setToSetupPose();
    skeletonAnimation->apply();
  }
  if (!bSpawnAnim || bull->IsPowerCard()) co_return;
  co_await engine::waitSeconds(0.4);
  // NONE means contacts have not yet chosen a state; a unit already pushing keeps its push
  // animation.
  if (iLastAnimationId == NONE) SetAnimation(sSpawnLoop);
}

HC_LaneScript* HC_BullScript::Lane() const {
  auto* parent = gameObject().transform().parent();
  if (!parent) return nullptr;
  return parent->gameObject().getComponentInParent<HC_LaneScript>().get();
}

// For a blue unit that started at -400 and ends at 400, y below -420 removes it without damage and
// y above 460 scores. Exactly -420 stays. Red uses the same distances with the signs turned.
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

// Damage goes to the other side's health. The unit is destroyed even without a lane or manager,
// which keeps the next step from scoring again.
void HC_BullScript::Reached() {
  const int damage = card->Damage();
  HC_LaneScript* lane = Lane();
  if (lane) lane->DamageTextAnim(isBlueTeam, damage);
  if (auto manager = HC_InGameManager::Instance())
    manager->ReduceHealthBarFor(!isBlueTeam, float(damage), lane ? lane->iLaneId : 0);
  engine::destroy(gameObject());
}

void HC_BullScript::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "Consumable" || !other.enabled()) return;
  // Switched off before anything else, so a second unit touching the same pickup fails the enabled
  // test above and cannot collect it too.
  other.setEnabled(false);
  if (auto body = other.gameObject().getComponent<engine::Rigidbody>()) body->setKinematic(true);
  auto manager = HC_InGameManager::Instance();
  if (!manager) return;
  if (auto side = isBlueTeam ? manager->PlayerScript : manager->OpponentScript) side->CollectConsumable(other.gameObject());
}

void HC_BullScript::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& name = collision.name();
  // The sensing boxes are named children of units; touching one is not a contact between bodies.
  if (name == "fronBoxCollider" || name == "backBoxCollider") {
    engine::logInfo("RETURNS");
    return;
  }
  if (collision.tag() == "Consumable") {
    OnTriggerEnter(collision.collider);
    return;
  }
  if (collision.tag() != "Bull") return;
  auto other = collision.gameObject.getComponent<HC_BullScript>();
  if (!other) {
    // The collider may sit on a child object, in which case the unit is found through the body it
    // belongs to.
    if (collision.rigidbody) other = collision.rigidbody->gameObject().getComponent<HC_BullScript>();
  }
  if (!other) return;
  if (other->isBlueTeam != isBlueTeam) {
    // Just the first opponent sets the flags. An opponent counts as in front whatever the
    // positions, since the two sides walk towards each other.
    if (!isCollideWithOpp) {
      isFront = true;
      isCollideWithOpp = true;
    }
  } else {
    const float mine = gameObject().transform().localPosition().y;
    const float theirs = other->gameObject().transform().localPosition().y;
    // A blue unit at 100 meeting a blue one at 60 has it behind and sets isBack, while the one at
    // 60 sets isFront in its own callback. Equal heights count as in front.
    if (isBlueTeam ? mine > theirs : mine < theirs)
      isBack = true;
    else
      isFront = true;
  }
  if (HC_InGameManager::IsMatchOver()) return;
  auto host = MyGameManager::Instance();
  if (!host) return;
  // One heavy unit is enough for the heavy sound. The comparison is strict, so a weight of exactly
  // 60 still makes the normal one.
  const bool heavy = (card && card->Weight() > kHeavyWeight) || (other->card && other->card->Weight() > kHeavyWeight);
  host->PlaySoundFX(heavy ? host->bull_Collide_Heavy : host->bull_Collide, false);
}

}  // namespace jollivo::lane
