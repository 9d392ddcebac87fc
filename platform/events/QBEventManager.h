#pragma once
// The app-wide bus of the social, chat and hosted-game layer: sign-in, chat login, friends,
// messages, presence, conversations, invitations, the hosted game loaded and unloaded,
// chat reconnects and synced contacts. One instance for the run, made on first use; every
// event starts empty. Each event has a callback type of its own, nested here.
//
// Guarantees: those of engine::Event (GameActionManager.h): add order, duplicates run
// twice, a removal takes one, changes during a raise count from the next raise.
//
//   auto id = QBEventManager::Instance().OnInit.add([](bool ok, const std::string& msg) { ... });
//
// Main thread only.
#include "base/events/BusTypes.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/Replaceable.h"

namespace quenbrook::core {

class QBEventManager : public vintor::Replaceable<QBEventManager> {
 public:
  using String = const std::string&;
  using ConversationPtr = std::shared_ptr<QBChatConversation>;
  using MessagePtr = std::shared_ptr<QBChatMessage>;

  using OnInitDel = engine::Event<bool, String>;              // (success, msg)
  using OnServerConnectDel = engine::Event<bool, String>;     // (connectionStatus, msg)
  using OnLoginStartDel = engine::Event<>;
  using OnLoginDel = engine::Event<bool, String, QBUserPtr>;  // (loginStatus, msg, user)
  using OnFriendListInitDel = engine::Event<bool, const std::vector<models::FriendState>&, String>;
  using OnAddFriendDel = engine::Event<String, bool, String>;     // (friendId, status, msg)
  using OnRemoveFriendDel = engine::Event<String, bool, String>;  // (friendId, status, msg)
  using OnBlockFriendDel = engine::Event<String, bool, String>;   // (friendId, isBlocked, msg)
  using OnMuteFriendDel = engine::Event<String, bool, String>;    // (friendId, status, msg)
  using OnPrivateMessageDel = engine::Event<bool, String, MessagePtr>;  // (status, convId, message)
  using OnGroupMsgDel = engine::Event<String, bool, String>;            // (roomId, status, msg)
  // (friendId, state, last sign-in in Unix seconds; 0 or -1 when not known)
  using OnUpdateOnlineStateDel = engine::Event<String, OnlineStatus, int64_t>;
  using OnUpdateStatusDel = engine::Event<String, String>;  // (friendId, status)
  using OnGoOnlineDel = engine::Event<bool>;
  using OnDisconnectDel = engine::Event<>;
  using OnUserRefreshDel = engine::Event<String, String, String, String>;  // (userId, nickName, profileUrl, userName)
  using OnGroupChatJoinedDel = engine::Event<String>;
  // (status, conversations; none on failure)
  using OnChatConversationsFetchedDel = engine::Event<bool, std::shared_ptr<std::vector<ConversationPtr>>>;
  using OnMessageDeletedDel = engine::Event<bool, String, String>;  // (status, convId, msgId)
  using OnConversationCreatedDel = engine::Event<bool, ConversationPtr>;
  using OnConversationInfoUpdateDel = engine::Event<ConversationPtr>;
  using OnConversationDeleteDel = engine::Event<String>;
  using OnMessageUpdatedDel = engine::Event<bool, String, MessagePtr>;  // (status, convId, msg)
  using OnMessagesFetchedDel = engine::Event<String, const std::vector<MessagePtr>&>;
  using OnMessageDataUpdatedDel = engine::Event<bool, String, String, String>;  // (status, convId, msgId, customData)
  using InvitationDel = engine::Event<ConversationPtr, String>;                 // (conv, userId)
  using OnGameLoadedDel = engine::Event<engine::Handle<JollivoGameBehaviour>>;
  using OnReconnectStartedDel = engine::Event<>;
  using OnReconnectEndedDel = engine::Event<bool>;
  using OnFriendListFetchedDel = engine::Event<String, const std::vector<QBFriendPtr>&>;  // (gameId, friends)
  using OnUserAddedToGroupDel = engine::Event<String, String>;                            // (groupId, userId)
  using OnUserRemovedFromGroupDel = engine::Event<String, String>;
  using OnInviteTimerExpiredDel = engine::Event<String, String, String>;  // (convId, inviteId, lobbyId)
  // (gameId, updateType, deviceType, minVersion, message, dataAsJson)
  using OnUpdateAvailableDel = engine::Event<String, QBUpdateType, QBDeviceType, String, String, String>;
  using OnContactsSyncedDel = engine::Event<const std::vector<QBFriendPtr>&, bool>;  // (friends, didDenyPermission)
  using OnJoinedQuenbrookDel = engine::Event<QBUserPtr, String>;                      // (user, convId)

  OnInitDel OnInit;
  OnServerConnectDel OnServerConnect;
  OnLoginStartDel OnChatLoginStart;
  OnLoginDel OnChatLoginEnd;
  OnFriendListInitDel OnFriendListInit;
  OnAddFriendDel OnAddFriend;
  OnRemoveFriendDel OnRemoveFriend;
  OnBlockFriendDel OnBlockFriend;
  OnMuteFriendDel OnMuteFriend;
  OnPrivateMessageDel OnPrivateMessage;
  OnGroupMsgDel OnGroupMsg;
  OnUpdateOnlineStateDel OnUpdateOnlineState;
  OnUpdateOnlineStateDel OnOnlineStateChange;
  OnUpdateStatusDel OnUpdateStatus;
  OnGoOnlineDel OnGoOnline;
  OnDisconnectDel OnDisconnect;
  OnUserRefreshDel OnUserRefresh;
  OnGroupChatJoinedDel OnGroupChatJoined;
  OnChatConversationsFetchedDel OnChatConversationsFetched;
  OnMessageDeletedDel OnMessageDeleted;
  OnConversationCreatedDel OnNewConversation;
  OnConversationInfoUpdateDel OnConversationInfoUpdated;
  OnConversationDeleteDel OnConversationDeleted;
  OnMessageUpdatedDel OnMessageUpdated;
  OnMessagesFetchedDel OnMessagesFetched;
  OnMessageDataUpdatedDel OnMessageDataUpdated;
  OnConversationInfoUpdateDel OnTypingStatusUpdated;
  OnConversationInfoUpdateDel OnUserReceivedInvitation;
  InvitationDel OnUserDeclinedInvitation;
  OnGameLoadedDel OnGameLoaded;
  OnGameLoadedDel OnGameUnLoaded;
  OnReconnectStartedDel OnReconnectStarted;
  OnReconnectEndedDel OnReconnectEnded;
  OnFriendListFetchedDel OnFriendListFetched;
  OnUserAddedToGroupDel OnUserAddedToGroup;
  OnUserRemovedFromGroupDel OnUserRemovedFromGroup;
  OnInviteTimerExpiredDel OnInviteTimerExpired;
  OnUpdateAvailableDel OnUpdateAvailable;
  OnContactsSyncedDel OnContactsSynced;
  OnJoinedQuenbrookDel OnJoinedQuenbrook;
  // The conversation whose unread count changed; none: recount the whole list.
  engine::Event<ConversationPtr> OnReadCountUpdated;

 private:
  friend class vintor::Replaceable<QBEventManager>;
  QBEventManager() = default;
};

}  // namespace quenbrook::core
