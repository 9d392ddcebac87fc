#pragma once
// The round controller of a Slicehaul scene: at the scene's start it reads the configuration
// and asks the shell for the opponent (a bot is offered); at each start of the game it starts
// the session timer, raises "no_played", picks the bot's level, starts the drag tutorial, makes
// the worm plan and the three generator plates, then a routine creates the six participant
// plates (a pair every 0.1 s), fades the score holders in, asks for the first three items and,
// against the bot, starts the bot. A replay drops the match's state and its plates.
//
// Guarantees:
// - A replay stops the bot, the drag tutorial and the plate set-up routine too, so nothing of
//   the old match is created in the new one.
// - Pieces can be dragged only while the shell is in play (not during the GO screen or the
//   pause menu) and the game is not over; without a shell in the scene, whenever the game is
//   not over.
// - The scene's end drops every singleton of the game.
// Main thread only; a scene component on the object tagged "SHGamePlayController".
#include <array>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::common {
class InstructionManager;
}

namespace jollivo::slicehaul {

class SHAnimationController;
class SHBotController;
class SHItemGenerator;
class SHParticipantPizzaPlate;

class SHGamePlayController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Slicehaul_Game";
  static constexpr float kGeneratorScale = 0.9f;
  static constexpr float kBetweenPlatePairs = 0.1f, kBeforeFirstItems = 0.2f;
  using Holders = std::array<engine::Handle<engine::GameObject>, 3>;

  static inline engine::Handle<SHGamePlayController> instance;

  // --- set by the scene ---
  engine::Handle<common::InstructionManager> mInstructionManager;
  engine::Handle<SHAnimationController> mAnimationController;
  engine::Handle<engine::Camera> mUICamera;
  common::SceneObjects mMainCanvas;
  Holders mPlayerPlateHolders, mOpponentPlateHolders, mGeneratorPlateHolders;
  std::function<engine::Handle<SHParticipantPizzaPlate>(engine::GameObject& parent)> mParticipantPlateTemplate;
  std::function<engine::Handle<SHItemGenerator>(engine::GameObject& parent)> mGeneratorPlateTemplate;
  engine::Handle<engine::GameObject> mGeneratorPanel;
  engine::Handle<SHBotController> mBotController;
  Holders mBotHandGO;

  // The round controller of the loaded scenes, found by its tag.
  static engine::Handle<SHGamePlayController> FindByTag();

  void StartTheGame(common::JVGamePlayMode gamePlayMode);
  void OnReplayGameButtonClick();
  void GenerateNextItemInEmptySlot(SHPlatePosition position);
  bool CanDragPizza() const;
  engine::Handle<engine::GameObject> GetBotHandSceneObject(SHPlatePosition platePosition) const;
  engine::Camera* GetUICameraRef() const { return mUICamera.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void InstantiateGeneratorPlates();
  engine::Routine InstantiateParticipantPlatesAndPizza();
  void GetInitialThreePizzaSliceToBeSpawned();
  static void DestroyAllSingletonInstances();

  engine::RoutineHandle mArrowDragRoutine, mBotGamePlayRoutine, mPlateSetUpRoutine;
  common::HubSubscription<common::JVGamePlayMode> started_;
  common::HubSubscription<> replay_;
  common::HubSubscription<SHPlatePosition> refill_;
};

}  // namespace jollivo::slicehaul
