/*
 * Builds a theme's obstacles from pooled objects and runs at most one of them per question. Hub
 * events drive it: the shown question fixes the lane, the timer selects and places an obstacle,
 * OnUpdate moves it, and a reset parks it again. Alone, one timer event both selects and places;
 * in a room OnTimerDone only selects and OnMMOTimerDone places. The handlers share spawned_,
 * isTimerDone and nothingRuns_: a selection moves only while isTimerDone is set, and nothingRuns_
 * lets a question without an obstacle count as finished.
 */
#include "games/quiz/gameplay/ObstacleManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "framework/UtilLists.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"

namespace jollivo::bekora {

using Hub = BKActionManager;

void ObstacleManager::Start() { AddListeners(); }

void ObstacleManager::OnDestroy() {
  // The handlers capture this, so they are taken off the hub while the object still exists.
  RemoveListeners();
  // The override replaces the base's version, which unregisters the service instance, so it has to
  // be called explicitly.
  ObstacleService::OnDestroy();
}

void ObstacleManager::AddListeners() {
  timerStarted_.Add(Hub::TimerActions::OnTimerStarted, [this] { HandleTimerStarted(); });
  timerDone_.Add(Hub::TimerActions::OnTimerDone, [this] { HandleTimerDone(); });
  mmoTimerDone_.Add(Hub::TimerActions::OnMMOTimerDone, [this] { OnMMOTimerDone(); });
  questionShown_.Add(Hub::Game::OnQuestionShown, [this](MoveDirection side) { OnQuestionShown(side); });
  questionOver_.Add(Hub::Game::QuestionOver, [this](int, bool, bool) { OnQuestionOver(); });
  roundEnd_.Add(Hub::Game::OnRoundEnd, [this](bool) { ResetObstacles(); });
  leaving_.Add(Hub::Controls::OnLeavingGame, [this] { RemoveObstacle(); });
  gameState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  gameStateUpdated_.Add(RoomDataManager::OnGameStateUpdated, [this](const CreatedRoom&) { ResetObstacles(); });
}

void ObstacleManager::RemoveListeners() {
  timerStarted_.Remove();
  timerDone_.Remove();
  mmoTimerDone_.Remove();
  questionShown_.Remove();
  questionOver_.Remove();
  roundEnd_.Remove();
  leaving_.Remove();
  gameState_.Remove();
  gameStateUpdated_.Remove();
}

// Without the area widget all three measures read 0; both lanes then fall on x = 0, which OnUpdate
// treats as never placed.
float ObstacleManager::Bottom() const { return Obstacle_Widget ? Obstacle_Widget->localCorners()[0].y : 0.f; }
float ObstacleManager::Top() const { return Obstacle_Widget ? Obstacle_Widget->localCorners()[1].y : 0.f; }
float ObstacleManager::Width() const { return Obstacle_Widget ? static_cast<float>(Obstacle_Widget->width()) : 0.f; }

bool ObstacleManager::HasObstacleMovedOut() const {
  // With the top at 500 and a height of 120, the obstacle is out once y exceeds 620. The height is
  // the one SetSpawnPos stored for this run.
  return nothingRuns_ || (spawned_ && spawned_->transform().localPosition().y > Top() + spawnItemHeight);
}

engine::Handle<engine::GameObject> ObstacleManager::pSpawnedItem() const {
  return spawned_ ? engine::handleOf(spawned_->gameObject()) : engine::Handle<engine::GameObject>{};
}

bool ObstacleManager::IsSinglePlayer() const {
  engine::Handle<Game> game = Game::Instance();
  // No game object counts as single player, so the obstacles do not wait for a room's event.
  return !game || game->pIsSinglePlayer;
}

int ObstacleManager::RoomObstacleIndex() const { return RoomManager ? RoomManager->pObstacleIndex : -1; }

void ObstacleManager::InitObstacles(const Theme& theme) {
  Reset();
  if (theme.Obstacles.empty()) engine::logWarning("Obstacles: theme \"" + theme.ID + "\" lists no obstacles");
  // A rejected id leaves no slot: from [a, bad, b], b ends up at index 1. The room's index counts
  // positions in obstacles, not in the theme's list.
  for (const std::string& id : theme.Obstacles) CreatObstacle(id);
}

void ObstacleManager::CreatObstacle(const std::string& id) {
  std::shared_ptr<ObstacleConfig> config = ObstacleConfigManager::GetConfig(id);
  if (!config) return engine::logError("Obstacles: no obstacle \"" + id + "\"");
  const bool rolling = config->IsRolling();
  if (!rolling && config->Type() != ObstacleTypes::Hole)
    return engine::logError("Obstacles: obstacle \"" + id + "\" has the unknown type \"" + config->Type() + "\"");
  engine::Handle<engine::ui::Panel> parent = rolling ? ObstacleParent_Rolling : ObstacleParent;
  engine::Handle<engine::GameObject> object;
  try {
    object = vintor::ScenePool::Spawn(config->TemplateName(), config->TemplateFullPath(), parent ? &parent->transform() : nullptr);
  } catch (const std::invalid_argument& error) {
    return engine::logError("Obstacles: obstacle \"" + id + "\": " + error.what());
  }
  // The name serves as a key: SetSpawnPos compares it with the entries of AnimationSet.
  object->setName(config->TemplateName());
  engine::Handle<Obstacle> obstacle = object->getComponent<Obstacle>();
  if (!obstacle) {
    // The object never reaches obstacles, so no later cleanup would return it to the pool.
    vintor::ScenePool::Recycle(object);
    return engine::logError("Obstacles: template \"" + config->TemplateName() + "\" is no obstacle");
  }
  if (engine::Handle<engine::anim::SkeletonAnimation> skeleton = rolling ? obstacle->Skeleton() : nullptr)
    if (const std::string roll = skeleton->currentAnimationName(0); !roll.empty()) skeleton->setAnimation(0, roll, true);
  obstacle->Init(config);
  Park(*obstacle, obstacle->UnscaledHeight());
  obstacles.push_back(obstacle);
}

void ObstacleManager::Park(Obstacle& obstacle, float height) {
  // With the bottom at -400 and a height of 120 the obstacle waits at y = -520. Its x of 0 matters
  // too: OnUpdate reads it as the mark of an obstacle that was not placed in a lane.
  const float y = Bottom() - height;
  obstacle.transform().setLocalPosition({0, y, 0});
  obstacle.SetPos(0, y);
}

void ObstacleManager::OnQuestionShown(MoveDirection answerSide) {
  // The obstacle takes the lane of the wrong answer. SetSpawnPos reads this, so the question has
  // to be shown before the timer runs out.
  SpawnDir = answerSide == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left;
}

void ObstacleManager::HandleTimerDone() {
  const int n = static_cast<int>(obstacles.size());
  if (n == 0) {
    nothingRuns_ = IsSinglePlayer();  // a room's own time-out decides
    return;
  }
  int i = 0;
  if (IsSinglePlayer()) {
    i = vintor::Util::GetRandomNumber(0, n);
    // Replaces the draw above when there are two: 0 to 4 give the first and 5 to 9 the second,
    // five values each.
    if (n == 2) i = vintor::Util::GetRandomNumber(0, 10) > 4 ? 1 : 0;
  } else {
    const int index = RoomObstacleIndex();
    // The bounds check keeps a room index of -1, or one past the list, from being used as a
    // subscript.
    i = index >= 0 && index < n ? index : vintor::Util::GetRandomNumber(0, n);
  }
  spawned_ = obstacles[static_cast<std::size_t>(i)];
  // In a room the selection stays unplaced and isTimerDone stays false until OnMMOTimerDone.
  if (!IsSinglePlayer()) return;
  if (spawned_) SetSpawnPos(*spawned_);
  isTimerDone = true;
}

void ObstacleManager::OnMMOTimerDone() {
  if (IsSinglePlayer()) return;
  const int index = RoomObstacleIndex();
  // An update between the two timer events drops the selection, because isTimerDone is still false
  // then, so the room's index is looked up again here.
  if (!spawned_ && index >= 0 && index < static_cast<int>(obstacles.size())) spawned_ = obstacles[static_cast<std::size_t>(index)];
  if (spawned_) SetSpawnPos(*spawned_);
  nothingRuns_ = !spawned_;
  isTimerDone = true;
}

void ObstacleManager::SetSpawnPos(Obstacle& obstacle) {
  // Stored before y is computed, and read again by HasObstacleMovedOut throughout the run.
  spawnItemHeight = obstacle.ScaledHeight();
  // A width of 800 puts the lanes at -200 and 200. With the bottom at -400 and a height of 120,
  // the start is y = -460.
  const float x = SpawnDir == MoveDirection::Left ? -Width() * 0.25f : Width() * 0.25f;
  const float y = Bottom() + spawnItemHeight * -0.5f;
  obstacle.transform().setLocalPosition({x, y, 0});
  if (obstacle.IsRolling()) {
    // An AnimationSet entry for this object's name overrides the captured animation, and the first
    // matching entry wins.
    std::string animation = obstacle.ObstacleAnimationName();
    const std::string& name = obstacle.gameObject().name();
    for (const ObstacleAnimation& entry : AnimationSet)
      if (entry.Name == name) {
        animation = entry.AnimationName;
        vintor::QBDebug::YellowLog("Got new animation for obj: " + name + "  : " + animation, 100);
        break;
      }
    // Set anew for each run, since ResetObstacle clears track 0 of a roller.
    if (engine::Handle<engine::anim::SkeletonAnimation> skeleton = obstacle.Skeleton(); skeleton && !animation.empty())
      skeleton->setAnimation(0, animation, true);
  }
  obstacle.SetPos(x, y);
}

void ObstacleManager::OnUpdate(float dt, engine::Vector2 moveSpeed) {
  if (!spawned_) return;
  // A selection without a finished timer is parked and dropped instead of moved.
  if (!isTimerDone) return ResetObstacle();
  // An obstacle selected but never placed stands in the middle: nothing runs this question.
  if (spawned_->transform().localPosition().x == 0) return ResetObstacles();
  spawned_->SetGameMoveSpeed(moveSpeed);
  spawned_->OnUpdate(dt, moveSpeed);
}

void ObstacleManager::OnQuestionOver() {
  // Rooms skip this and reset on the QUESTION_START or ROUND_END state instead.
  if (IsSinglePlayer()) ResetObstacle();
}

void ObstacleManager::OnGameStateChanged(SFSGameState state) {
  // Other states must leave a running obstacle alone.
  if (state != SFSGameState::QUESTION_START && state != SFSGameState::ROUND_END) return;
  isTimerDone = false;
  ResetObstacle();
  if (state == SFSGameState::ROUND_END)
    for (const engine::Handle<Obstacle>& obstacle : obstacles)
      if (obstacle) obstacle->ResetState();
}

void ObstacleManager::RemoveObstacle() {
  for (const engine::Handle<Obstacle>& obstacle : obstacles)
    if (obstacle) vintor::ScenePool::Recycle(engine::handleOf(obstacle->gameObject()));
  obstacles.clear();
}

void ObstacleManager::ResetObstacle() {
  if (spawned_) {
    spawnItemHeight = spawned_->ScaledHeight();
    // Parking and the state reset need the handle, so spawned_ is dropped only after them.
    Park(*spawned_, spawnItemHeight);
    spawned_->ResetState();
    if (spawned_->IsRolling())
      if (engine::Handle<engine::anim::SkeletonAnimation> skeleton = spawned_->Skeleton()) skeleton->clearTrack(0);
  }
  spawned_ = {};
  isTimerDone = nothingRuns_ = false;
}

// Parks the whole set, not just the selected obstacle, and leaves the rollers' animation tracks as
// they are.
void ObstacleManager::ResetObstacles() {
  for (const engine::Handle<Obstacle>& obstacle : obstacles)
    if (obstacle) {
      Park(*obstacle, obstacle->ScaledHeight());
      obstacle->ResetState();
    }
  spawned_ = {};
  isTimerDone = nothingRuns_ = false;
}

// Unlike the other resets this returns the objects to the pool. InitObstacles calls it before
// building a new set, so both the list and spawned_ must let go of the old objects.
void ObstacleManager::Reset() {
  if (spawned_) {
    Park(*spawned_, spawnItemHeight);
    spawned_->ResetState();
  }
  for (const engine::Handle<Obstacle>& obstacle : obstacles) {
    if (!obstacle) continue;
    if (obstacle->IsRolling())
      if (engine::Handle<engine::anim::SkeletonAnimation> skeleton = obstacle->Skeleton()) skeleton->clearTrack(0);
    vintor::ScenePool::Recycle(engine::handleOf(obstacle->gameObject()));
  }
  isTimerDone = nothingRuns_ = false;
  obstacles.clear();
  spawned_ = {};
  PlayerProfile::ClearSoundFlags();
}

}  // namespace jollivo::bekora
