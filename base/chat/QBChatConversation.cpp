#include "base/chat/QBChatConversation.h"

#include <exception>

#include "base/chat/QBSchemaKeys.h"
#include "framework/BaseModel.h"
#include "framework/QBDebug.h"

namespace quenbrook {

using Keys = core::schema::QBConversation;

QBChatConversation::Ptr QBChatConversation::GetChatConversation(std::string_view json) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  if (!parsed || !parsed->isObject()) return nullptr;
  const vintor::core::BaseModel doc(parsed->object());
  try {
    std::map<std::string, bool> participants;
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

}  // namespace quenbrook
