#pragma once
// The live backend SDK: one TLS channel to the main API and a wrapper per service over it,
// the start-up (Init), the sign-in of a registered player (Connect), the session calls the
// session manager drives, and the player's profile and "platform" record.
//
// Start-up, in order: the channel and the wrappers; the reachability check (offline: one
// answer, code 5, and nothing else); the platform configs' sync; for a registered player
// Connect (a session, the player, the profile stored, the logged-in steps, the platform
// record fetched or registered); then a progress job fills the bar over about 0.9 s of
// frame time and answers in the frame it reports 1, or is killed after KILL_TIME seconds
// and answers then. A failed Connect answers at once, without progress. Init answers
// exactly once.
//
// Every operation answers exactly once: an operation whose wrapper does not exist yet
// answers code 2 with the generic text. Session tokens are never logged.
//
//   sdk.Init([](QBProfileResponse reply) { ... }, [](float progress) { bar = progress; });
//
// Main thread only; owned by the facade for the whole run.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBAnalyticsClient.h"
#include "backend/clients/QBMessageClient.h"
#include "backend/clients/QBRequestClient.h"
#include "backend/clients/QBStatusService.h"
#include "engine/Routine.h"
#include "framework/WeakReceiver.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/facade/QBSDK.h"

namespace engine {
class Texture;
}

namespace quenbrook::core {

class QBServerClock;

class QBJollivoSDK final : public QBSDK {
 public:
  // Seconds after which the start-up progress is given up.
  static constexpr float KILL_TIME = 50;

  // advertisingId: the device id sessions are made for, none until the platform answered.
  // addToEnvironment (may be none) adds what the wrappers read of the layers above the
  // platform: the synced documents' checks and their catalogues' refreshes.
  QBJollivoSDK(QBSessionManager& sessions, QBServerClock& clock,
               std::function<std::optional<std::string>()> advertisingId,
               const std::function<void(ClientEnvironment&)>& addToEnvironment = nullptr);
  ~QBJollivoSDK() override;

  bool IsInitialized() const override { return services_ != nullptr; }
  IQBGameService* GameService() const override { return services_ ? &*services_->gameService : nullptr; }

  // Asks the backend's Config service for its status on a channel of its own, at most 10 s,
  // and answers on the main thread: true when the server answered, else false with
  // "backend unreachable: <the transport's text>". Offline it answers true before it returns
  // and sends nothing: start-up's reachability check gives the no-internet answer.
  void StatusPing(StatusDone callback) override;
  void Init(InitDone onInitCallback, InitProgress onInitProgress) override;
  void Connect(bool isForce, Done<QBPlayerProfilePtr> callback) override;
  void RegisterPlayerGame(const std::string& playerId, const std::string& gameId, Done<QBPlayerGamePtr> callback,
                          const api::PlayerGame* game) override;
  // Code 11001 (no record yet) registers one, seeded with `game` when given.
  void GetPlayerGame(const std::string& playerId, const std::string& gameId, Done<QBPlayerGamePtr> callback,
                     const api::PlayerGame* game) override;
  void UpdatePlayer(const QBPlayerProfilePtr& profile, Done<QBPlayerProfilePtr> callback) override;
  void GetPlayer(const std::string& playerId, Done<QBPlayerProfilePtr> callback) override;
  void UpdatePushToken(const std::string& pushToken, Done<QBPlayerProfilePtr> callback) override;
  // Raises OnSessionResponse with every answer, before the caller hears it. No session is
  // asked for an empty player id: that answers code 2, "not registered", and raises nothing.
  void SessionCreate(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession) override;
  void SessionValidate(const std::string& userName, Done<bool> callback) override;
  void GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                      Done<QBUserList> callback) override;
  void GetClientManagedData(const std::string& gameId, const std::string& playerId,
                            Done<std::string> callback) override;
  // Registration. A registration stores the profile, runs the logged-in steps and restores
  // or creates the "platform" record; its answer says whether that record is in place. A
  // signed-in guest registering a phone with his player id keeps his player: the phone is
  // linked to it. One-time passwords are never logged.
  using RegisterDone = QBPlayerClient::RegisterDone;
  void FetchOTPAsync(const std::string& phoneNumber, Done<bool> callback);
  void RegisterReferralWithPhone(bool isOTPRequired, const std::string& playerId, const std::string& phoneNumber,
                                 const std::string& otp, const std::string& referralCode, const std::string& userName,
                                 const std::string& displayName, models::Gender gender, RegisterDone callback);
  void RegisterWithPhone(bool isOTPRequired, const std::string& playerId, const std::string& phoneNumber,
                         const std::string& otp, RegisterDone callback);
  void RegisterGuest(const std::string& referralCode, RegisterDone callback);
  // True when the name is free; 10101 taken, 10102 not allowed.
  void CheckIfUserNameExists(const std::string& userName, Done<bool> callback, const std::string& playerId);
  void FetchReferralCode(const std::string& gameId, const std::string& playerId, const std::string& customData,
                         int purpose, Done<std::string> callback);
  void ConsumeReferralCode(const std::string& playerId, const std::string& referralCode, Done<std::string> callback);
  void RestorePlayer(const std::string& phoneNumber, const std::string& otp, QBPlayerClient::RestoreDone callback);
  // A device player made without the logged-in steps: on success the profile becomes the
  // current one, and nothing is stored on the device.
  void RegisterWithDeviceId(const std::string& deviceId, const std::string& name, const std::string& userName,
                            RegisterDone callback);
  // Not offered by the backend: a failed registration at once, nothing sent.
  void RegisterReferralWithDevice(const std::string& deviceId, const std::string& name, const std::string& userName,
                                  const std::string& referralCode, RegisterDone callback);

  // Social operations: the friend and request caches follow what the backend accepted. An
  // auto-accepted request whose accept is refused stays pending: no friend is added.
  using QBRequestType = models::QBRequestType;
  using RequestDone = Done<QBRequestPtr>;
  void GetAllMyFriends(const std::string& gameId, Done<QBFriendMap> callback);
  void GetPlayerFriends(const std::string& playerId, const std::string& gameId, Done<QBFriendMap> callback);
  // By player id a friend request, else by phone number a contact request.
  void AddFriend(const std::shared_ptr<models::QBFriend>& friendToAdd, RequestDone callback);
  void SendFriendRequest(const std::shared_ptr<models::QBUser>& user, RequestDone callback,
                         const std::string& jsonData = {}, int64_t expiryTime = 0,
                         QBRequestType requestType = QBRequestType::FRIEND);
  void SendContactRequest(const std::shared_ptr<models::QBFriend>& contact, RequestDone callback,
                          const std::string& jsonData = {}, int64_t expiryTime = 0, bool shouldAutoRespond = false);
  void SendRequest(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                   QBRequestType requestType, RequestDone callback, const std::string& jsonData = {},
                   int64_t expiryTime = 0, bool sendPush = false, const std::string& pushMsg = {});
  void AcceptRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                     const std::string& actorId, Done<bool> callback);
  void RejectRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                     const std::string& actorId, Done<bool> callback);
  void RespondRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                      const std::string& actorId, const std::string& action, Done<bool> callback);
  void GetPendingRequests(const std::string& receiverId, const std::string& gameId, QBRequestType type,
                          Done<QBRequestMap> callback);
  // GetPendingRequests of one type.
  void GetPendingFriendRequests(const std::string& receiverId, const std::string& gameId, Done<QBRequestMap> callback);
  void GetPendingContactRequests(const std::string& receiverId, const std::string& gameId, Done<QBRequestMap> callback);
  void GetPendingMatchRequests(const std::string& receiverId, const std::string& gameId, Done<QBRequestMap> callback);
  void SearchPlayers(const std::string& searchTerm, QBSearchType type, int pageNumber, int recordsPerPage,
                     CancellationToken token, const std::string& gameId, Done<QBPlayerClient::Profiles> callback);
  void DescribePlayers(const std::string& gameId, const std::string& playerId, int purpose,
                       const std::vector<std::string>& playerIds, Done<QBPlayerClient::Descriptions> callback,
                       const std::map<std::string, std::any>* context = nullptr);
  void BlockUser(const std::string& gameId, const std::string& playerId, const models::QBUser& user,
                 Done<bool> callback);
  void UnBlockUser(const std::string& gameId, const std::string& playerId, const models::QBUser& user,
                   Done<bool> callback);
  void SyncContacts(const std::vector<api::Contact>& contacts, bool isNew, CancellationToken token,
                    Done<bool> callback);
  void SuggestFriends(const std::string& gameId, const std::string& playerId, Done<QBSuggestionList> callback);
  void AcknowledgeSuggestionsRequest(const std::string& gameId, const std::string& playerId,
                                     const std::vector<std::string>& playerIds, Done<bool> callback);
  void RemoveSuggestions(const std::string& gameId, const std::string& playerId,
                         const std::vector<std::string>& playerIds, Done<bool> callback);
  // Success at once, with no call, for a player the cache does not list as a friend.
  void RemoveFriend(const std::string& friendId, const std::string& gameId, Done<bool> callback);
  // Raise std::logic_error: the backend has no such operations.
  void BlockFriend(const std::string& friendId);
  void MuteFriend(const std::string& friendId);

  void UpdateClientManagedData(const std::string& gameId, const std::string& playerId, const std::string& jsonData,
                               Done<bool> callback);

  // Game records. A record the player does not have yet (11101) is registered in the
  // background; the caller gets the 11101 answer and sends the update again.
  void UpdatePlayerGame(const std::string& playerId, const std::string& gameId, const QBPlayerGamePtr& playerGame,
                        Done<QBPlayerGamePtr> callback);
  // Each (slot, item id) equipped in the given record, then the record saved.
  void EquipWithItems(const std::string& playerId, const std::string& gameId, const QBPlayerGamePtr& playerGame,
                      const std::map<std::string, std::string>& equipItems, Done<QBPlayerGamePtr> callback);

  // The signed-in player's profile and avatar. Without a current profile, or (for the
  // avatar) a current platform record or picture, code 2 with the generic text and nothing
  // sent. An avatar save equips only the slots whose item changed, the character always,
  // and sends the record with the picture through UpdatePlayerGame.
  void UpdatePlayer(const std::string& displayName, const std::string& userName, models::Gender gender,
                    Done<QBPlayerProfilePtr> callback);
  using AvatarParts = vintor::api::PlayerAvatar::PartColorMapping;
  void UpdatePlayerAvatar(const std::string& characterId, const AvatarParts& avatarParts,
                          const std::shared_ptr<engine::Texture>& avatarTexture, Done<QBPlayerGamePtr> callback);
  void UploadAvatar(const std::shared_ptr<engine::Texture>& avatarTexture, Done<QBPlayerGamePtr> callback);

  // Before Init: the sync ends at once with false, a fetch answers code 2.
  void SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                       ConfigCallback callback, SyncDone onSyncDone);
  void FetchConfig(const std::string& name, const std::string& label, Done<std::string> callback);
  void PublishEvents(const std::string& gameId, const std::string& playerId, const std::string& eventType,
                     const std::string& dataAsJson, Done<bool> callback);

  // None at once before Init; no answer when the status service fails with an error.
  void CheckUpdate(const std::string& gameId, const std::string& playerId, const std::string& currentVersion,
                   UpdateDone callback);
  void CheckMaintenance(const std::string& gameId, const std::string& playerId, MaintenanceDone callback);
  void CheckMaintenance(const std::string& playerId, MaintenanceListDone callback);

  void SendPush(const std::string& gameId, const std::string& playerId, const std::vector<std::string>& receiverIds,
                const std::string& templateId, const std::string& dataAsJson, Done<bool> callback);

  // Chat presence and messages go through the chat manager: each of these raises
  // std::logic_error naming the operation as not implemented.
  void Login(const std::string& friendId) override;
  void Disconnect();
  void GoOnline(bool isVisible);
  void SendPrivateMessage(const std::string& senderId, const std::string& friendId, const std::string& message);
  void SendGroupMessage(const std::string& roomId, const std::string& message);
  void UpdateOnlineState(models::OnlineStatus state);
  void UpdateStatus(const std::string& status);
  // Nothing to do: the live SDK queues no events of its own.
  void ProcessEvents() {}
  void FetchConversations(const std::string&) override {}
  void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) override;

  // The wrappers Init built; none before.
  const std::shared_ptr<grpc::Channel>& ClientChannel() const;
  QBPlayerClient* PlayerClient() const { return services_ ? services_->playerClient.get() : nullptr; }
  QBFriendClient* FriendClient() const { return services_ ? services_->friendClient.get() : nullptr; }
  QBRequestClient* RequestClient() const { return services_ ? services_->requestClient.get() : nullptr; }
  IQBStatusService* StatusService() const { return services_ ? services_->statusService.get() : nullptr; }
  IQBConfigService* ConfigService() const { return services_ ? services_->configService.get() : nullptr; }
  QBMessageClient* MessageClient() const { return services_ ? services_->messageClient.get() : nullptr; }
  QBAnalyticsClient* AnalyticsClient() const { return services_ ? services_->analyticsClient.get() : nullptr; }
  // Wrappers replaced by a repeated Init whose calls may still be running.
  size_t RetiredCount() const { return retired_.size(); }

 private:
  // The channel and the wrappers over it, built together by Init.
  struct Services {
    Services(std::shared_ptr<grpc::Channel> channel, const ClientEnvironment& env);
    std::shared_ptr<grpc::Channel> clientChannel;
    std::unique_ptr<QBPlayerClient> playerClient;
    std::unique_ptr<QBFriendClient> friendClient;
    std::unique_ptr<QBRequestClient> requestClient;
    std::unique_ptr<QBStatusService> statusService;
    std::unique_ptr<QBConfigService> configService;
    QBGameService::Made gameService;
    std::unique_ptr<QBMessageClient> messageClient;
    std::unique_ptr<QBAnalyticsClient> analyticsClient;
  };
  // Start-up's two callbacks, shared by the steps that may end it; onInitCallback runs once.
  struct Startup {
    InitDone onInitCallback;
    InitProgress onInitProgress;
  };

  // The guard's reachability and session steps; false when the operation has answered.
  template <class T>
  bool Guard(Done<T>& done, bool reachability, std::optional<std::pair<api::ErrorCode, std::string>> session);
  template <class T>
  bool HasWrappers(Done<T>& done, T none = T());

  void RetireServices();
  void StartProgress(QBProfileResponse response, std::shared_ptr<Startup> startup);
  static engine::Routine UpdateProgress(vintor::WeakReceiver::Probe alive, std::shared_ptr<QBProfileResponse> response,
                                        std::shared_ptr<Startup> startup);
  void RegisterPhone(bool isOTPRequired, const std::string& playerId, const std::string& phoneNumber,
                     const std::string& otp, RegisterDone callback, QBRegistrationDetails details);
  void OnPlayerRegistered(const QBRegisterResponse& result, RegisterDone callback);
  void RestorePlayerGame(const QBRegisterResponse& result, Done<QBPlayerGamePtr> callback);
  void SetProfile(const QBPlayerProfilePtr& profile);
  void SetPlayerGame(const QBPlayerGamePtr& record, vintor::api::AvatarImageDone onAvatarRendered);
  void DownloadAvatar();
  void OnPlayerLoggedIn();
  void SetupPlayerSyncs();

  QBServerClock& clock_;
  ClientEnvironment env_;
  std::unique_ptr<Services> services_;
  // A repeated Init replaces the wrappers but lets the old ones finish their calls; each is
  // released once the call time-out has passed.
  std::vector<std::unique_ptr<Services>> retired_;
  // The status ping's own channel, so that a ping before Init builds no wrappers.
  std::shared_ptr<grpc::Channel> pingChannel_;
  // Completions that may outlive the SDK (sync, progress) hold it weakly.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook::core
