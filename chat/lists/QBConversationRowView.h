#pragma once
// One row of the conversation list: the conversation's title, picture, last line (or who is
// typing), time and unread badge, and the line under every row but the last. While enabled
// it follows the info and typing updates of its own conversation (by id) and redraws.
//
// Guarantees:
// - Every widget is optional: a part that is missing is skipped.
// - The badge (the count label's parent) shows only for a count above 0.
// - The time is the last message's, else the conversation's own; 0 reads as now.
// Main thread only.
//
//   row->Populate(conversation, row == lastRow);
#include <memory>

#include "base/chat/QBChatConversation.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::chat {

class QBConversationRowView : public lists::QBTableCell {
 public:
  using ConversationPtr = std::shared_ptr<QBChatConversation>;

  engine::Handle<engine::ui::Label> m_timeLabel, m_readCountLabel;
  engine::Handle<engine::ui::TextureWidget> m_convTexture;
  engine::Handle<engine::GameObject> m_seperator;

  void Populate(ConversationPtr conversation, bool isLastRow);
  void UpdateUI();
  const ConversationPtr& Conversation() const { return _chatConversation; }

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  void OnConversationUpdated(const ConversationPtr& conversation);
  void SetReadCountLabel(int count);
  void SetTimeLabel();
  void OnTexLoaded(std::shared_ptr<engine::Texture> texture);

  ConversationPtr _chatConversation;
  engine::Event<ConversationPtr>::Id infoId_ = 0, typingId_ = 0;
};

}  // namespace quenbrook::chat
