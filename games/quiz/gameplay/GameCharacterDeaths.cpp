// The runner's side of an obstacle's run: contacts, falling and squashing, cheering, the
// reveal, the revive, the floating score and the room user's notice.
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/gameplay/ObstacleService.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using Tags = GameConstants::SceneObjectTags;
// The vanish limit is compared with the length of the scale vector, which for a uniform scale s is
// about 1.73 * s. The runner therefore vanishes below s = 0.69, and from 1 that takes about 0.31 /
// 0.45 = 0.68 s.
constexpr float kShrinkPerSecond = 0.45f;
constexpr float kVanishedScale = 1.2f;
constexpr float kOnlineJumpDelay = 2.5f;

bool IsObstacle(const engine::GameObject& object) {
  return object.compareTag(Tags::HoleObstacle) || object.compareTag(Tags::RollingObstacle);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Keeps no record of what was played; the callers guard it with flags in PlayerProfile that all
// runners share. The clip is passed as a pointer to member, so it is read only once the manager is
// known to exist.
void PlayOnce(std::shared_ptr<engine::AudioClip> KR_GameManager::*clip) {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX((*sounds).*clip, false);
}

// A missing service counts as not out, so a fallen runner then stays shrunk to nothing instead of
// being handed to the roster.
bool ObstacleIsOut() {
  engine::Handle<ObstacleService> obstacles = ObstacleService::Instance();
  return obstacles && obstacles->HasObstacleMovedOut();
}

}  // namespace

void GameCharacter::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& obstacle = other.gameObject();
  if (!IsObstacle(obstacle)) return;
  ObstacleName = obstacle.name();
  // For a room user the server's state replaces the local flag: a dead or spectating user is hit
  // whatever side its runner is on.
  if (pUserData) didAnswerCorrect = !(pUserData->pIsDead || pUserData->pIsSpectator);
  if (isMe)
    vintor::QBDebug::YellowLog(std::string(" answer ? ") + TrueFalse(didAnswerCorrect) + " " + TrueFalse(pUserData != nullptr) +
                                   " is dead ? ",
                               50);
  // Runners that answered correctly pass through the contact unharmed; OnTriggerExit2D lets them
  // cheer later.
  if (didAnswerCorrect) return;
  OnDamage(1);
  if (obstacle.compareTag(Tags::RollingObstacle) && characterAnimation) {
    Play(CharacterAnimState::Squashed, true, isMale, ObstacleName);
  } else {
    Play(CharacterAnimState::Falling, true);
    // Kept so that UpdateFalling can follow the hole while it moves along the track.
    targetTransform = engine::handleOf(const_cast<engine::GameObject&>(obstacle));
  }
}

void GameCharacter::UpdateFalling(float dt) {
  if (!PlayerProfile::isFallingSoundPlayed) {
    PlayerProfile::isFallingSoundPlayed = true;
    PlayOnce(&KR_GameManager::ac_Falling);
  }
  scaleAmt -= kShrinkPerSecond * dt;
  // Once the scale is zero this branch is taken on each later call too, so the cell event is
  // raised again and the hide is retried until the obstacle is out. Subscribers have to cope with
  // the repeats.
  if (transform().localScale().magnitude() < kVanishedScale) {
    transform().setLocalScale(engine::Vector3::zero());
    targetTransform = {};
    Hub::CharacterActions::OnCharacterMovedFromCell.raise(cell);
    if (ObstacleIsOut())
      if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance()) {
        roster->HideKilledCharacter(*this);
        transform().setLocalScale(engine::Vector3::zero());
      }
  } else {
    // A long frame can push the amount below zero, which would mirror the figure: from 1, a dt of
    // 3 gives -0.35 and is held at 0.
    if (scaleAmt <= 0) scaleAmt = 0;
    transform().setLocalScale({scaleAmt, scaleAmt, scaleAmt});
  }
  // Follows the hole's y and keeps the runner's own x. The handle is empty once the runner has
  // vanished, which ends the following.
  if (targetTransform)
    SetTargetPosition({transform().localPosition().x, targetTransform->transform().localPosition().y, 0});
}

void GameCharacter::UpdateSquashed() {
  if (!PlayerProfile::isCharObstSoundPlaying) {
    // Set whether or not the obstacle is a cactus, so the first runner squashed decides for the
    // whole run.
    PlayerProfile::isCharObstSoundPlaying = true;
    if (ObstacleName.find("DesertCactus") != std::string::npos) PlayOnce(&KR_GameManager::ac_Cactus);
  }
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (!roster) return;
  roster->SetTargetPosToOutside(*this);
  // Drops the sideways speed and keeps the vertical one, so the runner is carried straight towards
  // the outside target.
  SetSpeed(0, m_Speed.y);
  if (!roster->HasMovedOutside(transform())) return;
  Hub::CharacterActions::OnCharacterMovedFromCell.raise(cell);
  roster->HideKilledCharacter(*this);
  transform().setLocalScale(engine::Vector3::zero());
  SetActive(false, true);
}

void GameCharacter::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsObstacle(other.gameObject()) || !didAnswerCorrect || !characterAnimation) return;
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (!roster || !roster->AnyAlive()) return;
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  engine::Handle<Game> game = Game::Instance();
  const bool solo = SinglePlayer();
  int count = 0;
  if (solo)
    count = game && game->AllQuestions ? static_cast<int>(game->AllQuestions->size()) : 0;
  else
    count = game && game->_RoomManager ? game->_RoomManager->pTotalQuestionsPerRounds : 0;
  // This is the last question when its number equals the round's total, taken from the question
  // list in solo games and from the room otherwise. Survivors then jump for victory, at once in
  // solo games and after a delay in a room.
  if (loader && count == loader->CurrentQuesNumber()) {
    if (solo) return Play(CharacterAnimState::VictoryJump, false);
    startRoutine(JumpLater(kOnlineJumpDelay), "VictoryJump");
    return;
  }
  // Rolls 1 to 50 give Relieved and higher ones FistBump, an even chance over 1 to 100.
  if (engine::Random::range(1, 101) < 51)
    Play(CharacterAnimState::Relieved, true, isMale);
  else
    Play(CharacterAnimState::FistBump, false);
}

engine::Routine GameCharacter::JumpLater(float seconds) {
  co_await engine::waitSeconds(seconds);
  Play(CharacterAnimState::VictoryJump, false);
}

void GameCharacter::SetRevealedAnswer() {
  // Repeated reports for the same runner are ignored while the mark is set. The roster reads
  // pUsedReveal to leave this bot out of later picks.
  if (isMarkedReveal) return;
  pUsedReveal = isMarkedReveal = true;
  Play(CharacterAnimState::Reveal, false);
}

void GameCharacter::SetRevived(MoveDirection dir, const GridCellPtr& toCell) {
  // Comes first so that the reset can't undo the reviving flag, the cell and the animation set
  // below.
  ResetState();
  pIsReviving = true;
  if (_BlobShadow) {
    _BlobShadow->transform().setLocalScale(engine::Vector3::zero());
    if (auto grow = engine::ui::ScaleTween::begin(*_BlobShadow, 1.5f, engine::Vector3::one()))
      grow->from = engine::Vector3::zero();
  }
  if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance())
    roster->MoveCharacterToGridCell(*this, dir, toCell, 0, true);
  // Puts the runner on the cell at once instead of letting it run there; its z is kept.
  if (toCell) transform().setLocalPosition({toCell->CellPos.x, toCell->CellPos.y, transform().localPosition().z});
  // The id belongs to the skeleton stored with it, so the old handler is removed before
  // reviveSkeleton_ is replaced. Otherwise a second revive would leave two handlers in place.
  if (reviveSkeleton_ && reviveHandler_) reviveSkeleton_->onComplete.remove(reviveHandler_);
  reviveHandler_ = 0;
  reviveSkeleton_ = characterAnimation ? characterAnimation->skeletonAnimation : engine::Handle<engine::anim::SkeletonAnimation>{};
  // Subscribed before Play starts the animation, so its completion can't be missed. The handler
  // captures this and must not outlive the runner.
  if (reviveSkeleton_)
    reviveHandler_ = reviveSkeleton_->onComplete.add([this](engine::anim::TrackEntry entry) { OnReviveComplete(entry); });
  if (toCell) toCell->SetAsUsed();
  Play(CharacterAnimState::Revive, false);
  // Without a skeleton no "revive" completes: the revive ends as if it had.
  if (!reviveSkeleton_) startRoutine(AfterRevive(), "AfterRevive");
}

void GameCharacter::OnReviveComplete(const engine::anim::TrackEntry& entry) {
  // The skeleton reports other animations here as well; they are ignored and the handler stays.
  // After the revive animation it removes itself, so AfterRevive starts once.
  if (entry.animationName() != SkeletalCharacterAnimation::ReviveKey) return;
  if (reviveSkeleton_ && reviveHandler_) reviveSkeleton_->onComplete.remove(reviveHandler_);
  reviveHandler_ = 0;
  Play(CharacterAnimState::Running, true);
  startRoutine(AfterRevive(), "AfterRevive");
}

engine::Routine GameCharacter::AfterRevive() {
  co_await engine::waitSeconds(0.2);
  if (CurrentAvatar) CurrentAvatar->SetCharacterColor();
  if (isMe && m_ArrowPointer) m_ArrowPointer->setActive(true);
  ShowName();
  co_await engine::waitSeconds(4);
  pIsReviving = false;
}

void GameCharacter::DisplayFloatingScore(int score, float floatSpeed, float time) {
  if (score < 1) return;
  // The old routine is stopped before the label returns to its start position; two running
  // together would both move it, and the older would hide the new score early.
  if (mDisplayScoreRoutine.running()) stopRoutine(mDisplayScoreRoutine);
  if (ScoreLabel) {
    ScoreLabel->transform().setLocalPosition(mScoreLabelStartPos);
    ScoreLabel->setText("+" + std::to_string(score));
    ScoreLabel->gameObject().setActive(true);
  }
  mDisplayScoreRoutine = startRoutine(FloatScore(floatSpeed, time), "FloatingScore");
}

engine::Routine GameCharacter::FloatScore(float floatSpeed, float time) {
  if (!ScoreLabel) co_return;
  if (time <= 0) {
    ScoreLabel->gameObject().setActive(false);
    co_return;
  }
  // The engine's frame time: a paused round still lets the score float away.
  float elapsed = 0;
  while (true) {
    co_await engine::nextFrame();
    if (!ScoreLabel) co_return;
    // Tested before the frame's time is added. With time = 0.05 and frames of 0.02 s the label
    // moves three times, reaching 0.06, and is hidden on the fourth frame.
    if (elapsed >= time) break;
    elapsed += engine::Time::deltaTime();
    const engine::Vector3 at = ScoreLabel->transform().localPosition();
    ScoreLabel->transform().setLocalPosition({at.x, at.y + floatSpeed, at.z});
  }
  ScoreLabel->gameObject().setActive(false);
}

void GameCharacter::UpdatePlayerGameLabel(UserConnectionState state, const std::string& msg) {
  if (!GameUpdateLabel) return;
  if (state == UserConnectionState::JOINED_BACK || state == UserConnectionState::JOINED) {
    GameUpdateLabel->gameObject().setActive(false);
    return;
  }
  engine::ui::SetPlainText(*GameUpdateLabel, msg);
  GameUpdateLabel->gameObject().setActive(true);
  // Other states just show their message; a disconnect also takes the runner off after a short
  // time in which the message can be read.
  if (state == UserConnectionState::DISCONNECTED) startRoutine(RemoveLater(), "RemoveLater");
}

engine::Routine GameCharacter::RemoveLater() {
  co_await engine::waitSeconds(2);
  // The label may have been destroyed during the wait. It is hidden before Remove so that a pooled
  // runner doesn't come back with the old message.
  if (GameUpdateLabel) GameUpdateLabel->gameObject().setActive(false);
  Remove();
}

}  // namespace jollivo::bekora
