/*
 * Wraps a hosted chat channel as one of the app's conversations: its title, picture, members,
 * messages and lobby record are worked out from a held copy of the channel. Requests go through
 * the client that QBService hands out, and their answers replace that copy or add messages to it.
 * Fetched pages meet in ProcessFetchMsgResponse, which stores them, handles game invites and
 * announces them. Answers that touch the conversation first check a liveness token, since it may
 * be gone by then. Member users and the lobby record are built on first need and then kept.
 */
#include "chat/QBSendBirdConversation.h"

#include <algorithm>
#include <set>

#include "backend/clients/models/QBFriend.h"
#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBChatManager.h"
#include "chat/QBChatUsers.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "chat/QBService.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {

using core::QBEventManager;
using Types = QBChatConstants::QBChatGroupTypes;

namespace {

// False for an empty id or when nobody is signed in, so a message without a sender id is never the
// player's.
bool IsMe(const std::string& id) {
  const std::optional<std::string> me = PlayerProfile::Id();
  return me && !id.empty() && id == *me;
}

// Channels of this type carry a lobby record in their custom data; that data is parsed on no other
// type.
bool IsHidden(const std::string& customType) { return customType == Types::HIDDEN_TYPE; }

// Without the connection a load answers failure at once.
bool Connected() { return QBChatManager::Instance().IsConnected() && QBService::Client(); }

}  // namespace

// --- The message ---

QBSenderBirdUserMessage::QBSenderBirdUserMessage(sdk::chat::UserMessage message) : message_(std::move(message)) {}

bool QBSenderBirdUserMessage::IsMine() const { return IsMe(SenderId()); }

std::string QBSenderBirdUserMessage::CustomData() const {
  // Copied on the first read; an empty text is remembered too, since the optional is then set.
  if (!customData_) customData_ = message_.data;
  return *customData_;
}

std::shared_ptr<core::models::QBUser> QBSenderBirdUserMessage::Sender() const {
  // Built once with listeners and kept, so repeated calls return the same user, whose state
  // follows presence. A message without a sender gives null.
  if (!sender_ && message_.sender) sender_ = std::make_shared<QBSendBirdUser>(*message_.sender, true);
  return sender_;
}

// --- The conversation ---

QBSendBirdConversation::QBSendBirdConversation(sdk::chat::GroupChannel channel, bool fetchMetaData)
    : channel_(std::move(channel)) {
  // The metadata arrives by callback; until then CreatorId answers from the channel or the lobby
  // record.
  if (fetchMetaData) RefreshMetaData();
}

QBSendBirdConversation::QBSendBirdConversation(sdk::chat::GroupChannel channel) : channel_(std::move(channel)) {
  IsPublic(channel_.isPublic);
}

QBSendBirdConversation::QBSendBirdConversation(sdk::chat::GroupChannel channel, MetaDataMap metaData)
    : channel_(std::move(channel)), metaData_(std::move(metaData)) {}

// The first source that has an answer wins: the metadata's "creator" entry, then the channel's
// creator, then the lobby record. A metadata entry counts even when its value is empty.
std::string QBSendBirdConversation::CreatorId() const {
  if (metaData_)
    if (auto found = metaData_->find("creator"); found != metaData_->end()) return found->second;
  // The service's word for who made the channel, which no member's data can change.
  if (!channel_.creatorId.empty()) return channel_.creatorId;
  if (auto record = LobbyDetails()) return record->CreatorId();
  return {};
}

std::string QBSendBirdConversation::Title() const {
  if (!IsPrivate()) return channel_.name;
  // A private conversation is named after the first member who is not the player: a friend by the
  // friend's name, anyone else by nickname. If the player is the only member, the creator's name
  // stands in.
  for (const sdk::chat::User& member : channel_.members) {
    if (IsMe(member.userId)) continue;
    if (auto known = ChatModelLookup::Instance().PlatformFriend(member.userId)) return known->GetDisplayNameForUI();
    return member.nickname;
  }
  if (UserPtr creator = Creator()) return creator->displayName();
  return {};
}

std::string QBSendBirdConversation::DisplayUrl() const {
  if (IsPrivate()) {
    const MemberMap members = Members();
    UserPtr other, mine;
    // Walks the channel's list, not the map, so "first" means the channel's order. The other
    // member's picture wins over the player's own, and the cover is used when neither is found.
    for (const sdk::chat::User& member : channel_.members) {
      auto found = members.find(member.userId);
      if (found == members.end()) continue;
      if (!IsMe(member.userId) && !other) other = found->second;
      if (IsMe(member.userId) && !mine) mine = found->second;
    }
    if (other) return other->picUrl();
    if (mine) return mine->picUrl();
  }
  return channel_.coverUrl;
}

QBChatConversation::MessagePtr QBSendBirdConversation::LastMessage() const {
  if (!channel_.lastMessage) return nullptr;
  // A new wrapper on each call, so two results cannot be compared by pointer.
  return std::make_shared<QBSenderBirdUserMessage>(*channel_.lastMessage);
}

QBChatConversation::MemberMap QBSendBirdConversation::Members() const {
  std::lock_guard lock(memberLock);
  // Built on the first call that finds members in the channel. While the channel lists none,
  // members_ stays unset and a later call tries again.
  if (!members_ && !channel_.members.empty()) {
    MemberMap built;
    for (const sdk::chat::User& member : channel_.members) {
      built[member.userId] = std::make_shared<QBSendBirdUser>(member, true);
      QBChatManager::Instance().AddPlayerIdToTrack(member.userId);
    }
    members_ = std::move(built);
  }
  // The caller gets a copy of the map, but the user objects in it are shared with this
  // conversation.
  return members_.value_or(MemberMap{});
}

std::optional<std::vector<std::string>> QBSendBirdConversation::UserIds() const {
  std::vector<std::string> ids;
  for (const sdk::chat::User& member : channel_.members) ids.push_back(member.userId);
  return ids;
}

// The members typing now, the player never among them.
std::vector<QBChatConversation::UserPtr> QBSendBirdConversation::TypingUsers() const {
  std::vector<UserPtr> typing;
  const MemberMap members = Members();
  for (const sdk::chat::User& member : channel_.members) {
    // A member whose lastSeenAtMs is not 0 is passed over even if listed as typing. With typing
    // ids A, B and the player, and B's value not 0, the result is A alone.
    if (IsMe(member.userId) || member.lastSeenAtMs != 0) continue;
    if (std::find(channel_.typingUserIds.begin(), channel_.typingUserIds.end(), member.userId) ==
        channel_.typingUserIds.end())
      continue;
    if (auto found = members.find(member.userId); found != members.end()) typing.push_back(found->second);
  }
  return typing;
}

std::shared_ptr<QBLobbyDetails> QBSendBirdConversation::LobbyDetails() const {
  // Parsed once and then kept, so later channel data does not reach the record by itself; Clone,
  // SetCustomData and UpdateConversation bring it up to date.
  if (!lobbyDetails_ && !CustomData().empty() && IsHidden(CustomType()))
    lobbyDetails_ = QBLobbyDetails::FromJson(CustomData());
  return lobbyDetails_;
}

void QBSendBirdConversation::Clone(const QBChatConversation& other) {
  if (&other == this) return;
  // Empty data leaves the held lobby record as it is.
  if (const std::string data = other.CustomData(); !data.empty()) {
    auto fresh = std::make_shared<QBLobbyDetails>(data);
    // The invite this device holds stays with the same lobby.
    if (lobbyDetails_ && lobbyDetails_->LobbyId() == fresh->LobbyId() && !lobbyDetails_->InviteId().empty())
      fresh->SetInviteId(lobbyDetails_->InviteId());
    lobbyDetails_ = std::move(fresh);
  }
  // Another kind of conversation has no channel to take. Members already built and the metadata
  // are left alone here; Refresh is what renews them.
  if (auto* hosted = dynamic_cast<const QBSendBirdConversation*>(&other)) SetChannel(hosted->channel_);
}

void QBSendBirdConversation::RefreshMetaData() {
  sdk::chat::ChatClient* client = QBService::Client();
  if (!client) return;
  client->getMetadata(channel_.url, [this, alive = alive_.Watch()](const sdk::chat::Result& result,
                                                                   const MetaDataMap& entries) {
    if (alive.Gone() || !result.ok()) return;  // a failed fetch keeps what was held
    // Replaces the whole map, so an entry the service no longer has is gone here as well.
    metaData_ = entries;
  });
}

void QBSendBirdConversation::SetCustomData(std::string data) {
  // A held record is updated in place, so others sharing it see the change. Nothing is sent to the
  // service; SyncCustomData does that.
  if (lobbyDetails_) lobbyDetails_->SetLobbyData(data);
  else if (!data.empty() && IsHidden(CustomType())) lobbyDetails_ = QBLobbyDetails::FromJson(data);
}

void QBSendBirdConversation::SyncCustomData(std::string data, Done callback) {
  // The update carries title, picture and data together, so the current title and picture are sent
  // along with the new data.
  UpdateConversation(Name(), DisplayUrl(), data, std::move(callback));
}

void QBSendBirdConversation::DeleteMessage(const std::string& msgId) { QBChatConversation::DeleteMessage(msgId); }

void QBSendBirdConversation::LoadMessages(bool isRefresh, int numRecords, MessagesDone callback, bool) {
  if (!Connected()) return std::move(callback).Run(false, std::nullopt);
  // The query remembers how far back it has read. Keeping it lets the next call continue with
  // older messages, while a refresh starts over from the newest.
  if (isRefresh || !query_) query_ = QBService::Client()->createPreviousMessageQuery(channel_.url);
  // With nothing older left, or a load already under way, the caller gets success and the messages
  // held now, and no second request is made.
  if (!query_->hasMore() || query_->isLoading()) return std::move(callback).Run(true, Messages());
  query_->load(numRecords, [this, alive = alive_.Watch(), callback = std::move(callback)](
                               const sdk::chat::Result& result, const std::vector<sdk::chat::UserMessage>& page) mutable {
    // The callback is told of the failure even when the conversation is gone; only the captured
    // callback is used then.
    if (alive.Gone()) return std::move(callback).Run(false, std::nullopt);
    if (!result.ok()) return std::move(callback).Run(false, std::nullopt);
    ProcessFetchMsgResponse(page, std::move(callback));
  });
}

void QBSendBirdConversation::LoadPreviousMessages(int count, MessagesDone callback) {
  // False keeps the current query, so each call goes one page further back.
  LoadMessages(false, PageOf(count), std::move(callback), true);
}

void QBSendBirdConversation::LoadRecentMessages(int count, MessagesDone callback) {
  LoadMessages(true, PageOf(count), std::move(callback), false);
}

void QBSendBirdConversation::RefreshMessages(int count, MessagesDone callback) {
  if (!Connected()) return std::move(callback).Run(false, std::nullopt);
  // A query of its own: the kept one pages on from where it was.
  std::shared_ptr<sdk::chat::PreviousMessageQuery> query = QBService::Client()->createPreviousMessageQuery(channel_.url);
  // The callback holds the query too; the local pointer ends with this method, and the query has
  // to last until the answer comes.
  query->load(PageOf(count), [this, query, alive = alive_.Watch(), callback = std::move(callback)](
                                 const sdk::chat::Result& result, const std::vector<sdk::chat::UserMessage>& page) mutable {
    if (alive.Gone() || !result.ok()) return std::move(callback).Run(false, std::nullopt);
    ProcessFetchMsgResponse(page, std::move(callback));
  });
}

void QBSendBirdConversation::FetchMessagesFromTimeStamp(int64_t fromTimeStampMs, int numRecords, MessagesDone callback) {
  if (!Connected()) return std::move(callback).Run(false, std::nullopt);
  const int page = PageOf(numRecords);
  QBService::Client()->messagesAround(
      channel_.url, fromTimeStampMs, page, page,
      [this, alive = alive_.Watch(), callback = std::move(callback)](
          const sdk::chat::Result& result, const std::vector<sdk::chat::UserMessage>& messages) mutable {
        // A vanished conversation and a failed request look the same to the caller: false and no
        // messages.
        if (alive.Gone() || !result.ok()) return std::move(callback).Run(false, std::nullopt);
        ProcessFetchMsgResponse(messages, std::move(callback));
      });
}

void QBSendBirdConversation::ProcessFetchMsgResponse(const std::vector<sdk::chat::UserMessage>& messages,
                                                     MessagesDone callback) {
  // An empty page is a success without a list, and neither the invite handling nor the event runs
  // for it.
  if (messages.empty()) return std::move(callback).Run(true, std::nullopt);
  std::vector<MessagePtr> wrapped;
  wrapped.reserve(messages.size());
  for (const sdk::chat::UserMessage& message : messages) wrapped.push_back(std::make_shared<QBSenderBirdUserMessage>(message));
  // The order matters: messages are added first, then invites are handled, then listeners hear,
  // and the caller comes last, so whoever reacts finds the messages already added. The list is
  // moved away only in that final step.
  AddNewMessages(wrapped);
  if (!IsHidden(CustomType())) OnMessagesFetched(wrapped);
  QBEventManager::Instance().OnMessagesFetched.raise(Id(), wrapped);
  std::move(callback).Run(true, std::move(wrapped));
}

void QBSendBirdConversation::OnMessagesFetched(const std::vector<MessagePtr>& messages) {
  for (const MessagePtr& message : messages) {
    if (!message->IsGameInvite()) continue;
    // A live invite that includes the player leads back into its lobby and needs nothing more.
    if (!message->HasGameExpired() && message->IncludesMeInInvite()) {
      QBGameLobbyManager::Instance().ReconnectLobby(message);
      continue;
    }
    // From here on only the player's own invites are dealt with; an expired invite from someone
    // else is left as it is.
    if (!message->IsMine() || !message->HasLobbyDetails()) continue;
    std::shared_ptr<QBLobbyDetails> record = message->LobbyDetails();
    // An invite whose room has not expired is kept, and so is one without a record.
    if (!record || !record->HasLobbyRoomExpired()) continue;
    const QBGameInviteStatus status = record->InviteStatus();
    if (status != QBGameInviteStatus::Cancelled && status != QBGameInviteStatus::Ended) {
      // Set before the record is turned into text, so the update sent out carries Cancelled.
      record->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
      // Not awaited: the fetched copy already reads Cancelled.
      QBChatManager::Instance().UpdateMessage(message, message->Message(), record->LobbyDataString(), message->CustomType(),
                                              weak_from_this().lock(), [](bool, MessagePtr) {});
    }
    // Reached for every expired invite of the player's own. One that already reads Ended skips the
    // update above and is just deleted.
    QBChatManager::Instance().DeleteChat(message->Id(), message->Id(), [](bool, const std::string&) {});
  }
}

void QBSendBirdConversation::MarkAsRead() {
  // The service's answer is not awaited, and the event below is raised even when there is no
  // client.
  if (sdk::chat::ChatClient* client = QBService::Client()) client->markAsRead(channel_.url, [](const sdk::chat::Result&) {});
  // Only a conversation the app shares is known to the screens that hear this.
  if (auto self = weak_from_this().lock()) QBEventManager::Instance().OnReadCountUpdated.raise(self);
}

void QBSendBirdConversation::StartTyping() {
  // Typing signals are dropped silently without a client; no caller is told.
  if (sdk::chat::ChatClient* client = QBService::Client()) client->startTyping(channel_.url);
}

void QBSendBirdConversation::EndTyping() {
  if (sdk::chat::ChatClient* client = QBService::Client()) client->endTyping(channel_.url);
}

void QBSendBirdConversation::Refresh(Done callback) {
  sdk::chat::ChatClient* client = QBService::Client();
  if (!client) return std::move(callback).Run(false);
  client->getChannel(channel_.url, [this, alive = alive_.Watch(), callback = std::move(callback)](
                                       const sdk::chat::Result& result, const sdk::chat::GroupChannel& channel) mutable {
    if (!alive.Gone() && result.ok()) {
      // The channel is replaced first, then the members are matched to it. The metadata is a
      // further request that the callback does not wait for, so CreatorId may still change after
      // the caller hears success.
      SetChannel(channel);
      UpdateMembers(channel);
      RefreshMetaData();
    }
    // True means that this conversation really was refreshed; if it went away meanwhile the answer
    // is false even when the service succeeded.
    std::move(callback).Run(result.ok() && !alive.Gone());
  });
}

void QBSendBirdConversation::UpdateConversation(const std::string& title, const std::string& iconUrl,
                                                const std::string& customData, Done callback) {
  sdk::chat::ChatClient* client = QBService::Client();
  if (!client) return std::move(callback).Run(false);
  sdk::chat::GroupChannelUpdate update;
  update.name = title;
  update.coverUrl = iconUrl;
  update.data = customData;
  client->updateChannel(channel_.url, update,
                        [this, alive = alive_.Watch(), customData, callback = std::move(callback)](
                            const sdk::chat::Result& result, const sdk::chat::GroupChannel& channel) mutable {
                          // The caller hears first; the channel is taken after.
                          std::move(callback).Run(result.ok());
                          // Checked after the callback has run, because the caller may let go of
                          // the conversation in it.
                          if (alive.Gone() || !result.ok()) return;
                          // The lobby record takes the new data only once the service has accepted
                          // it, so a failed update leaves the record unchanged.
                          if (!customData.empty() && IsHidden(CustomType()) && lobbyDetails_)
                            lobbyDetails_->SetLobbyData(customData);
                          SetChannel(channel);
                        });
}

void QBSendBirdConversation::JoinGroup(const std::string& accessCode, TextDone callback) {
  if (!Connected()) return std::move(callback).Run(false, "Connecting to the chat server.Please try again later.");
  // The answer uses nothing of this object, so no liveness check is needed. The held channel is
  // not changed by joining.
  QBService::Client()->join(channel_.url, accessCode,
                            [callback = std::move(callback)](const sdk::chat::Result& result,
                                                             const sdk::chat::GroupChannel&) mutable {
                              std::move(callback).Run(result.ok(), "Some problem has occurred. Please try again later.");
                            });
}

void QBSendBirdConversation::Leave(Done callback, bool refreshMembers) {
  sdk::chat::ChatClient* client = QBService::Client();
  if (!client) return std::move(callback).Run(false);
  client->leave(channel_.url, [this, alive = alive_.Watch(), refreshMembers, callback = std::move(callback)](
                                  const sdk::chat::Result& result, const sdk::chat::GroupChannel& channel) mutable {
    // Without refreshMembers the held channel and members stay as they were before leaving.
    if (!alive.Gone() && result.ok() && refreshMembers) {
      SetChannel(channel);
      UpdateMembers(channel);
    }
    // Reports the service's result even when the conversation is gone, unlike Refresh.
    std::move(callback).Run(result.ok());
  });
}

void QBSendBirdConversation::UpdateUserMessage(int64_t messageId, const std::string& message, const std::string& data,
                                               const std::string& customType, TextDone callback) {
  sdk::chat::ChatClient* client = QBService::Client();
  if (!client) return std::move(callback).Run(false, "");
  // Changes the message on the service alone; the copy held here is not touched, and the text
  // given to the callback is empty either way.
  client->updateUserMessage(channel_.url, messageId, message, data, customType,
                            [callback = std::move(callback)](const sdk::chat::Result& result,
                                                             const sdk::chat::UserMessage&) mutable {
                              std::move(callback).Run(result.ok(), "");
                            });
}

void QBSendBirdConversation::SetChannel(sdk::chat::GroupChannel channel) {
  std::lock_guard lock(channelLock);
  // Replaces the copy whole, so references into the old channel's members or texts end here.
  channel_ = std::move(channel);
}

void QBSendBirdConversation::UpdateMembers(const sdk::chat::GroupChannel& channel) {
  std::lock_guard lock(memberLock);
  MemberMap members = members_.value_or(MemberMap{});
  const bool existed = members_.has_value();
  std::set<std::string> present;
  for (const sdk::chat::User& member : channel.members) {
    present.insert(member.userId);
    auto found = members.find(member.userId);
    if (existed && found != members.end()) {
      // A member already known keeps the same user object and takes the fresh data, so screens
      // holding that user stay current. Going from A, B to B, C keeps B's object, creates C and
      // removes A.
      if (auto* user = dynamic_cast<QBSendBirdUser*>(found->second.get())) user->Clone(member);
    } else {
      members[member.userId] = std::make_shared<QBSendBirdUser>(member, true);
    }
    QBChatManager::Instance().AddPlayerIdToTrack(member.userId);
  }
  // Members no longer in the channel leave the map; a user object held elsewhere lives on there.
  std::erase_if(members, [&](const auto& entry) { return !present.contains(entry.first); });
  // The changes were made on a copy, and the finished map is put in place at the end, still under
  // the lock.
  members_ = std::move(members);
}

}  // namespace quenbrook
