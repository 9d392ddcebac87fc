#pragma once
// A chat conversation: one-to-one, group, hidden lobby group or call group. The base keeps
// every property in a field of its own; a conversation of a particular chat service
// overrides the getters to read its service's record. The two builders make plain
// conversations, from a realtime-database document or from its values.
//
//   auto conv = QBChatConversation::GetConversationObject("Ada", "", "", {{me, false}, {ada, false}}, "hi", now, me, true);
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatMessage.h"

namespace quenbrook {

class QBChatConversation : public core::models::IQBObject {
 public:
  using Ptr = std::shared_ptr<QBChatConversation>;

  QBChatConversation() = default;
  ~QBChatConversation() override = default;

  // From a database document's JSON object text (the keys of schema::QBConversation); none
  // when the text is not a JSON object or a key holds a value of the wrong kind.
  static Ptr GetChatConversation(std::string_view json);
  // A conversation with no id yet (the database gives it one) whose members are the
  // participants' ids; a non-empty lastMsg becomes its last message, sent at createTimeStamp.
  static Ptr GetConversationObject(std::string title, std::string displayUrl, std::string desc,
                                   const std::map<std::string, bool>& participants, std::string lastMsg,
                                   int64_t createTimeStamp, std::string creatorId, bool isPvt);

  std::string Id() const override { return id_; }
  virtual void Id(std::string value) { id_ = std::move(value); }
  virtual std::string CreatorId() const { return creatorId_; }
  virtual void CreatorId(std::string value) { creatorId_ = std::move(value); }
  virtual std::string Title() const { return title_; }
  virtual void Title(std::string value) { title_ = std::move(value); }
  // Unix seconds.
  virtual int64_t CreationTimeStamp() const { return creationTimeStamp_; }
  virtual void CreationTimeStamp(int64_t value) { creationTimeStamp_ = value; }
  virtual std::string DisplayUrl() const { return displayUrl_; }
  virtual void DisplayUrl(std::string value) { displayUrl_ = std::move(value); }
  // "hidden", "visible" or "audio".
  virtual std::string CustomType() const { return customType_; }
  virtual void CustomType(std::string value) { customType_ = std::move(value); }
  // May be none.
  virtual std::shared_ptr<QBChatMessage> LastMessage() const { return lastMessage_; }
  virtual void LastMessage(std::shared_ptr<QBChatMessage> value) { lastMessage_ = std::move(value); }
  // The members' player ids; none while the member list is not known.
  virtual std::optional<std::vector<std::string>> UserIds() const { return userIds_; }
  virtual void UserIds(std::optional<std::vector<std::string>> value) { userIds_ = std::move(value); }
  // One-to-one.
  virtual bool IsPrivate() const { return isPrivate_; }
  virtual void IsPrivate(bool value) { isPrivate_ = value; }

  // What a conversation of the realtime database carries besides.
  std::string Desc;

 private:
  std::string id_, creatorId_, title_, displayUrl_, customType_;
  int64_t creationTimeStamp_ = 0;
  std::shared_ptr<QBChatMessage> lastMessage_;
  std::optional<std::vector<std::string>> userIds_;
  bool isPrivate_ = false;
};

}  // namespace quenbrook
