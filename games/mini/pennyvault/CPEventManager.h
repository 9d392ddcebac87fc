#pragma once
// Pennyvault's own event channel between its rules (CPScoreAndMiniObjectiveHandler), its
// match controller and its screen (CPUIManager): nine multicast events with engine::Event's
// guarantees, each raised through its Trigger (a raise with no handlers does nothing).
// Created on first use, dropped with the game's other singletons when its scene ends.
// Main thread only.
//
//   CPEventManager::Instance().OnParticipantWinMiniObjective.add([](CPParticipantType who) { ... });
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/pennyvault/CPGameManager.h"

namespace jollivo::pennyvault {

class CPEventManager : public common::GameEventChannel<CPEventManager> {
 public:
  using NoParameterDel = engine::Event<>;
  using IntParameterDel = engine::Event<int>;
  using PlayerTypeParameterDel = engine::Event<CPParticipantType>;
  using PlayerTypeAndBoolParameterDel = engine::Event<CPParticipantType, bool>;
  using PlayerTypeAndIntParameterDel = engine::Event<CPParticipantType, int>;
  using ThreeBoolParaDel = engine::Event<bool, bool, bool>;
  using PlayerTypeAndPosParameterDel = engine::Event<CPParticipantType, engine::Vector3>;

  NoParameterDel OnFillMiniObjectiveDetails;
  PlayerTypeAndBoolParameterDel OnMoreCoinPlacedThanRequired;  // (side, show the red glow)
  PlayerTypeParameterDel OnParticipantWinMiniObjective;
  NoParameterDel OnTargetScoreReached;
  PlayerTypeAndIntParameterDel OnParticipantScoreUpdated;  // declared for the channel; nothing raises it
  ThreeBoolParaDel OnStopHintAnim;                         // (whole hint, coin-1 part, coin-2 part)
  NoParameterDel OnCompleteOfMiniObjectiveWinAnim;
  NoParameterDel OnCompleteOfMiniObjectiveAppearAnim;
  PlayerTypeAndPosParameterDel OnCoinPlaceParticlesEffectEvent;  // (side, where the coin was dropped)

  void TriggerOnFillMiniObjectiveDetails() { OnFillMiniObjectiveDetails.raise(); }
  void TriggerOnMoreCoinPlacedThanRequired(CPParticipantType side, bool show) { OnMoreCoinPlacedThanRequired.raise(side, show); }
  void TriggerOnParticipantWinMiniObjective(CPParticipantType side) { OnParticipantWinMiniObjective.raise(side); }
  void TriggerOnTargetScoreReachedEvent() { OnTargetScoreReached.raise(); }
  void TriggerOnParticipantScoreUpdated(CPParticipantType side, int score) { OnParticipantScoreUpdated.raise(side, score); }
  void TriggerStopHintAnimEvent(bool whole, bool coin1, bool coin2) { OnStopHintAnim.raise(whole, coin1, coin2); }
  void TriggerOnCompleteOfMiniObjectiveWinAnim() { OnCompleteOfMiniObjectiveWinAnim.raise(); }
  void TriggerOnCompleteOfMiniObjectiveAppearAnim() { OnCompleteOfMiniObjectiveAppearAnim.raise(); }
  void TriggerCoinPlaceParticlesEffect(CPParticipantType side, engine::Vector3 at) { OnCoinPlaceParticlesEffectEvent.raise(side, at); }

 private:
  friend class common::GameSingleton<CPEventManager>;
  CPEventManager() = default;
};

template <class... Args>
using CPSubscription = common::ChannelSubscription<CPEventManager, Args...>;

}  // namespace jollivo::pennyvault
