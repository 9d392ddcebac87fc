#pragma once
// The app-wide bus of static events, grouped by concern. A raiser never needs to know who
// listens: it raises, and every handler runs.
//
// Guarantees (those of engine::Event): handlers run synchronously, in the order they were
// added; a handler added twice runs twice and needs two removals (by the ids add gave); a
// handler added or removed during a raise counts from the next raise; raising with no
// handler does nothing. Listeners add their handlers when they are enabled and remove them
// when they are disabled; nothing clears a whole event.
//
//   auto id = GameActionManager::SDKActions::OnSessionRetryFailed.add([] { ... });
//   GameActionManager::SDKActions::OnSessionRetryFailed.remove(id);
//
// Main thread only: raisers that learn of something on another thread move to the main
// thread first.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/api/ApiEvents.h"
#include "base/events/BusTypes.h"

namespace quenbrook::core {

struct GameActionManager {
  template <class... Args>
  using Event = engine::Event<Args...>;
  using String = const std::string&;

  struct SDKActions {
    static inline Event<String> OnSessionReceived;  // session id
    static inline Event<> OnPlayerUpdated;
    static inline Event<String> OnPlayerCountryUpdated;  // country code
    static inline Event<String> OnPlayerFlagUpdated;     // flag data
    static inline Event<vintor::JsonArrayPtr> OnMatchEndEscowUpdated;
    static inline Event<bool> OnSendFriendRequestResponse;
    static inline Event<bool> OnUpdateFriendRequest;
    static inline Event<std::shared_ptr<vintor::api::Request>> OnRequestDismissed;
    // (the request, came from a notification)
    static inline Event<std::shared_ptr<vintor::api::Request>, bool> OnRequestAnswered;
    static inline Event<> OnRequestUpdated;
    static inline Event<String> OnPushTokenReceived;
    static inline Event<api::ErrorCode> OnSessionValidated;
    static inline Event<> OnSessionRetryFailed;
    // (the creation's reply, its token (empty when no call was made), forced)
    static inline Event<const QBProfileReply&, String, bool> OnSessionResponse;
    static inline Event<const QBRegisterResponse&> OnRegisteredPlayer;
    static inline Event<> OnSessionAuthenticateFailed;
    static inline Event<std::shared_ptr<models::QBPlayerGame>> OnPlayerGameFetched;
    static inline Event<vintor::JsonObjectPtr> OnDeeplinkInfoUpdated;
    static inline Event<> OnExitedGameLobby;
    static inline Event<std::shared_ptr<QBDeeplinkData>> OnBuzzNotificationReceived;
  };

  struct NetworkStatusActions {
    static inline Event<> OnDisconnected;
    static inline Event<> OnReconnected;
    static inline Event<bool> OnServerStatusPing;  // server reachable
  };

  struct FriendActions {
    static inline Event<const models::FriendState&> OnFriendStatusUpdated;
    static inline Event<QBFriendPtr> OnFriendUpdated;
    static inline Event<QBFriendList> OnFriendsUpdated;
    static inline Event<QBFriendPtr> OnFriendAdded;
    static inline Event<String> OnFriendRemoved;  // the friend's player id
  };

  struct DLCActions {
    // Every handler of the tap gets the same callback: a plain callback, not a completion.
    using DownloadCallback = std::function<void(bool, std::shared_ptr<GameItem>)>;
    static inline Event<std::shared_ptr<GameItem>, DownloadCallback> OnGameDownloadTap;
    static inline Event<std::shared_ptr<GameItem>, std::function<void(bool)>> OnGameStart;
    static inline Event<std::shared_ptr<GameItem>> OnGamePreload;
    static inline Event<std::shared_ptr<GameItem>> OnGameLoadStart;
    static inline Event<bool, std::shared_ptr<GameItem>> OnGameLoadComplete;
    static inline Event<std::shared_ptr<GameItem>> OnGameLoaded;
    static inline Event<std::shared_ptr<GameItem>> OnGameUnLoaded;
  };

  struct InGameActions {
    // (product name, game code, round number)
    using OnRoundChangeDel = Event<String, String, int32_t>;
    static inline OnRoundChangeDel OnRoundStarted;
    static inline OnRoundChangeDel OnRoundEnded;
    static inline Event<> OnAudioSourceAdded;
    static inline Event<std::shared_ptr<GameItem>, bool> OnGameEnded;  // (the game, game over)
  };

  struct TimerActions {
    static inline Event<std::shared_ptr<QBTimer>> OnTimerEnded;
    static inline Event<> OnTimeTick;
    static inline Event<std::shared_ptr<QBTimer>> OnTimerUpdated;
  };

  struct GameStateActions {
    static inline Event<QBGameState> OnGameStateChanged;
    // (the new screen, its input data or none)
    static inline Event<ScreenType, std::shared_ptr<ScreenInputData>> OnScreenChanged;
  };

  struct ProfileActions {
    // (part type, colour id, colour)
    static inline Event<String, String, const engine::Color&> OnPartColorChanged;
    // (character id, player id, is the local player, the mapping, the renderer's completion)
    // The in-house API's avatar mappings raise it from below the bus: one list for both.
    static inline vintor::api::ProfileActions::AvatarSetEvent& OnAvatarSet = vintor::api::ProfileActions::OnAvatarSet();
  };

  struct GameScreenStateActions {
    static inline Event<String> OnScreenActive;  // screen name, as each of these
    static inline Event<String> OnScreenInActive;
    static inline Event<String> OnTriggerTutorial;
    static inline Event<String> OnTutorialStepDone;
    static inline Event<String> OnScreenReady;
    static inline Event<> OnScreenManagerReady;
    static inline Event<> OnHUDManagerLoaded;
  };

  struct OnboardingActions {
    static inline Event<String> OnOnboardedGameEnded;  // custom data
  };

  struct UIActions {
    static inline Event<bool> OnCloseOfFriendsOnBoardPopUp;
    static inline Event<ChatHeadPosition> OnFloatingButtonMoved;
    static inline Event<engine::Handle<AbstractView>> OnAbstractViewClosed;
    static inline Event<QBMainTabBarType> OnTabClicked;
  };

  struct LeaderboardActions {
    static inline Event<> OnLeaderboardClosed;
    static inline Event<> OnLeaderboardLoaded;
  };

  struct PlayerDataEvents {
    static inline Event<int32_t> OnScoreUpdate;  // the player's win count
    static inline Event<int32_t, CurrencyType> OnCurrencyUpdate;
  };

  struct AudioScreenStateActions {
    static inline Event<> OnEndScreenClosed;
    static inline Event<bool> OnAudioButtonSelected;
  };
};

}  // namespace quenbrook::core
