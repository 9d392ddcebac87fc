/*
 * Runs one lane: it spawns units at either end, weighs the two sides against each other where they
 * meet, and briefly shoves a jammed lane along. The shared state is listOfBullInLane, in which
 * destroyed units stay until the next spawn sweeps them out, so walks over it skip the dead.
 * Update weighs the lane every frame, while SmartLanePush runs on a timer and gathers the units to
 * shove by raising isCollectPushingBull for one weighing. AddBullInLane does not repeat the
 * placement checks; it refuses just a blocked lane, a null card or an absent prefab.
 */
#include "games/lane/match/HC_LaneScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_BullScript.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

// An id outside this list gives null, which AddBullInLane takes as no sound to play.
MyGameManager::Clip SpawnSound(const MyGameManager& host, const std::string& id) {
  if (id == "CDID_1") return host.spawn_heavyBulls_1;
  if (id == "CDID_2") return host.spawn_heavyBulls_2;
  if (id == "CDID_3") return host.spawn_heavyBulls_3;
  if (id == "CDID_4") return host.spawn_heavyBulls_4;
  if (id == "CDID_5") return host.spawn_heavyBulls_6;
  if (id == "CDID_10") return host.BullDeploy;
  return nullptr;
}

// A unit without a card matches no id, so callers need no null check of their own.
bool IsCard(const HC_BullScript& unit, const char* id) { return unit.card && unit.card->CardId() == id; }

// Waits and tweens of the lane follow the game's time, so a paused match holds them.
template <class T>
Handle<T> Scaled(Handle<T> tween) {
  tween->ignoreTimeScale = false;
  return tween;
}

}  // namespace

void HC_LaneScript::Awake() {
  // invoke and cancelInvoke find these operations by name, so the strings here must match those
  // used in Start, BlockLane and the push code.
  registerOperation("SmartLanePush", &HC_LaneScript::SmartLanePush);
  registerOperation("PlayLaneDestroy", &HC_LaneScript::PlayLaneDestroy);
}

void HC_LaneScript::Start() {
  UnBlockLane();
  invoke("SmartLanePush", 2);
}

void HC_LaneScript::Update() {
  // The weighing may switch the contact marker on, so the blocked-lane check has to follow it to
  // keep the marker hidden.
  UpdateWeight();
  if (isBlockLane && tr_WeightBg) tr_WeightBg->setActive(false);
}

void HC_LaneScript::UnBlockLane() {
  if (m_LaneDestroyBg) {
    m_LaneDestroyBg->setActive(false);
    // Flattened to zero height as well as hidden; PlayLaneDestroy restores the full scale when it
    // shows the object.
    m_LaneDestroyBg->transform().setLocalScale({1, 0, 1});
  }
  isBlockLane = false;
}

// Twice the collider's local y, so a collider at -200 gives a spawn place of -400. An unset
// collider gives 0, the middle of the lane's own coordinates.
float HC_LaneScript::SpawnY(bool isBlueTeam) const {
  const auto& marker = isBlueTeam ? tr_MyCollider : tr_OppCollider;
  return marker ? 2 * marker->transform().localPosition().y : 0;
}

void HC_LaneScript::LightLane(bool on) {
  // The last character of the lane's name picks its lights, so a name ending in 3 looks for
  // "MyLaneHeightLight-3". The name must not be empty, and a lane number of two digits would not
  // work.
  const std::string n = gameObject().name().substr(gameObject().name().size() - 1);
  const std::pair<const Handle<GameObject>*, std::string> lights[] = {{&tr_MyCollider, "MyLaneHeightLight-" + n},
                                                                       {&tr_OppCollider, "OppLaneHeightLight-" + n}};
  for (const auto& [area, name] : lights) {
    auto* found = *area ? (*area)->transform().find(name) : nullptr;
    if (!found) continue;
    GameObject& light = found->gameObject();
    light.setActive(on);
    if (!on) continue;
    // The zero-length fade puts the light at alpha 0 first, so the back-and-forth pulse starts
    // from dark each time.
    engine::ui::AlphaTween::begin(light, 0, 0);
    engine::ui::AlphaTween::begin(light, 0.2f, 1)->style = engine::ui::Tweener::Style::PingPong;
  }
}

namespace {

// The lane's units still there, into `units`.
void liveUnitsOf(const HC_LaneScript& lane, std::vector<HC_BullScript*>& units) {
  units.clear();
  for (const auto& object : lane.listOfBullInLane)
    if (object && !object->destroyed())
      if (auto unit = object->getComponent<HC_BullScript>()) units.push_back(unit.get());
}

}  // namespace

// Builds a new vector on each call, unlike the per-frame weighing, which reuses its own. The
// pointers are borrowed from the units and are meant for use at once, not for keeping across
// frames.
std::vector<HC_BullScript*> HC_LaneScript::LiveUnits() const {
  std::vector<HC_BullScript*> units;
  liveUnitsOf(*this, units);
  return units;
}

void HC_LaneScript::AddBullInLane(const std::shared_ptr<Card>& card, bool isBlueTeam, int64_t lTimeToPlacecard) {
  if (isBlockLane || !card || !pfb_Bull) return;
  const std::string id = card->CardId();
  auto host = MyGameManager::Instance();
  if (card->IsPowerCard()) {
    if (id == "CDID_6" && host) host->PlaySoundFX(host->Rocket, false);
  } else if (host) {
    if (auto clip = SpawnSound(*host, id)) host->PlaySoundFX(clip, false);
  }
  float startY = SpawnY(isBlueTeam);
  float endY = SpawnY(!isBlueTeam);
  if (card->IsPowerCard()) {
    // Power cards start behind their own spawn place and end a little past the other one. With
    // colliders at -200 and 200, a blue CDID_6 starts at -400 - 180 = -580 and ends at 2.1 * 200 =
    // 420, where a normal unit runs from -400 to 400.
    const float offset = id == "CDID_6" ? 180.0f : 60.0f;
    startY += isBlueTeam ? -offset : offset;
    endY = 2.1f * (isBlueTeam ? tr_OppCollider : tr_MyCollider)->transform().localPosition().y;
  }
  const Vector3 start{0, startY, kObjectZ}, end{0, endY, kObjectZ};
  // The number is the list's length before the sweep below, so names can repeat and must not serve
  // as unique ids.
  const std::string name = (isBlueTeam ? "Blue" : "Red") + std::to_string(listOfBullInLane.size());
  Handle<GameObject> unit = pfb_Bull(gameObject(), name);
  unit->transform().setLocalPosition(start);
  unit->transform().setLocalScale({1, 1, 1});
  std::erase_if(listOfBullInLane, [](const Handle<GameObject>& object) { return !object || object->destroyed(); });
  listOfBullInLane.push_back(unit);
  if (auto bull = unit->getComponent<HC_BullScript>()) bull->SetBull(card, isBlueTeam, start, end, lTimeToPlacecard);
  if (!card->IsPowerCard()) {
    // The stamp is in milliseconds and the wait in seconds, so a difference of 1500 holds the
    // arrow back 1.5 s. A stamp of 0 means no delay.
    const float delay =
        lTimeToPlacecard == 0 ? 0 : float(TimeOfDayDifference(lTimeToPlacecard, LocalTimeOfDayMillis())) / 1000.0f;
    startRoutine(DisplayArrow(isBlueTeam, delay), "DisplayArrow");
  } else if (id == "CDID_7") {
    // This card lands where it was dropped instead of at the lane's end. The opponent's drop
    // height is used just for a red card in live mode; otherwise the local one applies. The height
    // is a world y, so it is set through position() after the local placement above, keeping x and
    // z.
    const float y = (isBlueTeam || !PlayerProfile::isLiveMode) ? dragEndPositionY : oppostionDragEndY;
    Vector3 world = unit->transform().position();
    unit->transform().setPosition({world.x, y, world.z});
  }
}

// Counts units of both teams, power cards included, by their centre. The bounds are strict, so a
// unit exactly kSpawnClearance away leaves the place free.
bool HC_LaneScript::PlaceTaken(float y) const {
  for (const HC_BullScript* unit : LiveUnits()) {
    const float at = unit->gameObject().transform().localPosition().y;
    if (at - kSpawnClearance < y && y < at + kSpawnClearance) return true;
  }
  return false;
}

// A blocked lane is reported as not empty, without the popup. With the flag set, the call also
// brings the next push check to one second from now, whether or not the place is free;
// SmartLanePush passes false so that its own question does not reschedule it.
bool HC_LaneScript::IsStartPlaceEmpty(bool isBlueTeam, bool isNeedToShowNoMoreSpace) {
  if (isBlockLane) return false;
  if (isNeedToShowNoMoreSpace) {
    cancelInvoke("SmartLanePush");
    invoke("SmartLanePush", 1);
  }
  const bool free = !PlaceTaken(SpawnY(isBlueTeam));
  if (!free && isNeedToShowNoMoreSpace) startRoutine(ShowNoMoreSpace(isBlueTeam), "ShowNoMoreSpace");
  return free;
}

bool HC_LaneScript::IsDragEndPlaceEmpty(bool isBlueTeam, float position, bool showPopoup) {
  const bool free = !PlaceTaken(position);
  if (!free && showPopoup) startRoutine(ShowNoMoreSpace(isBlueTeam), "ShowNoMoreSpace");
  return free;
}

// A CDID_12 or CDID_13 unit of either team closes the lane to both sides silently. A side block
// closes it for one team and shows the popup, so this query can have a visible effect.
bool HC_LaneScript::IsLaneAvailable(bool isBlueTeam) {
  if (isBlockLane) return false;
  for (const HC_BullScript* unit : LiveUnits())
    if (IsCard(*unit, "CDID_13") || IsCard(*unit, "CDID_12")) return false;
  if ((isBlueTeam ? blueSideBlock : redSideBlock) >= 1) {
    startRoutine(ShowNoMoreSpace(isBlueTeam), "ShowNoMoreSpace");
    return false;
  }
  return true;
}

// Asks for the red side, and wants some red card weight already in the lane before a power card is
// worth placing there.
bool HC_LaneScript::CanPlacePowerCardOnThatLaneForAI() {
  if (!IsLaneAvailable(false)) return false;
  CalculateTheWeight();
  return iRedTeamWeight != 0;
}

// Leaves out power cards and units that have no card yet.
int HC_LaneScript::NumberOfBullsInLane(bool isBlueTeam) const {
  int count = 0;
  for (const HC_BullScript* unit : LiveUnits())
    count += unit->isBlueTeam == isBlueTeam && unit->card && !unit->card->IsPowerCard();
  return count;
}

// Adds up the card weights of the whole lane, touching or not. This differs from the push weights
// in UpdateWeight, which sum fForceY over the units lined up behind the contact.
void HC_LaneScript::CalculateTheWeight() {
  iBlueTeamWeight = iRedTeamWeight = 0;
  for (const HC_BullScript* unit : LiveUnits()) {
    const int weight = unit->card ? unit->card->Weight() : 0;
    (unit->isBlueTeam ? iBlueTeamWeight : iRedTeamWeight) += weight;
  }
}

int HC_LaneScript::getBlueTeamTotalWeight() {
  CalculateTheWeight();
  return iBlueTeamWeight;
}

int HC_LaneScript::getRedTeamTotalWeight() {
  CalculateTheWeight();
  return iRedTeamWeight;
}

void HC_LaneScript::UpdateWeight() {
  fBlueFrontPosY = fRedFrontPosY = 0;
  // Start values beyond any place in the lane, so the first unit of each side takes the front.
  float blueEdge = -3000, redEdge = 3000;
  // Kept from weighing to weighing (one runs at a time, on the main thread), so that a frame's
  // weighing of the five lanes allocates nothing.
  static std::vector<HC_BullScript*> units, blue, red;
  blue.clear();
  red.clear();
  liveUnitsOf(*this, units);
  for (HC_BullScript* unit : units) {
    (unit->isBlueTeam ? blue : red).push_back(unit);
    // The unit is already in its team's list but cannot become the front, so a CDID_9 unit alone
    // does not bring the sides into contact.
    if (IsCard(*unit, "CDID_9") || !unit->card) continue;
    const float y = unit->gameObject().transform().localPosition().y;
    const float half = float(unit->card->Size()) / 2;
    if (unit->isBlueTeam && y + half >= blueEdge) {
      blueEdge = y + half;
      fBlueFrontPosY = y;
    } else if (!unit->isBlueTeam && y - half <= redEdge) {
      redEdge = y - half;
      fRedFrontPosY = y;
    }
  }
  // Compares facing edges, not centres. A blue unit of size 40 at y -10 has its edge at 10 and a
  // red one of size 40 at 35 has its edge at 15, so they touch if kContactGap is at least 5.
  isInContact = !blue.empty() && !red.empty() && blueEdge + kContactGap >= redEdge;
  if (tr_WeightBg) {
    if (isInContact) {
      tr_WeightBg->transform().setLocalPosition({50, redEdge + 10, 0});
      tr_WeightBg->transform().setLocalScale({0.8f, 0.8f, 1});
      // Must be read before setActive below: the collision sound plays on the change from hidden
      // to shown, not on every frame of contact.
      if (!tr_WeightBg->activeSelf())
        if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->bull_Collide_Heavy, false);
    }
    tr_WeightBg->setActive(isInContact);
  }
  iBluePushWeight = iRedPushWeight = 0;
  if (isInContact) {
    // Follows the line of blue units back from the front one. After a front unit of size 40 at y
    // 100, chainEnd is 60: a unit at 60 joins, while one at 20 is left out if kContactGap is under
    // 40. Units are tested in list order, not sorted by position.
    float chainEnd = fBlueFrontPosY;
    for (HC_BullScript* unit : blue) {
      const float y = unit->gameObject().transform().localPosition().y;
      if (y + kContactGap < chainEnd || IsCard(*unit, "CDID_9")) continue;
      iBluePushWeight += int(unit->fForceY);
      chainEnd = y - float(unit->card ? unit->card->Size() : 0);
      if (isCollectPushingBull && bPushingTeam) listOfBullNeedToPush.push_back(handleOf(unit->gameObject()));
    }
    // The same walk mirrored for red, whose line runs upwards from its front.
    chainEnd = fRedFrontPosY;
    for (HC_BullScript* unit : red) {
      const float y = unit->gameObject().transform().localPosition().y;
      if (y - kContactGap > chainEnd || IsCard(*unit, "CDID_9")) continue;
      iRedPushWeight += int(unit->fForceY);
      chainEnd = y + float(unit->card ? unit->card->Size() : 0);
      if (isCollectPushingBull && !bPushingTeam) listOfBullNeedToPush.push_back(handleOf(unit->gameObject()));
    }
  }
  if (isCollectPushingBull) {
    const int pushing = bPushingTeam ? iBluePushWeight : iRedPushWeight;
    const int other = bPushingTeam ? iRedPushWeight : iBluePushWeight;
    // A shove needs a strict lead, so 30 against 30 clears the list. Without contact both sums are
    // 0, which also counts as a tie.
    if (other >= pushing) listOfBullNeedToPush.clear();
  }
  if (lbl_MyWeight) lbl_MyWeight->setText(std::to_string(iBluePushWeight));
  if (lbl_OppWeight) lbl_OppWeight->setText(std::to_string(iRedPushWeight));
  isCollectPushingBull = false;
}

// The team named is the one that shoves: if blue's start place is taken, red pushes, and if red's
// is, blue does. When both are taken the first test wins. With neither taken it looks again in two
// seconds; otherwise StartPushBull sets the next check when it is done.
void HC_LaneScript::SmartLanePush() {
  cancelInvoke("SmartLanePush");
  if (!IsStartPlaceEmpty(true, false))
    startRoutine(StartPushBull(false), "StartPushBull");
  else if (!IsStartPlaceEmpty(false, false))
    startRoutine(StartPushBull(true), "StartPushBull");
  else
    invoke("SmartLanePush", 2);
}

engine::Routine HC_LaneScript::StartPushBull(bool pushingTeam) {
  co_await engine::nextFrame();
  listOfBullNeedToPush.clear();
  isCollectPushingBull = true;
  bPushingTeam = pushingTeam;
  // Called for its side effect: with the flag up, this one weighing fills the list with the
  // pushing team's line, or empties it if that team has no lead.
  UpdateWeight();
  isCollectPushingBull = false;
  // A single unit is not shoved; it takes a line of at least two.
  if (listOfBullNeedToPush.size() > 1)
    for (const auto& object : listOfBullNeedToPush)
      if (object && !object->destroyed()) object->getComponent<HC_BullScript>()->ApllyPushForce(kPushFactor);
  co_await engine::waitSeconds(kPushSeconds);
  // The force is taken off the same units that received it, so the list must stay as it was during
  // the wait. The per-frame weighing leaves it alone because the flag is down.
  if (listOfBullNeedToPush.size() > 1)
    for (const auto& object : listOfBullNeedToPush)
      if (object && !object->destroyed()) object->getComponent<HC_BullScript>()->RemovePushForce(kPushFactor);
  listOfBullNeedToPush.clear();
  isCollectPushingBull = false;
  cancelInvoke("SmartLanePush");
  invoke("SmartLanePush", 3);
}

engine::Routine HC_LaneScript::DisplayArrow(bool isBlueTeam, float fDelay) {
  co_await engine::waitSeconds(fDelay);
  if (!m_Arrow) co_return;
  // One arrow object serves both teams, so place, direction and colour are all set again on each
  // use. It ends faded out rather than switched off.
  m_Arrow->setActive(true);
  const float y = SpawnY(isBlueTeam);
  m_Arrow->transform().setLocalPosition({0, y, 0});
  m_Arrow->transform().setLocalScale(isBlueTeam ? Vector3{1, 1, 1} : Vector3{-1, -1, 1});
  if (auto sprite = m_Arrow->getComponent<engine::ui::Sprite>())
    sprite->setColor(isBlueTeam ? engine::Color{0, 0, 1, 0.5f} : engine::Color{1, 0, 0, 0.5f});
  Scaled(engine::ui::PositionTween::begin(*m_Arrow, 1, {0, y + (isBlueTeam ? 250.0f : -250.0f), 0}));
  Scaled(engine::ui::AlphaTween::begin(*m_Arrow, 1.3f, 0));
}

// The notice appears at the asking team's spawn place, turned round for red, and drifts 60 units
// into the lane while fading in. It is hidden after one second of game time.
engine::Routine HC_LaneScript::ShowNoMoreSpace(bool isBlueTeam) {
  co_await engine::nextFrame();
  if (!m_NoMoreSpaceBg) co_return;
  const float y = SpawnY(isBlueTeam);
  m_NoMoreSpaceBg->setActive(true);
  m_NoMoreSpaceBg->transform().setLocalPosition({0, y, 0});
  m_NoMoreSpaceBg->transform().setLocalScale(isBlueTeam ? Vector3{1, 1, 1} : Vector3{-1, -1, 1});
  if (auto sprite = m_NoMoreSpaceBg->getComponent<engine::ui::Sprite>()) sprite->setAlpha(0);
  Scaled(engine::ui::PositionTween::begin(*m_NoMoreSpaceBg, 0.5f, {0, y + (isBlueTeam ? 60.0f : -60.0f), 0}));
  Scaled(engine::ui::AlphaTween::begin(*m_NoMoreSpaceBg, 0.5f, 1));
  co_await engine::waitSeconds(1);
  if (m_NoMoreSpaceBg) m_NoMoreSpaceBg->setActive(false);
}

void HC_LaneScript::BlockLane() {
  isBlockLane = true;
  if (tr_WeightBg) tr_WeightBg->setActive(false);
  // The destroyed look follows half a second after the block; placing and the contact marker stop
  // at once.
  invoke("PlayLaneDestroy", 0.5f);
}

void HC_LaneScript::PlayLaneDestroy() {
  if (m_LaneDestroyBg) {
    m_LaneDestroyBg->setActive(true);
    m_LaneDestroyBg->transform().setLocalScale({1, 1, 1});
  }
}

void HC_LaneScript::DestroyAllBulls() {
  auto host = MyGameManager::Instance();
  for (const auto& object : listOfBullInLane) {
    if (host) host->StopAllSoundFX();
    if (!object || object->destroyed()) continue;
    if (auto unit = object->getComponent<HC_BullScript>()) {
      // Units are cut off from collisions and hidden before they are destroyed. Their handles stay
      // in the list, to be skipped by liveUnitsOf and dropped at the next spawn.
      unit->SetBoxColliderNull();
      if (unit->m_Bull) unit->m_Bull->setActive(false);
    }
    object->setActive(false);
    engine::destroy(*object);
  }
}

void HC_LaneScript::DamageTextAnim(bool isBlueTeam, int iDamage) {
  startRoutine(DamageNumber(isBlueTeam, iDamage), "DamageTextAnim");
}

engine::Routine HC_LaneScript::DamageNumber(bool isBlueTeam, int iDamage) {
  co_await engine::nextFrame();
  // Random sideways offset and drift, so that numbers from quick successive strikes do not sit
  // exactly on each other.
  const int r1 = engine::Random::range(-20, 20);
  const int r2 = engine::Random::range(10, 20);
  // A blue unit reached the red end, and the reverse.
  const float startY = isBlueTeam ? SpawnY(false) - 40 : SpawnY(true) + 40;
  // The number drifts towards the end that was struck. With red's spawn at 400 and r2 at 15, a
  // blue strike's number goes from 360 to 375.
  const float targetY = isBlueTeam ? startY + float(r2) : startY - float(r2);
  const auto& flash = isBlueTeam ? m_OppDamageHeightLight : m_MyDamageHeightLight;
  if (flash) {
    flash->setActive(true);
    if (auto sprite = flash->getComponent<engine::ui::Sprite>()) {
      const bool heavy = iDamage == kHeavyDamage;
      sprite->setColor(heavy ? engine::Color{0.8f, 0, 0, 0.8f} : engine::Color::white());
      // The anchor away from the lane's end reaches in further for a heavy strike.
      const int reach = heavy ? kFarFlashReach : kNearFlashReach;
      if (isBlueTeam)
        sprite->bottomAnchor.absolute = -reach;
      else
        sprite->topAnchor.absolute = reach;
      sprite->updateAnchors();
    }
  }
  auto number = GameObject::create("DamageText", gameObject());
  number->transform().setLocalPosition({float(r1), startY, kObjectZ});
  const bool twoOnOnePhone = !PlayerProfile::isLiveMode && !PlayerProfile::isAIMode;
  // With two players on one phone, a blue strike lands at the far player's end, so its number is
  // turned round to face that player.
  const Vector3 scale = isBlueTeam && twoOnOnePhone ? Vector3{-1, -1, -1} : Vector3{1, 1, 1};
  number->transform().setLocalScale(scale);
  auto label = number->addComponent<engine::ui::Label>();
  label->setText("- " + std::to_string(iDamage));
  // Each new number gets a higher depth than the one before, so the latest is drawn on top.
  label->setDepth(iDamageTextDepth++);
  Scaled(engine::ui::ScaleTween::begin(*number, 0.4f, scale * 1.5f))->method = engine::ease::Method::EaseInOut;
  Scaled(engine::ui::PositionTween::begin(*number, 0.4f, {float(r1), targetY, kObjectZ}));
  // The flash goes off at 0.2 s, the number starts fading at 0.5 s and is gone from view by 0.8 s,
  // and it is destroyed at 0.9 s. The handles are tested again after each wait because the objects
  // may have been destroyed meanwhile.
  co_await engine::waitSeconds(0.2f);
  if (flash) flash->setActive(false);
  co_await engine::waitSeconds(0.3f);
  if (number) Scaled(engine::ui::AlphaTween::begin(*number, 0.3f, 0));
  co_await engine::waitSeconds(0.4f);
  if (number) engine::destroy(*number);
}

}  // namespace jollivo::lane
