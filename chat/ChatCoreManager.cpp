/*
 * Keeps one list of conversations and answers lookups, filtered lists and counts from it. Whatever
 * arrives goes through Merge, which decides by id and by service whether to add, copy into or
 * replace the held entry, and raises bus events as it does. The list does not exist until
 * something is first cached, so readers check for null. Each method that touches it takes
 * cacheLock_, except Merge and UpdateMaxGroupCount, whose callers hold it already.
 */
#include "chat/ChatCoreManager.h"

#include <algorithm>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Threads.h"
#include "framework/CompositeFormat.h"
#include "platform/events/QBEventManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {

namespace {

using Groups = QBChatConstants::QBChatGroupTypes;
using Statuses = QBChatConstants::QBStatusMsgTypes;
using core::QBEventManager;

std::string MyId() { return PlayerProfile::Id().value_or(""); }

bool IsListed(const QBChatConversation& conversation) {
  const std::string type = conversation.CustomType();
  return type != Groups::HIDDEN_TYPE && type != Groups::AUDIO_TYPE;
}

}  // namespace

// Nothing starts here: pollers and client handlers are made in SetUp.
ChatCoreManager::ChatCoreManager(std::unique_ptr<IQBChatService> client, std::unique_ptr<IQBProxyService> proxyService)
    : client_(std::move(client)), proxy_(std::move(proxyService)) {}

ChatCoreManager::~ChatCoreManager() {
  // Only from the push manager it was added to, if that one is still the run's.
  if (pushTokenEvent_ && PushnotificationManager::HasInstance() &&
      &PushnotificationManager::Instance().OnPushTokenReceived == pushTokenEvent_)
    pushTokenEvent_->remove(pushTokenId_);
  // The timer's job and the pollers call back into this object, so they are stopped before its
  // members go.
  StopBackgroundTimer();
  if (hostedPoller_) hostedPoller_->StopService();
  if (backendPoller_) backendPoller_->StopService();
}

bool ChatCoreManager::IsConnected() {
  return client_ && client_->IsConnected() &&
         QBNetworkStatusManager::Instance().ReachabilityStatus != engine::Reachability::NotReachable;
}

bool ChatCoreManager::CacheChatGroup(bool shouldClear, ConversationPtr conversation) {
  engine::assertMainThread("ChatCoreManager::CacheChatGroup");
  // The lock is recursive because Merge raises bus events while it is held, and a listener may
  // call straight back into a lookup such as GetChatConversation on the same thread; a plain mutex
  // would deadlock there.
  std::lock_guard lock(cacheLock_);
  if (!cache_) cache_ = std::make_shared<ConversationList>();
  if (shouldClear) cache_->clear();
  // A null conversation is allowed and makes this a pure clear or creation of the list. False also
  // covers a conversation that was already held and merely refreshed.
  return conversation && Merge(conversation, true);
}

void ChatCoreManager::CacheChatGroupList(bool shouldClear, std::shared_ptr<ConversationList> conversations) {
  engine::assertMainThread("ChatCoreManager::CacheChatGroupList");
  std::lock_guard lock(cacheLock_);
  if (!cache_) cache_ = std::make_shared<ConversationList>();
  if (shouldClear) cache_->clear();
  if (!conversations) return;
  for (const ConversationPtr& conversation : *conversations)
    if (conversation) Merge(conversation, false);
}

// Needs cacheLock_ held and cache_ created. The announce flag does not silence everything: a new
// conversation with unread messages raises OnReadCountUpdated either way.
bool ChatCoreManager::Merge(const ConversationPtr& conversation, bool announce) {
  auto held = std::find_if(cache_->begin(), cache_->end(),
                           [&](const ConversationPtr& cached) { return cached->Id() == conversation->Id(); });
  if (held == cache_->end()) {
    // Added before any event is raised, so listeners that look the id up find it.
    cache_->push_back(conversation);
    conversation->RefreshMetaData();
    if (conversation->UnreadMsgCount() > 0) QBEventManager::Instance().OnReadCountUpdated.raise(conversation);
    if (announce) QBEventManager::Instance().OnNewConversation.raise(true, conversation);
    UpdateMaxGroupCount();
    return true;
  }
  const ConversationPtr cached = *held;
  if (cached == conversation) return false;
  if (cached->IsSendbirdChatGroup() == conversation->IsSendbirdChatGroup()) {
    // Copied into the held object rather than swapped for the new one, so pointers handed out
    // earlier stay current.
    cached->Clone(*conversation);
    if (announce) QBEventManager::Instance().OnConversationInfoUpdated.raise(cached);
  } else if (conversation->IsSendbirdChatGroup()) {
    // The hosted service's copy knows more than the backend's channel record.
    cache_->erase(held);
    // The replacement goes to the end of the list. Its place does not matter to the lists handed
    // out, which Listed sorts by time.
    conversation->RefreshMetaData();
    cache_->push_back(conversation);
    if (announce) QBEventManager::Instance().OnConversationInfoUpdated.raise(conversation);
  }
  return false;
}

QBChatManager::ConversationPtr ChatCoreManager::GetChatConversation(const std::string& convId) {
  std::lock_guard lock(cacheLock_);
  if (!cache_) return nullptr;
  for (const ConversationPtr& conversation : *cache_)
    if (conversation->Id() == convId) return conversation;
  return nullptr;
}

QBChatManager::ConversationPtr ChatCoreManager::GetPrivateChat(const std::string& receiverId) {
  // Conversations gives a copy sorted newest first, so if several private chats include this
  // player, the one with the latest message is returned.
  for (const ConversationPtr& conversation : Conversations()) {
    if (!conversation->IsPrivate()) continue;
    std::optional<std::vector<std::string>> ids = conversation->UserIds();
    if (ids && std::find(ids->begin(), ids->end(), receiverId) != ids->end()) return conversation;
  }
  return nullptr;
}

void ChatCoreManager::RemoveConversation(const std::string& convId) {
  std::lock_guard lock(cacheLock_);
  if (cache_) std::erase_if(*cache_, [&](const ConversationPtr& conversation) { return conversation->Id() == convId; });
}

std::shared_ptr<QBChatManager::ConversationList> ChatCoreManager::Listed(
    const std::function<bool(const QBChatConversation&)>& passes) {
  // The result is a separate list, so callers may walk it while the cache changes, but the
  // conversations in it are the shared, live ones.
  std::lock_guard lock(cacheLock_);
  if (!cache_) return nullptr;
  auto listed = std::make_shared<ConversationList>();
  std::copy_if(cache_->begin(), cache_->end(), std::back_inserter(*listed),
               [&](const ConversationPtr& conversation) { return passes(*conversation); });
  // A stable sort keeps the cache's order for equal times: stamps 5, 9, 5 come out as 9, then the
  // first 5, then the second.
  std::stable_sort(listed->begin(), listed->end(), [](const ConversationPtr& a, const ConversationPtr& b) {
    return a->RecentMessageTimeStamp() > b->RecentMessageTimeStamp();
  });
  return listed;
}

QBChatManager::ConversationList ChatCoreManager::Conversations() {
  // A missing cache reads as an empty list here, while the methods that return Listed's pointer
  // directly pass the null on.
  std::shared_ptr<ConversationList> all = Listed([](const QBChatConversation&) { return true; });
  return all ? *all : ConversationList{};
}

QBChatManager::ConversationList ChatCoreManager::VisibleConversations() {
  std::shared_ptr<ConversationList> visible = Listed(IsListed);
  return visible ? *visible : ConversationList{};
}

std::shared_ptr<QBChatManager::ConversationList> ChatCoreManager::Non1v1AudioChatGroups() {
  // Audio groups pass this filter, unlike IsListed; only hidden and private conversations are left
  // out.
  return Listed([](const QBChatConversation& conversation) {
    return conversation.CustomType() != Groups::HIDDEN_TYPE && !conversation.IsPrivate();
  });
}

std::shared_ptr<QBChatManager::ConversationList> ChatCoreManager::VisibleChatGroupsToShare() {
  const std::string me = MyId();
  return Listed([&](const QBChatConversation& conversation) {
    // Without a profile id nothing is shareable; otherwise groups with an empty creator id would
    // match an empty local id.
    return IsListed(conversation) && !conversation.IsPrivate() && !me.empty() && conversation.CreatorId() == me;
  });
}

int ChatCoreManager::GetUnreadMessageCount() {
  std::lock_guard lock(cacheLock_);
  if (!cache_) return 0;
  // Counts conversations, not messages: unread counts of 4, 0 and 2 give 2.
  return static_cast<int>(std::count_if(cache_->begin(), cache_->end(),
                                        [](const ConversationPtr& conversation) { return conversation->UnreadMsgCount() > 0; }));
}

// Runs inside Merge each time a conversation is added, so the lock is held and the list exists.
// Removing a conversation does not report a new figure.
void ChatCoreManager::UpdateMaxGroupCount() {
  const auto groups = std::count_if(cache_->begin(), cache_->end(), [](const ConversationPtr& conversation) {
    return !conversation->IsPrivate() && conversation->CustomType() == Groups::VISIBLE_TYPE;
  });
  AnalyticsParameterTracking::Instance().setJollivoMaxGroups(QBConstants::PlatformAppName, static_cast<int32_t>(groups));
}

void ChatCoreManager::AddPlayerIdToTrack(const std::string& playerId) {
  // Each id is kept once, in the order first added, so the pollers do not ask for the same player
  // twice.
  if (std::find(trackedIds_.begin(), trackedIds_.end(), playerId) == trackedIds_.end()) trackedIds_.push_back(playerId);
}

std::string ChatCoreManager::GetStatusMessage(const std::string& statusType, const UserPtr& sender,
                                              const std::string& receiverName, const ConversationPtr& conversation) {
  // The sender is this device's player: a chat user still without a name reads the profile's.
  const std::string name =
      sender && !sender->displayName().empty() ? sender->displayName() : PlayerProfile::PlayerName().value_or("");
  const std::string title = conversation ? conversation->Title() : std::string();
  if (statusType == Statuses::GRP_CREATED) return vintor::CompositeFormat("{0} created group \"{1}\"", {name, title});
  if (statusType == Statuses::JOINED_GROUP) {
    // For this type receiverName is the inviter: Ann, the group Chess and Bo give Ann joined
    // "Chess" with Bo's invite. When it is empty, the ending is left off.
    std::string joined = vintor::CompositeFormat("{0} joined \"{1}\"", {name, title});
    return receiverName.empty() ? joined : joined + vintor::CompositeFormat(" with {0}'s invite", {receiverName});
  }
  if (statusType == Statuses::USER_ADDED) return vintor::CompositeFormat("{0} added {1}", {name, receiverName});
  if (statusType == Statuses::USER_REMOVED) return vintor::CompositeFormat("{0} removed {1}", {name, receiverName});
  if (statusType == Statuses::USER_LEFT) return vintor::CompositeFormat("{0} left", {name});
  if (statusType == Statuses::NEW_USER) return vintor::CompositeFormat("{0} joined {1}", {name, "Jollivo"});
  // An unknown type yields an empty line, not an error.
  return "";
}

void ChatCoreManager::SendGameInviteRequest(const std::string& gameId, int32_t duration, GameMode mode, int32_t minPlayers,
                                            int32_t maxPlayers, ConversationPtr conversation, InviteDone callback) {
  QBGameLobbyManager::Instance().SendGameInviteRequest(gameId, duration, mode, minPlayers, maxPlayers, std::move(conversation),
                                                       std::move(callback));
}

}  // namespace quenbrook
