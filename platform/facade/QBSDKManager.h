#pragma once
// The one object through which screens, managers and hosted games reach the backend and
// the signed-in player's state. It owns the live SDK, the session manager, the server
// clock and its own event listener for the whole run, forwards nearly every call to the
// SDK unchanged, and keeps a little state of its own: the blocked users, the server clock,
// the one-time-password timing, the cached version number and the running player search.
//
// One facade at a time: the app's wiring step makes it at start-up through its Made, the one
// way to make one, and Instance() hands it out; making a second while one lives raises
// std::logic_error, and so does Instance() with none. The static members go through
// Instance() where they read the SDK.
//
//   QBSDKManager::Made facade{ShellFacadeParts()};   // the wiring step gives the shell's parts
//   QBSDKManager::Instance().Init([](QBProfileResponse reply) { ... }, [](float p) { ... });
//   int64_t now = QBSDKManager::ServerTimestamp();
//
// Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "base/chat/QBChatConversation.h"
#include "framework/Replaceable.h"
#include "framework/api/GameCatalogues.h"
#include "platform/events/QBEventListener.h"
#include "platform/facade/FacadeParts.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/JollivoGameBehaviour.h"
#include "platform/facade/QBServerClock.h"
#include "platform/sdk/QBJollivoSDK.h"
#include "platform/session/QBSessionManager.h"

namespace quenbrook::core {

class QBSDKManager : public vintor::Replaceable<QBSDKManager> {
 public:
  static constexpr bool kOneAtATime = true;

  // What the facade takes of the layers above the platform (FacadeParts.h).
  using Parts = FacadeParts;

  ~QBSDKManager();
  QBSDKManager(const QBSDKManager&) = delete;
  QBSDKManager& operator=(const QBSDKManager&) = delete;

  QBJollivoSDK& SDK() { return sdk_; }
  QBSessionManager& Sessions() { return sessions_; }

  // --- The signed-in player ---
  static bool IsInitialized();
  static IQBGameService* GameService();
  // The profile, with its picture address taken from the platform record's avatar when
  // that differs; none before sign-in.
  static QBPlayerProfilePtr CurrentPlayer();
  QBPlayerProfilePtr MyUser() { return CurrentPlayer(); }
  static QBPlayerGamePtr CurrentPlayerGame();
  // A fresh friend object filled from the profile on every read; none without a profile.
  static std::shared_ptr<models::QBFriend> CurrPlayerFriend();
  // The record's avatar parts when it has any, else none.
  static std::optional<models::QBPlayerGame::NameMap> AvatarParts();
  static bool IsExistingPlayer() { return AvatarParts().has_value(); }
  static std::optional<std::string> CurrPhoneNumber();
  static bool HasRegisteredWithPhone();
  static bool IsRegisteredPhoneUser() { return HasRegisteredWithPhone(); }
  static bool IsGuestUser();
  static bool IsFreshInstall();
  static bool IsSessionValid();
  bool IsNewUser() const;

  // --- One-time-password timing, Unix seconds ---
  static int64_t OTPFetchStartTime;
  static int64_t OTPFetchEndTime;
  static int64_t TimeTakenForOTP() { return OTPFetchEndTime - OTPFetchStartTime; }

  // --- The app's version ---
  static std::string APP_VERSION_NUMBER();
  // A headless build has no platform version code: 0.
  static float APP_BUILD_NUMBER() { return 0; }
  // The first two dotted parts of the version as a number (1.34.2 gives 1.34), computed
  // once per run; a version that does not read as one gives 0 and is tried again.
  static float CURRENT_VERSION();

  // --- Start-up and sessions ---
  static void CheckServerStatus(StatusDone callback);
  // Before the caller hears the answer: a registered player's blocked list is fetched.
  void Init(InitDone onInitCallback, InitProgress onUpdateProgress);
  void Connect(bool isForce, Done<QBPlayerProfilePtr> callback);
  // For the session manager only.
  void CreateSession(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession);
  // Without a signed-in profile: code 2 "Invalid session", false.
  void ValidateSession(const std::string& playerId, Done<bool> callback);
  // Answers at once: code 0, true.
  void ValidateSession(Done<bool> callback);

  // --- Records, data, configs ---
  void GetPlayerGame(const std::string& gameId, const std::string& playerId, Done<QBPlayerGamePtr> callback,
                     const api::PlayerGame* game);
  using GameDone = OnceCallback<void(bool, std::string, QBPlayerGamePtr)>;
  void GetPlayerGame(const std::string& gameId, const std::string& playerId, GameDone callback);
  // jsonData is not sent: the fetch replaces what the app holds.
  void GetClientManagedData(const std::string& gameId, const std::string& playerId, const std::string& jsonData,
                            Done<std::string> callback);
  void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone);
  // Sends the push token when the push service has one.
  static void SendPushToken();
  void Login(const std::string& friendId) { sdk_.Login(friendId); }
  void FetchConversations(const std::string& userId) { sdk_.FetchConversations(userId); }
  void ProcessEvents() { sdk_.ProcessEvents(); }
  // Not implemented by the live SDK: each raises std::logic_error.
  void Disconnect() { sdk_.Disconnect(); }
  void GoOnline(bool isVisible) { sdk_.GoOnline(isVisible); }
  void SendPrivateMessage(const std::string& senderId, const std::string& friendId, const std::string& message) {
    sdk_.SendPrivateMessage(senderId, friendId, message);
  }
  void SendGroupMessage(const std::string& roomId, const std::string& message) { sdk_.SendGroupMessage(roomId, message); }
  void UpdateOnlineState(models::OnlineStatus state) { sdk_.UpdateOnlineState(state); }
  void UpdateStatus(const std::string& status) { sdk_.UpdateStatus(status); }

  // --- Registration ---
  // Sends "<country code> <number>" and notes when the password was asked for.
  void FetchOTP(const std::string& countryCode, const std::string& phoneNumber, Done<bool> callback);
  // With the inviter's code when the app was opened from a referral link. On the answer,
  // before the caller hears it: the confirmed-password step is logged (with logOTP), a
  // player the backend already knew gets their picture downloaded, and a registered
  // player's blocked list is fetched.
  void RegisterWithPhone(bool isOTPRequired, const std::string& phoneNumber, const std::string& otp,
                         const std::string& playerId, const std::string& userName, const std::string& displayName,
                         models::Gender gender, bool logOTP, QBJollivoSDK::RegisterDone registerCallback);
  void RegisterGuest(const std::string& referralCode, QBJollivoSDK::RegisterDone registerCallback);
  void CheckIfUserNameExists(const std::string& userName, Done<bool> callback, const std::string& playerId);
  void FetchReferralCode(const std::string& gameId, const std::string& playerId,
                         const std::optional<std::string>& referalCustomData, int purpose, Done<std::string> callback);
  void ConsumeReferralCode(const std::string& playerId, const std::string& referralCode, Done<std::string> callback);
  void UpdateClientManagedData(const std::string& gameId, const std::string& playerId, const std::string& jsonData,
                               Done<bool> callback);

  // --- The player's profile, avatar and records ---
  void UpdatePlayer(const std::string& displayName, const std::string& userName, models::Gender gender,
                    Done<QBPlayerProfilePtr> callback) {
    sdk_.UpdatePlayer(displayName, userName, gender, std::move(callback));
  }
  // A save that succeeds first gives the chat service the player's name and new picture,
  // and keeps the picture as the player's cached one; then the caller hears it.
  void UpdatePlayerAvatar(const std::string& characterId, const QBJollivoSDK::AvatarParts& avatarParts,
                          const std::shared_ptr<engine::Texture>& avatarTex, Done<QBPlayerGamePtr> callback);
  void UploadAvatar(const std::shared_ptr<engine::Texture>& avatarTex, Done<QBPlayerGamePtr> callback);
  void EquipItems(const std::string& playerId, const std::string& gameId, const QBPlayerGamePtr& playerGame,
                  const std::map<std::string, std::string>& equipItems, Done<QBPlayerGamePtr> callback) {
    sdk_.EquipWithItems(playerId, gameId, playerGame, equipItems, std::move(callback));
  }
  // A random default avatar's picture (downloaded once into the game download folder when
  // the entry has none yet) cached as the player's and, for the local player, saved as his
  // avatar. Every other path answers code 2 with the generic text: no default avatar, no
  // picture, or another player (whose picture is only cached).
  void SaveAvatar(const std::string& playerId, Done<QBPlayerGamePtr> callback);
  // The player's cached picture replaced by these PNG bytes; nothing for none.
  void CacheAvatar(const std::string& playerId, const std::string& fileData);
  // The chat service shown the player's name and picture; a record without a picture gets
  // the rendered avatar uploaded first.
  static void UpdateMyAvatar();

  // --- Configs and backend analytics ---
  void SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                       ConfigCallback callback, SyncDone onSyncDone) {
    sdk_.SyncGameConfigs(directoryRootPath, std::move(versionDictionary), std::move(callback), std::move(onSyncDone));
  }
  void FetchConfig(const std::string& config, const std::string& label, Done<std::string> callback) {
    sdk_.FetchConfig(config, label, std::move(callback));
  }
  void PublishEvents(const std::string& gameId, const std::string& playerId, const std::string& eventType,
                     const std::string& dataAsJson, Done<bool> callback) {
    sdk_.PublishEvents(gameId, playerId, eventType, dataAsJson, std::move(callback));
  }

  // --- Notices ---
  void CheckUpdate(const std::string& gameId, const std::string& playerId, const std::string& currentVersion,
                   UpdateDone callback) {
    sdk_.CheckUpdate(gameId, playerId, currentVersion, std::move(callback));
  }
  void CheckMaintenance(const std::string& gameId, const std::string& playerId, MaintenanceDone callback) {
    sdk_.CheckMaintenance(gameId, playerId, std::move(callback));
  }
  void CheckMaintenance(const std::string& playerId, MaintenanceListDone callback) {
    sdk_.CheckMaintenance(playerId, std::move(callback));
  }

  // --- Pushes to other players, delivered by the backend ---
  using DeeplinkData = std::vector<std::pair<std::string, std::optional<std::string>>>;
  void SendPush(const std::string& gameId, const std::string& playerId, const std::vector<std::string>& receiverIds,
                const std::string& templateId, const std::string& dataAsJson, Done<bool> callback) {
    sdk_.SendPush(gameId, playerId, receiverIds, templateId, dataAsJson, std::move(callback));
  }
  // The document: "title", "body", "data" (null without deep-link data), "tag" (only for
  // a group) and "sound", in that order.
  void SendFCMPushNotification(const std::string& templatedId, const std::string& sound, const std::string& title,
                               const std::string& body, const std::vector<std::string>& receiverIds,
                               const std::string& groupId, const std::optional<DeeplinkData>& deeplinkData,
                               Done<bool> callback);
  static std::string PushDocument(const std::string& title, const std::string& body,
                                  const std::optional<DeeplinkData>& deeplinkData, const std::string& groupId,
                                  const std::string& sound);
  // To the group's members but the sender, else to the friend. With nobody to send to,
  // nothing is sent and the answer is code 2.
  void SendBuzzPushNotification(const QBChatConversation* chatGroup, const models::QBUser* friendUser,
                                Done<bool> callback);

  // --- Friends and requests ---
  // The friend is marked removed in the client-managed data whatever the backend said.
  void RemoveFriend(const std::string& friendId, const std::string& gameId, Done<bool> callback);
  // A guest gets code 2 with the guest text and nothing is sent.
  void SendFriendRequest(const std::shared_ptr<models::QBUser>& user, QBJollivoSDK::RequestDone callback,
                         models::QBRequestType requestType);
  void AcceptRequest(const std::string& gameId, const std::string& signature, models::QBRequestType requestType,
                     const std::string& actorId, Done<bool> callback) {
    sdk_.AcceptRequest(gameId, signature, requestType, actorId, std::move(callback));
  }
  void RejectRequest(const std::string& gameId, const std::string& signature, models::QBRequestType requestType,
                     const std::string& actorId, Done<bool> callback) {
    sdk_.RejectRequest(gameId, signature, requestType, actorId, std::move(callback));
  }
  // By player id a friend request, else by phone number a contact request.
  void AddFriend(const std::shared_ptr<models::QBFriend>& friendToAdd, QBJollivoSDK::RequestDone callback) {
    sdk_.AddFriend(friendToAdd, std::move(callback));
  }
  // An entry of the friends and contacts lists: a phone contact who already uses the app
  // gets a contact request (accepted at once when asked), anyone else a friend request. A
  // guest gets code 2 with the guest text for that kind of entry, and nothing is sent.
  void SendFriendRequest(const std::shared_ptr<models::QBFriend>& entry, QBJollivoSDK::RequestDone callback,
                         bool shouldAutoRespond);
  // Raise std::logic_error, as the live SDK does.
  void MuteFriend(const std::string& friendId) { sdk_.MuteFriend(friendId); }
  void BlockFriend(const std::string& friendId) { sdk_.BlockFriend(friendId); }

  // --- Player search, contacts and suggestions ---
  using SearchDone = OnceCallback<void(bool ok, QBPlayerClient::Profiles players)>;
  // The player-search screen's search. A new one, or StopSearch, drops the one still
  // running: that one never answers. After RPC_TIMEOUT it gives up and answers (false,
  // none). An empty game id is "platform".
  void SearchPlayers(const std::string& searchTerm, int pageNumber, int recordsPerPage, SearchDone callback,
                     const std::string& gameId = {});
  // A search of one kind, cancelled only through the caller's token; it always answers.
  void SearchPlayers(const std::string& searchTerm, QBSearchType searchType, int pageNumber, int recordsPerPage,
                     CancellationToken token, SearchDone callback, const std::string& gameId = {});
  void StopSearch();
  void SyncContacts(bool isNew, const std::vector<api::Contact>& contacts, CancellationToken token,
                    Done<bool> callback) {
    sdk_.SyncContacts(contacts, isNew, std::move(token), std::move(callback));
  }
  void DescribePlayers(const std::string& gameId, const std::string& playerId, int purpose,
                       const std::vector<std::string>& players, Done<QBPlayerClient::Descriptions> callback,
                       const std::map<std::string, std::any>* context = nullptr) {
    sdk_.DescribePlayers(gameId, playerId, purpose, players, std::move(callback), context);
  }
  void SuggestFriends(const std::string& gameId, const std::string& playerId, Done<QBSuggestionList> callback) {
    sdk_.SuggestFriends(gameId, playerId, std::move(callback));
  }
  void AcknowledgeSuggestionsRequest(const std::string& gameId, const std::string& playerId,
                                     const std::vector<std::string>& userIds, Done<bool> callback) {
    sdk_.AcknowledgeSuggestionsRequest(gameId, playerId, userIds, std::move(callback));
  }
  void RemoveSuggestions(const std::string& gameId, const std::string& playerId,
                         const std::vector<std::string>& userIds, Done<bool> callback) {
    sdk_.RemoveSuggestions(gameId, playerId, userIds, std::move(callback));
  }

  // --- Blocked users; none until the first successful fetch ---
  using BlockDone = OnceCallback<void(bool ok, std::string message, std::string userId)>;
  // Also kept in the client-managed data, saved once per change.
  void BlockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user, BlockDone callback);
  void UnblockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user, BlockDone callback);
  std::optional<std::vector<QBUserPtr>> BlockedList;
  void GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                      Done<QBUserList> callback);
  bool IsUserBlocked(const std::string& userId) const;
  // A change made while a fetch is on its way outlives that fetch's (older) list.
  void AddToBlockList(const QBUserPtr& user);
  void RemoveFromBlockList(const std::string& userId);

  // --- The running hosted game (JollivoGameBehaviour) and its invite lobby ---
  // A destroyed host object counts as no running game.
  void LoadJollivoGame(engine::Handle<JollivoGameBehaviour> game);
  void UnloadJollivoGame();
  bool HasRunningGame() const { return bool(_runningGame); }
  bool IsFromGameInvite() const;
  bool IsLoadingGameViaInvite() const;
  bool DidCreateInvite() const;
  bool DidJoinFromInvite() const;
  bool IsLobbyGame() const;
  std::string LobbyId() const;
  std::string GameRoomDetails() const;
  void LeaveGame(const std::string& reason = {});
  void CreatorLeftGame();
  void EndGame(const std::string& result);
  void StartGame(const std::string& roomDetails);
  void EndJollivoGame(bool isGameOver, const std::string& gameresult, const std::string& leaveReason);
  void SendGameOver(const std::string& customData);
  // Voice chat inside games is not offered: these do nothing.
  static void JoinAudioChatChannel(const std::string& /*roomName*/, bool /*isTeamChannel*/) {}
  static void LeaveAudioChatChannel(const std::string& /*roomName*/) {}
  static void LeaveAllAudioChannels() {}
  static bool CanGameCreateAudioChannel() { return false; }
  static bool DoesGameSupportAudioChat();

  // --- The server clock (QBServerClock); nothing before a facade exists ---
  static void UpdateServerTime(int64_t timeStamp);
  static int64_t ServerTimestamp();
  static void SetServerTimestamp(int64_t timeStamp);
  static QBServerClock::Date ServerTime();
  static QBServerClock::Date LocalServerTime();
  static std::chrono::milliseconds ServerTimeDiff();

 private:
  friend class Replaceable<QBSDKManager>::Made;

  // Keeps the parts for its life, asks for the advertising id early, and subscribes the
  // session manager to the SDK's events. What the models and the local profile read of the
  // app is installed beside it (FacadeEnvironments.h).
  explicit QBSDKManager(Parts parts = {});

  Parts parts_;
  float currVersion_ = 0;  // read once per facade, so one run's version is not another's

  engine::Handle<JollivoGameBehaviour> _runningGame;
  // The running detailed search's; none when none runs.
  std::shared_ptr<CancellationSource> _cts;
  QBServerClock clock_;
  // Blocks (true) and unblocks made while a blocked-list fetch was on its way, applied again
  // over each list that fetch brings; emptied once no fetch is on its way.
  int blockedFetchesOnTheirWay_ = 0;
  std::vector<std::pair<bool, QBUserPtr>> blockChangesSinceFetch_;
  QBSessionManager sessions_;
  QBJollivoSDK sdk_;
  QBEventListener eventListener_;
};

}  // namespace quenbrook::core
