/*
 * Resolves a chat member's name, picture and online state in a fixed order: the cached platform
 * friend first, then the current profile when the id is the local player's, then what the service
 * reported. Nothing resolved is stored except the online state, so a member who becomes a friend
 * shows the friend's details on the next read. Both wrappers fill their record first and then call
 * Start, which builds the state and may subscribe to presence.
 */
#include "chat/QBChatUsers.h"

#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "platform/events/QBEventManager.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "base/chat/ChatModelLookup.h"

namespace quenbrook {

using core::QBEventManager;
using core::models::FriendState;
using core::models::OnlineStatus;

namespace {

// With no signed-in id, or an empty id given, the answer is false, so two missing ids never count
// as a match.
bool IsLocalPlayer(const std::string& id) {
  const std::optional<std::string> me = PlayerProfile::Id();
  return me && !id.empty() && id == *me;
}

std::shared_ptr<core::models::QBPlayerProfile> CurrentProfile() {
  const core::models::ModelEnvironment& env = core::models::modelEnvironment();
  return env.CurrentPlayer ? env.CurrentPlayer() : nullptr;
}

// The platform friend of that id, through the friend cache.
std::shared_ptr<core::models::QBUser> Known(const std::string& id) {
  return id.empty() ? nullptr : ChatModelLookup::Instance().PlatformFriend(id);
}

}  // namespace

QBChatServiceUser::~QBChatServiceUser() {
  // The subscription captures a bare this, so it has to end with the object. HasInstance keeps a
  // late destruction from creating the event manager anew.
  if (listening_ && QBEventManager::HasInstance()) QBEventManager::Instance().OnUpdateOnlineState.remove(presenceId_);
}

// Called from the derived constructors' bodies, because RebuildState needs WrappedId, which is
// pure virtual and has no implementation while the base is being built.
void QBChatServiceUser::Start(bool online, bool addListeners) {
  RebuildState(online);
  if (!addListeners) return;
  listening_ = true;
  presenceId_ = QBEventManager::Instance().OnUpdateOnlineState.add(
      [this](const std::string& friendId, OnlineStatus status, int64_t) { OnOnlineStateUpdated(friendId, status); });
}

// Makes a new state object; whoever still holds the earlier one sees no further changes through
// it.
void QBChatServiceUser::RebuildState(bool online) { state_ = std::make_shared<FriendState>(WrappedId(), online); }

void QBChatServiceUser::OnOnlineStateUpdated(const std::string& friendId, OnlineStatus status) {
  if (friendId.empty() || friendId != playerId()) return;
  SetOnlineStatus(status);
}

// The local player without a loaded profile falls through to the service's nickname.
std::string QBChatServiceUser::displayName() const {
  if (auto known = Known(WrappedId())) return known->displayName();
  if (IsLocalPlayer(WrappedId()))
    if (auto profile = CurrentProfile()) return profile->Name();
  return WrappedNickname();
}

std::string QBChatServiceUser::userName() const {
  if (auto known = Known(WrappedId())) return known->userName();
  if (IsLocalPlayer(WrappedId()))
    if (auto profile = CurrentProfile()) return profile->userName();
  return WrappedNickname();
}

std::string QBChatServiceUser::picUrl() const {
  if (auto known = Known(WrappedId())) return known->picUrl();
  if (IsLocalPlayer(WrappedId()))
    if (auto profile = CurrentProfile()) return profile->picUrl();
  return WrappedProfileUrl();
}

// A friend's own state stands for the member, so a presence change made here reaches the
// friend entry too.
std::shared_ptr<FriendState> QBChatServiceUser::CurrFriendState() const {
  // The friend's state replaces the cached one, so it stays in use even if the friend later leaves
  // the cache.
  if (auto known = Known(WrappedId())) state_ = known->CurrFriendState();
  return state_;
}

std::string QBChatServiceUser::ContactName() const {
  auto known = Known(WrappedId());
  return known ? known->ContactName() : std::string();
}

bool QBChatServiceUser::CanAddAsFriend() const {
  if (auto known = Known(WrappedId())) return known->CanAdd();
  return !IsMe();
}

QBChatUser::QBChatUser(api::ChatUser user, bool addListeners) : user_(std::move(user)) {
  Start(user_.isonline(), addListeners);
}

QBSendBirdUser::QBSendBirdUser(sdk::chat::User user, bool addListeners) : user_(std::move(user)) {
  Start(user_.online, addListeners);
}

void QBSendBirdUser::Clone(const sdk::chat::User& user) {
  // The record is replaced first, since RebuildState takes the id from it.
  user_ = user;
  RebuildState(user_.online);
}

}  // namespace quenbrook
