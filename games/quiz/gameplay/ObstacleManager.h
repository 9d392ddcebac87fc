#pragma once
// The obstacles of a round: built from the theme's obstacle ids when the play field is set up,
// one picked when the answer time is up (at random alone, the room's OBSX in a room), placed at
// the start of the lane opposite the correct answer and moved by the game's speed until it has
// run past the area's top edge, then parked below the area again.
//
// Guarantees:
// - The area widget's local frame is the obstacles' (and the runners'): B is its bottom edge,
//   T its top edge, W its width; the lanes' middles are at -W/4 (left) and +W/4 (right).
//   Parked, an obstacle stands at (0, B - its scaled height); it starts half below B.
// - Of two obstacles a draw from [0, 10) above 4 takes the second; of any other count each is
//   equally likely. In a room an OBSX outside [0, n) (negative too) is never an index: the
//   time-out draws, the room's own time-out then selects nothing new.
// - A theme without obstacles, an id the document lacks or a type other than "hole" and "roll"
//   is logged and runs nothing; the question still ends by the roster's kill check.
// - HasObstacleMovedOut: an obstacle is selected and its y is above T plus its scaled height,
//   or the time is out and none runs (none to pick, or a room's time-out selected none).
//
//   obstacles->InitObstacles(theme);
//   if (obstacles->HasObstacleMovedOut()) Conclude();
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/GridCell.h"
#include "games/quiz/gameplay/Obstacle.h"
#include "games/quiz/gameplay/ObstacleService.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

class ObstacleManager : public ObstacleService {
 public:
  // Set by the scene.
  std::vector<ObstacleAnimation> AnimationSet;
  engine::Handle<engine::ui::Widget> Obstacle_Widget;
  engine::Handle<RoomDataManager> RoomManager;
  engine::Handle<engine::ui::Panel> ObstacleParent, ObstacleParent_Rolling;

  std::vector<engine::Handle<Obstacle>> obstacles;
  bool isTimerDone = false;
  float spawnItemHeight = 0;
  MoveDirection SpawnDir = MoveDirection::Left;

  void Start() override;
  void OnDestroy() override;

  bool HasObstacleMovedOut() const override;
  engine::Handle<engine::GameObject> pSpawnedItem() const override;
  engine::Handle<Obstacle> SpawnedObstacle() const { return spawned_; }
  void InitObstacles(const Theme& theme) override;
  void OnUpdate(float dt, engine::Vector2 moveSpeed) override;

  void HandleTimerStarted() { isTimerDone = nothingRuns_ = false; }
  void HandleTimerDone();
  void OnMMOTimerDone();
  void OnQuestionShown(MoveDirection answerSide);
  void OnQuestionOver();
  void OnGameStateChanged(SFSGameState state);
  void RemoveObstacle();
  void ResetObstacle();
  void ResetObstacles();

 private:
  void AddListeners();
  void RemoveListeners();
  void Reset();
  void CreatObstacle(const std::string& id);
  void SetSpawnPos(Obstacle& obstacle);
  void Park(Obstacle& obstacle, float height);
  bool IsSinglePlayer() const;
  int RoomObstacleIndex() const;
  float Bottom() const;
  float Top() const;
  float Width() const;

  engine::Handle<Obstacle> spawned_;
  // The time is out and no obstacle runs this question: it counts as out, so the question ends.
  bool nothingRuns_ = false;
  common::HubSubscription<> timerStarted_, timerDone_, mmoTimerDone_, leaving_;
  common::HubSubscription<MoveDirection> questionShown_;
  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<bool> roundEnd_;
  common::HubSubscription<SFSGameState> gameState_;
  common::HubSubscription<const CreatedRoom&> gameStateUpdated_;
};

}  // namespace jollivo::bekora
