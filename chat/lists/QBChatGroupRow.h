#pragma once
// One row of a list of groups a player picks from: the group's name, a summary of its
// members ("Ann, Bo and 2 others"), the notice that it is full, and its picture.
//
// Guarantees:
// - Every label is optional: setting a missing one does nothing.
// - The notice shows for a group of more than kMaxMembersToAdd members.
// - A picture that arrives after the row was filled with another group is not shown.
// Main thread only.
//
//   row->Populate(group);
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::chat {

class QBChatGroupRow : public lists::QBPoolableGridItem {
 public:
  static constexpr int kMaxMembersToAdd = 99;
  static constexpr const char* kGroupFullText = "This group is full, you can't add more members";

  engine::Handle<engine::ui::TextureWidget> m_GroupIconTexture;
  engine::Handle<engine::ui::Label> m_GroupNameLabel, m_GroupMemberLabel, m_GroupStatusLabel;

  void Populate(std::shared_ptr<QBChatConversation> groupChat);
  virtual void SetRowLabel(const std::string& text);
  virtual void SetDescLabel(const std::string& text);
  virtual void SetStatus(const std::string& text);
  const std::shared_ptr<QBChatConversation>& Group() const { return _groupChat; }

  // The member line of a group: "", "A", "A, B" or "A, B and N other(s)".
  static std::string MemberSummary(const QBChatConversation::MemberMap& members);

 private:
  std::shared_ptr<QBChatConversation> _groupChat;
};

}  // namespace quenbrook::chat
