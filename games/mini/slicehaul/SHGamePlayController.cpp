/*
 * Drives a match from the shell's events: StartTheGame arrives through the common hub, fills the
 * game manager with mode, generators and plates, and leaves the slower work to routines. Refill
 * requests come back through the event manager, and the controller passes each one to the
 * generator registered at that position. The configuration has to be loaded and the mode stored
 * before plates exist, since the plates rely on both. A replay drops the match state and plates
 * but keeps the event subscriptions for the next start.
 */
#include "games/mini/slicehaul/SHGamePlayController.h"

#include "engine/Object.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/slicehaul/SHAnimationController.h"
#include "games/mini/slicehaul/SHBotController.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHItemGenerator.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"
#include "games/mini/slicehaul/SHWormGenerator.h"

namespace jollivo::slicehaul {

using common::GamesCommonEventHandler;
using common::JVGamePlayMode;
using common::JVParticipantType;
using engine::GameObject;
using engine::Handle;

// The visitor answers true only when the component was really found, so a tagged object without
// one does not settle the search. With no match the result is a null handle, which callers have to
// test.
Handle<SHGamePlayController> SHGamePlayController::FindByTag() {
  Handle<SHGamePlayController> found;
  GameObject::visitLoaded(true, [&found](const GameObject& object) {
    if (!object.compareTag(SHGameConstants::kGamePlayControllerTag)) return false;
    found = object.getComponent<SHGamePlayController>();
    return bool(found);
  });
  return found;
}

// The tag is set this early because the participant plates look the controller up with FindByTag
// in their own Start.
void SHGamePlayController::Awake() {
  instance = Handle<SHGamePlayController>(this);
  gameObject().setTag(SHGameConstants::kGamePlayControllerTag);
}

void SHGamePlayController::OnEnable() {
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  started_.Add(hub.StartTheGameEvent, [this](JVGamePlayMode mode) { StartTheGame(mode); });
  replay_.Add(hub.ReplayButtonClickEvent, [this] { OnReplayGameButtonClick(); });
  refill_.Add(SHEventManager::Instance().GenerateNewItemInEmptySlot,
              [this](SHPlatePosition position) { GenerateNextItemInEmptySlot(position); });
}

void SHGamePlayController::OnDisable() {
  started_.Remove();
  replay_.Remove();
  refill_.Remove();
}

// The configuration is loaded before the opponent screen is requested, because StartTheGame reads
// the session length from it and the plates their slot count.
void SHGamePlayController::Start() {
  SHConfigManager::Instance().LoadSlicehaulConfigFile();
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(true, mMainCanvas);
}

// The static handle is cleared only if it still names this object; a controller that woke later
// has already put itself there and must stay reachable.
void SHGamePlayController::OnDestroy() {
  if (instance.get() == this) instance = {};
  DestroyAllSingletonInstances();
}

void SHGamePlayController::DestroyAllSingletonInstances() {
  SHConfigManager::DestroyInstance();
  SHGameManager::DestroyInstance();
  SHEventManager::DestroyInstance();
  SHWormGenerator::DestroyInstance();
}

// The worm plan has to exist before a generator is asked for an item, since each such request
// begins with CheckCanGenerateWorm. Generators are made at once, participant plates over time by
// the routine.
void SHGamePlayController::StartTheGame(JVGamePlayMode gamePlayMode) {
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(SHConfigManager::Instance().GetGameSessionDuration());
  SHGameManager::SetNumberofTimesSHGamePlayed(SHGameManager::NumberofTimesSHGamePlayed() + 1);
  SHGameManager& game = SHGameManager::Instance();
  game.SetGamePlayMode(gamePlayMode);
  if (gamePlayMode == JVGamePlayMode::ePlayerVsBot) game.SelectARandomBotAndSetSequence();
  if (mAnimationController) mArrowDragRoutine = startRoutine(mAnimationController->StartDragAnimation(), "ArrowDrag");
  SHWormGenerator::Instance().InitializeWormSpawnDetails();
  InstantiateGeneratorPlates();
  mPlateSetUpRoutine = startRoutine(InstantiateParticipantPlatesAndPizza(), "PlateSetUp");
  game.SetGameState(common::JVGameState::eGameInGamePlayScreen);
}

// The array index becomes the plate position, so the holders must be listed in the order of
// SHPlatePosition. A position whose holder is missing gets no generator, and later refills for it
// do nothing.
void SHGamePlayController::InstantiateGeneratorPlates() {
  if (mGeneratorPanel) mGeneratorPanel->setActive(true);
  for (size_t i = 0; i < mGeneratorPlateHolders.size(); ++i) {
    if (!mGeneratorPlateHolders[i] || !mGeneratorPlateTemplate) continue;
    Handle<SHItemGenerator> generator = mGeneratorPlateTemplate(*mGeneratorPlateHolders[i]);
    if (!generator) continue;
    generator->transform().setLocalScale({kGeneratorScale, kGeneratorScale, kGeneratorScale});
    SHGameManager::Instance().SetGeneratorPlateDetails(static_cast<SHPlatePosition>(i), generator);
  }
}

// Set-up lasts about half a second: three waits of 0.1 s, one after each pair, then 0.2 s before
// the first items. A missing holder skips its plate but not the wait.
engine::Routine SHGamePlayController::InstantiateParticipantPlatesAndPizza() {
  for (size_t i = 0; i < 3; ++i) {
    for (JVParticipantType side : {JVParticipantType::ePlayer, JVParticipantType::eOpponent}) {
      const Handle<GameObject>& holder = (side == JVParticipantType::ePlayer ? mPlayerPlateHolders : mOpponentPlateHolders)[i];
      if (!holder || !mParticipantPlateTemplate) continue;
      Handle<SHParticipantPizzaPlate> plate = mParticipantPlateTemplate(*holder);
      if (!plate) continue;
      plate->InitializePlateDetails(static_cast<SHPlatePosition>(i), side);
      SHGameManager::Instance().SetParticipantPlateDetail(side, plate);
    }
    co_await engine::waitSeconds(kBetweenPlatePairs);
  }
  SHEventManager::Instance().TriggerShowScoreHolderAppearAnimEvent();
  co_await engine::waitSeconds(kBeforeFirstItems);
  // Items come after the plates because the next piece is chosen from the plates' needs; the bot
  // comes last so that it finds both.
  GetInitialThreePizzaSliceToBeSpawned();
  if (SHGameManager::Instance().IsBotMatch() && mBotController)
    mBotGamePlayRoutine = startRoutine(mBotController->StartBotGamePlay(), "BotGamePlay");
}

void SHGamePlayController::GetInitialThreePizzaSliceToBeSpawned() {
  // A copy: making an item may not change the plates, but the record must not move under us.
  const auto generators = SHGameManager::Instance().GetGeneratorPlateDetails();
  for (const auto& [position, generator] : generators)
    if (generator) generator->GenerateNextItemInEmptySlot(position);
}

void SHGamePlayController::GenerateNextItemInEmptySlot(SHPlatePosition position) {
  for (const auto& [at, generator] : SHGameManager::Instance().GetGeneratorPlateDetails())
    if (at == position && generator) return generator->GenerateNextItemInEmptySlot(position);
}

// The event and configuration singletons stay: refill_ is attached to the first only in OnEnable,
// and the second is loaded only in Start. Nothing here begins the next match; that takes another
// StartTheGame.
void SHGamePlayController::OnReplayGameButtonClick() {
  SHGameManager::DestroyInstance();
  SHWormGenerator::DestroyInstance();
  stopRoutine(mBotGamePlayRoutine);
  stopRoutine(mArrowDragRoutine);
  stopRoutine(mPlateSetUpRoutine);
  // The first child of a holder is taken to be its plate; an empty holder, as when a replay
  // interrupts the set-up, is passed over.
  for (const Holders* holders : {&mGeneratorPlateHolders, &mPlayerPlateHolders, &mOpponentPlateHolders})
    for (const Handle<GameObject>& holder : *holders)
      if (holder && holder->transform().childCount() > 0) engine::destroy(holder->transform().child(0)->gameObject());
  for (const Handle<GameObject>& hand : mBotHandGO)
    if (hand) hand->setActive(false);
}

bool SHGamePlayController::CanDragPizza() const {
  if (SHGameManager::Instance().GetGameState() == common::JVGameState::eGameOver) return false;
  return !mInstructionManager || mInstructionManager->CanEnableGamePlayControls();
}

Handle<GameObject> SHGamePlayController::GetBotHandSceneObject(SHPlatePosition platePosition) const {
  const size_t i = size_t(platePosition);
  return i < mBotHandGO.size() ? mBotHandGO[i] : nullptr;
}

}  // namespace jollivo::slicehaul
