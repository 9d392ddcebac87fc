/*
 * Shows a call that is still waiting for people and lets its admin end it. Populate keeps the call
 * row and draws the header, group name and controls from it; later callbacks read the same row.
 * PopulateTable builds the list of invited people, and OnRowUpdate looks each person up in it by
 * row number. The listeners disable End once the call is over, and Populate enables it again for
 * the next call.
 */
#include "calls/screens/QBAudioCallWaitingView.h"

#include "calls/CallCoreManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Markup.h"

namespace quenbrook {

void QBAudioCallWaitingView::Populate(RowPtr row) {
  _callViewModel = std::move(row);
  EnableEndButton(true);
  Show();
  // Without a call the panel is shown with End enabled, but its texts and controls are not
  // redrawn.
  if (!_callViewModel) return;
  // A one-to-one call passes an empty name, which clears a group name left from an earlier call.
  SetGroupName(_callViewModel->IsFriendType() ? std::string() : _callViewModel->Title());
  SetHeaderLabel();
  if (m_CallControlButtons) m_CallControlButtons->Initialize(false, _callViewModel->GroupId(), nullptr);
  ShowCallMemeberUI();
}

void QBAudioCallWaitingView::SetHeaderLabel() {
  if (!_callViewModel) return;
  const bool oneToOne = _callViewModel->IsFriendType();
  if (m_AnimatedLabel) {
    if (oneToOne) {
      UserPtr callee = _callViewModel->GetCalleeDetails();
      // The line carries bold markup, so the name is escaped to keep brackets in it from being
      // read as tags. An unknown callee gives an empty name.
      const std::string name = callee ? engine::ui::EscapeMarkup(callee->displayName()) : std::string();
      m_AnimatedLabel->ShowLabel("Waiting for [b]" + name + "[/b] to join", true);
    } else {
      m_AnimatedLabel->ShowLabel("Waiting for people \n to join the call", false);
    }
  }
  if (mHeaderLabel) {
    mHeaderLabel->topAnchor.absolute = oneToOne ? kOneToOneHeaderTop : kGroupHeaderTop;
    // The new offset is applied by updateAnchors, so it has to follow the assignment.
    mHeaderLabel->updateAnchors();
  }
}

void QBAudioCallWaitingView::SetGroupName(const std::string& name) {
  if (!m_GroupNameLabel) return;
  engine::ui::SetPlainText(*m_GroupNameLabel, name);
  ShowGroupName(true);
}

void QBAudioCallWaitingView::ShowGroupName(bool visible) {
  if (m_GroupNameLabel) m_GroupNameLabel->gameObject().setActive(visible);
}

void QBAudioCallWaitingView::EnableEndButton(bool enabled) {
  EnableButton(m_EndButton.get(), enabled);
}

void QBAudioCallWaitingView::AddListeners() {
  auto self = engine::handleOf(*this);
  if (m_EndButton) Listen(m_EndButton->onClick, [self] {
      if (self) self->OnEndButtonTap();
    });
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  Listen(calls.OnCallStateChanged, [self](const std::string&, QBAudioCallStatus status) {
    if (self && (status == QBAudioCallStatus::Ended || status == QBAudioCallStatus::Cancelled))
      self->EnableEndButton(false);
  });
  // Only my own joining or leaving refreshes the table through this handler; events about other
  // players pass it by.
  auto refreshOnMine = [self](const std::string&, const std::string& playerId, UserPtr) {
    if (self && playerId == MyId() && self->m_InvitedTable) self->m_InvitedTable->RefreshData();
  };
  Listen(calls.OnUserJoinedCall, refreshOnMine);
  Listen(calls.OnUserLeftCall, refreshOnMine);
  ShowGroupName(true);
}

void QBAudioCallWaitingView::OnDisable() {
  QBAudioCallMemberPanel::OnDisable();
  ShowGroupName(false);
}

void QBAudioCallWaitingView::PopulateTable() {
  if (!_callViewModel || _callViewModel->IsFriendType()) return;
  // Cleared first, so that a call without invited people cannot show the previous call's list.
  _userList.reset();
  if (std::optional<Users> invited = _callViewModel->InvitedUsers(); invited && !invited->empty()) {
    Users others;
    for (const UserPtr& user : *invited)
      if (user && user->playerId() != MyId()) others.push_back(user);
    _userList = std::move(others);
  }
  if (!_userList || _userList->empty()) return ShowTable(false);
  // With me, A and B invited, the list holds A and B and the table gets 2. With only me invited it
  // is empty and the table is hidden above.
  FillTable({int(_userList->size())});
}

void QBAudioCallWaitingView::OnRowUpdate(int, int row, lists::QBTableCell& cell) {
  // Rows count from 1: with two people, rows 1 and 2 read indexes 0 and 1, while rows 0 and 3 are
  // ignored.
  if (!_callViewModel || !_userList || row < 1 || row > int(_userList->size())) return;
  const UserPtr& person = (*_userList)[size_t(row - 1)];
  const std::string id = person ? person->playerId() : std::string();
  FillPerson(cell, person,
             _callViewModel->IsInJoinedList(id) ? QBAudioCallJoinStatus::Connected : QBAudioCallJoinStatus::Ringing,
             _callViewModel->IsAdmin(id));
}

void QBAudioCallWaitingView::OnEndButtonTap() {
  CallCoreManager* calls = Calls();
  // The checks come before the sound, so a tap by anyone but the admin is silent and changes
  // nothing.
  if (!calls || !calls->IsAudioCallAdmin() || !_callViewModel) return;
  PlaySound("call_leave");
  auto self = engine::handleOf(*this);
  calls->EndCall(_callViewModel->GroupId(), [self] {
    if (self) self->EnableEndButton(false);
  }, true, true);
}

}  // namespace quenbrook
