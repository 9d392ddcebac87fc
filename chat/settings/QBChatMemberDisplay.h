#pragma once
// A strip of member pictures and a "+ N" counter for the members that do not fit.
//
// Guarantees:
// - Populate shows the first min(count, _maxAllowed) members, one picture cell each (cells
//   are copied from the template as needed), hides every other cell of an earlier filling,
//   and shows "+ N" for the rest only when some are left out.
// - The counter holder stays the table's last child, so cell i is the table's child i.
// - Disabling hides every child; a later filling shows the pictures again.
// Main thread only.
//
//   strip->Populate(4, {creator, me, other});
#include <memory>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "social/ProfileDisplay.h"

namespace quenbrook::chat {

class QBChatMemberDisplay : public engine::Behaviour {
 public:
  using Members = std::vector<std::shared_ptr<core::models::QBUser>>;

  engine::Handle<engine::ui::Table> m_MemberTable;
  engine::Handle<ProfileDisplay> m_MemberTemplate;
  engine::Handle<engine::ui::Label> m_RemainingMemberLabel;  // its parent is the counter holder
  int _maxAllowed = 5;

  void Populate(int maxProfilesToShow, Members members);
  void Show() { gameObject().setActive(true); }
  void Hide() { gameObject().setActive(false); }
  int ProfilesToShow() const { return _maxProfilesToShow; }

 protected:
  void OnDisable() override;

 private:
  void PopulateTable();
  void PopulateMemberAtCell(int index);
  void InstantiateMemberPic(int index);
  engine::GameObject* CounterHolder() const;

  int _maxProfilesToShow = 0;
  Members _members;
};

}  // namespace quenbrook::chat
