/*
 * Runs the panel for a ringing call: Populate stores the call and draws it, and the two buttons
 * pass it to the call core. While the listeners are on, call events refill the table or set the
 * header again. The handlers that touch the view go through a handle and test it first, so one
 * that fires after the view is gone does nothing.
 */
#include "calls/screens/QBAudioCallAcceptView.h"

#include "base/chat/QBChatConversation.h"
#include "calls/CallCoreManager.h"

namespace quenbrook {

void QBAudioCallAcceptView::Populate(RowPtr row) {
  EnableButtons(true);
  ShowHeader(true);
  // Must be stored before SetHeader and ShowCallMemeberUI, as SetHeader picks its offsets from the
  // call's type.
  _callViewModel = std::move(row);
  SetHeader(kHeader);
  Show();
  ShowCallMemeberUI();
}

void QBAudioCallAcceptView::SetHeader(const std::string& text) {
  if (!m_HeaderLabel) return;
  m_HeaderLabel->setText(text);
  // With no call stored the group offsets apply: -127 and -79, 48 apart, against 164 for
  // one-to-one.
  const bool oneToOne = _callViewModel && _callViewModel->IsFriendType();
  m_HeaderLabel->bottomAnchor.absolute = oneToOne ? kOneToOneBottom : kGroupBottom;
  m_HeaderLabel->topAnchor.absolute = oneToOne ? kOneToOneTop : kGroupTop;
  m_HeaderLabel->updateAnchors();
}

void QBAudioCallAcceptView::ShowHeader(bool visible) {
  if (m_HeaderLabel) m_HeaderLabel->gameObject().setActive(visible);
}

void QBAudioCallAcceptView::EnableButtons(bool enabled) {
  EnableButton(m_AcceptButton.get(), enabled);
  EnableButton(m_RejectButton.get(), enabled);
}

void QBAudioCallAcceptView::ResetUI() {
  EnableButtons(true);
  ShowHeader(true);
}

void QBAudioCallAcceptView::AddListeners() {
  auto self = engine::handleOf(*this);
  if (m_AcceptButton) Listen(m_AcceptButton->onClick, [self] {
      if (self) self->OnAcceptButtonTap();
    });
  if (m_RejectButton) Listen(m_RejectButton->onClick, [self] {
      if (self) self->OnRejectButtonTap();
    });
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  Listen(calls.OnCallStateChanged, [](const std::string&, QBAudioCallStatus) {});
  // Only other people's comings and goings change who is listed; mine come with the panel's
  // own replacement.
  auto refill = [self](const std::string&, const std::string& playerId, UserPtr) {
    if (self && playerId != MyId()) self->PopulateTable();
  };
  Listen(calls.OnUserJoinedCall, refill);
  Listen(calls.OnUserLeftCall, refill);
  Listen(calls.OnAudioCallGroupInfoUpdated, [self](std::shared_ptr<QBChatConversation> conversation) {
    if (!self || !self->_callViewModel || !conversation) return;
    if (self->_callViewModel->GroupId() == conversation->Id() && !self->_callViewModel->IsSelfAdmin())
      self->SetHeader(kHeader);
  });
}

void QBAudioCallAcceptView::PopulateTable() { PopulateSectionsTable(); }

void QBAudioCallAcceptView::OnRowUpdate(int section, int row, lists::QBTableCell& cell) {
  // Nobody here is being rung by me: the rows carry names, pictures and the admin mark only.
  RowPtr call = _callViewModel;
  FillSectionCell(section, row, cell, "Invited", [call](const std::string& id) {
    return call->IsInJoinedList(id) ? QBAudioCallJoinStatus::Connected : QBAudioCallJoinStatus::None;
  });
}

void QBAudioCallAcceptView::OnAcceptButtonTap() {
  // Disabled before the request goes out, so a second tap does not join twice. ResetUI enables
  // them again too.
  EnableButtons(false);
  PlaySound("call_join");
  if (CallCoreManager* calls = Calls(); calls && _callViewModel) calls->JoinCall(_callViewModel, nullptr);
  CallCoreManager::LogButtonTap("qb_audio_call_accept");
}

void QBAudioCallAcceptView::OnRejectButtonTap() {
  EnableButtons(false);
  PlaySound("call_hangup");
  // The reject alone is skipped when the call core or the call is missing; the sound and the log
  // entry happen for each tap.
  if (CallCoreManager* calls = Calls(); calls && _callViewModel) calls->RejectCall(_callViewModel->GroupId());
  CallCoreManager::LogButtonTap("qb_audio_call_reject");
}

}  // namespace quenbrook
