#pragma once
// A chat conversation: one-to-one, group, hidden lobby group or call group; the contract
// every conversation of a chat service fulfils. The base keeps every property in a field of
// its own and answers every service operation with a failure at once (it has no service); a
// conversation of a particular service overrides the getters to read its record and the
// operations to reach it. For its whole life a conversation follows the bus's online states,
// message updates and user refreshes (through ChatModelLookup) and keeps its members and
// loaded messages in step with them. The two builders make plain conversations, from a
// realtime-database document or from its values.
//
// Ids match exactly: a member, a sender or an invite entry is the player only when its id is
// the player's whole id. "Me" is PlayerProfile's id.
//
//   auto conv = QBChatConversation::GetConversationObject("Ada", "", "", {{me, false}, {ada, false}}, "hi", now, me, true);
//   if (conv->CanCreateGameInvite()) ...
//
// Main thread only; the member and message locks guard the lists against a service's
// delivery that re-enters them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBUser.h"
#include "base/chat/ChatModelLookup.h"
#include "base/chat/QBChatMessage.h"
#include "base/chat/QBLobbyDetails.h"
#include "framework/Json.h"
#include "engine/WeakReceiver.h"
#include "framework/OnceCallback.h"

namespace quenbrook {

class QBChatConversation : public core::models::IQBObject {
 public:
  using Ptr = std::shared_ptr<QBChatConversation>;
  using UserPtr = std::shared_ptr<core::models::QBUser>;
  using MessagePtr = std::shared_ptr<QBChatMessage>;
  using MemberMap = std::map<std::string, UserPtr>;  // player id -> member
  using Done = OnceCallback<void(bool ok)>;
  using TextDone = OnceCallback<void(bool ok, const std::string& text)>;
  using MessagesDone = OnceCallback<void(bool ok, std::optional<std::vector<MessagePtr>> messages)>;

  // Live game invites a conversation holds at most.
  static constexpr int MAX_INVITE = 3;

  QBChatConversation();
  ~QBChatConversation() override = default;
  QBChatConversation(const QBChatConversation&) = delete;
  QBChatConversation& operator=(const QBChatConversation&) = delete;

  // From a database document's JSON object text (the keys of schema::QBConversation); none
  // when the text is not a JSON object or a key holds a value of the wrong kind.
  static Ptr GetChatConversation(std::string_view json);
  // A conversation with no id yet (the database gives it one) whose members are the
  // participants' ids; a non-empty lastMsg becomes its last message, sent at createTimeStamp.
  static Ptr GetConversationObject(std::string title, std::string displayUrl, std::string desc,
                                   const std::map<std::string, bool>& participants, std::string lastMsg,
                                   int64_t createTimeStamp, std::string creatorId, bool isPvt);
  // The players of an invite's accepted entries that resolve, in order, each with the team of
  // its entry: me as the chat manager's user, else a platform friend, else a member of the
  // conversation (may be none); the others are left out.
  static std::vector<QBLobbyPlayer> ResolveLobbyPlayers(const std::vector<std::string>& entries,
                                                        const QBChatConversation* conversation);

  // --- Properties, in the contract's order ---
  std::string Id() const override { return id_; }
  virtual std::string CreatorId() const { return creatorId_; }
  virtual void CreatorId(std::string value) { creatorId_ = std::move(value); }
  virtual std::string Title() const { return title_; }
  virtual void Title(std::string value) { title_ = std::move(value); }
  virtual void Id(std::string value) { id_ = std::move(value); }
  // Unix seconds.
  virtual int64_t CreationTimeStamp() const { return creationTimeStamp_; }
  virtual void CreationTimeStamp(int64_t value) { creationTimeStamp_ = value; }
  virtual std::string DisplayUrl() const { return displayUrl_; }
  virtual void DisplayUrl(std::string value) { displayUrl_ = std::move(value); }
  virtual std::string CustomData() const { return customData_; }
  // "hidden", "visible" or "audio".
  virtual std::string CustomType() const { return customType_; }
  virtual void CustomType(std::string value) { customType_ = std::move(value); }
  // May be none.
  virtual MessagePtr LastMessage() const { return lastMessage_; }
  virtual void LastMessage(MessagePtr value) { lastMessage_ = std::move(value); }
  virtual MemberMap Members() const;
  virtual void Members(MemberMap value);
  // The members' player ids; none while the member list is not known.
  virtual std::optional<std::vector<std::string>> UserIds() const { return userIds_; }
  virtual void UserIds(std::optional<std::vector<std::string>> value) { userIds_ = std::move(value); }
  virtual std::vector<UserPtr> TypingUsers() const { return typingUsers_; }
  virtual void TypingUsers(std::vector<UserPtr> value) { typingUsers_ = std::move(value); }
  virtual int UnreadMsgCount() const { return unreadMsgCount_; }
  virtual void UnreadMsgCount(int value) { unreadMsgCount_ = value; }
  // One-to-one.
  virtual bool IsPrivate() const { return isPrivate_; }
  virtual void IsPrivate(bool value) { isPrivate_ = value; }
  virtual std::map<std::string, std::string> MetaData() const { return metaData_; }
  virtual void MetaData(std::map<std::string, std::string> value) { metaData_ = std::move(value); }
  virtual bool HasMoreMessages() const { return hasMoreMessages_; }
  virtual void HasMoreMessages(bool value) { hasMoreMessages_ = value; }
  // The record of a hidden group's custom data, kept while the data reads; may be none.
  virtual std::shared_ptr<QBLobbyDetails> LobbyDetails() const { return lobbyDetails_; }
  virtual void LobbyDetails(std::shared_ptr<QBLobbyDetails> value) { lobbyDetails_ = std::move(value); }
  // A plain flag that the chat manager sets.
  virtual bool IsPublic() const { return isPublic_; }
  virtual void IsPublic(bool value) { isPublic_ = value; }
  virtual std::string Name() const { return name_; }
  virtual void Name(std::string value) { name_ = std::move(value); }
  // A conversation of the hosted chat service.
  virtual bool IsSendbirdChatGroup() const { return false; }

  // --- Operations, in the contract's order ---
  // Copies a fresher conversation of the same id into this one (not its loaded messages).
  virtual void Clone(const QBChatConversation& other);
  virtual void RefreshMetaData() {}
  // Local only; a hidden group also reloads its record.
  virtual void SetCustomData(std::string data);
  // Writes the data to the group on its service, name and cover unchanged.
  virtual void SyncCustomData(std::string data, Done callback);
  // None without members.
  virtual std::optional<std::vector<UserPtr>> MemberList() const;
  virtual int MemberCount() const;
  virtual int OnlineMemberCount() const;
  virtual void DeleteMessage(const std::string& msgId);
  virtual void LoadMessages(int count, MessagesDone callback);
  virtual void LoadPreviousMessages(int count, MessagesDone callback);
  virtual void LoadRecentMessages(int count, MessagesDone callback);
  virtual void RefreshMessages(int count, MessagesDone callback);
  // From a time in milliseconds.
  virtual void FetchMessagesFromTimeStamp(int64_t fromTimeStampMs, int numRecords, MessagesDone callback);
  virtual void MarkAsRead() {}
  virtual void StartTyping() {}
  virtual void EndTyping() {}
  virtual void Refresh(Done callback);
  virtual void UpdateMetaData(std::map<std::string, std::string> metaData, Done callback);
  virtual void DeleteMessage(const MessagePtr& message, Done callback);
  virtual void UpdateConversation(Done callback);
  // Joins a public group with its access code; without a chat connection the answer is
  // (false, "Connecting to the chat server.Please try again later.").
  virtual void JoinGroup(const std::string& accessCode, TextDone callback);
  virtual void AcceptInvitation(Done callback);
  virtual void DeclineInvitation(Done callback);
  virtual void Leave(Done callback, bool refreshMembers);
  virtual void UpdateUserMessage(int64_t messageId, const std::string& message, const std::string& data,
                                 const std::string& customType, TextDone callback);

  // --- Read from the properties ---
  // The member whose id is the creator's, or none.
  UserPtr Creator() const { return Member(CreatorId()); }
  // The member with that id, or none.
  UserPtr Member(const std::string& playerId) const;
  // The last message's creation time, else the conversation's.
  int64_t RecentMessageTimeStamp() const;
  // The loaded messages, oldest first.
  std::vector<MessagePtr> Messages() const;
  // False when one with that id is loaded already.
  bool AddNewMessage(MessagePtr message);
  // Merged without doubles by id, then ordered by creation time, oldest first.
  void AddNewMessages(const std::vector<MessagePtr>& messages);
  MessagePtr GetMessage(const std::string& msgId) const;
  bool CanAddAsFriend(const std::string& playerId) const;
  // Fewer than MAX_INVITE live invites loaded, none of them mine.
  bool CanCreateGameInvite() const;
  std::string GetLastMessageToDisplay() const;
  // The other member of a one-to-one chat; none for a group.
  UserPtr GetOneVOneUserDetail() const;
  std::string GetOneVOneUserName() const;
  std::optional<std::vector<QBLobbyPlayer>> GetParticipants(QBChatMessage& message) const;
  std::optional<std::vector<QBLobbyPlayer>> InviteParticipants() const;
  bool IsMemberTyping() const { return !TypingUsers().empty(); }
  std::string TypingStatusMsg() const;
  // The data a group-invite link carries.
  vintor::JsonObjectPtr GetReferralData() const;
  // The cover picture: downloaded (named by the SHA-1 of its address, a one-to-one chat's
  // among the profile pictures, a group's among the group icons) when the display address
  // has none cached yet, else the cached one (none without an address). Heard once, or
  // never when the download fails or the conversation is gone.
  using PictureCallback = std::function<void(std::shared_ptr<core::models::Picture>)>;
  void GetCoverImage(PictureCallback callback);
  // Where group icons are cached: "GroupIcons" in the cache folder.
  static std::string GroupIconRootPath();

  // What a conversation of the realtime database carries besides.
  std::string Desc;
  // The stored invite link of a public group.
  std::string GroupInviteLink;

 protected:
  // The bus's events for this conversation; a service's conversation may do more.
  virtual void OnOnlineStateUpdated(const std::string& playerId, core::models::OnlineStatus status, int64_t lastSignIn);
  virtual void OnMessageUpdated(bool status, const std::string& convId, const MessagePtr& message);
  virtual void OnUserRefresh(const std::string& userId, const std::string& displayName, const std::string& picUrl,
                             const std::string& userName);

  mutable std::recursive_mutex memberLock, messageLock;

 private:
  std::string id_, creatorId_, title_, displayUrl_, customData_, customType_, name_;
  int64_t creationTimeStamp_ = 0;
  MessagePtr lastMessage_;
  MemberMap members_;
  std::optional<std::vector<std::string>> userIds_;
  std::vector<UserPtr> typingUsers_;
  int unreadMsgCount_ = 0;
  bool isPrivate_ = false, hasMoreMessages_ = false, isPublic_ = false;
  std::map<std::string, std::string> metaData_;
  std::shared_ptr<QBLobbyDetails> lobbyDetails_;
  std::vector<MessagePtr> messages_;
  std::shared_ptr<core::models::Picture> cover_;
  std::string coverUrl_;
  ChatBusSubscription bus_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
