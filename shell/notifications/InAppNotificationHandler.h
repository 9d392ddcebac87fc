#pragma once
// The in-app notification queue: social events that concern the local player (a chat
// message or game invite, being added to a group, a contact joining the app, a friend
// request received or accepted, a buzz) become banners at the top of the screen.
//
// Guarantees:
// - Banners show one at a time, oldest first: the next one only once the banner before it
//   has left the screen (the banner then calls CheckForQuequedNotification).
// - Nothing shows while a hosted game runs or before the first-time tutorial is done; what
//   arrives meanwhile waits in the queue, in order, for the home screen's next check.
// - A chat message for the conversation on screen, or while the conversation list shows, is
//   not announced, nor a friend request while the contacts or friend-request screen shows.
// - A friend request 120 seconds old or more is announced only while a game runs.
// - A tap on a chat or friend banner drops every queued notification of that kind.
// - Names, titles and chat texts of other players are escaped before they go into markup.
//
//   InAppNotificationHandler::Instance();               // the home screen, when it first shows
//   InAppNotificationHandler::Instance().CheckForQuequedNotification();
//
// Main thread only: its events are raised there and the banner calls back there.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/WeakReceiver.h"
#include "shell/notifications/InAppPopUpDetail.h"

namespace quenbrook {

class QBChatMessage;
class QBRequestManager;
namespace core {
class QBEventManager;
}
namespace core::models {
class QBUser;
class QBRequest;
}  // namespace core::models

class InAppNotificationHandler {
 public:
  static constexpr const char* kOneVOneGameInviteText = "[b]{0}[/b] has invited you to play {1}";
  static constexpr const char* kGroupGameInviteText = "[b]{0}[/b] has sent an invite to play {1} in {2}";
  static constexpr const char* kAddedToGroupText = "[b]{0}[/b] added you to group {1}";
  static constexpr const char* kGroupJoinFromInvite = "[b]{0}[/b] joined {1} from your invite";
  static constexpr const char* kGroupChatText = "[b]{0} in {1}[/b]";
  static constexpr const char* kFriendRequestRecievedText = "[b]{0}[/b] has sent you a friend request";
  static constexpr const char* kFriendRequestAcceptText = "[b]{0}[/b] accepted your friend request";
  static constexpr const char* kJollivoJoinedText = "[b]{0}[/b] joined Jollivo";
  static constexpr const char* kBuzzedText = "[b]{0}[/b] buzzed you";
  static constexpr const char* kPrivateChatText = "[b]{0}[/b]";
  // Seconds: the oldest received friend request still announced outside a game.
  static constexpr int32_t mFriendRequestRecievedTimeInterval = 120;

  // Made on first use; subscribes to the request manager installed then.
  static InAppNotificationHandler& Instance();
  // Forgets the handler and takes its six handlers off their events.
  static void Destroy();

  InAppNotificationHandler(const InAppNotificationHandler&) = delete;
  InAppNotificationHandler& operator=(const InAppNotificationHandler&) = delete;
  ~InAppNotificationHandler();

  // Shows the oldest queued notification unless a game runs or the tutorial is not done.
  void CheckForQuequedNotification();
  // Starts the display chain when it is idle.
  void StartShowingNotification();
  // A group of custom type "visible" fetched while it is a current call's group.
  void OnAddedToAudioChatGroup(const std::shared_ptr<QBChatConversation>& fetchedConv);

  // The events' handlers.
  void OnChatMessageRecieved(bool status, const std::string& convId, const std::shared_ptr<QBChatMessage>& message);
  void OnAddedToAGroupChat(const std::string& groupId, const std::string& addedPlayerId);
  void OnUserJoinedQuenbrook(const std::shared_ptr<core::models::QBUser>& user, const std::string& convId);
  void ShowBuzzNotification(const std::shared_ptr<QBDeeplinkData>& data);
  void OnNewRequestRecieved(const std::shared_ptr<core::models::QBRequest>& request);
  void OnRequestResponseReceived(const std::shared_ptr<core::models::QBRequest>& request, bool didAccept);

  const std::deque<InAppPopUpDetail>& QueuedNotifications() const { return mNotificationQueue; }

 private:
  InAppNotificationHandler();

  bool CanQueueNotification(InAppNotificationType type, const std::shared_ptr<QBChatConversation>& conversation) const;
  bool IsInChatRelatedWindow(const std::shared_ptr<QBChatConversation>& conversation) const;
  void Enqueue(InAppPopUpDetail detail);
  void ClearAllData();
  void QueueAddedToGroup(const std::shared_ptr<QBChatConversation>& group);
  void ShowFriendRequestNotif(const std::string& senderId, const std::string& senderName, const std::string& picUrl,
                              bool isNewRequest);
  void PurgeQueue(InAppNotificationType type);

  static void OpenChatScreen(bool didClick, const InAppPopUpDetail& detail);
  static void ShowConvoListOrChatWindow(const std::shared_ptr<QBChatConversation>& conversation);
  static void OnClickOfFriendRequestNotification(bool didClick, const InAppPopUpDetail& detail);
  static void CreateNewChatConversation(const std::string& playerId, const std::string& name);
  static void HandleBuzzNotificationTap(bool didClick, const InAppPopUpDetail& detail);

  std::deque<InAppPopUpDetail> mNotificationQueue;
  bool mCanBeCalledDirectly = true;
  std::string mDesc1Text, mDesc2Text;

  // The managers hooked at first use; either may go first (a test's, or the built-in one at
  // exit), so each is unhooked only while its probe says it is there.
  QBRequestManager* requests_;
  engine::WeakReceiver::Probe requestsAlive_;
  core::QBEventManager* events_;
  engine::WeakReceiver::Probe eventsAlive_;
  engine::Event<>::Id newRequest_ = 0, requestAnswered_ = 0, privateMessage_ = 0, addedToGroup_ = 0, joined_ = 0,
                      buzz_ = 0;
};

}  // namespace quenbrook
