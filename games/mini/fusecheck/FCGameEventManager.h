#pragma once
// Fusecheck's own small event bus, beside the mini-games' hub: the lockers' opening, a point
// scored, the target reached and the stop of the gift hint. Created on first use and never
// dropped; a raise with no handlers does nothing. Components hold their handlers through
// common::HubSubscription, added when enabled and removed when disabled.
// Main thread only.
#include "engine/Event.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/fusecheck/FCGameConstants.h"

namespace jollivo::fusecheck {

class FCGameEventManager : public common::GameEventChannel<FCGameEventManager> {
 public:
  using NoParameterDel = engine::Event<>;
  using ParticipantParameterDel = engine::Event<FCParticipantType>;
  using SpawnParameterDel = engine::Event<FCSpawnItems>;

  NoParameterDel OnLockerOpen;                // the third locker has opened
  ParticipantParameterDel OnScoreUpdated;     // who got the point
  NoParameterDel OnTargetScoreReached;
  SpawnParameterDel OnStopHint;               // the kind of the item that set off

  void TriggerOnLockerOpenEvent() { OnLockerOpen.raise(); }
  void TriggerOnScoreUpdatedEvent(FCParticipantType participant) { OnScoreUpdated.raise(participant); }
  void TriggerOnTargetScoreReachedEvent() { OnTargetScoreReached.raise(); }
  void TriggerOnStopHintAnimationsEvent(FCSpawnItems item) { OnStopHint.raise(item); }

 private:
  friend class common::GameSingleton<FCGameEventManager>;
  FCGameEventManager() = default;
};

}  // namespace jollivo::fusecheck
