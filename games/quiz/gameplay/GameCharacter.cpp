/*
 * Gives a quiz runner its look, its place and its reactions to the round's events. Init, or
 * InitMMOPlayer for a room user, binds the events, loads the avatar, resets the state and sets the
 * first target; it can run again on the same runner. After that SetTarget names a cell, and
 * OnUpdate walks the runner there once its delay is used up. The timer events steer both movement
 * and collisions through isTimerDone and the collider. The animation state is shared as well:
 * OnUpdate reads it to continue a fall or a squash.
 */
#include "games/quiz/gameplay/GameCharacter.h"

#include <stdexcept>

#include "base/util/Guid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Vector3.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Markup.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "framework/UtilDevice.h"
#include "framework/api/PlayerAvatar.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "platform/social/DefaultAvatarManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
constexpr float kTemplateScale = 17;
constexpr const char* kMaleCharacter = "IGC-001";

// A move config with nothing in it, for an avatar whose config is missing.
const MoveConfig& NoConfig() {
  static const MoveConfig none{vintor::ParseJson("{}").object()};
  return none;
}

// A room user without a profile shows and wears nothing of one.
const UserProfileData& ProfileOf(const UserDataPtr& user) {
  static const UserProfileData none;
  return user && user->ProfileData ? *user->ProfileData : none;
}

}  // namespace

// --- Character ---

bool Character::SinglePlayer() {
  engine::Handle<Game> game = Game::Instance();
  return !game || game->pIsSinglePlayer;
}

void Character::Init(const MoveConfig& config, float /*timeMul*/, const std::string& id) {
  MovingObject::Init(config);
  SetHitPoints(1);
  SetDamageValue(0);
  // Collisions stay off until the timer runs out, when OnTimerDone turns them on in solo play.
  SetCollider(false);
  markAsDelete = false;
  OldCellDir = CellDir = MoveDirection::None;
  playerId = id;
  // Bound through the virtual calls, so the runner's overrides run; added again at each Init,
  // they hold one binding each.
  timerDone_.Add(Hub::TimerActions::OnTimerDone, [this] { OnTimerDone(); });
  mmoTimerDone_.Add(Hub::TimerActions::OnMMOTimerDone, [this] { OnMMOTimerDone(); });
  timerStarted_.Add(Hub::TimerActions::OnTimerStarted, [this] { OnTimerStarted(); });
  questionShown_.Add(Hub::Game::OnQuestionShown, [this](MoveDirection dir) { OnQuestionShown(dir); });
  gameOver_.Add(Hub::Game::OnGameOver, [](bool) {});
  // Only the local player's runner listens to the buttons. The Remove in the other branch matters
  // when a runner is set up again for someone else: it would otherwise keep reacting to the
  // player's taps.
  if (playerId == PlayerProfile::PlayerId())
    buttonTap_.Add(Hub::Controls::OnButtonTap, [this](int btn, bool isCorrect) { OnButtonTap(btn, isCorrect); });
  else
    buttonTap_.Remove();
}

void Character::OnDestroy() {
  timerDone_.Remove();
  mmoTimerDone_.Remove();
  timerStarted_.Remove();
  questionShown_.Remove();
  gameOver_.Remove();
  buttonTap_.Remove();
}

// OldCellDir holds the side before the last change. The first call has no earlier side and sets
// both: Left gives Left and Left, and a following Right gives old Left, new Right. OnUpdate falls
// back to the old side for a runner that did not set off in time.
void Character::UpdateDirection(MoveDirection dir) {
  OldCellDir = CellDir == MoveDirection::None ? dir : CellDir;
  CellDir = dir;
}

void Character::OnButtonTap(int btn, bool isCorrect) {
  didAnswerCorrect = isCorrect;
  // Button 0 is the left side and any other number the right. In a room only the flag above is
  // kept and no choice is announced from here.
  if (SinglePlayer())
    Hub::CharacterActions::SelectedOption.raise(*this, btn == 0 ? MoveDirection::Left : MoveDirection::Right, isCorrect);
}

void Character::OnTimerDone() {
  if (SinglePlayer()) SetCollider(true);
}

// Judges the runner by the side it stands on when the question appears, so one already on the
// answer's side counts as correct without a tap. A later tap overwrites the flag.
void Character::OnQuestionShown(MoveDirection ansDir) {
  if (!isDead() && characterAnimation) characterAnimation->PlayAnimation(CharacterAnimState::Running, true, true, true, "");
  didAnswerCorrect = ansDir == CellDir;
}

bool Character::OnDamage(float d) {
  // A dead runner takes no more damage and raises no second event.
  if (isDead()) return false;
  const bool died = Item::OnDamage(d);
  Hub::CharacterActions::OnDealtDamage.raise(died);
  return died;
}

// --- GameCharacter ---

void GameCharacter::Awake() {
  if (ScoreLabel) mScoreLabelStartPos = ScoreLabel->transform().localPosition();
}

void GameCharacter::OnEnable() {
  // The reveal mark lasts for one question: while it is set, SetTargetPosition does not start the
  // run animation.
  questionOver_.Add(Hub::Game::QuestionOver, [this](int, bool, bool) { isMarkedReveal = false; });
}

void GameCharacter::OnDisable() {
  questionOver_.Remove();
  isMarkedReveal = false;
}

// The order of the steps matters. The name needs isMe, ResetState needs the animation component
// that LoadCharacterAvatar finds, and the scale is recorded only at the end, after ResetState has
// put back the one kept from an earlier Init.
void GameCharacter::Init(bool me, std::shared_ptr<CharacterAvatar> avatarRecord, const std::string& id, float timeMul,
                         float x, float y, engine::Vector2 gameMoveSpeed, float moveAngle, bool localPos,
                         const GridCellPtr& startCell, const vintor::JsonObjectPtr& parts) {
  if (m_ArrowPointer) m_ArrowPointer->setActive(me);
  pUsedReveal = false;
  avatar = std::move(avatarRecord);
  config = avatar ? avatar->moveConfig() : nullptr;
  if (!config) engine::logError("Runner " + gameObject().name() + ": its avatar has no move config");
  Character::Init(config ? *config : NoConfig(), timeMul, id);
  angle = moveAngle;
  isMe = me;
  ShowName();
  LoadCharacterAvatar(me, parts);
  ResetState();
  const engine::Vector3 at{x, y, localPos ? transform().localPosition().z : transform().position().z};
  if (localPos)
    transform().setLocalPosition(at);
  else
    transform().setPosition(at);
  // Read back from the transform because x and y may have been given in world space, while m_Pos
  // is always kept in local space.
  const engine::Vector3 local = transform().localPosition();
  m_Pos = {local.x, local.y};
  SetMoveAngle(angle);
  const engine::Vector2 speed = config ? config->Speed() : engine::Vector2{};
  SetSpeed(speed.x, speed.y);
  SetTimeMultipler(timeMul);
  SetGameMoveSpeed(gameMoveSpeed);
  accelDelay = config ? config->AccelDelay() : 0;
  // A positive delay holds the acceleration at zero here; OnUpdate puts in the config's value
  // later.
  if (accelDelay > 0) SetAcceleration(0, 0);
  if (startCell) SetTarget(startCell);
  originalScale = transform().localScale();
  scaleAmt = originalScale.x;
}

void GameCharacter::InitMMOPlayer(const UserDataPtr& userData, std::shared_ptr<CharacterAvatar> avatarRecord, float timeMul,
                                  float x, float y, engine::Vector2 gameMoveSpeed, float moveAngle, bool localPos,
                                  const GridCellPtr& startCell) {
  // Set before Init, since the name, the avatar and the reset below it all read pUserData. A null
  // user gives a runner that is not the local one and has an empty id.
  pUserData = userData;
  Init(userData && userData->pIsMe, std::move(avatarRecord), ProfileOf(userData).ID.value_or(""), timeMul, x, y,
       gameMoveSpeed, moveAngle, localPos, startCell, nullptr);
}

void GameCharacter::ShowName() {
  if (!NameLabel) return;
  NameLabel->gameObject().setActive(true);
  if (isMe) {
    NameLabel->setText("You");
    NameLabel->setColor(vintor::Util::GetColor(GameConstants::GreenColorCode));
  } else {
    NameLabel->setColor(engine::Color::white());
    // A solo bot has no user data, so its name is empty and the backing below is hidden with it.
    engine::ui::SetPlainText(*NameLabel, pUserData ? pUserData->Name() : std::string());
  }
  if (engine::Transform* back = NameLabel->transform().find(kNameBackName))
    back->gameObject().setActive(!NameLabel->text().empty());
}

// Hands out default looks in pairs, male then female, from one index held by the roster, so that
// all runners draw from the same sequence. With 3 males and 2 females, starting at index 0, the
// pairs are 0 and 1; then the index reaches 2, the shorter length, and returns to 0. The result is
// null if there is no roster or the list has no entry at the index.
vintor::JsonObjectPtr GameCharacter::DefaultBotParts() {
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (!roster) return nullptr;
  auto& manager = quenbrook::DefaultAvatarManager::Instance();
  const auto& males = manager.GetAvatarsForGender(0);
  const auto& females = manager.GetAvatarsForGender(1);
  roster->generateAlternateCharacter = !roster->generateAlternateCharacter;
  const bool male = roster->generateAlternateCharacter;
  const auto& list = male ? males : females;
  const int index = roster->spawnedAvatarsID;
  vintor::JsonObjectPtr parts;
  if (index >= 0 && index < static_cast<int>(list.size())) parts = list[static_cast<std::size_t>(index)]->GetRaw();
  // A pair handed out (male, then female) moves the counter on; it starts again at the
  // shorter list's end.
  if (!male && ++roster->spawnedAvatarsID >= static_cast<int>(std::min(males.size(), females.size())))
    roster->spawnedAvatarsID = 0;
  return parts;
}

void GameCharacter::LoadCharacterAvatar(bool me, const vintor::JsonObjectPtr& parts) {
  isMe = me;
  // The old figure goes back to the pool first, and the handles below are cleared because they
  // pointed into it. If no new figure can be spawned they stay empty, and the code that uses them
  // checks for that.
  if (avatarTemplate) vintor::ScenePool::Recycle(avatarTemplate);
  avatarTemplate = {};
  characterAnimation = {};
  pMeshRenderer = {};
  pMaterialModifier = {};
  CurrentAvatar = {};
  if (avatar) {
    try {
      avatarTemplate = vintor::ScenePool::Spawn(avatar->TemplateName(), avatar->TemplateFullPath(), &transform());
    } catch (const std::invalid_argument& error) {
      engine::logError("Runner " + gameObject().name() + ": no avatar template: " + error.what());
    }
  }
  if (avatarTemplate) {
    // A pooled figure may return with the transform of its last use, so position, rotation and
    // scale are all set anew.
    avatarTemplate->transform().setLocalPosition(engine::Vector3::zero());
    avatarTemplate->transform().setLocalRotation(engine::Quaternion::identity());
    avatarTemplate->transform().setLocalScale({kTemplateScale, kTemplateScale, kTemplateScale});
    characterAnimation = avatarTemplate->getComponentInChildren<CharacterAnimation>(true);
    pMeshRenderer = avatarTemplate->getComponentInChildren<engine::ui::WorldRenderer>(true);
    // A figure the onboarding screen showed comes back from the pool at that screen's depth.
    if (engine::Handle<engine::ui::FigureWidget> figure = avatarTemplate->getComponentInChildren<engine::ui::FigureWidget>(true))
      figure->setDepth(kFigureDepth);
    pMaterialModifier = avatarTemplate->getComponentInChildren<SkeletalMaterialModier>(true);
    if (pMaterialModifier) {
      pMaterialModifier->_GameCharacter = engine::handleOf(*this);
      // Needs pMeshRenderer, which is why the renderer is looked up first.
      pMaterialModifier->SetRenderer(pMeshRenderer);
    }
    CurrentAvatar = avatarTemplate->getComponentInChildren<quenbrook::AvatarDisplay>(true);
  }

  std::string id;
  // Three sources for the look: a room user's profile, the local player's own parts, or for a solo
  // bot the given parts or else the default ones. Only null parts lead to the defaults; an empty
  // object counts as given. The id chosen here goes to the avatar display and does not change
  // playerId.
  if (pUserData && !SinglePlayer()) {
    id = ProfileOf(pUserData).ID.value_or("");
    avatarParts = ProfileOf(pUserData).AvatarParts;
    if (avatarTemplate) avatarTemplate->setName(pUserData->Name());
  } else if (me) {
    id = PlayerProfile::PlayerId();
    avatarParts = vintor::api::PlayerAvatar::GetAvatarPartMapping(id, true);
  } else {
    id = quenbrook::NewGuidText();
    avatarParts = parts ? parts : DefaultBotParts();
    // Without default avatars a bot wears its avatar's own character, bare.
    if (!avatarParts)
      avatarParts = vintor::ParseJson(avatar && avatar->Type() == AvatarTypes::Girl ? R"({"charId":"IGC-002"})"
                                                                                     : R"({"charId":"IGC-001"})")
                        .object();
  }
  // Parts without a charId leave isMale as it was. The fallback for a Girl avatar carries IGC-002,
  // so it gives false.
  if (avatarParts)
    if (const vintor::JsonValue* character = avatarParts->find("charId"))
      if (const auto text = character->stringIf()) isMale = *text == kMaleCharacter;

  // An avatar display dresses the figure from the parts. Without one only a skin can be chosen:
  // the player's own, or a random one from the list for anybody else.
  if (CurrentAvatar) {
    CurrentAvatar->SetCharacter(id, me, avatarParts, nullptr);
  } else if (characterAnimation) {
    const auto& skins = PlayerProfile::listAvatarSkinName;
    characterAnimation->SetSkin(me ? PlayerProfile::SkinName()
                                   : skins[static_cast<std::size_t>(engine::Random::range(0, int(skins.size())))]);
  }
}

void GameCharacter::ResetState() {
  SetDamageValue(0);
  didAnswerCorrect = isInPosition = false;
  SetCollider(false);
  ObstacleName.clear();
  // Before the Play below, because the skeletal adapter starts nothing on an inactive object.
  gameObject().setActive(true);
  if (GameUpdateLabel && !(pUserData && pUserData->pIsBG)) GameUpdateLabel->gameObject().setActive(false);
  Play(CharacterAnimState::Running, true);
  // A zero originalScale means none has been recorded yet; applying it would make the runner
  // vanish.
  if (!(originalScale == engine::Vector3::zero())) {
    transform().setLocalScale(originalScale);
    scaleAmt = originalScale.x;
  }
  targetTransform = {};
  isTimerDone = false;
}

// Always forced, so asking for the current state restarts its animation.
void GameCharacter::Play(CharacterAnimState state, bool loop, bool male, const std::string& obstacle) {
  if (characterAnimation) characterAnimation->PlayAnimation(state, true, loop, male, obstacle);
}

void GameCharacter::SetTarget(const GridCellPtr& newCell) {
  // Raised before cell changes, so listeners get the cell being left; for a runner without a cell
  // yet it is null.
  Hub::CharacterActions::OnCharacterMovedFromCell.raise(cell);
  if (newCell) {
    SetTargetPosition({newCell->CellPos.x, newCell->CellPos.y, 0});
    LastGridCell = CurrentGridCell;
    cell = CurrentGridCell = newCell;
  }
  // Moving from A to B resets A. Choosing B again makes both handles B, so the cell the runner
  // stands on is not reset.
  if (LastGridCell && LastGridCell != CurrentGridCell) LastGridCell->Reset();
}

void GameCharacter::SetTargetPosition(engine::Vector3 pos) {
  targetPos = pos;
  // Once the time is up or the runner is marked for a reveal, a new target changes the position
  // only and does not cut off the animation being shown.
  if (!isTimerDone && !isMarkedReveal) Play(CharacterAnimState::Running, true);
}

// The figure's widget keeps its track depth, so the cell's depth orders only the figure's own
// renderer; runners in different rows do not overlap.
void GameCharacter::SetDepth(int depth) {
  if (!avatarTemplate) return;
  if (engine::Handle<engine::anim::SkeletonAnimation> figure =
          avatarTemplate->getComponentInChildren<engine::anim::SkeletonAnimation>(true))
    figure->sortingOrder = depth;
}

void GameCharacter::SetActive(bool active, bool checkRevive) {
  // A reviving runner ignores both showing and hiding until the flag is cleared.
  if (pIsReviving) return;
  // Only a solo bot is offered for a revive, and this happens while it is still active.
  if (checkRevive && SinglePlayer() && !isMe)
    if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance()) roster->CheckForRevive(*this);
  if (NameLabel) NameLabel->gameObject().setActive(active);
  if (isMe && m_ArrowPointer) m_ArrowPointer->setActive(active);
  gameObject().setActive(active);
}

void GameCharacter::Remove() {
  Item::Remove();
  SetActive(false, true);
  // Raised last, so listeners find the removal steps above already done.
  Hub::Game::OnCharacterRemoved.raise(*this);
}

void GameCharacter::OnTimerStarted() {
  Character::OnTimerStarted();
  isTimerDone = false;
}

void GameCharacter::OnTimerDone() {
  Character::OnTimerDone();
  isTimerDone = true;
}

void GameCharacter::OnUpdate(float dt, engine::Vector2 playerMoveSpeed) {
  Character::OnUpdate(dt, playerMoveSpeed);
  if (AnimState() == CharacterAnimState::Falling) UpdateFalling(dt);
  if (AnimState() == CharacterAnimState::Squashed) UpdateSquashed();
  // A zero target stands for no target, so a runner that has none is not pulled to the origin.
  if (!(targetPos == engine::Vector3::zero())) {
    if (isTimerDone && moveDelay > 0) {
      // Not set off by the time-out: the runner stays where it stood.
      SetDirection(OldCellDir);
      return;
    }
    // The delay must fall below zero before the runner moves. With 0.25 left and frames of 0.1 it
    // sets off on the third; with 0 left it goes on the first frame whose dt is above zero.
    moveDelay -= dt;
    if (moveDelay < 0) MoveToTarget(dt);
  }
  if (accelDelay > 0) {
    // Cleared so that the acceleration is set only once; a missing config or field gives zero.
    accelDelay = 0;
    const engine::Vector2 accel =
        config ? config->ExactPair(MoveConfig::AccelField).value_or(engine::Vector2{}) : engine::Vector2{};
    SetAcceleration(accel.x, accel.y);
  }
}

void GameCharacter::MoveToTarget(float dt) {
  const engine::Vector3 from = transform().localPosition();
  // Keeps the runner's own z, so walking never changes its depth.
  const engine::Vector3 to{targetPos.x, targetPos.y, from.z};
  const engine::Vector3 gap = to - from;
  const float distance = gap.magnitude();
  // Only the size of the vertical speed sets the pace, in any direction. At speed 10 and dt 0.1
  // the step is 1, so a gap of (3, 4), length 5, moves the runner by (0.6, 0.8). A gap no longer
  // than the step ends exactly on the target, and a zero gap takes that branch too, which avoids
  // dividing by zero.
  const float step = std::abs(m_Speed.y) * dt;
  transform().setLocalPosition(distance <= step || distance <= 0 ? to : from + gap * (step / distance));
  const engine::Vector3 now = transform().localPosition();
  m_Pos = {now.x, now.y};
  if ((to - now).magnitude() < 0.1f) {
    isMoving = false;
    // The arrival is announced once, not on every frame spent within 0.1 of the target; ResetState
    // clears the flag.
    if (!isInPosition) {
      isInPosition = true;
      Hub::CharacterActions::OnCharacterMovedToCell.raise(cell);
    }
  } else {
    isMoving = true;
  }
}

}  // namespace jollivo::bekora
