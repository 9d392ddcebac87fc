/*
 * Plays the pointing hand's hints as timed routines that re-parent, move, scale and fade two
 * sprites, the finger and the card stroke. The two start methods each run a routine under its own
 * name, and a looping routine ends by starting a fresh copy of itself. Since a round leaves its
 * sprites under a lane or a control, the next one first brings them back and resets them. The drag
 * routine asks HintLaneIndex for its goal, which reads the fill of the opponent's tower health
 * bars.
 */
#include "games/lane/match/HC_DragDropHandScript.h"

#include "engine/Random.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_SlotScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

constexpr Vector3 kHandRest{60, 55, 0};
constexpr Vector3 kStrokeRest{1, -10, 0};
constexpr int kMiddleLane = 2;

void Move(GameObject& object, float seconds, Vector3 to, bool easeOut) {
  auto move = engine::ui::PositionTween::begin(object, seconds, to);
  if (easeOut) move->method = engine::ease::Method::EaseOut;
  // The tween keeps to the game's time scale, so a pause at scale 0 holds the hand where it is.
  move->ignoreTimeScale = false;
}

void Grow(GameObject& object, float seconds, Vector3 to, bool easeOut) {
  auto grow = engine::ui::ScaleTween::begin(object, seconds, to);
  if (easeOut) grow->method = engine::ease::Method::EaseOut;
  grow->ignoreTimeScale = false;
}

void Fade(GameObject& object, float seconds, float alpha) {
  engine::ui::AlphaTween::begin(object, seconds, alpha)->ignoreTimeScale = false;
}

// A tower stands while its health bar's fill is above 0; a missing entry, script or bar counts as
// fallen, so the hint never points at it.
bool Stands(const HC_PlayerScript& side, size_t tower) {
  if (tower >= side.listTowerHealthScript.size() || !side.listTowerHealthScript[tower]) return false;
  const auto& fill = side.listTowerHealthScript[tower]->sprt_HealthFiller;
  return fill && fill->fillAmount() > 0;
}

void Under(GameObject& child, GameObject& parent) { child.transform().setParent(&parent.transform(), false); }

}  // namespace

void HC_DragDropHandScript::Update() {
  // Switching the object off also ends a running hint, so the loop does not go on behind the
  // result screens.
  if (HC_InGameManager::IsMatchOver()) gameObject().setActive(false);
}

void HC_DragDropHandScript::StartDragDropAnim(bool isBlueTeam, bool isLoop, int iLanePos) {
  startRoutine(PlayDragAndDropAnim(isBlueTeam, 0, isLoop, iLanePos), "PlayDragAndDropAnim");
}

void HC_DragDropHandScript::StartTapAnim(bool isBlueTeam, bool isLoop, Handle<GameObject> go, float delay) {
  startRoutine(PlayTapAnim(isBlueTeam, isLoop, go, delay), "PlayTapAnim");
}

// Finger and stroke change pictures as a pair, so both are open or both are pressing; a missing
// sprite is skipped and the other still changes.
void HC_DragDropHandScript::Look(const char* hand, const char* stroke) {
  for (auto [sprite, name] : {std::pair{m_FingerTap, hand}, std::pair{m_FingerTapCardSelectd, stroke}}) {
    if (!sprite) continue;
    sprite->setSpriteName(name);
    sprite->makePixelPerfect();
  }
}

void HC_DragDropHandScript::SetActiveFalse() {
  if (m_FingerTap) m_FingerTap->gameObject().setActive(false);
  if (m_FingerTapCardSelectd) m_FingerTapCardSelectd->gameObject().setActive(false);
  if (m_FingerTapEffect) m_FingerTapEffect->setActive(false);
}

void HC_DragDropHandScript::StopDragDropAnim() {
  SetActiveFalse();
  gameObject().setActive(false);
}

// Outside tutorial index 0, or without an opponent, the answer is lane 2. Otherwise tower 0 leads
// to lane 0, tower 2 to lane 4 and tower 1 to a random middle lane. With tower 0 down and tower 2
// up, the result is 4.
int HC_DragDropHandScript::HintLaneIndex() {
  auto manager = HC_InGameManager::Instance();
  if (!(PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0) || !manager || !manager->OpponentScript)
    return kMiddleLane;
  const HC_PlayerScript& opponent = *manager->OpponentScript;
  if (Stands(opponent, 0)) return 0;
  if (Stands(opponent, 2)) return 4;
  if (Stands(opponent, 1)) return engine::Random::range(1, 4);
  return -1;
}

engine::Routine HC_DragDropHandScript::PlayDragAndDropAnim(bool isBlueTeam, float delay, bool isLoop, int iLanePos) {
  // Despite its name, iLanePos picks the slot the hand lifts from, not the lane it ends on. -1
  // means the first slot with a 0.2 s fade-in; a given slot makes the fade immediate.
  const float d = iLanePos == -1 ? 0.2f : 0;
  co_await engine::waitSeconds(delay);
  // The side is looked up after the delay, so the hint works with what exists when it starts and
  // quietly ends if that is gone.
  auto manager = HC_InGameManager::Instance();
  Handle<HC_PlayerScript> side = manager ? (isBlueTeam ? manager->PlayerScript : manager->OpponentScript) : Handle<HC_PlayerScript>();
  if (!side || !m_FingerTap || !m_FingerTapCardSelectd) co_return;
  GameObject& hand = m_FingerTap->gameObject();
  GameObject& stroke = m_FingerTapCardSelectd->gameObject();
  Look(kHandOpen, kStrokeOpen);
  SetActiveFalse();
  // The previous round left both sprites under a lane, scaled to 0.7 or -0.7 and faded out.
  // Parent, position, scale and alpha all have to be put back for this round to look like the
  // first.
  Under(hand, gameObject());
  Under(stroke, gameObject());
  hand.transform().setLocalPosition(kHandRest);
  stroke.transform().setLocalPosition(kStrokeRest);
  for (auto* part : {&hand, &stroke}) part->transform().setLocalScale({1, 1, 1});
  m_FingerTap->setAlpha(0);
  m_FingerTapCardSelectd->setAlpha(0);
  hand.setActive(true);
  Fade(hand, d, 1);
  co_await engine::waitSeconds(d);

  const size_t slotIndex = iLanePos < 0 ? 0 : size_t(iLanePos);
  if (slotIndex < side->listSlots.size() && side->listSlots[slotIndex]) {
    // The whole hand object goes under the slot, and the finger and stroke follow as its children.
    Under(gameObject(), side->listSlots[slotIndex]->gameObject());
    transform().setLocalPosition({0, 10, 0});
    transform().setLocalScale({1, 1, 1});
  }
  Move(hand, d, kHandRest, true);
  co_await engine::waitSeconds(0.2f);

  Look(kHandPressing, kStrokePressing);
  stroke.setActive(true);
  Fade(stroke, 0.4f, 1);
  co_await engine::waitSeconds(0.3f);

  int lane = HintLaneIndex();
  if (lane < 0) {
    co_await engine::nextFrame();
    lane = kMiddleLane;
  }
  // Without such a lane the sprites stay at the slot, and the fades below still run.
  if (size_t(lane) < side->listLanes.size() && side->listLanes[size_t(lane)]) {
    GameObject& target = side->listLanes[size_t(lane)]->gameObject();
    Under(hand, target);
    Under(stroke, target);
    // The lane parent's x shifts the red goal only: at x = 100 the finger goes to 55 and the
    // stroke to 100.
    const float x = target.transform().parent() ? target.transform().parent()->localPosition().x : 0;
    const Vector3 handTo = isBlueTeam ? Vector3{45, 120, 0} : Vector3{x - 45, -120, 0};
    const Vector3 strokeTo = isBlueTeam ? Vector3{0, 80, 0} : Vector3{x, -80, 0};
    const float scale = isBlueTeam ? 0.7f : -0.7f;
    Move(hand, 0.6f, handTo, true);
    Move(stroke, 0.6f, strokeTo, true);
    for (auto* part : {&hand, &stroke}) Grow(*part, 0.6f, {scale, scale, 1}, false);
  }
  // 0.7 s outlasts the 0.6 s travel, so the finger fades after it has arrived; the stroke follows
  // 0.6 s later, as if the card were let go.
  co_await engine::waitSeconds(0.7f);
  Fade(hand, 0.4f, 0);
  co_await engine::waitSeconds(0.6f);
  Fade(stroke, 0.5f, 0);
  if (!isLoop) co_return;
  co_await engine::waitSeconds(1);
  startRoutine(PlayDragAndDropAnim(isBlueTeam, 0, isLoop, -1), "PlayDragAndDropAnim");
}

// Shows the finger alone; the stroke stays hidden from SetActiveFalse on. The delay passes with
// the finger hidden, and isBlueTeam is merely handed on to the next round.
engine::Routine HC_DragDropHandScript::PlayTapAnim(bool isBlueTeam, bool isLoop, Handle<GameObject> go, float delay) {
  if (!m_FingerTap) co_return;
  GameObject& hand = m_FingerTap->gameObject();
  Look(kHandOpen, kStrokeOpen);
  SetActiveFalse();
  Under(hand, gameObject());
  co_await engine::waitSeconds(delay);
  hand.transform().setLocalPosition(kHandRest);
  hand.transform().setLocalScale({1, 1, 1});
  m_FingerTap->setAlpha(1);
  hand.setActive(true);
  co_await engine::nextFrame();
  // The control may have gone during the waits; the hint then ends here without a press and
  // without another round.
  if (!go) co_return;
  Under(gameObject(), *go);
  transform().setLocalPosition({0, 10, 0});
  transform().setLocalScale({1, 1, 1});
  co_await engine::waitSeconds(0.2f);
  Look(kHandPressing, kStrokePressing);
  co_await engine::waitSeconds(0.3f);
  Under(hand, *go);
  Grow(hand, 0.7f, {0.9f, 0.9f, 1}, false);
  co_await engine::waitSeconds(0.7f);
  if (!isLoop) co_return;
  co_await engine::waitSeconds(1);
  startRoutine(PlayTapAnim(isBlueTeam, isLoop, go, 0), "PlayTapAnim");
}

// The stroke is drawn at `depth` and the finger one above it. The object is left inactive, so a
// caller switches it on before starting a hint, as the match manager does.
Handle<HC_DragDropHandScript> BuildTutorialHand(GameObject& parent, int depth) {
  auto hand = LaneObject("TutorialHand", parent);
  auto script = hand->addComponent<HC_DragDropHandScript>();
  script->m_FingerTapCardSelectd = LaneSprite("Stroke", *hand, HC_DragDropHandScript::kStrokeOpen, 84, 72, false, {}, depth);
  script->m_FingerTap = LaneSprite("Hand", *hand, HC_DragDropHandScript::kHandOpen, 64, 64, false, {}, depth + 1);
  script->SetActiveFalse();
  hand->setActive(false);
  return script;
}

}  // namespace jollivo::lane
