#pragma once
// Finding a call record (QBAudioCallDetails.h) in a chat group or in its status messages, and
// whether a group may start a new call.
//
// A group's custom data is read unless the group is "hidden"; a message's only when its
// custom type is "audio". The data must contain the text "invited" somewhere (a plain
// substring test, as every member's reader makes it) before it is parsed; unreadable or
// foreign data gives none and is not reported.
//
//   if (QBChatExtensions::CanCreateAudioCall(*group)) start(group);
//   std::shared_ptr<QBAudioCallDetails> call = QBChatExtensions::GetCallLogDetails(*group);
//
// Main thread only; no state.
#include <memory>

#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "calls/QBAudioCallDetails.h"

namespace quenbrook::QBChatExtensions {

std::shared_ptr<QBAudioCallDetails> GetCallLogDetails(const QBChatConversation& conversation);
std::shared_ptr<QBAudioCallDetails> GetCallLogDetails(const QBChatMessage& message);
// Only a "visible" group; one whose data holds no record, or a record with no ongoing call.
bool CanCreateAudioCall(const QBChatConversation& conversation);
// The newest loaded "audio" message, when its record has an ongoing call; older ones are not
// looked at.
std::shared_ptr<QBChatMessage> GetOngoingAudioCallMessage(const QBChatConversation& conversation);

}  // namespace quenbrook::QBChatExtensions
