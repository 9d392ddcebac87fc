/*
 * Fills a pooled list row from one group conversation, then asks for the cover picture, which may
 * arrive later. Populate stores the group before the request, because the picture callback
 * compares the stored pointer with the group it was asked for. The three label setters are virtual
 * and Populate goes through them, so a subclass can redirect the text.
 */
#include "chat/lists/QBChatGroupRow.h"

#include <utility>
#include <vector>

#include "platform/sdk/TexturePicture.h"

namespace quenbrook::chat {
namespace {

void setText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

std::string QBChatGroupRow::MemberSummary(const QBChatConversation::MemberMap& members) {
  std::vector<std::string> names;
  // A member without a profile still takes a place, as an empty name, so the count of others stays
  // right.
  for (const auto& entry : members) names.push_back(entry.second ? entry.second->displayName() : std::string());
  if (names.empty()) return "";
  if (names.size() == 1) return names[0];
  if (names.size() == 2) return names[0] + ", " + names[1];
  // Five names show two and "and 3 others"; three names show two and "and 1 other".
  const size_t others = names.size() - 2;
  return names[0] + ", " + names[1] + " and " + std::to_string(others) + " other" + (others > 1 ? "s" : "");
}

void QBChatGroupRow::Populate(std::shared_ptr<QBChatConversation> groupChat) {
  _groupChat = std::move(groupChat);
  if (!_groupChat) return;
  SetRowLabel(_groupChat->Title());
  const QBChatConversation::MemberMap members = _groupChat->Members();
  SetDescLabel(MemberSummary(members));
  // The empty text clears a notice left by the group this row showed before.
  SetStatus(int(members.size()) > kMaxMembersToAdd ? kGroupFullText : "");
  _groupChat->GetCoverImage(
      [self = engine::handleOf(*this), shown = _groupChat](std::shared_ptr<core::models::Picture> picture) {
        auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
        if (self && texture && texture->Texture() && self->_groupChat == shown && self->m_GroupIconTexture)
          self->m_GroupIconTexture->setTexture(texture->Texture());
      });
}

void QBChatGroupRow::SetRowLabel(const std::string& text) { setText(m_GroupNameLabel, text); }
void QBChatGroupRow::SetDescLabel(const std::string& text) { setText(m_GroupMemberLabel, text); }
void QBChatGroupRow::SetStatus(const std::string& text) { setText(m_GroupStatusLabel, text); }

}  // namespace quenbrook::chat
