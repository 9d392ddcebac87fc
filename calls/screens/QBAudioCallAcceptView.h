#pragma once
// The panel of a call that rings me: "Incoming Call", the people on the call (the admin first)
// and those invited (me among them), or the caller's card in a one-to-one call, and Accept
// and Reject. A tap on either disables both until the next Populate: Accept joins the call,
// Reject turns it down, each with its sound and its analytics event.
//
//   accept->Populate(QBAudioCallManager::Instance().GetCurrentCallItem());
//
// Main thread only; a scene component inside the call panel.
#include <string>

#include "calls/screens/QBAudioCallMemberPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace quenbrook {

class QBAudioCallAcceptView : public QBAudioCallMemberPanel {
 public:
  static constexpr const char* kHeader = "Incoming Call";
  // The header's bottom and top offsets: one-to-one, then group.
  static constexpr int kOneToOneBottom = -262, kOneToOneTop = -98;
  static constexpr int kGroupBottom = -127, kGroupTop = -79;

  engine::Handle<engine::ui::Label> m_HeaderLabel;
  engine::Handle<engine::ui::Button> m_AcceptButton, m_RejectButton;

  void Populate(RowPtr row);
  void SetHeader(const std::string& text);
  void ShowHeader(bool visible);
  void EnableButtons(bool enabled);
  void ResetUI();
  void SetGroupHeaderUI() { ShowHeader(true); }
  void ClearData() {}

 protected:
  void AddListeners() override;
  void PopulateTable() override;
  void OnRowUpdate(int section, int row, lists::QBTableCell& cell) override;

 private:
  void OnAcceptButtonTap();
  void OnRejectButtonTap();
};

}  // namespace quenbrook
