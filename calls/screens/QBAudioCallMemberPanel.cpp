/*
 * Runs the shared life of a call panel, from loading its member table to filling each cell.
 * Enabling adds the handlers and starts a delayed load, which ends in the derived panel's
 * PopulateTable; the table then asks for its cells through OnRowUpdate. Section sizes and cell
 * contents both come from RefreshDataSource, which splits the people of _callViewModel into
 * joinedUsers and invitedUsers, so the row must be set before either is of use.
 */
#include "calls/screens/QBAudioCallMemberPanel.h"

#include <algorithm>

#include "base/profile/PlayerProfile.h"
#include "calls/CallCoreManager.h"
#include "engine/ui/Sprite.h"
#include "platform/sound/QBSoundManager.h"

namespace quenbrook {

CallCoreManager* QBAudioCallMemberPanel::Calls() {
  return dynamic_cast<CallCoreManager*>(&QBAudioCallManager::Instance());
}

// Empty when the profile has no id, so callers can compare it without a test of their own.
std::string QBAudioCallMemberPanel::MyId() { return PlayerProfile::Id().value_or(""); }

void QBAudioCallMemberPanel::PlaySound(const std::string& clip) {
  if (engine::Handle<core::QBSoundManager> sounds = core::QBSoundManager::Instance()) sounds->PlaySoundFX(clip, true);
}

void QBAudioCallMemberPanel::EnableButton(engine::ui::Button* button, bool enabled) {
  if (!button) return;
  button->setIsEnabled(enabled);
  if (engine::Handle<engine::ui::Sprite> look = button->gameObject().getComponent<engine::ui::Sprite>())
    look->setAlpha(enabled ? 1.0f : 0.5f);
}

void QBAudioCallMemberPanel::OnEnable() {
  if (m_InvitedTable) {
    auto self = engine::handleOf(*this);
    Listen(m_InvitedTable->OnRowUpdate, [self](int section, int row, lists::QBTableCell& cell) {
      if (self) self->OnRowUpdate(section, row, cell);
    });
    // Taps on member rows do nothing in any panel.
    Listen(m_InvitedTable->OnRowClicked, [](int, int, lists::QBTableCell&) {});
  }
  AddListeners();
  // A load still pending from before is dropped first, so one enabling leads to one PopulateTable.
  stopAllRoutines();
  startRoutine(LoadTable());
}

void QBAudioCallMemberPanel::OnDisable() {
  stopAllRoutines();
  listeners_.RemoveAll();
}

// OnDisable stops the routine, so a panel closed within the delay never fills its table.
engine::Routine QBAudioCallMemberPanel::LoadTable() {
  co_await engine::waitSeconds(kLoadDelaySeconds);
  PopulateTable();
}

void QBAudioCallMemberPanel::ShowCallMemeberUI() {
  const bool oneToOne = _callViewModel && _callViewModel->IsFriendType();
  ShowTable(!oneToOne);
  if (mOneOnOneCallView) mOneOnOneCallView->gameObject().setActive(oneToOne);
  if (!oneToOne || !mOneOnOneCallView) return;
  // With no callee details the card is shown but keeps whatever it held before.
  if (UserPtr callee = _callViewModel->GetCalleeDetails())
    mOneOnOneCallView->InitializeOneOnOneProfile(callee->displayName(), callee->playerId(), callee->picUrl());
}

void QBAudioCallMemberPanel::ShowTable(bool visible) {
  if (m_InvitedTable) m_InvitedTable->gameObject().setActive(visible);
}

void QBAudioCallMemberPanel::FillTable(const std::vector<int>& sections) {
  if (sections.empty() || !m_InvitedTable) return ShowTable(false);
  ShowTable(true);
  // The cast drops the fraction: a background 705 wide gives 634, not 634.5. Without a background
  // -1 is passed.
  const int width = m_BGWidget ? int(m_BGWidget->width() * 0.9) : -1;
  m_InvitedTable->Populate(std::make_shared<std::vector<int>>(sections), -1, -1, true, width, engine::ui::Pivot::Top);
}

void QBAudioCallMemberPanel::FillPerson(lists::QBTableCell& cell, const UserPtr& person, QBAudioCallJoinStatus status,
                                        bool isAdmin) {
  auto* row = dynamic_cast<QBAudioCallUserRowView*>(&cell);
  if (row && person && cell.CellType() == lists::QBTableCellType::Row) row->Populate(person, status, isAdmin, nullptr);
}

// Both lists are rebuilt from the row each time. With B and the admin A joined, in that order, and
// A, C, C invited, the result is A, B on the call and C invited. People are matched by comparing
// UserPtr values, not player ids.
void QBAudioCallMemberPanel::RefreshDataSource() {
  joinedUsers.reset();
  invitedUsers.reset();
  if (!_callViewModel) return;
  std::optional<Users> joined = _callViewModel->JoinedUsers();
  std::optional<Users> invited = _callViewModel->InvitedUsers();
  if (joined && !joined->empty()) {
    const std::string admin = _callViewModel->Admin().value_or("");
    // The partition is stable, so everyone after the admin keeps the row's order; a null entry
    // counts as not the admin.
    std::stable_partition(joined->begin(), joined->end(),
                          [&](const UserPtr& user) { return user && user->playerId() == admin; });
    joinedUsers = std::move(joined);
    Users others;
    for (const UserPtr& user : invited.value_or(Users{}))
      if (std::ranges::find(*joinedUsers, user) == joinedUsers->end() && std::ranges::find(others, user) == others.end())
        others.push_back(user);
    if (!others.empty()) invitedUsers = std::move(others);
    return;
  }
  if (!invited || invited->empty()) return;
  Users others;
  const std::string me = MyId();
  for (const UserPtr& user : *invited)
    if (user && user->playerId() != me) others.push_back(user);
  if (!others.empty()) invitedUsers = std::move(others);
}

// Section numbers depend on who is there: with people on the call, 0 is Joined and 1 is Invited,
// but with nobody on it the invited people take section 0. Rebuilding the lists first makes the
// answer fit the row as it is now.
QBAudioCallMemberPanel::TableSection QBAudioCallMemberPanel::GetActualSection(int section) {
  RefreshDataSource();
  if (section == 0 && joinedUsers) return TableSection::Joined;
  return invitedUsers ? TableSection::Invited : TableSection::None;
}

QBAudioCallMemberPanel::UserPtr QBAudioCallMemberPanel::PersonAt(int section, int row) {
  const TableSection kind = GetActualSection(section);
  const std::optional<Users>& list = kind == TableSection::Joined ? joinedUsers : invitedUsers;
  // Person rows count from 1, so row 1 is list index 0 and row 0 yields nobody. The upper bound
  // matters because the lists were just rebuilt and may be shorter than when the table was filled.
  if (kind == TableSection::None || !list || row < 1 || row > int(list->size())) return nullptr;
  return (*list)[size_t(row - 1)];
}

void QBAudioCallMemberPanel::PopulateSectionsTable() {
  if (!_callViewModel || _callViewModel->IsFriendType()) return;
  RefreshDataSource();
  std::vector<int> sections;
  // The joined count must go in first, as GetActualSection reads section 0 as the people on the
  // call whenever there are any.
  if (joinedUsers) sections.push_back(int(joinedUsers->size()));
  if (invitedUsers) sections.push_back(int(invitedUsers->size()));
  FillTable(sections);
}

void QBAudioCallMemberPanel::FillSectionCell(
    int section, int row, lists::QBTableCell& cell, const std::string& invitedTitle,
    const std::function<QBAudioCallJoinStatus(const std::string& playerId)>& statusOf) {
  if (!_callViewModel) return;
  if (cell.CellType() == lists::QBTableCellType::Header) {
    if (auto* header = dynamic_cast<lists::QBTableHeader*>(&cell))
      header->Populate(GetActualSection(section) == TableSection::Joined ? "On the call" : invitedTitle, nullptr);
    return;
  }
  const UserPtr person = PersonAt(section, row);
  if (!person) return;
  FillPerson(cell, person, statusOf(person->playerId()), _callViewModel->IsAdmin(person->playerId()));
}

}  // namespace quenbrook
