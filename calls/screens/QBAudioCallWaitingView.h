#pragma once
// The panel the admin of a call sees while the others are being rung: the waiting line (with
// the callee's name, bold, and moving dots in a one-to-one call), the group's name, the people
// rung ("ringing" until they answer) or the callee's card, my voice controls without the
// add-people button, and End, which only the admin's tap obeys: it ends the call for all.
//
//   waiting->Populate(QBAudioCallManager::Instance().GetCurrentCallItem());
//
// Main thread only; a scene component inside the call panel.
#include <string>

#include "calls/screens/QBAudioCallMemberPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/popups/QBLabelWithAnimatedEllipsis.h"

namespace quenbrook {

class QBAudioCallWaitingView : public QBAudioCallMemberPanel {
 public:
  static constexpr int kOneToOneHeaderTop = -16;
  static constexpr int kGroupHeaderTop = -28;

  engine::Handle<engine::ui::Button> m_EndButton;
  engine::Handle<QBCallControlButtons> m_CallControlButtons;
  engine::Handle<engine::ui::Label> mHeaderLabel;
  engine::Handle<ui::QBLabelWithAnimatedEllipsis> m_AnimatedLabel;
  engine::Handle<engine::ui::Label> m_GroupNameLabel;

  void Populate(RowPtr row);
  void SetHeaderLabel();
  void SetGroupName(const std::string& name);
  void ShowGroupName(bool visible);
  void EnableEndButton(bool enabled);
  void ResetData() { EnableEndButton(true); }
  void ClearData() {}
  const std::optional<Users>& UserList() const { return _userList; }

 protected:
  void AddListeners() override;
  void OnDisable() override;
  void PopulateTable() override;
  void OnRowUpdate(int section, int row, lists::QBTableCell& cell) override;

 private:
  void OnEndButtonTap();

  std::optional<Users> _userList;
};

}  // namespace quenbrook
