#pragma once
// The SDK over the zone-and-room game server's buddy list. Init builds the client and the
// event manager that turns its events into QBEventManager events (QBSFS2XDKEventManager.h);
// Connect has the client read its settings file and connect; the friend and presence
// operations become buddy requests, whose answers come back as those events when
// ProcessEvents runs. None of them calls back. Everything else is as the other alternative
// SDKs have it (QBAlternativeSDK.h). Nothing in the app builds one.
//
// BlockFriend and SendPrivateMessage need the buddy in the client's list: for a name that
// is not there they send nothing and raise their failure (OnBlockFriend with false and the
// reason, OnPrivateMessage with false). Before Init there is no client: every operation
// that needs one logs that and does nothing.
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/backends/QBAlternativeSDK.h"
#include "platform/backends/QBConversationManager.h"
#include "platform/backends/QBSFS2XDKEventManager.h"
#include "platform/backends/QBUserManager.h"

namespace quenbrook::core {

class QBSmartFoxSDK : public QBAlternativeSDK {
 public:
  using ClientFactory = std::function<std::shared_ptr<sdk::zoneroom::ZoneRoomClient>()>;

  static inline const std::string CONFIG_FILENAME = "config.xml";

  // Builds a new shared user manager, which becomes the shared instance. The factory
  // makes the client at Init (the TCP client when none is given).
  explicit QBSmartFoxSDK(QBSessionManager& sessions, ClientFactory factory = nullptr);

  void Init(InitDone onInitCallback, InitProgress onInitProgress) override;
  void Connect(bool isForce, Done<QBPlayerProfilePtr> callback) override;
  void Login(const std::string& friendId) override;
  void FetchConversations(const std::string& userId) override;

  void AddFriend(const QBFriendPtr& friendUser);
  void RemoveFriend(const std::string& friendId, const std::string& gameId);
  void Disconnect();
  void GoOnline(bool isVisible);
  void SendPrivateMessage(const std::string& senderId, const std::string& friendId, const std::string& message);
  void MuteFriend(const std::string& friendId);
  void BlockFriend(const std::string& friendId);
  void UpdateOnlineState(OnlineStatus state);
  void UpdateStatus(const std::string& state);
  void ProcessEvents();

  const std::shared_ptr<sdk::zoneroom::ZoneRoomClient>& Client() const { return client_; }
  QBSFS2XDKEventManager* EventManager() const { return mEventManager ? &**mEventManager : nullptr; }

  static inline std::shared_ptr<QBUserManager::Made> userManager;
  static inline std::shared_ptr<QBConversationManager> convManager;
  bool useEncryption = false;

 private:
  // The client, or none (logged) before Init.
  sdk::zoneroom::ZoneRoomClient* Ready(const char* operation);

  ClientFactory factory_;
  std::shared_ptr<sdk::zoneroom::ZoneRoomClient> client_;
  std::optional<QBSFS2XDKEventManager::Made> mEventManager;
};

}  // namespace quenbrook::core
