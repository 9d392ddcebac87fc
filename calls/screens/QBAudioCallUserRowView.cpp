/*
 * Fills one pooled row of a call panel from a user, a join status and an admin flag, and keeps the
 * status text and the re-ring button in step with the call. Populate stores the refresh callback
 * and hands over to RefreshRow, which saves the new state and then draws from it. Between
 * AddListeners and RemoveListeners the row also reacts to taps and to the manager's re-ring event.
 * Both handlers read the stored user and status, so refilling the row changes what they act on
 * without subscribing again.
 */
#include "calls/screens/QBAudioCallUserRowView.h"

#include "calls/CallCoreManager.h"
#include "calls/QBAudioCallUIManager.h"
#include "engine/ui/EventSystem.h"
#include "platform/sdk/TexturePicture.h"
#include "shell/util/QBFormattingUtility.h"

namespace quenbrook {

std::string QBAudioCallUserRowView::NameLine(const core::models::QBUser& user, bool isAdmin) {
  if (isAdmin) return QBFormattingUtility::GetFormattedTextWithPipe(user.displayName(), "Admin");
  return user.GetDisplayNameForUIWithPipeSymbol();
}

void QBAudioCallUserRowView::Populate(const UserPtr& user, QBAudioCallJoinStatus joinStatus, bool isAdmin,
                                      RefreshCallback onRefresh) {
  OnRefresh = std::move(onRefresh);
  _isAdmin = isAdmin;
  RefreshRow(user, isAdmin, joinStatus);
}

void QBAudioCallUserRowView::RefreshRow(const UserPtr& user, bool isAdmin, QBAudioCallJoinStatus joinStatus) {
  _user = user;
  _isAdmin = isAdmin;
  _joinStatus = joinStatus;
  ShowStatusLabel(joinStatus);
  ShowRetryButton(joinStatus);
  // The status parts are already up to date here; without a user the name and picture stay as they
  // were.
  if (!user) return;
  SetRowLabelWithEllipsis(NameLine(*user, isAdmin));
  // The picture belongs to the person shown when it arrives: a pooled row may show someone
  // else by then.
  auto self = engine::handleOf(*this);
  // Users are compared by pointer, so a refill with another object for the same player also drops
  // the older request's picture.
  user->GetProfileImage([self, user](std::shared_ptr<core::models::Picture> picture) {
    if (!self || self->_user != user || !self->m_DisplayTexture) return;
    if (auto* texture = dynamic_cast<core::TexturePicture*>(picture.get()))
      self->m_DisplayTexture->setTexture(texture->Texture());
  });
}

// Changes the stored status and its text but leaves the re-ring button alone, unlike RefreshRow,
// which sets both.
void QBAudioCallUserRowView::SetJoinStatus(QBAudioCallJoinStatus joinStatus) {
  _joinStatus = joinStatus;
  ShowStatusLabel(joinStatus);
}

void QBAudioCallUserRowView::ShowStatusLabel(QBAudioCallJoinStatus joinStatus) {
  const std::string text = QBAudioCallUIManager::GetJoinStatusMessage(joinStatus);
  if (text.empty()) return ShowStatusLabel(false);
  ShowStatusLabel(true);
  SetStatusLabel(text);
}

void QBAudioCallUserRowView::ShowStatusLabel(bool visible) {
  if (m_StatusLabel) m_StatusLabel->gameObject().setActive(visible);
}

void QBAudioCallUserRowView::SetStatusLabel(const std::string& text) {
  if (m_StatusLabel) m_StatusLabel->setText(text);
}

void QBAudioCallUserRowView::SetStatusLabel(const std::string& text, engine::Color colour) {
  if (!m_StatusLabel) return;
  m_StatusLabel->setText(text);
  m_StatusLabel->setColor(colour);
}

void QBAudioCallUserRowView::ShowRetryButton(QBAudioCallJoinStatus joinStatus) {
  ShowRetryButton(joinStatus == QBAudioCallJoinStatus::Retry);
}

void QBAudioCallUserRowView::ShowRetryButton(bool visible) {
  if (m_Button) m_Button->setActive(visible);
}

void QBAudioCallUserRowView::AddListeners() {
  auto self = engine::handleOf(*this);
  if (m_Button)
    tapId_ = engine::ui::EventListener::get(*m_Button).onClick.add([self](engine::GameObject&) {
      if (self) self->OnRetryButtonTap();
    });
  // The group id is not looked at: every live row follows the current call's re-ring wait.
  retryId_ = QBAudioCallManager::Instance().OnCallRetryStateChanged.add([self](bool canRetry, const std::optional<std::string>&) {
    if (self) self->OnCallRetryStateChanged(canRetry);
  });
}

void QBAudioCallUserRowView::RemoveListeners() {
  if (m_Button && tapId_) engine::ui::EventListener::get(*m_Button).onClick.remove(tapId_);
  // An id of 0 means not subscribed; resetting both ids lets this run twice without removing
  // anything a second time.
  tapId_ = 0;
  // A manager installed meanwhile has no such handler: the removal then finds nothing.
  if (retryId_) QBAudioCallManager::Instance().OnCallRetryStateChanged.remove(retryId_);
  retryId_ = 0;
}

// A Ringing row swaps its text for the button when canRetry is true and gets the text back when it
// turns false. A Retry row has no text, so false leaves it with neither.
void QBAudioCallUserRowView::OnCallRetryStateChanged(bool canRetry) {
  if (canRetry) {
    ShowRetryButton(_joinStatus != QBAudioCallJoinStatus::Connected);
    // The text goes only if the button can really be seen: with an inactive parent the button
    // stays invisible and the text remains.
    if (m_Button && m_Button->activeInHierarchy()) ShowStatusLabel(false);
    return;
  }
  ShowRetryButton(false);
  ShowStatusLabel(_joinStatus);
}

void QBAudioCallUserRowView::OnRetryButtonTap() {
  if (_user)
    if (auto* calls = dynamic_cast<CallCoreManager*>(&QBAudioCallManager::Instance()))
      calls->SendCallRequestToUser(_user->playerId());
  ShowRetryButton(false);
  // The re-ring event may have hidden the label, so it has to be made active again before the new
  // text can be seen.
  ShowStatusLabel(true);
  SetStatusLabel(QBAudioCallUIManager::GetJoinStatusMessage(QBAudioCallJoinStatus::Ringing));
}

std::string QBAudioCallUserViewModel::GetJoinStatusMessage() const {
  switch (JoinStatus) {
    case QBAudioCallJoinStatus::None:
    case QBAudioCallJoinStatus::Ringing: return "ringing...";
    case QBAudioCallJoinStatus::Connecting: return "connecting...";
    case QBAudioCallJoinStatus::FailedToConnect: return "couldn't connect...";
    default: return {};
  }
}

}  // namespace quenbrook
