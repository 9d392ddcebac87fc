#pragma once
// Slicehaul's own event bus: six multicast events between the rules, the plates, the round
// controller and the screen, with engine::Event's guarantees (handlers in the order added; a
// raise with no handlers does nothing). Made on first use; dropping it with the game's scene
// empties every handler list, while the bus itself stays, so a component of the old scene that
// unsubscribes after the drop (its OnDisable runs later in the teardown) finds nothing to take
// off rather than a freed list. Components subscribe through common::HubSubscription, which
// removes before it adds.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::slicehaul {

class SHEventManager {
 public:
  static SHEventManager& Instance() {
    static SHEventManager bus;
    return bus;
  }
  static void DestroyInstance() {
    SHEventManager& bus = Instance();
    bus.StopArrowDragAnimation.clear();
    bus.ShowScoreHolderAppearAnim.clear();
    bus.StopPizzaPlaceHolderTutoAnim.clear();
    bus.GenerateNewItemInEmptySlot.clear();
    bus.UpdateParticipantScoreInUI.clear();
    bus.OnReachOfPizzaDeliverState.clear();
  }

  engine::Event<> StopArrowDragAnimation;
  engine::Event<> ShowScoreHolderAppearAnim;
  engine::Event<> StopPizzaPlaceHolderTutoAnim;
  engine::Event<SHPlatePosition> GenerateNewItemInEmptySlot;
  engine::Event<common::JVParticipantType, int32_t> UpdateParticipantScoreInUI;
  engine::Event<> OnReachOfPizzaDeliverState;

  void TriggerStopArrowDragAnimation() { StopArrowDragAnimation.raise(); }
  void TriggerShowScoreHolderAppearAnimEvent() { ShowScoreHolderAppearAnim.raise(); }
  void TriggerStopPizzaPlaceHolderTutoAnim() { StopPizzaPlaceHolderTutoAnim.raise(); }
  void TriggerGenerateNewItemInEmptySlot(SHPlatePosition position) { GenerateNewItemInEmptySlot.raise(position); }
  void TriggerUpdateParticipantScoreInUI(common::JVParticipantType participant, int32_t score) {
    UpdateParticipantScoreInUI.raise(participant, score);
  }
  void TriggerOnReachOfPizzaDeliverStateEvent() { OnReachOfPizzaDeliverState.raise(); }

 private:
  SHEventManager() = default;
};

}  // namespace jollivo::slicehaul
