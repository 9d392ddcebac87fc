#pragma once
// The backend SDK as every screen and game sees it through the facade: the signed-in
// profile and platform record, the operation guard's checks, and the one table from a
// result code to the text the player is shown. The live SDK (QBJollivoSDK) is the only
// implementation; it runs, before each backend call, some of: the wrapper check, the
// reachability check (CheckStatus: code 5 with the no-internet text), the session check
// (CheckSession: the operation's own code and text; after that answer a new session is
// asked for), then the call. Every operation answers its callback at most once, on the
// main thread.
//
//   if (!sdk.IsSessionValid()) ...;
//   popup.Show(sdk.GetErrorMessage(reply.Status()));
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/QBConfigService.h"
#include "backend/clients/QBFriendClient.h"
#include "backend/clients/QBGameService.h"
#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/models/QBStatusNotices.h"

namespace quenbrook::core {

class QBSessionManager;

using QBProfileResponse = QBAPIResponse<QBPlayerProfilePtr>;
using InitDone = OnceCallback<void(QBProfileResponse)>;
using InitProgress = std::function<void(float)>;
using StatusDone = OnceCallback<void(bool, std::string)>;

// A completion held by the replies it waits for: their handlers are copied, it is not.
template <class Signature>
std::shared_ptr<OnceCallback<Signature>> Shared(OnceCallback<Signature> callback) {
  return std::make_shared<OnceCallback<Signature>>(std::move(callback));
}

class QBSDK {
 public:
  explicit QBSDK(QBSessionManager& sessions) : sessions_(sessions) {}
  virtual ~QBSDK() = default;
  QBSDK(const QBSDK&) = delete;
  QBSDK& operator=(const QBSDK&) = delete;

  // True once Init has built the Player service's wrapper.
  virtual bool IsInitialized() const = 0;
  // Tournaments and leaderboards; none before Init.
  virtual IQBGameService* GameService() const = 0;

  virtual void StatusPing(StatusDone callback) = 0;
  virtual void Init(InitDone onInitCallback, InitProgress onInitProgress) = 0;
  virtual void Connect(bool isForce, Done<QBPlayerProfilePtr> callback) = 0;
  virtual void RegisterPlayerGame(const std::string& playerId, const std::string& gameId,
                                  Done<QBPlayerGamePtr> callback, const api::PlayerGame* game) = 0;
  virtual void GetPlayerGame(const std::string& playerId, const std::string& gameId, Done<QBPlayerGamePtr> callback,
                             const api::PlayerGame* game) = 0;
  virtual void UpdatePlayer(const QBPlayerProfilePtr& profile, Done<QBPlayerProfilePtr> callback) = 0;
  virtual void GetPlayer(const std::string& playerId, Done<QBPlayerProfilePtr> callback) = 0;
  virtual void UpdatePushToken(const std::string& pushToken, Done<QBPlayerProfilePtr> callback) = 0;
  virtual void SessionCreate(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession) = 0;
  virtual void SessionValidate(const std::string& userName, Done<bool> callback) = 0;
  virtual void GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                              Done<QBUserList> callback) = 0;
  virtual void GetClientManagedData(const std::string& gameId, const std::string& playerId,
                                    Done<std::string> callback) = 0;
  // Chat presence and messages go through the chat manager: the live SDK refuses Login.
  virtual void Login(const std::string& friendId) = 0;
  virtual void FetchConversations(const std::string& userId) = 0;
  virtual void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) = 0;

  // The platform the app runs on.
  QBDeviceType DeviceType = QBDeviceType::ANDROID;
  // The signed-in player's profile (none before sign-in) and record for "platform".
  QBPlayerProfilePtr CurrPlayerProfile;
  QBPlayerGamePtr CurrPlayerGame;

  // The text shown for a result code.
  std::string GetErrorMessage(int errorCode) const;
  bool IsSessionValid() const;
  // callback(true) unless the device reports no internet.
  static void CheckStatus(const std::function<void(bool)>& callback);
  static bool IsReachable();
  // callback(true) with a valid session; otherwise callback(false) first, then a new
  // session is asked for the local player.
  void CheckSession(const std::function<void(bool)>& callback);

  // Not registered on this device.
  bool IsFreshInstall() const;
  // Registered, with no phone number linked.
  bool IsGuestUser() const;
  // The signed-in profile has a phone number linked.
  bool HasRegisteredWithPhone() const;
  bool IsRegisteredPhoneUser() const { return HasRegisteredWithPhone(); }

 protected:
  QBSessionManager& sessions_;
};

}  // namespace quenbrook::core
