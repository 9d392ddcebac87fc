/*
 * Fills a table with profile pictures, reusing the cells it already holds and copying a template
 * for those it lacks. Populate stores the limit and the members first, because PopulateTable and
 * the cell helpers read them from the fields. The counter holder is found through its label's
 * parent and sits in the same table as the pictures, so the cell count and the cell indices depend
 * on it staying last.
 */
#include "chat/settings/QBChatMemberDisplay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Transform.h"

namespace quenbrook::chat {

void QBChatMemberDisplay::Populate(int maxProfilesToShow, Members members) {
  // Asking for 8 with the default _maxAllowed of 5 gives 5.
  _maxProfilesToShow = std::min(maxProfilesToShow, _maxAllowed);
  _members = std::move(members);
  Show();
  PopulateTable();
}

engine::GameObject* QBChatMemberDisplay::CounterHolder() const {
  engine::Transform* parent = m_RemainingMemberLabel ? m_RemainingMemberLabel->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

// Hides the counter holder along with the cells. Nothing refills the strip on enabling, so
// Populate must run again to bring the pictures back.
void QBChatMemberDisplay::OnDisable() {
  if (!m_MemberTable) return;
  for (engine::Transform* child : m_MemberTable->transform().children()) child->gameObject().setActive(false);
}

void QBChatMemberDisplay::PopulateTable() {
  if (!m_MemberTable) return;
  // The minus one leaves out the counter holder. With 7 members, k = 5 and 2 cells, cells 0 and 1
  // are refilled, 2 to 4 are copied and the counter reads "+ 2".
  const int cells = m_MemberTable->transform().childCount() - 1;
  const int n = int(_members.size()), k = _maxProfilesToShow;
  if (cells < k) {
    for (int i = 0; i < k; ++i) {
      if (i < cells) PopulateMemberAtCell(i);
      else if (i < n) InstantiateMemberPic(i);
    }
  } else {
    // Goes past k on purpose, so that PopulateMemberAtCell can hide the surplus cells.
    for (int i = 0; i < cells; ++i) PopulateMemberAtCell(i);
  }
  const int rest = std::max(n - k, 0);
  if (m_RemainingMemberLabel) m_RemainingMemberLabel->setText("+ " + std::to_string(rest));
  if (engine::GameObject* holder = CounterHolder()) {
    holder->transform().setAsLastSibling();
    holder->setActive(rest > 0);
  }
  m_MemberTable->repositionNow = true;
  m_MemberTable->reposition();
}

void QBChatMemberDisplay::PopulateMemberAtCell(int index) {
  engine::Transform* cell = m_MemberTable->transform().child(index);
  if (!cell) return;
  engine::GameObject& object = cell->gameObject();
  if (&object == CounterHolder()) return;
  engine::Handle<ProfileDisplay> display = object.getComponent<ProfileDisplay>();
  // Past the count as well as past the members: cells left from a larger filling would show
  // more pictures than the counter leaves out.
  if (index >= _maxProfilesToShow || index >= int(_members.size()) || !_members[size_t(index)] || !display)
    return object.setActive(false);
  core::models::QBUser& member = *_members[size_t(index)];
  object.setActive(true);
  display->Populate(member.playerId(), member.displayName(), member.picUrl(), member.CurrOnlineStatus(), nullptr, false);
}

void QBChatMemberDisplay::InstantiateMemberPic(int index) {
  if (!m_MemberTemplate) return;
  engine::Handle<engine::GameObject> copy = engine::instantiate(m_MemberTemplate->gameObject(), &m_MemberTable->transform());
  copy->transform().setLocalScale(engine::Vector3::one());
  copy->transform().setLocalPosition({0, 0, 0});
  // Copied behind the counter holder: the holder goes last again, so the copy is cell `index`.
  if (engine::GameObject* holder = CounterHolder()) holder->transform().setAsLastSibling();
  // Works only once the holder is last again: before that, child(index) is the holder and the new
  // cell would stay unfilled.
  PopulateMemberAtCell(index);
}

}  // namespace quenbrook::chat
