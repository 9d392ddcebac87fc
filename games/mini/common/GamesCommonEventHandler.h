#pragma once
// The one hub through which the same-device mini-games and their match shell talk: a game
// never calls the shell and the shell never calls a game. Thirteen multicast events with the
// guarantees of engine::Event (handlers in the order added; one added twice runs twice and
// one remove takes one away; a change made during a raise counts from the next raise; a raise
// with no handlers does nothing). Created on first use and never destroyed, so its handler
// lists outlive scenes: a component adds its handlers when enabled and removes them when
// disabled, through a HubSubscription, which removes the old handler before it adds.
//
//   HubSubscription<bool, bool, GameAnalyticsData> ended;            // member
//   ended.Add(GamesCommonEventHandler::Instance().EndTheGameEvent, [this](bool won, bool tie, auto data) { ... });
//   ended.Remove();                                                  // OnDisable
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::common {

// The shared vocabulary of the shell and the games. Scene and analytics data: the numbers
// never change.
enum class JVGamePlayMode : int32_t { ePlayerVsPlayer = 0, ePlayerVsBot = 1, eNone = 2 };
enum class JVGameState : int32_t {
  eGameInGOScreen = 0,
  eGameInReadyScreen = 1,
  eGameInGamePlayScreen = 2,
  eGamePaused = 3,
  eGameResumed = 4,
  eGameOver = 5,
  eNone = 6,
};
enum class JVRoundStartBy : int32_t { eNewRound = 0, eReplayRound = 1 };
enum class JVGameEndResult : int32_t { eGameWin = 0, eGameLost = 1, eGameTie = 2 };
enum class JVGameScreen : int32_t { eGOScreen = 0, ePauseScreen = 1, eWinLoseTieScreen = 2 };
enum class JVParticipantType : int32_t { ePlayer = 0, eOpponent = 1, eNone = 2 };
enum class JVOpponentType : int32_t { eHuman = 0, eEasyBot = 1, eMediumBot = 2, eHardBot = 3 };
enum class JVVictoryType : int32_t { eTimeout = 0, eGoalCompletion = 1 };
enum class JVBotType : int32_t { eJVEasyBot = 0, eJVMediumBot = 1, eJVHardBot = 2, eJVNone = 3 };

// A round's analytics values, handed by the game with the end of the game: one object shared
// by every handler, so what one adds the later ones see.
using GameAnalyticsData = vintor::JsonObjectPtr;
using SceneObjects = std::vector<engine::Handle<engine::GameObject>>;

// The key of the play count five of the games keep in their product's store.
inline constexpr const char* kPlayCountKey = "no_played";

class GamesCommonEventHandler {
 public:
  using NoParameterDel = engine::Event<>;
  using GamePlayModeParameterDel = engine::Event<JVGamePlayMode>;
  using IntParameterDelegate = engine::Event<int32_t>;
  using BoolSceneObjectListDelegate = engine::Event<bool, const SceneObjects&>;
  using TwoBoolDictionaryParameterDel = engine::Event<bool, bool, const GameAnalyticsData&>;

  static GamesCommonEventHandler& Instance();

  IntParameterDelegate StartSessionTimerEvent;  // the session's whole seconds
  NoParameterDel StopTimerOnReplayEvent;
  GamePlayModeParameterDel StartTheGameEvent;
  NoParameterDel SessionTimerEndEvent;
  TwoBoolDictionaryParameterDel EndTheGameEvent;             // (the local player won, a tie, the round's values)
  BoolSceneObjectListDelegate ShowOpponentSelectionScreen;  // (a bot is offered, the game's overlay canvases)
  NoParameterDel ReplayButtonClickEvent;
  NoParameterDel PauseButtonClickEvent;
  NoParameterDel StopSessionTimer;
  NoParameterDel UpdateParticipantAvatars;
  GamePlayModeParameterDel IntermediateScreenEvent;
  NoParameterDel IntermediateGOEvent;
  NoParameterDel ResumeGameGoScreenEvent;

  void TriggerShowOpponentSelectionScreenEvent(bool hasBotMode, const SceneObjects& overlayCanvas) {
    ShowOpponentSelectionScreen.raise(hasBotMode, overlayCanvas);
  }
  void TriggerStartTheGameEvent(JVGamePlayMode mode) { StartTheGameEvent.raise(mode); }
  void TriggerStartTheSessionTimerEvent(int32_t sessionDuration) { StartSessionTimerEvent.raise(sessionDuration); }
  void TriggerOnSessionTimerEndEvent() { SessionTimerEndEvent.raise(); }
  void TriggerStopSessionTimerEvent() { StopSessionTimer.raise(); }
  void TriggerEndTheGameEvent(bool didPlayerWin, bool isATie, const GameAnalyticsData& analyticsData) {
    EndTheGameEvent.raise(didPlayerWin, isATie, analyticsData);
  }
  void TriggerOnPauseButtonClickedEvent() { PauseButtonClickEvent.raise(); }
  void TriggerReplyButtonClickEvent() { ReplayButtonClickEvent.raise(); }
  void TriggerStopTimerOnReplay() { StopTimerOnReplayEvent.raise(); }
  void TriggerUpdateParticipantAvatars() { UpdateParticipantAvatars.raise(); }
  void TriggerIntermediateScreen(JVGamePlayMode mode) { IntermediateScreenEvent.raise(mode); }
  void TriggerIntermediateGOScreen() { IntermediateGOEvent.raise(); }
  void ResumeGameEvent() { ResumeGameGoScreenEvent.raise(); }

 private:
  GamesCommonEventHandler() = default;
};

// One handler of a component on one hub event. Add removes the handler held before, so a
// component enabled twice holds one subscription; Remove (and destruction) takes it off.
// An event owned by something that may be dropped first (a game's own event channel) is
// added with that owner's lifetime: once it is gone, Remove leaves the event alone.
template <class... Args>
class HubSubscription {
 public:
  using EventType = engine::Event<Args...>;
  HubSubscription() = default;
  // A copy of a component subscribes afresh when it is enabled: it holds nothing of the original.
  HubSubscription(const HubSubscription&) {}
  HubSubscription& operator=(const HubSubscription& other) {
    if (this != &other) Remove();
    return *this;
  }
  ~HubSubscription() { Remove(); }

  void Add(EventType& event, typename EventType::Handler handler,
           std::optional<vintor::WeakReceiver::Probe> owner = std::nullopt) {
    Remove();
    event_ = &event;
    owner_ = std::move(owner);
    id_ = event.add(std::move(handler));
  }
  void Remove() {
    if (event_ && !(owner_ && owner_->Gone())) event_->remove(id_);
    event_ = nullptr;
  }

 private:
  EventType* event_ = nullptr;
  std::optional<vintor::WeakReceiver::Probe> owner_;
  typename EventType::Id id_ = 0;
};

// A game's own event channel beside the hub, made on first use: `class Channel : public
// GameEventChannel<Channel>`, befriending GameSingleton<Channel>. A game whose channel goes
// with its scene drops it through DestroyInstance; its components then hold their handlers
// through a ChannelSubscription.
template <class Channel>
class GameEventChannel : public GameSingleton<Channel> {
 public:
  // Gone once this channel is dropped.
  vintor::WeakReceiver::Probe Lifetime() const { return lifetime_.Watch(); }

 protected:
  GameEventChannel() = default;

 private:
  vintor::WeakReceiver lifetime_;
};

// One handler of a component on one event of a game's channel, held as the hub's are; it
// leaves alone a channel that the scene's end dropped while other components still held
// handlers.
template <class Channel, class... Args>
class ChannelSubscription {
 public:
  void Add(engine::Event<Args...> Channel::*event, typename engine::Event<Args...>::Handler handler) {
    Channel& channel = Channel::Instance();
    held_.Add(channel.*event, std::move(handler), channel.Lifetime());
  }
  void Remove() { held_.Remove(); }

 private:
  HubSubscription<Args...> held_;
};

}  // namespace jollivo::common
