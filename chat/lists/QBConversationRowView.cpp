/*
 * Draws one conversation into a reusable table cell and redraws it when an update event names the
 * same conversation. Populate and OnConversationUpdated both end in UpdateUI, which rewrites the
 * cell from the stored conversation. The cover picture comes back through a callback, so it is
 * checked against the conversation held at that moment. AddListeners and RemoveListeners work as a
 * pair through the two stored ids.
 */
#include "chat/lists/QBConversationRowView.h"

#include <string>
#include <utility>

#include "framework/UtilTime.h"
#include "platform/events/QBEventManager.h"
#include "platform/sdk/TexturePicture.h"
#include "platform/util/QBUtility.h"

namespace quenbrook::chat {

void QBConversationRowView::Populate(ConversationPtr conversation, bool isLastRow) {
  cancelInvoke();
  _chatConversation = std::move(conversation);
  UpdateUI();
  if (m_seperator) m_seperator->setActive(!isLastRow);
}

void QBConversationRowView::UpdateUI() {
  if (!_chatConversation) return;
  SetRowLabel(_chatConversation->Title());
  // A pooled row may show another conversation by the time the picture arrives.
  _chatConversation->GetCoverImage(
      [self = engine::handleOf(*this), shown = _chatConversation](std::shared_ptr<core::models::Picture> picture) {
        // The cast gives null for a null picture as well as for one of another type, so both are
        // dropped by the test below.
        auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
        if (self && texture && self->_chatConversation == shown) self->OnTexLoaded(texture->Texture());
      });
  SetReadCountLabel(_chatConversation->UnreadMsgCount());
  // Typing wins over the last message. With neither, the empty text clears what an earlier
  // conversation left in the line.
  if (_chatConversation->IsMemberTyping())
    SetDescLabel(_chatConversation->TypingStatusMsg());
  else if (_chatConversation->LastMessage())
    SetDescLabel(_chatConversation->GetLastMessageToDisplay());
  else
    SetDescLabel("");
  SetTimeLabel();
}

void QBConversationRowView::SetReadCountLabel(int count) {
  if (!m_readCountLabel) return;
  engine::Transform* holder = m_readCountLabel->transform().parent();
  engine::GameObject* badge = holder ? &holder->gameObject() : nullptr;
  // At zero the label keeps its old text and its parent is hidden, so a later count has to switch
  // the parent on again.
  if (count == 0) {
    if (badge) badge->setActive(false);
    return;
  }
  if (badge) badge->setActive(true);
  m_readCountLabel->setText(std::to_string(count));
}

void QBConversationRowView::SetTimeLabel() {
  if (!m_timeLabel) return;
  const std::shared_ptr<QBChatMessage> last = _chatConversation->LastMessage();
  std::int64_t time = last ? last->CreationTimeStamp() : _chatConversation->CreationTimeStamp();
  if (time == 0) time = vintor::Util::CurrentUTCTimestamp();
  m_timeLabel->setText(QBUtility::GetDateDisplayString(time));
}

void QBConversationRowView::OnTexLoaded(std::shared_ptr<engine::Texture> texture) {
  if (m_convTexture && texture) m_convTexture->setTexture(std::move(texture));
}

void QBConversationRowView::OnConversationUpdated(const ConversationPtr& conversation) {
  if (!conversation || !_chatConversation || conversation->Id() != _chatConversation->Id()) return;
  // An event may carry a different object with the same id. The row calls Clone on the object it
  // already holds and keeps that pointer, so a picture request still under way goes on matching.
  if (conversation != _chatConversation) _chatConversation->Clone(*conversation);
  UpdateUI();
}

void QBConversationRowView::AddListeners() {
  core::QBEventManager& events = core::QBEventManager::Instance();
  infoId_ = events.OnConversationInfoUpdated.add([this](ConversationPtr c) { OnConversationUpdated(c); });
  typingId_ = events.OnTypingStatusUpdated.add([this](ConversationPtr c) { OnConversationUpdated(c); });
}

void QBConversationRowView::RemoveListeners() {
  core::QBEventManager& events = core::QBEventManager::Instance();
  events.OnConversationInfoUpdated.remove(infoId_);
  events.OnTypingStatusUpdated.remove(typingId_);
  infoId_ = typingId_ = 0;
}

}  // namespace quenbrook::chat
