#pragma once
// The panel of a running call: the title (which the admin of a group call renames), the people
// "On the call" (the admin first) and "Also Invited", or the other person's card one-to-one,
// my voice controls with the add-people button while there are friends left to add, and End
// and Leave as my role allows:
//
//   one-to-one   End across the bar        no Leave   no edit button
//   admin        End right half            Leave left  edit button (unless renaming)
//   member       no End                    Leave across
//
// Invited people show "ringing" while rung and the re-ring button once the manager offers it.
// The add-people button opens the friend picker in place of the call part, every invited
// person pre-picked and not pickable; Add adds the new picks to the call's group.
//
//   inProgress->Populate(QBAudioCallManager::Instance().GetCurrentCallItem());
//
// Main thread only; a scene component inside the call panel.
#include <string>

#include "calls/screens/QBAddFriendSelectorView.h"
#include "calls/screens/QBAudioCallMemberPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace quenbrook {

class QBAudioCallInProgressView : public QBAudioCallMemberPanel {
 public:
  engine::Handle<engine::ui::Label> m_HeaderLabel;
  engine::Handle<engine::ui::InputField> m_GroupNameInput;
  engine::Handle<engine::ui::Button> m_EndButton, m_LeaveButton;
  engine::Handle<engine::GameObject> m_EditButton;
  engine::Handle<QBCallControlButtons> m_CallControlButtons;
  engine::Handle<engine::ui::Sprite> m_EndButtonBG, m_LeaveButtonBG;
  engine::Handle<QBAddFriendSelectorView> m_AudioCallGenericSearchView;
  engine::Handle<engine::GameObject> m_CallView;

  void Populate(RowPtr row);
  void RefreshCallUI(RowPtr row = nullptr);
  bool CanAddFriend() const;
  bool IsEditingName() const;
  void SetHeader(const std::string& text);
  void ShowButtons(bool isAdmin);
  void ResetData() { _prevSearch.clear(); }
  void ClearData() { _prevSearch.clear(); }
  void SetGroupHeaderUI();

 protected:
  void AddListeners() override;
  void OnDisable() override;
  void PopulateTable() override;
  void OnRowUpdate(int section, int row, lists::QBTableCell& cell) override;

 private:
  void ShowOnlyEndButton(bool alone);
  void ShowOnlyLeaveButton(bool alone);
  QBAudioCallJoinStatus GetJoinStatus(const std::string& playerId) const;
  void OnEndButtonTap();
  void OnLeaveButtonTap();
  void OnEditButtonTap();
  void OnGroupNameSubmit();
  void OnAddFriendTap();
  void OnInputSubmit(const std::string& text);
  void OnAddButtonTap();
  void OnSearchClose();
  void ShowCallPart(bool visible);
  void ShowRenameField(bool visible);
  engine::ui::Widget* EndWidget();
  engine::ui::Widget* LeaveWidget();

  engine::Handle<engine::ui::Widget> m_endBtnWidget, m_leaveBtnWidget;
  std::string _admin, _prevSearch;
};

}  // namespace quenbrook
