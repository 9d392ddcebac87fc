/*
 * Reads a call record only from custom data whose owner has the right type, then lets the record's
 * HasOngoingCall decide whether a group may start a call and which message stands for the running
 * one.
 */
#include "calls/QBChatExtensions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/chat/QBChatConstants.h"

namespace quenbrook::QBChatExtensions {
namespace {

using Types = QBChatConstants::QBChatGroupTypes;

std::shared_ptr<QBAudioCallDetails> Read(const std::string& data) {
  if (data.empty() || data.find("invited") == std::string::npos) return nullptr;
  return QBAudioCallDetails::FromJson(data);
}

}  // namespace

std::shared_ptr<QBAudioCallDetails> GetCallLogDetails(const QBChatConversation& conversation) {
  if (conversation.CustomType() == Types::HIDDEN_TYPE) return nullptr;
  return Read(conversation.CustomData());
}

std::shared_ptr<QBAudioCallDetails> GetCallLogDetails(const QBChatMessage& message) {
  if (message.CustomType() != QBChatConstants::QBStatusMsgTypes::AUDIO_CALL_TYPE) return nullptr;
  return Read(message.CustomData());
}

bool CanCreateAudioCall(const QBChatConversation& conversation) {
  if (conversation.CustomType() != Types::VISIBLE_TYPE) return false;
  // A shortcut: Read gives null for empty data, so the lookup below would answer true as well.
  if (conversation.CustomData().empty()) return true;
  std::shared_ptr<QBAudioCallDetails> call = GetCallLogDetails(conversation);
  return !call || !call->HasOngoingCall();
}

std::shared_ptr<QBChatMessage> GetOngoingAudioCallMessage(const QBChatConversation& conversation) {
  std::vector<std::shared_ptr<QBChatMessage>> calls;
  for (const std::shared_ptr<QBChatMessage>& message : conversation.Messages())
    if (message && message->CustomType() == QBChatConstants::QBStatusMsgTypes::AUDIO_CALL_TYPE) calls.push_back(message);
  if (calls.empty()) return nullptr;
  // Newest first; the sort is stable, so of two messages with the same timestamp the one listed
  // earlier in the conversation wins.
  std::stable_sort(calls.begin(), calls.end(),
                   [](const auto& a, const auto& b) { return a->CreationTimeStamp() > b->CreationTimeStamp(); });
  // With calls stamped 10, 30 and 20 only the one at 30 is read; once it has ended the answer is
  // null, whatever the record at 20 says.
  std::shared_ptr<QBAudioCallDetails> call = GetCallLogDetails(*calls.front());
  return call && call->HasOngoingCall() ? calls.front() : nullptr;
}

}  // namespace quenbrook::QBChatExtensions
