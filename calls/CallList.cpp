// The call list: a row for every friend and every visible chat group, built from what the
// friend cache and the chat manager hold already; nothing is fetched.
#include <algorithm>
#include <tuple>

#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "base/chat/QBChatConstants.h"
#include "calls/QBChatExtensions.h"
#include "platform/chat/QBChatManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

// Builds the call list in one synchronous pass: friends and groups are turned into rows, the rows
// are sorted, and the result goes to the caller's callback and, through GetAudioCallList, to the
// list event. A row takes the call record stored in its chat's custom data, or a blank one made on
// the spot when there is none to read. CallableFriends drops null entries and gives an empty list
// when the cache has none, so its callers can use each friend untested.
std::vector<CallCoreManager::UserPtr> CallCoreManager::CallableFriends() {
  std::vector<UserPtr> friends;
  if (core::QBFriendList list = QBFriendManager::Instance().JollivoFriends())
    for (const auto& each : *list)
      if (each) friends.push_back(each);
  return friends;
}

// The private chat may not exist yet; the friend still gets a row, with no chat and a record
// without a group id.
CallCoreManager::RowPtr CallCoreManager::GetRowViewModelForFriend(const UserPtr& friendUser) {
  if (!friendUser) return nullptr;
  std::shared_ptr<QBChatConversation> chat = QBChatManager::Instance().GetPrivateChat(friendUser->playerId());
  // Custom data that yields no record is treated like empty data and falls through to the blank
  // record.
  if (chat && !chat->CustomData().empty())
    if (std::shared_ptr<QBAudioCallDetails> record = QBChatExtensions::GetCallLogDetails(*chat))
      return std::make_shared<QBAudioCallRowViewModel>(CallLogType::Friend, chat, friendUser, record);
  // The blank record lists the two people of the call, me and the friend, and carries the current
  // server time.
  auto record = std::make_shared<QBAudioCallDetails>(
      CallLogType::Friend, chat ? std::optional<std::string>(chat->Id()) : std::nullopt, friendUser->playerId(), "",
      std::vector<std::string>{PlayerProfile::Id().value_or(""), friendUser->playerId()}, std::nullopt,
      core::QBSDKManager::ServerTimestamp(), "");
  return std::make_shared<QBAudioCallRowViewModel>(CallLogType::Friend, chat, friendUser, record);
}

CallCoreManager::RowPtr CallCoreManager::GetRowViewModelForChatGroup(const std::shared_ptr<QBChatConversation>& grp) {
  if (!grp) return nullptr;
  if (!grp->CustomData().empty())
    if (std::shared_ptr<QBAudioCallDetails> record = QBChatExtensions::GetCallLogDetails(*grp))
      return std::make_shared<QBAudioCallRowViewModel>(CallLogType::Group, grp, nullptr, record);
  // A group without a member list gets an empty one rather than no row.
  auto record = std::make_shared<QBAudioCallDetails>(CallLogType::Group, grp->Id(), std::nullopt, grp->Title(),
                                                     grp->UserIds().value_or(std::vector<std::string>{}), std::nullopt,
                                                     core::QBSDKManager::ServerTimestamp(), "");
  return std::make_shared<QBAudioCallRowViewModel>(CallLogType::Group, grp, nullptr, record);
}

void CallCoreManager::GetFriendAndGroupList(const ListDone& callback) {
  Rows rows;
  for (const UserPtr& each : CallableFriends())
    if (RowPtr row = GetRowViewModelForFriend(each)) rows.push_back(std::move(row));
  if (std::shared_ptr<QBChatManager::ConversationList> groups = QBChatManager::Instance().Non1v1AudioChatGroups())
    for (const auto& group : *groups)
      if (RowPtr row = GetRowViewModelForChatGroup(group)) rows.push_back(std::move(row));

  // The keys are read once per row: a row's online state and title walk its members.
  using Keys = std::tuple<int, int, int64_t, std::string>;
  std::vector<std::pair<Keys, RowPtr>> keyed;
  keyed.reserve(rows.size());
  // Keys are built while the row is still whole: std::move is only a cast, and the pointer moves
  // when the pair is constructed, after the keys were read.
  for (RowPtr& row : rows)
    keyed.emplace_back(Keys{static_cast<int>(row->GetOnlineStatus()), static_cast<int>(row->Type),
                            row->RecentCallTimeStamp(), row->Title()},
                       std::move(row));
  // Higher online state, then higher type, then the later call come first; titles go upwards. Two
  // rows equal in state and type with times 200 and 100 put 200 first; at equal times "Anna"
  // precedes "Ben". Titles compare by bytes, so "Zoe" comes before "anna". Full ties keep friends
  // ahead of groups.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const auto& [onlineA, typeA, endA, titleA] = a.first;
    const auto& [onlineB, typeB, endB, titleB] = b.first;
    if (onlineA != onlineB) return onlineA > onlineB;
    if (typeA != typeB) return typeA > typeB;
    if (endA != endB) return endA > endB;
    return titleA < titleB;
  });
  rows.clear();
  for (auto& [keys, row] : keyed) rows.push_back(std::move(row));
  if (callback) callback(rows);
}

void CallCoreManager::GetAudioCallList(ListDone callback) {
  // Capturing callback by reference works because GetFriendAndGroupList calls this before it
  // returns; it would dangle if the list were ever built asynchronously.
  GetFriendAndGroupList([this, &callback](const Rows& rows) {
    if (callback) callback(rows);
    OnAudioCallListUpdated.raise(rows);
  });
}

void CallCoreManager::OnNewConversation(bool status, std::shared_ptr<QBChatConversation> conversation) {
  // Private chats cause no rebuild, since a friend has a row with or without one.
  if (status && conversation && !conversation->IsPrivate() &&
      conversation->CustomType() != QBChatConstants::QBChatGroupTypes::HIDDEN_TYPE)
    GetAudioCallList();
}

}  // namespace quenbrook
