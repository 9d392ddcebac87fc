#pragma once
// What the waiting, incoming and in-progress call panels share: the member table or, for a
// one-to-one call, the one-person card; the table loaded 0.2 s after the panel is enabled;
// the handlers a panel adds when enabled and removes when disabled; the people of a call split
// into those on it (the admin first) and those only invited.
//
// Guarantees:
// - A panel's table is filled with a row width of its background's width x 0.9, truncated,
//   from its first cell and scrolled to the top; nobody to list hides it. Header and footer
//   cells are never handed to the person rows.
// - Every handler a panel adds through Listen is removed when it is disabled, from the very
//   event it was added to.
// Main thread only; scene components.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/calls/QBAudioCallManager.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "calls/screens/ListenerSet.h"
#include "calls/screens/QBAudioCallUserRowView.h"
#include "calls/screens/QBCallWidgets.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "ui/lists/QBTableView.h"
#include "ui/screens/AbstractView.h"

namespace quenbrook {

class CallCoreManager;

class QBAudioCallMemberPanel : public AbstractView {
 public:
  using RowPtr = QBAudioCallManager::RowPtr;
  using UserPtr = QBAudioCallManager::UserPtr;
  using Users = std::vector<UserPtr>;
  enum class TableSection : int32_t { None = 0, Joined = 1, Invited = 2 };
  static constexpr double kLoadDelaySeconds = 0.2;

  engine::Handle<engine::ui::Widget> m_BGWidget;
  engine::Handle<lists::QBTableView> m_InvitedTable;
  engine::Handle<QBAudioCallOneonOneProfile> mOneOnOneCallView;

  const RowPtr& CallViewModel() const { return _callViewModel; }
  // The call manager that runs calls; none where only the face is installed.
  static CallCoreManager* Calls();
  static std::string MyId();
  static void PlaySound(const std::string& clip);
  // A disabled button takes no taps and shows dimmed.
  static void EnableButton(engine::ui::Button* button, bool enabled);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The panel's own handlers, beside the table's (added first, removed last).
  virtual void AddListeners() {}
  virtual void PopulateTable() = 0;
  virtual void OnRowUpdate(int section, int row, lists::QBTableCell& cell) = 0;

  template <class... Args, class F>
  void Listen(engine::Event<Args...>& event, F handler) {
    listeners_.Listen(event, std::move(handler));
  }
  // The card for a one-to-one call, else the table.
  void ShowCallMemeberUI();
  // The table shown and rebuilt from these section sizes; no section hides it.
  void FillTable(const std::vector<int>& sections);
  void ShowTable(bool visible);
  // The person rows' fill: the section's n-th person with that status and admin mark.
  static void FillPerson(lists::QBTableCell& cell, const UserPtr& person, QBAudioCallJoinStatus status, bool isAdmin);
  // The people on the call, the admin moved to the front; and those invited but not on it
  // (without me when nobody is on it). Either is none when it would be empty.
  void RefreshDataSource();
  TableSection GetActualSection(int section);
  // The person at a person row of a section; none past its list.
  UserPtr PersonAt(int section, int row);
  // The two-section table of the incoming and in-progress panels: who is on the call, then
  // who is only invited; nothing for a one-to-one call.
  void PopulateSectionsTable();
  // A cell of that table: a header reads "On the call" or `invitedTitle`; a person row shows
  // its person with the status `statusOf` gives.
  void FillSectionCell(int section, int row, lists::QBTableCell& cell, const std::string& invitedTitle,
                       const std::function<QBAudioCallJoinStatus(const std::string& playerId)>& statusOf);

  RowPtr _callViewModel;
  std::optional<Users> joinedUsers, invitedUsers;

 private:
  engine::Routine LoadTable();

  ListenerSet listeners_;
};

}  // namespace quenbrook
