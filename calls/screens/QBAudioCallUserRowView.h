#pragma once
// The member row of every call panel: one person of a call with the name (and a grey
// "| Admin" for the call's admin), the picture, the join-status text and the re-ring button.
//
// Guarantees:
// - The status text is QBAudioCallUIManager::GetJoinStatusMessage of the status given: hidden
//   for None, Retry and Connected. The re-ring button shows exactly for Retry when the row is
//   filled; while the row is enabled the manager's re-ring event shows it on every row whose
//   person has not joined (hiding the text) and takes it away again (bringing the text back).
// - A re-ring tap rings that one person again (the manager logs it), hides the button and
//   shows "ringing"; the stored status is kept, so the next re-ring event shows the button
//   once more.
// - Names are other players' texts: they reach the label's markup escaped.
// Every scene reference may be absent; that part is skipped.
//
//   row->Populate(user, QBAudioCallJoinStatus::Ringing, call->IsAdmin(user->playerId()), nullptr);
//
// Main thread only; a pooled table cell.
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook {

class QBAudioCallUserRowView : public lists::QBTableCell {
 public:
  using UserPtr = std::shared_ptr<core::models::QBUser>;

  engine::Handle<engine::ui::Label> m_StatusLabel;
  engine::Handle<engine::ui::TextureWidget> m_DisplayTexture;
  engine::Handle<engine::GameObject> m_Button;
  // Parts of the template the row never changes.
  engine::Handle<engine::ui::Label> m_ButtonLabel;
  engine::Handle<engine::GameObject> m_AnimatedEllipsis;

  void Populate(const UserPtr& user, QBAudioCallJoinStatus joinStatus, bool isAdmin, RefreshCallback onRefresh);
  void RefreshRow(const UserPtr& user, bool isAdmin, QBAudioCallJoinStatus joinStatus);
  void SetJoinStatus(QBAudioCallJoinStatus joinStatus);
  void ShowStatusLabel(QBAudioCallJoinStatus joinStatus);
  void ShowStatusLabel(bool visible);
  virtual void SetStatusLabel(const std::string& text);
  virtual void SetStatusLabel(const std::string& text, engine::Color colour);
  void ShowRetryButton(QBAudioCallJoinStatus joinStatus);
  void ShowRetryButton(bool visible);

  const UserPtr& User() const { return _user; }
  QBAudioCallJoinStatus JoinStatus() const { return _joinStatus; }
  bool IsAdminRow() const { return _isAdmin; }

  // The row's name line: the admin's with the grey "| Admin", anyone else's with the phone
  // contact's name after a pipe when it differs; escaped either way.
  static std::string NameLine(const core::models::QBUser& user, bool isAdmin);

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  void OnCallRetryStateChanged(bool canRetry);
  void OnRetryButtonTap();

  UserPtr _user;
  QBAudioCallJoinStatus _joinStatus = QBAudioCallJoinStatus::None;
  bool _isAdmin = false;
  QBAudioCallManager::OnCallRetryStateChangedDel::Id retryId_ = 0;
  engine::Event<engine::GameObject&>::Id tapId_ = 0;
};

// A person with a join status. Its own texts carry three dots; the member rows show the texts
// of QBAudioCallUIManager::GetJoinStatusMessage instead.
struct QBAudioCallUserViewModel {
  QBAudioCallUserViewModel(std::shared_ptr<core::models::QBUser> user, QBAudioCallJoinStatus joinStatus)
      : User(std::move(user)), JoinStatus(joinStatus) {}

  std::string GetJoinStatusMessage() const;

  std::shared_ptr<core::models::QBUser> User;
  QBAudioCallJoinStatus JoinStatus;
};

}  // namespace quenbrook
