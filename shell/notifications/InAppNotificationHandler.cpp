/*
 * Turns chat, group, friend-request and buzz events into banner records and feeds them to the
 * popup layer one at a time. Each event handler filters its event, builds the text in two shared
 * buffers and passes a record to Enqueue, which starts the display chain if it is idle.
 * CheckForQuequedNotification takes the oldest record out and marks the chain idle again once it
 * finds the queue empty. Taps and fetched replies arrive through static functions or captureless
 * callbacks that look the handler up again, because it may have been destroyed in between.
 */
#include "shell/notifications/InAppNotificationHandler.h"

#include <algorithm>

#include "backend/clients/ClientConstants.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBRequest.h"
#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConstants.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "engine/ui/Markup.h"
#include "framework/CompositeFormat.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/social/QBDeeplinkData.h"
#include "platform/social/QBFriendManager.h"
#include "platform/social/QBRequestManager.h"
#include "shell/screens/ScreenManager.h"
#include "shell/screens/TutorialService.h"
#include "platform/popups/PopupLayer.h"

namespace quenbrook {

namespace {

using core::QBEventManager;
using ConversationPtr = std::shared_ptr<QBChatConversation>;

// The single slot shared by Instance, Destroy and withHandler; null before first use and after
// Destroy.
std::unique_ptr<InAppNotificationHandler>& current() {
  static std::unique_ptr<InAppNotificationHandler> handler;
  return handler;
}

// Tap actions and replies that come after the handler may have gone reach it only while it
// is there.
template <class Action>
void withHandler(Action action) {
  // Asks the slot and not Instance(), which would build and subscribe a new handler just to serve
  // a late reply.
  if (current()) action(*current());
}

// The format with other players' texts escaped, so they cannot open or close markup.
std::string format(const char* pattern, std::initializer_list<std::string> arguments) {
  std::vector<std::string> escaped;
  // Only the arguments are escaped; the pattern's own [b] tags must stay live markup.
  for (const std::string& argument : arguments) escaped.push_back(engine::ui::EscapeMarkup(argument));
  return vintor::CompositeFormat(pattern, escaped);
}

// Empty when there is no player id, so callers can compare it without a null check.
std::string me() { return PlayerProfile::Id().value_or(""); }
std::string nameOf(const std::shared_ptr<core::models::QBUser>& user) {
  return user ? user->GetDisplayNameForUI() : std::string();
}
std::string platformGame() { return std::string(QBConstants::platformGameId); }

// Whether a group conversation announces that the local player was added to it.
bool announcesAddition(const ConversationPtr& group) {
  // The last message is required because QueueAddedToGroup takes the name and picture of the
  // sender from it. The creator is left out, as nobody added them.
  return group && group->CustomType() == QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE && !group->IsPrivate() &&
         group->LastMessage() && group->CreatorId() != me();
}

}  // namespace

InAppNotificationHandler& InAppNotificationHandler::Instance() {
  // The constructor is private, so std::make_unique could not call it. A handler made after
  // Destroy starts with an empty queue and an idle chain.
  if (!current()) current().reset(new InAppNotificationHandler());
  return *current();
}

void InAppNotificationHandler::Destroy() { current().reset(); }

InAppNotificationHandler::InAppNotificationHandler()
    : requests_(&QBRequestManager::Instance()),
      requestsAlive_(requests_->Watch()),
      events_(&QBEventManager::Instance()),
      eventsAlive_(events_->Watch()) {
  // The lambdas capture this, so each returned id is kept for the destructor to remove; a handler
  // left behind would call into a destroyed object.
  newRequest_ = requests_->OnNewRequestReceived.add(
      [this](const QBRequestManager::RequestPtr& request) { OnNewRequestRecieved(request); });
  requestAnswered_ = requests_->OnRequestResponseReceived.add(
      [this](const QBRequestManager::RequestPtr& request, bool accepted) { OnRequestResponseReceived(request, accepted); });
  QBEventManager& events = *events_;
  privateMessage_ = events.OnPrivateMessage.add(
      [this](bool status, const std::string& convId, const QBEventManager::MessagePtr& message) {
        OnChatMessageRecieved(status, convId, message);
      });
  addedToGroup_ = events.OnUserAddedToGroup.add(
      [this](const std::string& groupId, const std::string& playerId) { OnAddedToAGroupChat(groupId, playerId); });
  joined_ = events.OnJoinedQuenbrook.add(
      [this](const core::QBUserPtr& user, const std::string& convId) { OnUserJoinedQuenbrook(user, convId); });
  buzz_ = core::GameActionManager::SDKActions::OnBuzzNotificationReceived.add(
      [this](const std::shared_ptr<QBDeeplinkData>& data) { ShowBuzzNotification(data); });
}

InAppNotificationHandler::~InAppNotificationHandler() {
  if (!requestsAlive_.Gone()) {
    requests_->OnNewRequestReceived.remove(newRequest_);
    requests_->OnRequestResponseReceived.remove(requestAnswered_);
  }
  if (!eventsAlive_.Gone()) {
    events_->OnPrivateMessage.remove(privateMessage_);
    events_->OnUserAddedToGroup.remove(addedToGroup_);
    events_->OnJoinedQuenbrook.remove(joined_);
  }
  // This event is a static member and not part of a manager object, so it needs no probe.
  core::GameActionManager::SDKActions::OnBuzzNotificationReceived.remove(buzz_);
}

// Asked only for chat messages and new friend requests. Buzzes, contacts joining, group additions
// and accepted requests go to Enqueue without this check.
bool InAppNotificationHandler::CanQueueNotification(InAppNotificationType type,
                                                    const ConversationPtr& conversation) const {
  const ScreenManager& screens = ScreenManager::Instance();
  // Outside the main scene only a running game keeps what arrives (for after the game).
  if (!screens.IsUp()) return QBGameManager::IsInGame();
  switch (type) {
    case InAppNotificationType::eFriend:
      return screens.CurrentScreenType() != ScreenType::Contacts &&
             screens.CurrentScreenType() != ScreenType::FriendRequestScreen;
    case InAppNotificationType::eChat:
      return !IsInChatRelatedWindow(conversation);
    default:
      return false;
  }
}

bool InAppNotificationHandler::IsInChatRelatedWindow(const ConversationPtr& conversation) const {
  const ScreenManager& screens = ScreenManager::Instance();
  if (screens.CurrentScreenType() == ScreenType::ConversationList) return true;
  if (screens.CurrentScreenType() != ScreenType::Conversation) return false;
  // The cast gives null when the screen was opened with other data or none, and the message then
  // counts as not on screen.
  auto chat = std::dynamic_pointer_cast<ChatInputData>(screens.CurrentScreenData());
  // Compares pointers, so only the very same conversation object counts as the one being shown.
  return chat && chat->Conversation == conversation;
}

// Say A and B arrive while the chain is idle. A is shown at once and the flag goes false, so B
// only waits. When A's banner leaves, the check shows B; when B's leaves, the check finds nothing
// and sets the flag true again.
void InAppNotificationHandler::Enqueue(InAppPopUpDetail detail) {
  mNotificationQueue.push_back(std::move(detail));
  if (mCanBeCalledDirectly) {
    CheckForQuequedNotification();
    // Also reached when the check returned early for a running game or an unfinished tutorial. The
    // record then stays queued until a later check from outside.
    mCanBeCalledDirectly = false;
  }
}

// Empties only the two text buffers, so that a message without a second line does not inherit the
// last one's. The queue is untouched.
void InAppNotificationHandler::ClearAllData() {
  mDesc1Text.clear();
  mDesc2Text.clear();
}

void InAppNotificationHandler::CheckForQuequedNotification() {
  // Both early returns leave the queue and the idle flag as they are, so nothing is lost or
  // reordered while waiting.
  if (QBGameManager::IsInGame()) return;
  engine::Handle<ui::TutorialService> tutorial = ui::TutorialService::Instance();
  if (!tutorial || !tutorial->HasCompletedTutorial()) return;
  if (mNotificationQueue.empty()) {
    // The only place that marks the chain idle; from here on the next Enqueue shows its record
    // directly.
    mCanBeCalledDirectly = true;
    return;
  }
  // Taken out before it is shown, so a check made while the banner is up cannot pick the same
  // record again.
  InAppPopUpDetail next = std::move(mNotificationQueue.front());
  mNotificationQueue.pop_front();
  // Without a banner host the record is dropped and the chain stays busy until the home
  // screen checks again.
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) {
    // Copied and not moved out, because next is itself passed along and keeps its own callback.
    InAppPopUpDetail::Tapped onTapped = next.OnPopUpTapped;
    popups->ShowInAppNotificationPopUp(next, std::move(onTapped));
  }
}

void InAppNotificationHandler::StartShowingNotification() {
  if (!mCanBeCalledDirectly) return;
  // Cleared before the check, unlike in Enqueue: the queue may be empty here, and the check must
  // then be able to set the flag back to true.
  mCanBeCalledDirectly = false;
  CheckForQuequedNotification();
}

void InAppNotificationHandler::OnChatMessageRecieved(bool, const std::string& convId,
                                                     const std::shared_ptr<QBChatMessage>& message) {
  ConversationPtr conversation = QBChatManager::Instance().GetChatConversation(convId);
  // A conversation the chat manager does not know is skipped, since the title and the tap target
  // both come from it.
  if (!conversation || !message || !CanQueueNotification(InAppNotificationType::eChat, conversation)) return;
  ClearAllData();
  const std::string sender = nameOf(message->Sender());
  // Invites fill only the first line. Plain messages put the heading in the first and the escaped
  // body in the second: "Hi" from Mia in the group Chess gives "[b]Mia in Chess[/b]" over "Hi".
  if (conversation->IsPrivate()) {
    if (message->IsGameInvite()) {
      mDesc1Text = format(kOneVOneGameInviteText, {conversation->Title(), message->GameName()});
    } else {
      mDesc1Text = format(kPrivateChatText, {conversation->Title()});
      mDesc2Text = engine::ui::EscapeMarkup(message->Message());
    }
  } else if (message->CustomType() == QBChatConstants::QBStatusMsgTypes::JOINED_GROUP && conversation->CreatorId() == me()) {
    mDesc1Text = format(kGroupJoinFromInvite, {sender, conversation->Title()});
  } else if (message->CustomType() == QBChatConstants::QBStatusMsgTypes::GRP_CREATED ||
             message->CustomType() == QBChatConstants::QBStatusMsgTypes::USER_ADDED) {
    // Status messages about creating a group or adding a user make no banner here; the local
    // player's own addition comes through OnAddedToAGroupChat.
    return;
  } else if (message->IsGameInvite()) {
    mDesc1Text = format(kGroupGameInviteText, {sender, message->GameName(), conversation->Title()});
  } else {
    mDesc1Text = format(kGroupChatText, {sender, conversation->Title()});
    mDesc2Text = engine::ui::EscapeMarkup(message->Message());
  }
  Enqueue(InAppPopUpDetail(message->SenderId(), mDesc1Text, mDesc2Text, message->SenderImgUrl(), true, conversation,
                           InAppNotificationType::eChat, OpenChatScreen));
}

void InAppNotificationHandler::OnAddedToAGroupChat(const std::string& groupId, const std::string& addedPlayerId) {
  // The event also names other players, and only the local player's own addition is announced.
  if (addedPlayerId != me()) return;
  ClearAllData();
  QBChatManager::Instance().GetGroupChat(
      groupId,
      [](bool, ConversationPtr group) {
        // The fetch may answer after Destroy. Its status is ignored, because a null group is
        // turned away by announcesAddition.
        withHandler([&](InAppNotificationHandler& handler) { handler.QueueAddedToGroup(group); });
      },
      false);
}

// The caller has already fetched the group, so this joins the same path without a second fetch and
// under the same conditions.
void InAppNotificationHandler::OnAddedToAudioChatGroup(const ConversationPtr& fetchedConv) {
  ClearAllData();
  QueueAddedToGroup(fetchedConv);
}

void InAppNotificationHandler::QueueAddedToGroup(const ConversationPtr& group) {
  if (!announcesAddition(group)) return;
  // A hosted-chat group builds its last message afresh on each call: keep the one read.
  const std::shared_ptr<QBChatMessage> last = group->LastMessage();
  mDesc1Text = format(kAddedToGroupText, {nameOf(last->Sender()), group->Title()});
  mDesc2Text.clear();
  Enqueue(InAppPopUpDetail(last->SenderId(), mDesc1Text, "", last->SenderImgUrl(), true, group,
                           InAppNotificationType::eChat, OpenChatScreen));
}

void InAppNotificationHandler::OnUserJoinedQuenbrook(const std::shared_ptr<core::models::QBUser>& user,
                                                     const std::string& convId) {
  // Skips the local player and anyone who has already been sent a friend request.
  if (!user || user->playerId() == me() || requests_->IsFriendRequestAlreadySentTo(user->playerId())) return;
  // May be null; the banner is still queued, and a tap on it then opens the conversation list.
  ConversationPtr conversation = QBChatManager::Instance().GetChatConversation(convId);
  std::shared_ptr<core::models::QBFriend> known =
      QBFriendManager::Instance().GetFriendDetails(platformGame(), user->playerId());
  ClearAllData();
  mDesc1Text = format(kJollivoJoinedText, {user->displayName()});
  // The picture from the friend record wins over the one in the event when the player is already
  // known.
  Enqueue(InAppPopUpDetail(user->playerId(), mDesc1Text, "", known ? known->picUrl() : user->picUrl(), true,
                           conversation, InAppNotificationType::eChat, OpenChatScreen));
}

void InAppNotificationHandler::ShowBuzzNotification(const std::shared_ptr<QBDeeplinkData>& data) {
  if (!data) return;
  ClearAllData();
  mDesc1Text = format(kBuzzedText, {data->CreatorName});
  // The general kind is never purged by a tap, so buzzes stay queued when a chat or friend banner
  // is opened.
  InAppPopUpDetail detail(data->CreatorId, mDesc1Text, "", data->CreatorUrl, true, nullptr,
                          InAppNotificationType::eGeneral, HandleBuzzNotificationTap);
  // The tap handler builds its link from this data and does nothing without it.
  detail.DeeplinkData = data;
  Enqueue(std::move(detail));
}

void InAppNotificationHandler::OnNewRequestRecieved(const std::shared_ptr<core::models::QBRequest>& request) {
  if (!request || !request->data || !CanQueueNotification(InAppNotificationType::eFriend, nullptr)) return;
  const int64_t sentAt = request->data->timeStamp();
  // A request without a positive time stamp has no usable age and is dropped.
  if (sentAt < 1) return;
  // The backend's clocks are compared as 32-bit seconds.
  const auto age = static_cast<int32_t>(static_cast<uint32_t>(core::QBSDKManager::ServerTimestamp() - sentAt));
  // Sent at 1000, a request is 119 seconds old at 1119 and still announced; at 1120 it is
  // announced only during a game. A stamp ahead of the server's clock gives a negative age and
  // passes.
  if (age >= mFriendRequestRecievedTimeInterval && !QBGameManager::IsInGame()) return;
  ClearAllData();
  const std::string senderId = request->data->senderId();
  core::models::QBPlayerReference sender = requests_->GetSenderDetailsFor(senderId);
  // An empty id means the sender's details were not found, so there would be no name to show.
  if (sender.PlayerId.empty() || sender.PlayerId == me()) return;
  ShowFriendRequestNotif(senderId, sender.DisplayName, sender.AvatarUrl, true);
}

void InAppNotificationHandler::OnRequestResponseReceived(const std::shared_ptr<core::models::QBRequest>& request,
                                                         bool didAccept) {
  // Declined requests are passed over silently.
  if (!didAccept || !request || !request->data) return;
  requests_->GetRequestAcceptedDetailsFor(request->data->receiverId(),
                                          [](const core::models::QBPlayerReference& player) {
                                            // The details may arrive after the handler is gone, so
                                            // the lambda captures nothing and looks it up again.
                                            withHandler([&](InAppNotificationHandler& handler) {
                                              handler.ShowFriendRequestNotif(player.PlayerId, player.DisplayName,
                                                                             player.AvatarUrl, false);
                                            });
                                          });
}

// Serves both directions: for an accepted request the sender arguments hold the player who
// accepted. A tap looks that same id up again.
void InAppNotificationHandler::ShowFriendRequestNotif(const std::string& senderId, const std::string& senderName,
                                                      const std::string& picUrl, bool isNewRequest) {
  mDesc1Text = format(isNewRequest ? kFriendRequestRecievedText : kFriendRequestAcceptText, {senderName});
  mDesc2Text.clear();
  Enqueue(InAppPopUpDetail(senderId, mDesc1Text, "", picUrl, true, nullptr, InAppNotificationType::eFriend,
                           OnClickOfFriendRequestNotification));
}

void InAppNotificationHandler::PurgeQueue(InAppNotificationType type) {
  // The records that remain keep their order, and the idle flag is left alone; the banner on
  // screen has already left the queue.
  std::erase_if(mNotificationQueue, [type](const InAppPopUpDetail& queued) { return queued.NotificationType == type; });
}

void InAppNotificationHandler::OpenChatScreen(bool didClick, const InAppPopUpDetail& detail) {
  // The callback also reports banners that were not tapped, and those must neither purge the queue
  // nor change the screen.
  if (!didClick) return;
  // The purge is skipped if the handler is gone, but the screen below still opens.
  withHandler([](InAppNotificationHandler& handler) { handler.PurgeQueue(InAppNotificationType::eChat); });
  ShowConvoListOrChatWindow(detail.ConversationDetail);
}

void InAppNotificationHandler::ShowConvoListOrChatWindow(const ConversationPtr& conversation) {
  // A null conversation is a normal case here: it covers an unknown conversation as well as a
  // private chat that could not be created.
  if (!conversation) {
    ScreenManager::Instance().ShowScreen(ScreenType::ConversationList, nullptr);
    return;
  }
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = conversation;
  ScreenManager::Instance().ShowScreen(ScreenType::Conversation, std::move(input));
}

void InAppNotificationHandler::OnClickOfFriendRequestNotification(bool didClick, const InAppPopUpDetail& detail) {
  if (!didClick) return;
  withHandler([](InAppNotificationHandler& handler) { handler.PurgeQueue(InAppNotificationType::eFriend); });
  std::shared_ptr<core::models::QBFriend> player =
      QBFriendManager::Instance().GetFriendDetails(platformGame(), detail.PlayerId);
  // Friendship is looked up at tap time, not when the banner was queued. A sender who is not yet a
  // friend leads to the contacts screen, a confirmed friend to a private chat.
  if (!player || !player->IsFriend()) {
    ScreenManager::Instance().ShowScreen(ScreenType::Contacts, false, {}, true, false);
    return;
  }
  CreateNewChatConversation(detail.PlayerId, player->displayName());
}

void InAppNotificationHandler::CreateNewChatConversation(const std::string& playerId, const std::string& name) {
  if (auto popups = ui::PopupLayer::Instance()) popups->ShowLoading("Loading...", false, true);
  QBChatManager::Instance().CreatePrivateChat(
      name, playerId, "",
      [](bool ok, ConversationPtr conversation) {
        // The popup layer is fetched again because it may have gone while the chat was being
        // created. Loading is hidden on failure too, before the next screen opens.
        if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
        // On failure null is passed on, so the player lands on the conversation list.
        ShowConvoListOrChatWindow(ok ? conversation : nullptr);
      },
      false);
}

void InAppNotificationHandler::HandleBuzzNotificationTap(bool didClick, const InAppPopUpDetail& detail) {
  if (!didClick || !detail.DeeplinkData) return;
  std::map<std::string, std::string> link = QBDeeplinkData::GetDictionaryFromDeeplinkData(*detail.DeeplinkData);
  // Data that yields no link entries opens nothing.
  if (!link.empty()) DeeplinkManager::Instance().HandleDeeplinkData(link);
}

}  // namespace quenbrook
