#include "calls/QBAudioCallRowViewModel.h"

#include <algorithm>
#include <utility>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "calls/QBChatExtensions.h"
#include "calls/VoiceChannelName.h"
#include "framework/UtilHash.h"
#include "framework/UtilTime.h"
#include "platform/downloads/FileDownloader.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "shell/util/QBFormattingUtility.h"
#include "social/AvatarDisplay.h"

namespace quenbrook {
namespace {

using core::models::OnlineStatus;
using UserPtr = QBAudioCallRowViewModel::UserPtr;

std::string MyId() { return PlayerProfile::Id().value_or(""); }

// The facade's signed-in profile (QBSDKManager.CurrentPlayer, through the profile's
// environment); where none is signed in, the local profile's id and name.
UserPtr Me() {
  if (const auto& current = playerProfileEnvironment().CurrentPlayer)
    if (UserPtr profile = current()) return profile;
  return core::models::QBUser::GetUser(MyId(), PlayerProfile::PlayerName().value_or(""), "", 0, OnlineStatus::Online);
}

bool SameUser(const UserPtr& user, const std::string& id) { return user && user->playerId() == id; }

bool IsOngoing(QBAudioCallStatus status) {
  return status == QBAudioCallStatus::Waiting || status == QBAudioCallStatus::InProgress;
}

}  // namespace

UserPtr QBAudioCallRowViewModel::MyUser() { return Me(); }

QBAudioCallRowViewModel::QBAudioCallRowViewModel(Details callDetails)
    : Type(callDetails ? static_cast<CallLogType>(callDetails->CallType) : CallLogType::None),
      StartTimeStamp(callDetails ? callDetails->StartTimeStamp : 0),
      callLogDetails_(std::move(callDetails)) {}

QBAudioCallRowViewModel::QBAudioCallRowViewModel(CallLogType type, Group chatGroup, UserPtr friendUser,
                                                 Details callDetails)
    : Type(type),
      StartTimeStamp(callDetails ? callDetails->StartTimeStamp : vintor::Util::CurrentUTCTimestamp()),
      callLogDetails_(std::move(callDetails)),
      chatGroup_(std::move(chatGroup)),
      friend_(std::move(friendUser)) {}

std::string QBAudioCallRowViewModel::UniqueId() const {
  if (chatGroup_) return chatGroup_->Id();
  if (friend_) return friend_->playerId();
  if (callLogDetails_ && callLogDetails_->ChatGroupId) return *callLogDetails_->ChatGroupId;
  return {};
}

std::string QBAudioCallRowViewModel::GroupId() const { return chatGroup_ ? chatGroup_->Id() : std::string(); }
std::string QBAudioCallRowViewModel::GroupName() const { return chatGroup_ ? chatGroup_->Name() : std::string(); }
std::string QBAudioCallRowViewModel::AudioChannelId() const { return VoiceChannelName(GroupId()); }

std::string QBAudioCallRowViewModel::Title() {
  if (friend_) return friend_->displayName();
  if (chatGroup_) {
    if (chatGroup_->CustomType() == QBChatConstants::QBChatGroupTypes::AUDIO_TYPE)
      return Description();
    return chatGroup_->Title();
  }
  if (callLogDetails_ && callLogDetails_->GroupName) return *callLogDetails_->GroupName;
  return {};
}

std::string QBAudioCallRowViewModel::GetFormattedTitleForRow() const {
  if (friend_) return friend_->GetDisplayNameForUIWithPipeSymbol();
  if (chatGroup_) return QBFormattingUtility::GetFormattedDisplayName(chatGroup_->Title());
  if (callLogDetails_ && callLogDetails_->GroupName)
    return QBFormattingUtility::GetFormattedDisplayName(*callLogDetails_->GroupName);
  return {};
}

std::optional<std::vector<std::string>> QBAudioCallRowViewModel::DisplayNames() {
  std::optional<Users> people;
  if (chatGroup_) {
    people = chatGroup_->MemberList();
  } else if (callLogDetails_) {
    people = InvitedUsers();
  }
  if (!people) return std::nullopt;
  std::vector<std::string> names;
  for (const UserPtr& user : *people)
    if (user) names.push_back(user->displayName());
  return names;
}

std::string QBAudioCallRowViewModel::Description() {
  if (Type == CallLogType::Custom) return {};
  std::optional<std::vector<std::string>> names = DisplayNames();
  if (!names || names->empty()) return {};
  if (names->size() > 2) {
    const size_t others = names->size() - 2;
    return (*names)[0] + "," + (*names)[1] + " +" + std::to_string(others) + " other" + (others > 1 ? "s" : "");
  }
  return names->size() == 2 ? (*names)[0] + "," + (*names)[1] : (*names)[0];
}

std::string QBAudioCallRowViewModel::GetOnlineCountAsString() {
  const int online = GetOnlineUserCount();
  int total = 0;
  if (std::optional<Users> invited = InvitedUsers()) {
    total = static_cast<int>(invited->size());
  } else if (chatGroup_) {
    total = chatGroup_->MemberCount();
  } else if (IsFriendType()) {
    total = 2;
  }
  if (total < 1) return {};
  return std::to_string(online) + " / " + std::to_string(total) + " Online";
}

bool QBAudioCallRowViewModel::IsCustomChatGroupType() const {
  if (callLogDetails_) return callLogDetails_->CallType == static_cast<int32_t>(CallLogType::Custom);
  return Type == CallLogType::Custom;
}

bool QBAudioCallRowViewModel::IsPersisted() const {
  if (!callLogDetails_) return true;
  return callLogDetails_->CallType == static_cast<int32_t>(CallLogType::Custom) && callLogDetails_->IsPersisted;
}

namespace {
std::string PictureUrl(const QBAudioCallRowViewModel& row) {
  if (row.GetFriend()) return row.GetFriend()->picUrl();
  return row.GetChatGroup() ? row.GetChatGroup()->DisplayUrl() : std::string();
}
}  // namespace

std::optional<std::string> QBAudioCallRowViewModel::FileName() const {
  const std::string url = PictureUrl(*this);
  if (url.empty()) return std::nullopt;
  return vintor::Util::SHA1Encode(url);
}

void QBAudioCallRowViewModel::FetchDisplayImage() const {
  const std::string url = PictureUrl(*this);
  if (url.empty()) return;
  std::string folder;
  if (friend_ || (chatGroup_ && chatGroup_->IsPrivate())) {
    folder = AvatarDisplay::ProfilePicRootPath();
  } else {
    folder = QBChatConversation::GroupIconRootPath();
  }
  FileDownloader::DownloadFile(vintor::Util::SHA1Encode(url), url, FileType::Image, nullptr, 0, "", folder);
}

void QBAudioCallRowViewModel::GetDisplayImage(PictureCallback callback) {
  if (chatGroup_) return chatGroup_->GetCoverImage(std::move(callback));
  if (friend_) return friend_->GetProfileImage(std::move(callback));
  std::optional<Users> invited = InvitedUsers();
  if (invited && !invited->empty() && invited->front()) invited->front()->GetProfileImage(std::move(callback));
}

std::optional<QBAudioCallRowViewModel::Users> QBAudioCallRowViewModel::InvitedUsers() {
  if (chatGroup_) return chatGroup_->MemberList();
  if (Type == CallLogType::Friend && friend_) {
    if (!privateGroupInvitedUsers_) {
      privateGroupInvitedUsers_ = Users{friend_, Me()};
    } else if (std::none_of(privateGroupInvitedUsers_->begin(), privateGroupInvitedUsers_->end(),
                            [&](const UserPtr& user) { return SameUser(user, friend_->playerId()); })) {
      privateGroupInvitedUsers_->push_back(friend_);
    }
  }
  if (!privateGroupInvitedUsers_) privateGroupInvitedUsers_ = Users{Me()};
  return privateGroupInvitedUsers_;
}

std::optional<QBAudioCallRowViewModel::Users> QBAudioCallRowViewModel::JoinedUsers() {
  if (!callLogDetails_ || !callLogDetails_->Joined || callLogDetails_->Joined->empty()) return std::nullopt;
  std::optional<Users> invited = InvitedUsers();
  if (!invited) return std::nullopt;
  Users joined;
  for (const UserPtr& user : *invited)
    if (user && callLogDetails_->IsInJoinedList(user->playerId())) joined.push_back(user);
  return joined;
}

bool QBAudioCallRowViewModel::IsInInvitedList(const std::string& id) { return GetUserDetails(id) != nullptr; }

QBAudioCallRowViewModel::UserPtr QBAudioCallRowViewModel::GetUserDetails(const std::string& id) {
  std::optional<Users> invited = InvitedUsers();
  if (!invited) return nullptr;
  auto found = std::find_if(invited->begin(), invited->end(), [&](const UserPtr& user) { return SameUser(user, id); });
  return found == invited->end() ? nullptr : *found;
}

bool QBAudioCallRowViewModel::IsInJoinedList(const std::string& id) const {
  return callLogDetails_ && callLogDetails_->IsInJoinedList(id);
}

int QBAudioCallRowViewModel::GetOnlineUserCount() {
  if (std::optional<Users> invited = InvitedUsers())
    return static_cast<int>(std::count_if(invited->begin(), invited->end(), [](const UserPtr& user) { return user && user->IsOnline(); }));
  if (chatGroup_) return chatGroup_->OnlineMemberCount();
  if (friend_) return friend_->IsOnline() ? 1 : 0;
  return 0;
}

OnlineStatus QBAudioCallRowViewModel::GetOnlineStatus() {
  if (friend_) return friend_->CurrOnlineStatus();
  if (chatGroup_ && Type == CallLogType::Group) return GetOnlineUserCount() >= 3 ? OnlineStatus::Online : OnlineStatus::Offline;
  return OnlineStatus::Offline;
}

QBAudioCallRowViewModel::UserPtr QBAudioCallRowViewModel::GetNextPossibleAdmin() {
  std::optional<Users> people = chatGroup_ ? chatGroup_->MemberList() : InvitedUsers();
  if (!people) return nullptr;
  const std::string me = MyId();
  for (const UserPtr& user : *people)
    if (user && user->IsOnline() && user->playerId() != me) return user;
  return nullptr;
}

QBAudioCallRowViewModel::UserPtr QBAudioCallRowViewModel::GetCalleeDetails() {
  if (IsFriendType() && friend_) return friend_;
  std::optional<Users> invited = InvitedUsers();
  return invited && !invited->empty() ? invited->front() : nullptr;
}

int64_t QBAudioCallRowViewModel::RecentCallTimeStamp() const { return callLogDetails_ ? callLogDetails_->EndTimeStamp : -1; }
int64_t QBAudioCallRowViewModel::RecentMessageTimeStamp() const {
  return chatGroup_ ? chatGroup_->RecentMessageTimeStamp() : -1;
}

QBAudioCallStatus QBAudioCallRowViewModel::GetCallStatus() const {
  return callLogDetails_ ? callLogDetails_->CallStatus : QBAudioCallStatus::None;
}

bool QBAudioCallRowViewModel::HasOngoingCall() const { return IsOngoing(GetCallStatus()); }
bool QBAudioCallRowViewModel::IsInvitedToOngoingCall() { return HasOngoingCall() && IsInInvitedList(MyId()); }
bool QBAudioCallRowViewModel::HasJoinedOngoingCall() const { return HasOngoingCall() && IsInJoinedList(MyId()); }

std::optional<std::string> QBAudioCallRowViewModel::Admin() const {
  return callLogDetails_ ? callLogDetails_->Admin : std::nullopt;
}
bool QBAudioCallRowViewModel::IsAdmin(const std::string& id) const { return callLogDetails_ && callLogDetails_->Admin == id; }
bool QBAudioCallRowViewModel::IsSelfAdmin() const { return callLogDetails_ && callLogDetails_->IsSelfAdmin(); }

std::optional<std::string> QBAudioCallRowViewModel::CallCustomData() const {
  if (!callLogDetails_) return std::nullopt;
  return callLogDetails_->ToString();
}

int32_t QBAudioCallRowViewModel::NumGamesPlayed() const { return callLogDetails_ ? callLogDetails_->NumGamesPlayed : 0; }

void QBAudioCallRowViewModel::SetAdmin(std::optional<std::string> id) {
  if (callLogDetails_) callLogDetails_->SetAdmin(std::move(id));
}
void QBAudioCallRowViewModel::SetCallStatus(QBAudioCallStatus status) {
  if (callLogDetails_) callLogDetails_->SetCallStatus(status);
}
void QBAudioCallRowViewModel::SetNumGamesPlayed(int32_t n) {
  if (callLogDetails_) callLogDetails_->SetNumGamesPlayed(n);
}
void QBAudioCallRowViewModel::IncrementNumGamesPlayed(int32_t n) {
  if (callLogDetails_) callLogDetails_->IncrementNumGamesPlayed(n);
}
void QBAudioCallRowViewModel::SetCreator(std::optional<std::string> id) {
  if (callLogDetails_) callLogDetails_->SetCreator(std::move(id));
}
bool QBAudioCallRowViewModel::AddToJoinedList(const std::string& id) {
  return callLogDetails_ && callLogDetails_->AddToJoinedList(id);
}
bool QBAudioCallRowViewModel::RemoveFromJoinedList(const std::string& id) {
  return callLogDetails_ && callLogDetails_->RemoveFromJoinedList(id);
}
bool QBAudioCallRowViewModel::ClearJoinedList() { return callLogDetails_ && callLogDetails_->ClearJoinedList(); }

void QBAudioCallRowViewModel::UpdateCallLogDetails(const QBAudioCallDetails& other) {
  StartTimeStamp = other.StartTimeStamp;
  if (!callLogDetails_) return;
  callLogDetails_->Admin = other.Admin;
  callLogDetails_->CallStatus = other.CallStatus;
  callLogDetails_->NumGamesPlayed = other.NumGamesPlayed;
}

void QBAudioCallRowViewModel::SetChatGroup(Group chatGroup) {
  if (!chatGroup) return;
  if (chatGroup_) {
    // The chat manager's copy of a refreshed group into the held one: only between groups of
    // the same service, and the row keeps its own object.
    if (chatGroup_ != chatGroup && chatGroup_->IsSendbirdChatGroup() == chatGroup->IsSendbirdChatGroup())
      chatGroup_->Clone(*chatGroup);
  } else {
    chatGroup_ = chatGroup;
    if (callLogDetails_) callLogDetails_->ChatGroupId = chatGroup_->Id();
  }
  if (!chatGroup->CustomData().empty()) callLogDetails_ = QBChatExtensions::GetCallLogDetails(*chatGroup);
}

void QBAudioCallRowViewModel::Clear() {
  Type = CallLogType::None;
  chatGroup_.reset();
  friend_.reset();
  StartTimeStamp = -1;
  callLogDetails_.reset();
}

}  // namespace quenbrook
