/*
 * Holds a chat conversation's state in memory: its messages, members and, for a lobby group, the
 * lobby's details read from its custom data. The base class reaches no service, so its operations
 * report failure at once, while the local queries and edits work in full. From construction on it
 * follows the app's bus, whose events change the member and message objects in place, so whoever
 * shares those objects sees the change. Messages and members are guarded by separate locks and
 * handed out as copies of their containers.
 */
#include "base/chat/QBChatConversation.h"

#include <algorithm>
#include <exception>

#include "base/chat/LobbyEntries.h"
#include "base/chat/QBChatConstants.h"
#include "base/chat/QBSchemaKeys.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "framework/BaseModel.h"
#include "framework/CompositeFormat.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"

namespace quenbrook {

using Keys = core::schema::QBConversation;
using core::models::OnlineStatus;

namespace {

// Empty when the profile has no id. Callers that ask "is this mine" test for that first, or a
// message without a sender would count as the local player's own.
std::string MyId() { return PlayerProfile::Id().value_or(""); }

}  // namespace

// The handlers hold a bare pointer to this object, so they are valid only as long as it lives and
// stays at its address. Keeping the subscription in bus_ ties the two together: destroying it
// unsubscribes.
QBChatConversation::QBChatConversation() {
  // A service's conversation refreshes its metadata once it is whole (the cache does, on
  // taking it in): a constructor reaches only the base's.
  ChatModelLookup::ConversationEvents events;
  events.onOnlineState = [this](const std::string& id, OnlineStatus status, int64_t last) { OnOnlineStateUpdated(id, status, last); };
  events.onMessageUpdated = [this](bool status, const std::string& convId, const MessagePtr& message) {
    OnMessageUpdated(status, convId, message);
  };
  events.onUserRefresh = [this](const std::string& id, const std::string& name, const std::string& url, const std::string& userName) {
    OnUserRefresh(id, name, url, userName);
  };
  // Asked once, here. A conversation built while the default lookup is in place gets an empty
  // subscription and does not start following when another lookup is installed later.
  bus_ = ChatModelLookup::Instance().Follow(std::move(events));
}

// Builds a conversation from a JSON document. Text that is not a JSON object gives null quietly;
// an object whose fields throw while being read is logged and gives null too. Missing texts become
// empty strings.
QBChatConversation::Ptr QBChatConversation::GetChatConversation(std::string_view json) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed || !parsed->isObject()) return nullptr;
  const vintor::core::BaseModel doc(parsed->object());
  try {
    std::map<std::string, bool> participants;
    // Only the names of the object's members are used, as player ids; their values are ignored. A
    // document without the object gives a conversation with no user ids.
    if (vintor::JsonObjectPtr members = doc.Get<vintor::JsonObjectPtr>(Keys::Particpants))
      for (const auto& member : *members) participants[member.first] = false;
    Ptr conversation = GetConversationObject(
        doc.GetString(Keys::Title).value_or(""), doc.GetString(Keys::DisplayUrl).value_or(""),
        doc.GetString(Keys::Desc).value_or(""), participants, doc.GetString(Keys::LastMessage).value_or(""),
        doc.GetLong(Keys::CreationTime), doc.GetString(Keys::CreatorId).value_or(""), doc.GetBool(Keys::IsPrivate));
    return conversation;
  } catch (const std::exception& failure) {
    vintor::QBDebug::LogError(std::string("a conversation document that does not read: ") + failure.what());
    return nullptr;
  }
}

// Fills a plain base conversation. The participants' flags are not read, and the user ids come out
// sorted by id, since that is the order of the map.
QBChatConversation::Ptr QBChatConversation::GetConversationObject(std::string title, std::string displayUrl, std::string desc,
                                                                  const std::map<std::string, bool>& participants,
                                                                  std::string lastMsg, int64_t createTimeStamp,
                                                                  std::string creatorId, bool isPvt) {
  auto conversation = std::make_shared<QBChatConversation>();
  conversation->Title(std::move(title));
  conversation->DisplayUrl(std::move(displayUrl));
  conversation->Desc = std::move(desc);
  std::vector<std::string> members;
  for (const auto& participant : participants) members.push_back(participant.first);
  conversation->UserIds(std::move(members));
  // The last message gets just a text and the conversation's own creation time, so
  // RecentMessageTimeStamp gives the same value whether or not there was a text.
  if (!lastMsg.empty()) {
    auto last = std::make_shared<QBChatMessage>();
    last->Message(std::move(lastMsg));
    last->CreationTimeStamp(createTimeStamp);
    conversation->LastMessage(std::move(last));
  }
  conversation->CreationTimeStamp(createTimeStamp);
  conversation->CreatorId(std::move(creatorId));
  conversation->IsPrivate(isPvt);
  return conversation;
}

// Turns list entries such as "p2^1" into a user with a team number. Entries whose player is found
// nowhere are left out, so the result can be shorter than the input and its positions need not
// match. The conversation may be null; then its members are not searched.
std::vector<QBLobbyPlayer> QBChatConversation::ResolveLobbyPlayers(const std::vector<std::string>& entries,
                                                                    const QBChatConversation* conversation) {
  ChatModelLookup& lookup = ChatModelLookup::Instance();
  const std::string me = MyId();
  std::vector<QBLobbyPlayer> players;
  for (const std::string& entry : entries) {
    const std::string id(LobbyEntries::EntryId(entry));
    // The first source that knows the id wins: the local player's chat user, then the platform
    // friends, then the conversation's members. The local player goes through the later sources
    // too while the chat has no user for them.
    UserPtr user = !me.empty() && id == me ? lookup.MyChatUser() : nullptr;
    if (!user) user = lookup.PlatformFriend(id);
    if (!user && conversation) user = conversation->Member(id);
    if (user) players.emplace_back(std::move(user), LobbyEntries::EntryTeam(entry));
  }
  return players;
}

// Returns a copy made under the lock, so callers can walk it without holding the lock. The users
// in it are shared, not copied.
QBChatConversation::MemberMap QBChatConversation::Members() const {
  std::lock_guard lock(memberLock);
  return members_;
}

void QBChatConversation::Members(MemberMap value) {
  std::lock_guard lock(memberLock);
  members_ = std::move(value);
}

// Takes over the other conversation's state but not its id or its message list. Members and the
// last message are shared objects afterwards, so a change to one of them shows in both
// conversations. Each getter hands back its value before the setter runs, so the two member locks
// are not held together.
void QBChatConversation::Clone(const QBChatConversation& other) {
  if (&other == this) return;
  CreatorId(other.CreatorId());
  Title(other.Title());
  Name(other.Name());
  CreationTimeStamp(other.CreationTimeStamp());
  DisplayUrl(other.DisplayUrl());
  CustomType(other.CustomType());
  LastMessage(other.LastMessage());
  Members(other.Members());
  UserIds(other.UserIds());
  TypingUsers(other.TypingUsers());
  UnreadMsgCount(other.UnreadMsgCount());
  IsPrivate(other.IsPrivate());
  MetaData(other.MetaData());
  HasMoreMessages(other.HasMoreMessages());
  IsPublic(other.IsPublic());
  Desc = other.Desc;
  // An invite link already known here survives a copy from a conversation that has none.
  if (!other.GroupInviteLink.empty()) GroupInviteLink = other.GroupInviteLink;
  // Must come after CustomType above: SetCustomData reads the type to decide whether the text
  // describes a lobby.
  SetCustomData(other.CustomData());
}

void QBChatConversation::SetCustomData(std::string data) {
  customData_ = std::move(data);
  // The text is stored for every type, but only a hidden group's is read as lobby details. Set the
  // custom type first, or the lobby details stay as they were.
  if (CustomType() != QBChatConstants::QBChatGroupTypes::HIDDEN_TYPE) return;
  // The record keeps its timer across a reload; data that does not read leaves it as it was.
  if (lobbyDetails_) lobbyDetails_->SetLobbyData(customData_);
  else lobbyDetails_ = QBLobbyDetails::FromJson(customData_);
}

// The base reaches no service: each operation answers its failure at once.
void QBChatConversation::SyncCustomData(std::string /*data*/, Done callback) { std::move(callback).Run(false); }
// The callback runs before the call returns, so code after the call already sees its effects. The
// missing list says that nothing was read, as distinct from an empty list.
void QBChatConversation::LoadMessages(int, MessagesDone callback) { std::move(callback).Run(false, std::nullopt); }
void QBChatConversation::LoadPreviousMessages(int, MessagesDone callback) { std::move(callback).Run(false, std::nullopt); }
void QBChatConversation::LoadRecentMessages(int, MessagesDone callback) { std::move(callback).Run(false, std::nullopt); }
void QBChatConversation::RefreshMessages(int, MessagesDone callback) { std::move(callback).Run(false, std::nullopt); }
void QBChatConversation::FetchMessagesFromTimeStamp(int64_t, int, MessagesDone callback) {
  std::move(callback).Run(false, std::nullopt);
}
void QBChatConversation::Refresh(Done callback) { std::move(callback).Run(false); }
void QBChatConversation::UpdateMetaData(std::map<std::string, std::string>, Done callback) { std::move(callback).Run(false); }
void QBChatConversation::DeleteMessage(const MessagePtr&, Done callback) { std::move(callback).Run(false); }
void QBChatConversation::UpdateConversation(Done callback) { std::move(callback).Run(false); }
void QBChatConversation::JoinGroup(const std::string&, TextDone callback) {
  std::move(callback).Run(false, ErrorMessages::CONNECTING_MESSAGE());
}
void QBChatConversation::AcceptInvitation(Done callback) { std::move(callback).Run(false); }
void QBChatConversation::DeclineInvitation(Done callback) { std::move(callback).Run(false); }
void QBChatConversation::Leave(Done callback, bool) { std::move(callback).Run(false); }
void QBChatConversation::UpdateUserMessage(int64_t, const std::string&, const std::string&, const std::string&,
                                           TextDone callback) {
  std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
}

// No members gives no list instead of an empty one, so callers must check before using it.
std::optional<std::vector<QBChatConversation::UserPtr>> QBChatConversation::MemberList() const {
  MemberMap members = Members();
  if (members.empty()) return std::nullopt;
  std::vector<UserPtr> list;
  for (auto& [id, user] : members) list.push_back(user);
  return list;
}

// Counts map entries, including one whose user is null, whereas OnlineMemberCount skips those.
int QBChatConversation::MemberCount() const { return static_cast<int>(Members().size()); }

int QBChatConversation::OnlineMemberCount() const {
  int online = 0;
  // The loop walks a temporary copy that lives until it ends, so the users are asked with
  // memberLock free.
  for (auto& [id, user] : Members())
    if (user && user->IsOnline()) ++online;
  return online;
}

// Removes the message from the local list alone; LastMessage stays, even when it has that id. An
// unknown id changes nothing.
void QBChatConversation::DeleteMessage(const std::string& msgId) {
  std::lock_guard lock(messageLock);
  std::erase_if(messages_, [&](const MessagePtr& message) { return message->Id() == msgId; });
}

QBChatConversation::UserPtr QBChatConversation::Member(const std::string& playerId) const {
  if (playerId.empty()) return nullptr;
  // Through Members(): a hosted conversation keeps its members in a store of its own.
  const MemberMap members = Members();
  auto found = members.find(playerId);
  return found == members.end() ? nullptr : found->second;
}

int64_t QBChatConversation::RecentMessageTimeStamp() const {
  MessagePtr last = LastMessage();
  return last ? last->CreationTimeStamp() : CreationTimeStamp();
}

std::vector<QBChatConversation::MessagePtr> QBChatConversation::Messages() const {
  std::lock_guard lock(messageLock);
  return messages_;
}

// Appends at the end without sorting. False means a null message or an id already held.
bool QBChatConversation::AddNewMessage(MessagePtr message) {
  if (!message) return false;
  std::lock_guard lock(messageLock);
  // GetMessage takes messageLock again on this thread, so that lock has to be one a thread may
  // take twice. Holding it from the check to the push keeps another thread from adding the same id
  // in between.
  if (GetMessage(message->Id())) return false;
  messages_.push_back(std::move(message));
  return true;
}

void QBChatConversation::AddNewMessages(const std::vector<MessagePtr>& messages) {
  std::lock_guard lock(messageLock);
  const QBChatMessageComparer same;
  for (const MessagePtr& message : messages) {
    if (!message) continue;
    // Compares with the list as it grows, so a duplicate inside the batch is dropped as well as
    // one of a message already held.
    if (std::none_of(messages_.begin(), messages_.end(), [&](const MessagePtr& held) { return same.Equals(*held, *message); }))
      messages_.push_back(message);
  }
  // Stable, so messages with equal times keep their order: with 10 and 30 held, adding 20 and 30
  // gives 10, 20, the held 30 and then the new 30. Messages appended by AddNewMessage are put in
  // time order here too.
  std::stable_sort(messages_.begin(), messages_.end(), [](const MessagePtr& a, const MessagePtr& b) {
    return a->CreationTimeStamp() < b->CreationTimeStamp();
  });
}

QBChatConversation::MessagePtr QBChatConversation::GetMessage(const std::string& msgId) const {
  std::lock_guard lock(messageLock);
  for (const MessagePtr& message : messages_)
    if (message->Id() == msgId) return message;
  return nullptr;
}

bool QBChatConversation::CanAddAsFriend(const std::string& playerId) const {
  UserPtr member = Member(playerId);
  return member && member->CanAddAsFriend();
}

// One unexpired invite of the local player's own is enough to refuse; otherwise the unexpired
// invites of the others must number fewer than MAX_INVITE. Without a local id they are all counted
// as the others'.
bool QBChatConversation::CanCreateGameInvite() const {
  const std::string me = MyId();
  int live = 0;
  for (const MessagePtr& message : Messages()) {
    if (!message->IsGameInvite() || message->HasGameExpired()) continue;
    if (!me.empty() && message->SenderId() == me) return false;
    ++live;
  }
  return live < MAX_INVITE;
}

// Empty for no last message, for a game invite and for the local player's own new-user message;
// the other side reads the last as a line saying who joined.
std::string QBChatConversation::GetLastMessageToDisplay() const {
  MessagePtr last = LastMessage();
  if (!last) return "";
  const bool mine = !MyId().empty() && last->SenderId() == MyId();
  if (last->IsNewUserStatus()) {
    if (mine) return "";
    const std::string name = last->Sender() ? last->Sender()->displayName() : last->SenderName();
    return vintor::CompositeFormat("{0} joined {1}", {name, "Jollivo"});
  }
  return last->IsGameInvite() ? "" : last->Message();
}

QBChatConversation::UserPtr QBChatConversation::GetOneVOneUserDetail() const {
  if (!IsPrivate()) return nullptr;
  const std::string me = MyId();
  // The first member in the map's order who is not the local player. It is null if there is no
  // such member.
  for (auto& [id, user] : Members())
    if (id != me) return user;
  return nullptr;
}

std::string QBChatConversation::GetOneVOneUserName() const {
  if (!IsPrivate()) return "";
  UserPtr other = GetOneVOneUserDetail();
  return other ? other->userName() : PlayerProfile::UserName().value_or("");
}

// No value means there is no lobby or no accepted list, while an empty vector means that none of
// the entries could be matched to a user.
std::optional<std::vector<QBLobbyPlayer>> QBChatConversation::GetParticipants(QBChatMessage& message) const {
  std::shared_ptr<QBLobbyDetails> lobby = message.LobbyDetails();
  std::optional<std::vector<std::string>> entries = lobby ? lobby->Accepted() : std::nullopt;
  if (!entries) return std::nullopt;
  return ResolveLobbyPlayers(*entries, this);
}

std::optional<std::vector<QBLobbyPlayer>> QBChatConversation::InviteParticipants() const {
  std::shared_ptr<QBLobbyDetails> lobby = LobbyDetails();
  std::optional<std::vector<std::string>> entries = lobby ? lobby->Accepted() : std::nullopt;
  if (!entries) return std::nullopt;
  return ResolveLobbyPlayers(*entries, this);
}

std::string QBChatConversation::TypingStatusMsg() const {
  std::vector<UserPtr> typing = TypingUsers();
  // A null user in the list still counts as someone typing, with an empty name.
  auto name = [&](size_t i) { return typing[i] ? typing[i]->displayName() : std::string(); };
  if (typing.empty()) return "";
  if (typing.size() == 1) return vintor::CompositeFormat("{0} is typing...", {name(0)});
  if (typing.size() == 2) return vintor::CompositeFormat("{0} and {1} are typing...", {name(0), name(1)});
  // At least three are typing here, so this cannot wrap below zero. Three give "1 other" and four
  // give "2 others".
  const size_t others = typing.size() - 2;
  return vintor::CompositeFormat("{0}, {1} and {2} other{3} are typing...",
                                         {name(0), name(1), std::to_string(others), others > 1 ? "s" : ""});
}

vintor::JsonObjectPtr QBChatConversation::GetReferralData() const {
  UserPtr creator = Creator();
  UserPtr mine = ChatModelLookup::Instance().MyChatUser();
  auto data = vintor::JsonObject::make();
  data->set("tp", "grp_invite");
  data->set("view", "chat");
  data->set("item", Id());
  data->set("creatorid", CreatorId().empty() ? MyId() : CreatorId());
  data->set("creatorName", creator ? creator->displayName() : PlayerProfile::PlayerName().value_or(""));
  // The creator's picture comes first, then the local player's; with neither, the key is left out
  // altogether.
  std::string url = creator ? creator->picUrl() : std::string();
  if (url.empty() && mine) url = mine->picUrl();
  if (!url.empty()) data->set("creatorurl", url);
  return data;
}

// Answers at once from the cached picture, or later from a download. The callback is not run when
// no downloader is set, when the download fails or when the conversation has gone meanwhile, so
// callers cannot wait on it.
void QBChatConversation::GetCoverImage(PictureCallback callback) {
  const std::string url = DisplayUrl();
  // With no address the callback gets whatever picture was loaded last, which is null if there was
  // none.
  if (url.empty() || (cover_ && coverUrl_ == url)) {
    if (callback) callback(cover_);
    return;
  }
  const core::models::ModelEnvironment& env = core::models::modelEnvironment();
  if (!env.DownloadFile) return;
  std::string folder = GroupIconRootPath();
  if (IsPrivate())
    folder = env.ProfilePicRootPath ? env.ProfilePicRootPath() : engine::Application::persistentDataPath() + "/Profile";
  env.DownloadFile(vintor::Util::SHA1Encode(url), url, folder,
                   [this, alive = alive_.Watch(), url, callback](bool success, std::shared_ptr<core::models::Picture> picture) {
                     // alive must be tested first: this may already be destroyed when the download
                     // ends, and the lines below write to its fields.
                     if (alive.Gone() || !success || !picture) return;
                     cover_ = picture;
                     // Records the address that was fetched, not the current one. If DisplayUrl
                     // changed during the download, the next call sees the difference and fetches
                     // again.
                     coverUrl_ = url;
                     if (callback) callback(picture);
                   });
}

std::string QBChatConversation::GroupIconRootPath() { return engine::Application::temporaryCachePath() + "/GroupIcons"; }

void QBChatConversation::OnOnlineStateUpdated(const std::string& playerId, OnlineStatus status, int64_t lastSignIn) {
  UserPtr member = Member(playerId);
  if (!member) return;
  // A negative time leaves the stored sign-in time alone; 0 is taken as a value.
  if (lastSignIn >= 0) member->LastSignInTime(lastSignIn);
  member->SetOnlineStatus(status);
}

void QBChatConversation::OnMessageUpdated(bool status, const std::string& convId, const MessagePtr& message) {
  if (!status || !message || convId != Id()) return;
  MessagePtr held = GetMessage(message->Id());
  // Edits the held message in place, so its position and the pointers to it stay valid. When the
  // event carries the very object held there is nothing to copy.
  if (held && held != message) held->UpdateMessageDetails(message->Message(), message->CustomData());
  MessagePtr last = LastMessage();
  // The last message can be a separate object with the same id that is not in the list, so it is
  // brought up to date on its own.
  if (last && last != message && last->Id() == message->Id()) last->UpdateMessageDetails(message->Message(), message->CustomData());
}

// An empty text means no news for that field: a refresh with just a picture address keeps the
// member's names.
void QBChatConversation::OnUserRefresh(const std::string& userId, const std::string& displayName, const std::string& picUrl,
                                       const std::string& userName) {
  UserPtr member = Member(userId);
  if (!member) return;
  if (!displayName.empty()) member->displayName(displayName);
  if (!picUrl.empty()) member->picUrl(picUrl);
  if (!userName.empty()) member->userName(userName);
}

}  // namespace quenbrook
