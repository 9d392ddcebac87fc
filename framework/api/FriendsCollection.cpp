#include "framework/api/FriendsCollection.h"

#include "framework/Utf16.h"

namespace vintor::api {

namespace {

FriendsCollection::FriendPtr makeFriend(const JsonObjectPtr& record) { return std::make_shared<PlayerFriend>(record); }

// Ordinal order of UTF-16 code units, none before any text.
int compareNames(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  std::u16string left = utf16::FromUtf8(*a), right = utf16::FromUtf8(*b);
  return left < right ? -1 : (right < left ? 1 : 0);
}

std::optional<std::string> upper(const std::optional<std::string>& text) {
  return text ? std::optional<std::string>(utf16::ToUpper(*text)) : std::nullopt;
}

}  // namespace

FriendsCollection::FriendsCollection(JsonArrayPtr friends)
    : FriendsCollection(std::move(friends), &FriendsCollection::SortFriendsOnline) {}

FriendsCollection::FriendsCollection(JsonArrayPtr friends, Compare comparison)
    : BaseCollectionSorted<PlayerFriend>(std::move(friends), makeFriend, std::move(comparison)) {}

int FriendsCollection::SortFriendsOnline(const FriendPtr& a, const FriendPtr& b) {
  bool aOnline = a->IsOnline(), bOnline = b->IsOnline();
  if (aOnline != bOnline) return aOnline ? -1 : 1;
  return compareNames(a->Name(), b->Name());
}

FriendsCollection::FriendPtr FriendsCollection::GetFriendById(const std::optional<std::string>& id) const {
  for (const FriendPtr& friend_ : *this) {
    if (friend_->Id() == id) return friend_;
  }
  return nullptr;
}

FriendsCollection::FriendPtr FriendsCollection::GetFriendByFacebookId(
    const std::optional<std::string>& socialNetworkId) const {
  std::optional<std::string> wanted = upper(socialNetworkId);
  for (const FriendPtr& friend_ : *this) {
    if (upper(friend_->FacebookId()) == wanted) return friend_;
  }
  return nullptr;
}

void FriendsCollection::AddFriend(std::string_view id, std::string_view name, std::string_view /*pictureUrl*/,
                                  JsonObjectPtr /*equipped*/, bool online) {
  if (GetFriendById(std::string(id))) return;
  auto record = JsonObject::make();
  record->set(core::BaseSchema::Id, id);
  // Into the raw array too, so the cached list keeps the new friend.
  Add(record);
  const FriendPtr& added = Item(Count() - 1);
  added->Name(name);
  added->SetIsOnline(online);
}

void FriendsCollection::RemoveFriend(const std::optional<std::string>& id) {
  FriendPtr friend_ = GetFriendById(id);
  if (!friend_) return;
  friend_->SetIsOnline(false);
  Remove(friend_);
  // Out of the raw array too, so the cached list does not bring the friend back.
  if (_Collection) _Collection->removeFirst(JsonValue(friend_->GetRaw()));
}

void FriendsCollection::ResetStatus() {
  for (const FriendPtr& friend_ : *this) friend_->SetIsOnline(false);
}

bool FriendsCollection::RefreshFriendStatus(const std::optional<std::string>& friendId, OnlineStatus status,
                                            const JsonObjectPtr& /*message*/) {
  FriendPtr friend_ = GetFriendById(friendId);
  if (!friend_) return false;
  bool changed = friend_->FriendOnlineState.onlineState != status;
  if (changed) friend_->SetOnlineStatus(status);
  Sort();
  return changed;
}

void FriendsCollection::RefreshFriendStatus(const FriendsCollection* other) {
  if (!other) return;
  for (const FriendPtr& theirs : *other) {
    if (!theirs->IsOnline()) continue;
    if (FriendPtr ours = GetFriendById(theirs->Id())) ours->SetIsOnline(true);
  }
}

bool FriendsCollection::isFriendOnline(const std::optional<std::string>& id) const {
  FriendPtr friend_ = GetFriendById(id);
  return friend_ && friend_->IsOnline();
}

void FriendsCollection::CopyOnlineStatus(const FriendsCollection* source, FriendsCollection& destination) {
  if (!source) return;
  for (const FriendPtr& ours : destination) {
    FriendPtr theirs = source->GetFriendById(ours->Id());
    if (!theirs) continue;
    ours->SetIsOnline(theirs->IsOnline());
    ours->LastChattedTimestamp = theirs->LastChattedTimestamp;
    ours->unreadChatMessagesCount = theirs->unreadChatMessagesCount;
    ours->isFriendNotifiedForPrivateChat = theirs->isFriendNotifiedForPrivateChat;
  }
}

}  // namespace vintor::api
