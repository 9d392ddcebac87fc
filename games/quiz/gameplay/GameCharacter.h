#pragma once
// A runner on the quiz's track: the local player, a bot of a solo game or a room user. It
// stands on the yes (Left) or the no (Right) side, runs to the cell it is sent to, shows its
// avatar, its name and (the local player's) a marker, and dies when an obstacle of the wrong
// lane reaches it. Character holds the side, the answer flag and the hub wiring; GameCharacter
// is the runner component that the roster creates, pools and steps every frame.
//
// Guarantees:
// - A new target frees the old cell (OnCharacterMovedFromCell with it); a runner that has not
//   set off by the time-out stays and takes its previous side back.
// - The arrival event comes once per target, however long the runner stays near it.
// - The local player's runner is named "You" in green with the marker; another shows its room
//   user's name, escaped, in white, or nothing.
// - The collider that obstacles touch is off from the timer's start until its time-out (in a
//   room, the room's delayed time-out).
// - While reviving the runner can't be hidden: from "revive" until 4.2 s after it ends.
// - Deaths: a hole shrinks the runner for about 0.68 s and hides it once the obstacle is out;
//   a roller carries it 100 units above the roster's panel; the falling and the cactus sounds
//   play once per obstacle run, however many runners die.
//
//   runner->Init(true, AvatarManager::CurrentAvatar(), PlayerProfile::PlayerId, 1, x, y, speed, 0, true, nullptr, nullptr);
//   runner->SetTarget(cell);
// Main thread only.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldRenderer.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/GridCell.h"
#include "games/quiz/gameplay/MovingObject.h"
#include "games/quiz/gameplay/SkeletalAvatar.h"
#include "games/quiz/rooms/UserData.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {

class Character : public Item {
 public:
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<CharacterAnimation> characterAnimation;
  bool didAnswerCorrect = false;
  std::string playerId;
  MoveDirection CellDir = MoveDirection::None;
  MoveDirection OldCellDir = MoveDirection::None;
  GridCellPtr CurrentGridCell, LastGridCell;

  void Init(const MoveConfig& config, float timeMul, const std::string& id);
  void SetDirection(MoveDirection dir) { CellDir = dir; }
  void UpdateDirection(MoveDirection dir);
  virtual bool CanMove(MoveDirection dir) const { return dir != CellDir; }
  virtual void OnButtonTap(int btn, bool isCorrect);
  virtual void OnMMOTimerDone() { SetCollider(true); }
  virtual void OnTimerDone();
  virtual void OnTimerStarted() { SetCollider(false); }
  virtual void OnQuestionShown(MoveDirection ansDir);
  bool OnDamage(float d) override;
  void OnUpdate(float dt, engine::Vector2 playerMoveSpeed) override { Item::OnUpdate(dt, playerMoveSpeed); }
  void OnDestroy() override;

 protected:
  void SetCollider(bool on) {
    if (boxCollider) boxCollider->setEnabled(on);
  }
  static bool SinglePlayer();

 private:
  common::HubSubscription<> timerDone_, mmoTimerDone_, timerStarted_;
  common::HubSubscription<MoveDirection> questionShown_;
  common::HubSubscription<bool> gameOver_;
  common::HubSubscription<int, bool> buttonTap_;
};

class GameCharacter : public Character {
 public:
  // The plate under the name label, a child of it, shown while the label has a name.
  static constexpr const char* kNameBackName = "Back";
  // The figure's widget depth on the track: over the runner's shadow (3) and the track, under
  // the screens (10 and up) and pop-ups, which a cell's depth (up to 60) would reach.
  static constexpr int kFigureDepth = 5;

  engine::Handle<quenbrook::AvatarDisplay> CurrentAvatar;
  std::shared_ptr<CharacterAvatar> avatar;
  engine::Handle<engine::ui::Label> NameLabel, ScoreLabel, GameUpdateLabel;
  engine::Handle<engine::GameObject> m_ArrowPointer, _BlobShadow;
  bool isMe = false;
  engine::Handle<engine::GameObject> targetTransform;
  engine::Vector3 targetPos;
  bool isMale = true;
  float angle = 0;
  float moveDelay = 0;
  float accelDelay = 0;
  UserDataPtr pUserData;
  std::shared_ptr<MoveConfig> config;
  GridCellPtr cell;
  bool isInPosition = false;
  bool isMoving = false;
  bool isTimerDone = false;
  engine::Vector3 originalScale;
  float scaleAmt = 1;
  std::string ObstacleName;
  engine::Handle<engine::ui::WorldRenderer> pMeshRenderer;
  engine::Handle<SkeletalMaterialModier> pMaterialModifier;
  engine::Vector3 mScoreLabelStartPos;
  engine::RoutineHandle mDisplayScoreRoutine;
  bool isMarkedReveal = false;
  bool pIsReviving = false;
  bool pUsedReveal = false;
  // The avatar's template spawned under the runner, and the parts it was dressed in.
  engine::Handle<engine::GameObject> avatarTemplate;
  vintor::JsonObjectPtr avatarParts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(bool me, std::shared_ptr<CharacterAvatar> avatarRecord, const std::string& id, float timeMul, float x, float y,
            engine::Vector2 gameMoveSpeed, float moveAngle, bool localPos, const GridCellPtr& startCell,
            const vintor::JsonObjectPtr& parts);
  void InitMMOPlayer(const UserDataPtr& userData, std::shared_ptr<CharacterAvatar> avatarRecord, float timeMul, float x,
                     float y, engine::Vector2 gameMoveSpeed, float moveAngle, bool localPos, const GridCellPtr& startCell);
  void ResetState() override;
  void SetTarget(const GridCellPtr& newCell);
  void SetTargetPosition(engine::Vector3 pos);
  void SetDepth(int depth);
  void SetMoveDelay(float d) { moveDelay = d; }
  void SetActive(bool active, bool checkRevive);
  void Remove() override;
  void OnTimerStarted() override;
  void OnTimerDone() override;
  void OnUpdate(float dt, engine::Vector2 playerMoveSpeed) override;
  // Plays a state on the avatar, when there is one.
  void Play(CharacterAnimState state, bool loop, bool male = true, const std::string& obstacle = "");
  CharacterAnimState AnimState() const {
    return characterAnimation ? characterAnimation->CurrAnimState : CharacterAnimState::None;
  }

  // Deaths, reveal, revive and the floating score.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void SetRevealedAnswer();
  void SetRevived(MoveDirection dir, const GridCellPtr& toCell);
  void DisplayFloatingScore(int score, float floatSpeed, float time);
  void UpdatePlayerGameLabel(UserConnectionState state, const std::string& msg);

 private:
  void LoadCharacterAvatar(bool me, const vintor::JsonObjectPtr& parts);
  vintor::JsonObjectPtr DefaultBotParts();
  void ShowName();
  void MoveToTarget(float dt);
  void UpdateFalling(float dt);
  void UpdateSquashed();
  void OnReviveComplete(const engine::anim::TrackEntry& entry);
  engine::Routine AfterRevive();
  engine::Routine JumpLater(float seconds);
  engine::Routine FloatScore(float floatSpeed, float time);
  engine::Routine RemoveLater();

  engine::Event<engine::anim::TrackEntry>::Id reviveHandler_ = 0;
  engine::Handle<engine::anim::SkeletonAnimation> reviveSkeleton_;
  common::HubSubscription<int, bool, bool> questionOver_;
};

}  // namespace jollivo::bekora
