#pragma once
// The hosted chat service's conversation and message. QBSendBirdConversation reads nearly
// everything live from the group channel it holds, so a fresher channel shows at once; on top
// it keeps the member users, the query that pages older messages, the channel's metadata and a
// hidden group's lobby record. After every message fetch it follows the fetched invites: a live
// one that names the player reconnects its lobby, and the player's own whose room expired is
// closed once (marked Cancelled) and its lobby group deleted. QBSenderBirdUserMessage is the
// chat message over one user message of the service: its text and custom type stay the
// service's, its custom data may be set locally.
//
//   auto conversation = std::make_shared<QBSendBirdConversation>(channel, true);   // fetches metadata
//   conversation->LoadRecentMessages(-1, [](bool ok, auto messages) { ... });
//
// Main thread only. Replacing the channel holds channelLock, rebuilding members the member
// lock, merging fetched messages the message lock; readers take none.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "sdk/chat/ChatClient.h"

namespace quenbrook {

class QBSendBirdUser;

class QBSenderBirdUserMessage final : public QBChatMessage {
 public:
  explicit QBSenderBirdUserMessage(sdk::chat::UserMessage message);

  std::string Id() const override { return std::to_string(message_.messageId); }
  std::string ConversationId() const override { return message_.channelUrl; }
  std::string SenderId() const override { return message_.sender ? message_.sender->userId : std::string(); }
  std::string SenderImgUrl() const override { return message_.sender ? message_.sender->profileUrl : std::string(); }
  std::string SenderName() const override { return message_.sender ? message_.sender->nickname : std::string(); }
  std::string Message() const override { return message_.text; }
  int64_t CreationTimeStamp() const override { return message_.createdAtMs / 1000; }
  bool IsMine() const override;
  std::string CustomData() const override;
  void CustomData(std::string value) override { customData_ = std::move(value); }
  std::string CustomType() const override { return message_.customType; }
  std::shared_ptr<core::models::QBUser> Sender() const override;

  const sdk::chat::UserMessage& SdkMessage() const { return message_; }

 private:
  sdk::chat::UserMessage message_;
  mutable std::optional<std::string> customData_;
  mutable std::shared_ptr<core::models::QBUser> sender_;
};

class QBSendBirdConversation final : public QBChatConversation,
                                     public std::enable_shared_from_this<QBSendBirdConversation> {
 public:
  using MetaDataMap = std::map<std::string, std::string>;
  // The page of a load asked for with -1.
  static constexpr int32_t MAX_RECORD_FETCH_LIMIT = 50;

  // A fetched or changed channel; with fetchMetaData the service is asked for its metadata.
  QBSendBirdConversation(sdk::chat::GroupChannel channel, bool fetchMetaData);
  // A listed channel: public as the channel says, no metadata asked.
  explicit QBSendBirdConversation(sdk::chat::GroupChannel channel);
  // A channel just created with that metadata.
  QBSendBirdConversation(sdk::chat::GroupChannel channel, MetaDataMap metaData);

  std::string Id() const override { return channel_.url; }
  std::string CreatorId() const override;
  std::string Title() const override;
  int64_t CreationTimeStamp() const override { return channel_.createdAtMs / 1000; }
  std::string DisplayUrl() const override;
  std::string CustomData() const override { return channel_.data; }
  std::string CustomType() const override { return channel_.customType; }
  MessagePtr LastMessage() const override;
  MemberMap Members() const override;
  std::optional<std::vector<std::string>> UserIds() const override;
  std::vector<UserPtr> TypingUsers() const override;
  int UnreadMsgCount() const override { return channel_.unreadCount; }
  bool IsPrivate() const override { return channel_.isDistinct; }
  MetaDataMap MetaData() const override { return metaData_.value_or(MetaDataMap{}); }
  void MetaData(MetaDataMap value) override { metaData_ = std::move(value); }
  bool HasMoreMessages() const override { return !query_ || query_->hasMore(); }
  std::shared_ptr<QBLobbyDetails> LobbyDetails() const override;
  std::string Name() const override { return channel_.name; }
  bool IsSendbirdChatGroup() const override { return true; }

  void Clone(const QBChatConversation& other) override;
  void RefreshMetaData() override;
  void SetCustomData(std::string data) override;
  void SyncCustomData(std::string data, Done callback) override;
  int MemberCount() const override { return channel_.memberCount > 0 ? channel_.memberCount : 0; }
  void DeleteMessage(const std::string& msgId) override;
  void LoadMessages(int count, MessagesDone callback) override { LoadMessages(false, count, std::move(callback), false); }
  void LoadMessages(bool isRefresh, int numRecords, MessagesDone callback, bool clearCachedMsgs);
  void LoadPreviousMessages(int count, MessagesDone callback) override;
  void LoadRecentMessages(int count, MessagesDone callback) override;
  void RefreshMessages(int count, MessagesDone callback) override;
  void FetchMessagesFromTimeStamp(int64_t fromTimeStampMs, int numRecords, MessagesDone callback) override;
  void MarkAsRead() override;
  void StartTyping() override;
  void EndTyping() override;
  void Refresh(Done callback) override;
  void UpdateConversation(Done callback) override { UpdateConversation(Name(), DisplayUrl(), CustomData(), std::move(callback)); }
  void UpdateConversation(const std::string& title, const std::string& iconUrl, const std::string& customData,
                          Done callback);
  void JoinGroup(const std::string& accessCode, TextDone callback) override;
  void Leave(Done callback, bool refreshMembers) override;
  void UpdateUserMessage(int64_t messageId, const std::string& message, const std::string& data,
                         const std::string& customType, TextDone callback) override;
  using QBChatConversation::DeleteMessage;

  // A fresher copy of the channel.
  void SetChannel(sdk::chat::GroupChannel channel);
  // The members as the channel lists them: known ones take the fresh user, new ones are
  // added, the others go.
  void UpdateMembers(const sdk::chat::GroupChannel& channel);
  const sdk::chat::GroupChannel& Channel() const { return channel_; }

 private:
  // Wraps the service's user messages, merges them and follows their invites.
  void ProcessFetchMsgResponse(const std::vector<sdk::chat::UserMessage>& messages, MessagesDone callback);
  void OnMessagesFetched(const std::vector<MessagePtr>& messages);
  static int PageOf(int count) { return count == -1 ? MAX_RECORD_FETCH_LIMIT : count; }

  sdk::chat::GroupChannel channel_;
  std::optional<MetaDataMap> metaData_;
  mutable std::optional<MemberMap> members_;
  std::unique_ptr<sdk::chat::PreviousMessageQuery> query_;
  mutable std::shared_ptr<QBLobbyDetails> lobbyDetails_;
  std::recursive_mutex channelLock;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
