#pragma once
// One callable entry: a friend, a chat group, or a call that exists only as its record. It
// pairs the call record (QBAudioCallDetails.h) with the chat group that carries the call and,
// for a one-to-one call, the friend, and answers what the call manager and the call screens
// ask of an entry: id, title, member line, picture, online state, the invited and joined
// people, admin, status and voice-channel name. The call list is a list of rows and the
// current call is a row.
//
// The row shares its record, group and friend with whoever gave them; it never copies them.
// Reads never fail on missing parts: they fall back to empty, -1, false, none or 0. "Me" is
// PlayerProfile's id, and as a user the facade's signed-in profile.
//
// Names kept as the calls layer knows them, though they read alike elsewhere:
// - HasOngoingCall counts Waiting and InProgress only; the record's own counts IncomingCall too.
// - CanStartAudioCall here says the row has an id to call; the manager's says whether a new
//   call may start at all.
//
//   auto row = std::make_shared<QBAudioCallRowViewModel>(CallLogType::Friend, nullptr, ann, nullptr);
//   row->InvitedUsers();   // [Ann, me], the same list on every read
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"
#include "calls/QBAudioCallDetails.h"

namespace quenbrook {

class QBAudioCallRowViewModel {
 public:
  using UserPtr = std::shared_ptr<core::models::QBUser>;
  using Users = std::vector<UserPtr>;
  using Details = std::shared_ptr<QBAudioCallDetails>;
  using Group = std::shared_ptr<QBChatConversation>;
  using PictureCallback = std::function<void(std::shared_ptr<core::models::Picture>)>;

  // From a record alone: its kind and start.
  explicit QBAudioCallRowViewModel(Details callDetails);
  // The start is the record's, or now without one.
  QBAudioCallRowViewModel(CallLogType type, Group chatGroup, UserPtr friendUser, Details callDetails);

  // Me as a user: the facade's signed-in profile, else the local profile's id and name.
  static UserPtr MyUser();

  // --- Identity and texts ---
  // The group's id, else the friend's, else the record's group id, else empty.
  std::string UniqueId() const;
  bool HasCallDetails() const { return !UniqueId().empty(); }
  bool CanStartAudioCall() const { return HasCallDetails(); }
  std::string GroupId() const;
  std::string GroupName() const;
  // VoiceChannelName of the group id (VoiceChannelName.h); empty without a group.
  std::string AudioChannelId() const;
  // Reads of the people (these three among them) may make the row's kept list, as
  // InvitedUsers says.
  std::string Title();
  std::string GetFormattedTitleForRow() const;
  // The member-name line: "Ann,Bo", "Ann,Bo +1 other", "Ann,Bo +3 others"; empty for a Custom row.
  std::string Description();
  // "2 / 5 Online"; empty while nobody is counted.
  std::string GetOnlineCountAsString();
  bool IsFriendType() const { return Type == CallLogType::Friend; }
  bool IsExistingChatGroupType() const { return Type == CallLogType::Group; }
  bool IsCustomChatGroupType() const;
  // True without a record; with one, only a kept Custom call's group.
  bool IsPersisted() const;

  // --- Picture ---
  // The SHA-1 of the picture's address (the friend's, else the group's); none without one.
  std::optional<std::string> FileName() const;
  // Starts the picture's download into its folder; nothing without an address.
  void FetchDisplayImage() const;
  // The group's cover, else the friend's picture, else the first invited user's; none heard
  // when there is nobody.
  void GetDisplayImage(PictureCallback callback);

  // --- People ---
  // The group's members (a new list each read); else a friend row's kept [friend, me]; else
  // the kept list; else a kept list of me alone. None only for a group without members.
  std::optional<Users> InvitedUsers();
  // The invited users in the record's joined list, in invited order; none when nobody is.
  std::optional<Users> JoinedUsers();
  bool IsInInvitedList(const std::string& id);
  UserPtr GetUserDetails(const std::string& id);
  bool IsInJoinedList(const std::string& id) const;
  int GetOnlineUserCount();
  core::models::OnlineStatus GetOnlineStatus();
  // The first online member who is not me (of the group, else of the invited users).
  UserPtr GetNextPossibleAdmin();
  // The friend, else the first invited user; none without one.
  UserPtr GetCalleeDetails();
  const UserPtr& GetFriend() const { return friend_; }
  const Group& GetChatGroup() const { return chatGroup_; }
  const Details& GetCallLogDetails() const { return callLogDetails_; }
  // The record's end, -1 without a record.
  int64_t RecentCallTimeStamp() const;
  // The group's last activity, -1 without a group.
  int64_t RecentMessageTimeStamp() const;

  // --- Call state, from the record ---
  QBAudioCallStatus GetCallStatus() const;
  bool HasOngoingCall() const;
  bool IsInvitedToOngoingCall();
  bool HasJoinedOngoingCall() const;
  std::optional<std::string> Admin() const;
  bool IsAdmin(const std::string& id) const;
  bool IsSelfAdmin() const;
  // The record's text, none without a record.
  std::optional<std::string> CallCustomData() const;
  int32_t NumGamesPlayed() const;
  void NumGamesPlayed(int32_t n) { SetNumGamesPlayed(n); }

  // --- Changes (nothing without a record, but where said) ---
  void SetAdmin(std::optional<std::string> id);
  void SetCallStatus(QBAudioCallStatus status);
  void SetNumGamesPlayed(int32_t n);
  void IncrementNumGamesPlayed(int32_t n);
  void SetCreator(std::optional<std::string> id);
  // The record's answers; false without a record.
  bool AddToJoinedList(const std::string& id);
  bool RemoveFromJoinedList(const std::string& id);
  bool ClearJoinedList();
  // The row's own start; the record is not touched.
  void SetStartTimeStamp(int64_t t) { StartTimeStamp = t; }
  // The start from the other record; its admin, status and games into the row's record.
  void UpdateCallLogDetails(const QBAudioCallDetails& other);
  // A group the row has already is refreshed in place (the chat manager's Clone); else the
  // group is taken and its id written into the record, which the row must have then. A group
  // with custom data replaces the record by the one read from it, none when it reads none.
  void SetChatGroup(Group chatGroup);
  // Kind None, no group, friend or record, start -1; the kept people stay.
  void Clear();

  CallLogType Type = CallLogType::None;
  int64_t StartTimeStamp = 0;

 private:
  std::optional<std::vector<std::string>> DisplayNames();

  Details callLogDetails_;
  Group chatGroup_;
  UserPtr friend_;
  std::optional<Users> privateGroupInvitedUsers_;
};

}  // namespace quenbrook
