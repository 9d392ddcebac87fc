/*
 * Fills three views of the call panel: the people of a finished call, the texts that invite
 * friends, and the notice for no internet or a dropped call. The end view keeps the row and
 * callback given to Populate, and its table reads _userList, a list rebuilt on each fill so that
 * row count and row contents agree. Its closing timer starts in OnEnable and takes the callback
 * only when the time is up.
 */
#include "calls/screens/QBAudioCallEndedViews.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/ui/Markup.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook {

// Called again before the timer ends, this replaces the callback that will run.
void QBAudioCallEndView::Populate(RowPtr row, std::function<void()> closeCallback) {
  _callViewModel = std::move(row);
  _closeCallback = std::move(closeCallback);
  Show();
  ShowCallMemeberUI();
}

void QBAudioCallEndView::OnEnable() {
  QBAudioCallMemberPanel::OnEnable();
  startRoutine(CloseAfterDelay());
}

engine::Routine QBAudioCallEndView::CloseAfterDelay() {
  co_await engine::waitSeconds(m_SecondsBeforeClose);
  // The callback may show this view again with a callback of its own.
  std::function<void()> closed = std::exchange(_closeCallback, nullptr);
  Hide();
  core::GameActionManager::AudioScreenStateActions::OnEndScreenClosed.raise();
  if (closed) closed();
}

void QBAudioCallEndView::PopulateTable() {
  if (!_callViewModel || _callViewModel->IsFriendType()) return;
  _userList.reset();
  if (std::optional<Users> invited = _callViewModel->InvitedUsers(); invited && !invited->empty()) {
    const std::string admin = _callViewModel->Admin().value_or("");
    // Brings the admin to the front and keeps the others in order: B, C, admin, D becomes admin,
    // B, C, D.
    std::stable_partition(invited->begin(), invited->end(),
                          [&](const UserPtr& user) { return user && user->playerId() == admin; });
    _userList = std::move(invited);
  }
  if (!_userList || _userList->empty()) return ShowTable(false);
  FillTable({int(_userList->size())});
}

void QBAudioCallEndView::OnRowUpdate(int, int row, lists::QBTableCell& cell) {
  // People start at row 1, so row 1 reads index 0; a row outside the list leaves the cell
  // untouched.
  if (!_callViewModel || !_userList || row < 1 || row > int(_userList->size())) return;
  const UserPtr& person = (*_userList)[size_t(row - 1)];
  FillPerson(cell, person, QBAudioCallJoinStatus::Connected, person && _callViewModel->IsAdmin(person->playerId()));
}

void QBAudioCallNoFriendsView::InitializeScreen() {
  if (mStatusLabel) engine::ui::SetPlainText(*mStatusLabel, kAudioChatDescText);
  if (mInviteBtnLabel) engine::ui::SetPlainText(*mInviteBtnLabel, kInviteFriendsBtnText);
  if (mShareBtnLabel) engine::ui::SetPlainText(*mShareBtnLabel, kShareLinkBtnText);
  if (mWhatsAppShareLabel) engine::ui::SetPlainText(*mWhatsAppShareLabel, kWhatsappShareBtnText);
  if (mInviteSection) mInviteSection->SetUpInviteSection();
  Show();
}

// With internet but no call title, no label is written, yet the view still shows.
void QBAudioCallNoNetworkView::InitializeScreen() {
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    if (mStatusLabel) engine::ui::SetPlainText(*mStatusLabel, kNoActiveInternetText);
  } else if (const std::string title = QBAudioCallManager::Instance().CurrentCallTitle(); !title.empty()) {
    if (mHeaderLabel) engine::ui::SetPlainText(*mHeaderLabel, kCallDisconnectedText);
    if (mStatusLabel) engine::ui::SetPlainText(*mStatusLabel, kPoorNetworkDesc);
    if (mGroupNameLabel) engine::ui::SetPlainText(*mGroupNameLabel, title);
  }
  Show();
}

// InitializeScreen does not write every label in each case, so texts left from a dropped call
// would otherwise show beside the no-internet notice.
void QBAudioCallNoNetworkView::OnDisable() {
  for (const engine::Handle<engine::ui::Label>& label : {mHeaderLabel, mStatusLabel, mGroupNameLabel})
    if (label) label->setText("");
}

}  // namespace quenbrook
