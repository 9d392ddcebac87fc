#pragma once
// What the backend wrappers need of the subsystems around them, passed to each wrapper
// when it is made. Each member is named after the service that will provide it; until
// those exist the defaults keep the wrappers usable on their own: no device id, no push
// token, no local player, no session, no game loaded, no popups, events with no listener,
// and the app's English texts.
//
//   ClientEnvironment env;
//   env.OnSessionAuthenticateFailed = [&] { sessions.renew(); };
//   QBPlayerClient players(channel, env);
//
// A plain value; the wrappers call its members on the main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBAPIResponse.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "framework/OnceCallback.h"

namespace quenbrook {

class QBRegisterResponse;
namespace core::models {
class QBFriend;
class QBPlayerGame;
class QBPlayerProfile;
}  // namespace core::models

// The arguments of PopupManager.ShowDefaultAlert: the default alert's texts (no negative
// button without its text), the answer (true for the positive button), and how it closes.
struct DefaultAlert {
  std::string icon, title, message, positiveButtonText;
  std::optional<std::string> negativeButtonText;
  std::function<void(bool)> callback;
  bool closeOnTap = false;
  bool swapBtnPos = false;
  std::function<void()> onDismiss;
  bool showClose = false;
};

// GameActionManager.SDKActions.OnSessionResponse: (the attempt's result, its token, whether
// it was forced), after every attempt to create a session.
using SessionResponseEvent =
    engine::Event<const QBAPIResponse<std::shared_ptr<core::models::QBPlayerProfile>>&, const std::string&, bool>;

struct ClientEnvironment {
  // Vintor.Util.AdvertisingId: the device id sent with sessions and registrations; none
  // until the platform has delivered it, and then the field is not sent.
  std::function<std::optional<std::string>()> AdvertisingId = [] { return std::optional<std::string>(); };

  // QBSDKManager.UpdateServerTime: re-bases the app's server clock; it ignores 0 and less.
  std::function<void(int64_t)> UpdateServerTime;

  // GameActionManager.SDKActions.OnSessionAuthenticateFailed: the server refused the
  // session's credentials or a call was cancelled; the session manager makes a new one.
  std::function<void()> OnSessionAuthenticateFailed;
  // GameActionManager.SDKActions.OnRegisteredPlayer: raised with every registration's
  // outcome, successful or not, before the caller's own completion.
  std::function<void(const QBRegisterResponse&)> OnRegisteredPlayer;

  // GameActionManager.SDKActions.OnSessionResponse, owned by the session side; none: the
  // managers that follow sessions hear of none.
  SessionResponseEvent* OnSessionResponse = nullptr;
  // QBSessionManager.Instance().IsSessionValid: a session was created or validated.
  std::function<bool()> IsSessionValid = [] { return false; };
  // QBSDKManager.GetPlayerGame(gameId, playerId, done, seed): the player's record for the
  // game, registered with the seed record when the server holds none; code 5 while offline.
  // None: answered with code 2, as the facade does without a player client.
  std::function<void(const std::string&, const std::string&,
                     OnceCallback<void(QBAPIResponse<std::shared_ptr<core::models::QBPlayerGame>>)>,
                     const api::PlayerGame*)>
      GetPlayerGame;
  // QBNetworkStatusManager.Instance.ReachabilityStatus: whether the internet is reachable.
  std::function<bool()> IsInternetReachable = [] {
    return engine::Application::internetReachability() != engine::Reachability::NotReachable;
  };
  // GameLoader.GameCode and GameLoader.UnloadGame: the loaded game's code, and leaving it.
  std::function<std::string()> GameCode = [] { return std::string(); };
  std::function<void()> UnloadGame;
  // PopupManager.Instance.ShowDefaultAlert and HideAlert; none: the scene has no alert.
  std::function<void(DefaultAlert)> ShowDefaultAlert;
  std::function<void()> HideAlert;

  // PushnotificationManager.PushToken: empty until the push service delivered one.
  std::function<std::string()> PushToken = [] { return std::string(); };
  // Quenbrook.PlayerProfile.Id: the locally stored player id, none when there is none.
  std::function<std::optional<std::string>()> LocalPlayerId = [] { return std::optional<std::string>(); };
  // QBFriendManager.GetContactWithPlayerId: the phone contact who is the app user with
  // that player id, or none.
  std::function<std::shared_ptr<core::models::QBFriend>(const std::string&)> GetContactWithPlayerId;

  // QBSDKManager.APP_VERSION_NUMBER: the app's version as the platform reports it.
  std::function<std::string()> AppVersion = [] { return engine::Application::version(); };
  // Quenbrook.PlayerProfile.IsRegistered and QBGameManager.IsInGame.
  std::function<bool()> IsRegistered = [] { return false; };
  std::function<bool()> IsInGame = [] { return false; };

  // DataVersionLabels.VersionDictionary: the platform's remote documents and the labels this
  // build reads, in the order a sync walks them.
  std::vector<std::pair<std::string, std::string>> VersionDictionary = {
      {"testsetting", "1.1"}, {"gamesettings", "1.12"}, {"gameitems", "1.2"}, {"Store", "1.0"}, {"hometiles", "1.0"}};
  // The catalogues that own those documents, each reloading from the data folder's copy
  // (else the packaged one): GameSettingsManager, ABTestConfigManager, GameItemManager and
  // HomeTileManager .Instance.Refresh.
  std::function<void()> RefreshGameSettings;
  std::function<void()> RefreshABTests;
  std::function<void()> RefreshGameItems;
  std::function<void()> RefreshHomeTiles;
  // Whether a fetched document's text is what the catalogue owning that name reads (its root
  // key, of the right kind); a document it would not read is not saved. None: any object.
  std::function<bool(const std::string& name, const std::string& text)> AcceptsConfig;
  // QBGameManager.InitOnboarding: the onboarding set-up, after the A/B tests changed.
  std::function<void()> InitOnboarding;
  // QBAudioCallManager.Instance().SetUpVoiceChat: follows the remote audio setting.
  std::function<void()> SetUpVoiceChat;

  // ErrorMessages and AlertMessages: localised texts of failures.
  struct Texts {
    std::string GENERIC_ERROR_MESSAGE = "Some problem has occurred. Please try again later.";
    std::string TOKEN_INVALID = "Invalid token.";
    std::string OTP_FETCH_FAIL = "Failed to fetch OTP. Please try again Later";
    std::string ALERT_GENERIC_ERROR_MESSAGE = "Some problem has occurred. Please try again later.";
    std::string NO_INTERNET = "Please check your internet connection and try again later.";
  } Messages;
};

}  // namespace quenbrook
