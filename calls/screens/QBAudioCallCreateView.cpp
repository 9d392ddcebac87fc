/*
 * Fills and runs the list from which a call is started or joined, and draws each of its rows. A
 * list update is stored whole, and the two table sections, invitations and callable rows, are
 * worked out from it each time they are needed, so drawing and tapping a cell map its indices in
 * the same way. A tap flips the row's own state first and then reaches the view, which keeps the
 * picks in one shared list and shows or hides the start bar. The search screen works on a copy of
 * that list and hands its result back. The start button, an invited row and the search screen all
 * send through one method, which marks the view as sent until a failure report clears the mark.
 */
#include "calls/screens/QBAudioCallCreateView.h"

#include <algorithm>

#include "calls/CallCoreManager.h"
#include "calls/screens/QBAudioCallMemberPanel.h"
#include "calls/screens/QBCallWidgets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "framework/UtilText.h"
#include "shell/game/QBGameManager.h"
#include "shell/util/QBShareUtility.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook {
namespace {

constexpr const char* kJoinTitle = "Calls you are invited to";
constexpr const char* kChatTitle = "Your friends and groups";
constexpr const char* kChatDescription = "Select people to call";

// Rows are compared by id and not by pointer, so a pick still matches when a later list brings a
// new object for the same friend or group. A null row equals nothing, not even another null.
bool SameRow(const QBAudioCallManager::RowPtr& a, const QBAudioCallManager::RowPtr& b) {
  return a && b && a->UniqueId() == b->UniqueId();
}

}  // namespace

// --- A row of the list ---

void QBAudioCallRowView::Populate(RowPtr viewModel, bool isSelected, std::function<bool()> canClick,
                                  RefreshCallback onRefresh) {
  // The model is stored before the selection is drawn, because UpdateSelection asks it whether the
  // row can be called.
  _viewModel = std::move(viewModel);
  OnRefresh = std::move(onRefresh);
  if (isSelected != _isSelected) UpdateSelection(isSelected);
  _isSelected = isSelected;
  _canClick = std::move(canClick);
  // The circle follows whether the row can be called, also when its state did not change.
  UpdateSelection(_isSelected);
  // Without a model the circle has already been drawn as disabled; the labels, badge and picture
  // keep what they last showed.
  if (!_viewModel) return;
  SetRowLabelWithEllipsis(_viewModel->GetFormattedTitleForRow(), engine::Color::white());
  SetDescLabel(_viewModel->Description());
  const core::models::OnlineStatus status = _viewModel->GetOnlineStatus();
  const bool friendRow = _viewModel->IsFriendType();
  // A friend row is named by the player's id. A group row, or a friend row whose friend object is
  // absent, falls back to the group id.
  const std::string whom = friendRow && _viewModel->GetFriend() ? _viewModel->GetFriend()->playerId() : _viewModel->GroupId();
  // Rows of one template are told apart by whom they call, for what finds a row by its path.
  gameObject().setName("CallRow_" + whom);
  if (m_Badge) {
    // An offline row hides its badge and leaves it unfilled.
    m_Badge->gameObject().setActive(status != core::models::OnlineStatus::Offline);
    if (status != core::models::OnlineStatus::Offline) m_Badge->PopulateBadge(whom, status);
  }
  if (m_OnlineCountLabel) {
    m_OnlineCountLabel->gameObject().setActive(!friendRow);
    if (!friendRow) m_OnlineCountLabel->setText(_viewModel->GetOnlineCountAsString());
  }
  // The join button and the selection circle exclude each other: an invited row is joined by its
  // tap, so it has no pick to show.
  const bool joinable = _viewModel->IsInvitedToOngoingCall();
  if (m_JoinButton) m_JoinButton->setActive(joinable);
  if (m_SelectionSprite) m_SelectionSprite->gameObject().setActive(!joinable);
  // No picture is set here. It arrives through the download listener, which matches it to this row
  // by file name.
  _viewModel->FetchDisplayImage();
}

// Redraws only on a change, and draws before it stores the value. It does not run the click path,
// so the view's list of picks is not touched.
void QBAudioCallRowView::IsSelected(bool value) {
  if (value != _isSelected) UpdateSelection(value);
  _isSelected = value;
}

// Draws the state without storing it; callers set _isSelected themselves. A row that cannot be
// called looks disabled even when it is picked.
void QBAudioCallRowView::UpdateSelection(bool isSelected) {
  if (_viewModel && _viewModel->CanStartAudioCall())
    return ShowSelection(isSelected ? RowSelectionState::Selected : RowSelectionState::Deselected);
  ShowSelection(RowSelectionState::Disabled);
}

// Disabled has no sprite of its own: it is the unpicked circle at 0.4 alpha. The alpha is set on
// every call, so a row used again after being disabled returns to full strength.
void QBAudioCallRowView::ShowSelection(RowSelectionState state) {
  if (!m_SelectionSprite) return;
  m_SelectionSprite->setAlpha(state == RowSelectionState::Disabled ? 0.4f : 1.0f);
  m_SelectionSprite->setSpriteName(state == RowSelectionState::Selected ? m_SelectedSpriteName : m_NormalSpriteName);
}

void QBAudioCallRowView::HandleItemClick(engine::GameObject& button) {
  // A row given no check may be picked.
  const bool mayPick = !_canClick || _canClick();
  // A row whose call is running under another admin skips both checks below, so its tap still gets
  // through when the row cannot start a call.
  const bool memberOfRunningCall = _viewModel && _viewModel->HasOngoingCall() && !_viewModel->IsSelfAdmin();
  if (!memberOfRunningCall) {
    if (!_viewModel || !_viewModel->CanStartAudioCall()) return;
    // The check holds back new picks only. A picked row can still be tapped off when nothing more
    // may be picked.
    if (!_isSelected && !mayPick) return;
  }
  // The state must flip before the base class handles the click, because the view's OnRowClicked
  // reads IsSelected() as the state after the tap.
  UpdateSelection(!_isSelected);
  _isSelected = !_isSelected;
  QBTableCell::HandleItemClick(button);
}

void QBAudioCallRowView::AddListeners() {
  auto self = engine::handleOf(*this);
  // The download event is shared by all downloads, so each row filters by its model's current file
  // name. A picture that comes in after the row was given another model is thus ignored, unless
  // both use the same file.
  downloadId_ = FileDownloader::OnFileDownloaded().add([self](bool, std::string name, FileObject file) {
    if (!self || !self->_viewModel || !self->m_DisplayTexture) return;
    if (name != self->_viewModel->FileName().value_or("")) return;
    // The file object can hold other kinds of content; anything but a non-null texture leaves the
    // picture as it is.
    if (auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file); texture && *texture) {
      self->m_DisplayTexture->setTexture(nullptr);
      self->m_DisplayTexture->setTexture(*texture);
    }
  });
}

void QBAudioCallRowView::RemoveListeners() {
  // An id of 0 means not subscribed. It is reset after removal, so a second call does nothing.
  if (downloadId_) FileDownloader::OnFileDownloaded().remove(downloadId_);
  downloadId_ = 0;
}

// --- The view ---

void QBAudioCallCreateView::OnEnable() {
  // Emptied in place, not replaced, so any other holder of this shared list sees it empty too.
  if (_selectedList) _selectedList->clear();
  _didStartOrJoinCall = false;
  // Makes the first list of this showing build the table; later ones refresh it.
  _didLoadTable = false;
  // The rows of the last opening are not tapped: the table shows again with the fresh list.
  ClearFilters();
  // With the filters cleared both sections are absent, so this call hides the table.
  DisplayTable(false);
  if (m_CallLogView) m_CallLogView->setActive(true);
  if (m_AudioCallSelectorView) m_AudioCallSelectorView->gameObject().setActive(false);
  CheckAndShowStartCallButton();

  auto self = engine::handleOf(*this);
  // Wraps a handler so that it runs only while the view still exists. The handle is tested at each
  // delivery, not once at subscription.
  auto alive = [self](auto body) {
    return [self, body](auto&&... args) {
      if (self) body(*self, args...);
    };
  };
  if (m_AudioCallTable) {
    listeners_.Listen(m_AudioCallTable->OnRowUpdate,
                      alive([](QBAudioCallCreateView& view, int s, int r, lists::QBTableCell& cell) {
                        view.OnRowUpdate(s, r, cell);
                      }));
    listeners_.Listen(m_AudioCallTable->OnRowClicked,
                      alive([](QBAudioCallCreateView& view, int s, int r, lists::QBTableCell& cell) {
                        view.OnRowClicked(s, r, cell);
                      }));
    // This is a single function slot and not an event, so listeners_ does not cover it and
    // OnDisable must clear it by hand.
    m_AudioCallTable->GetTemplateForCell = [self](int s, int r) {
      return self ? self->GetPrefabForCell(s, r) : lists::QBTableView::Template{};
    };
  }
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  auto recheckForMe = alive([](QBAudioCallCreateView& view, const std::string&, const std::string& playerId, QBAudioCallManager::UserPtr) {
    if (playerId == QBAudioCallMemberPanel::MyId() && QBAudioCallManager::Instance().IsAudioCallAdmin())
      view.CheckAndShowStartCallButton();
  });
  listeners_.Listen(calls.OnCallStateChanged,
                    alive([](QBAudioCallCreateView& view, const std::string&, QBAudioCallStatus status) {
                      if (status == QBAudioCallStatus::Init && QBAudioCallManager::Instance().IsAudioCallAdmin())
                        view.CheckAndShowStartCallButton();
                    }));
  listeners_.Listen(calls.OnUserJoinedCall, recheckForMe);
  listeners_.Listen(calls.OnUserLeftCall, recheckForMe);
  listeners_.Listen(calls.OnAudioCallListUpdated,
                    alive([](QBAudioCallCreateView& view, const Rows& rows) { view.OnAudioCallListUpdated(rows); }));
  listeners_.Listen(calls.OnAudioCallGroupInfoUpdated,
                    alive([](QBAudioCallCreateView& view, std::shared_ptr<QBChatConversation> conversation) {
                      view.OnAudioCallGroupInfoUpdated(conversation);
                    }));
  // A refused start can be reported by this event or by the next one. Both lead to OnStartFailed,
  // which gives the same result if it runs twice.
  listeners_.Listen(calls.OnCallInitStarted,
                    alive([](QBAudioCallCreateView& view, bool isSuccess, const std::string&, int32_t,
                             QBAudioCallInitStatus) {
                      if (!isSuccess) view.OnStartFailed();
                    }));
  listeners_.Listen(calls.OnCallInitFailed,
                    alive([](QBAudioCallCreateView& view, int32_t, const std::string&) { view.OnStartFailed(); }));
  if (m_StartCallButton)
    listeners_.Listen(m_StartCallButton->onClick, alive([](QBAudioCallCreateView& view) { view.OnStartCallBtnClicked(); }));
  // Stopping first leaves at most one delayed load pending.
  stopAllRoutines();
  startRoutine(LoadTable());
}

// Also cancels a load still waiting out its delay, so a view closed at once does not ask for the
// list. The picks stay until the next OnEnable clears them.
void QBAudioCallCreateView::OnDisable() {
  stopAllRoutines();
  listeners_.RemoveAll();
  if (m_AudioCallTable) m_AudioCallTable->GetTemplateForCell = nullptr;
}

// Only asks for the list. The rows come in through OnAudioCallListUpdated, which turns the filters
// on again.
engine::Routine QBAudioCallCreateView::LoadTable() {
  co_await engine::waitSeconds(kLoadDelaySeconds);
  ClearFilters();
  if (auto* calls = QBAudioCallMemberPanel::Calls()) calls->GetAudioCallList();
}

void QBAudioCallCreateView::OnAudioCallListUpdated(const Rows& callList) {
  PopulateTable(callList, _didLoadTable);
  _didLoadTable = true;
}

void QBAudioCallCreateView::PopulateTable(const Rows& callList, bool shouldRefresh) {
  ClearFilters();
  _resultSet = callList;
  SetFilters();
  DisplayTable(shouldRefresh);
}

// Computed anew on each call, so a row changes section as soon as its invitation state changes. No
// value means the filters are off or no list has come yet; an empty result means a list without
// invitations. Callers that lay out the table treat both alike.
std::optional<QBAudioCallCreateView::Rows> QBAudioCallCreateView::JoinRows() const {
  if (!joinFilter_ || !_resultSet) return std::nullopt;
  Rows rows;
  for (const RowPtr& row : *_resultSet)
    if (row && row->IsInvitedToOngoingCall()) rows.push_back(row);
  return rows;
}

// The complement of JoinRows: each non-null row falls into exactly one of the two. Of five rows
// with two invited, JoinRows gives two and this gives three.
std::optional<QBAudioCallCreateView::Rows> QBAudioCallCreateView::ChatRows() const {
  if (!chatFilter_ || !_resultSet) return std::nullopt;
  Rows rows;
  for (const RowPtr& row : *_resultSet)
    if (row && !row->IsInvitedToOngoingCall()) rows.push_back(row);
  return rows;
}

// The enum values for recent and frequent calls have no rows here and give no value, as None does.
std::optional<QBAudioCallCreateView::Rows> QBAudioCallCreateView::RowsOf(AudioCallSection section) const {
  if (section == AudioCallSection::JoinCall) return JoinRows();
  if (section == AudioCallSection::ChatGroupCall) return ChatRows();
  return std::nullopt;
}

// Section sizes count data rows only, without header or footer. Empty sections are left out, and
// invitations come first: two invitations and three callable rows give {2, 3}, while no
// invitations give {3}. GetActualCallSection must follow the same order, or taps would land on the
// wrong rows.
void QBAudioCallCreateView::DisplayTable(bool shouldRefresh) {
  if (!m_AudioCallTable) return;
  std::vector<int> sections;
  if (std::optional<Rows> join = JoinRows(); join && !join->empty()) sections.push_back(int(join->size()));
  if (std::optional<Rows> chat = ChatRows(); chat && !chat->empty()) sections.push_back(int(chat->size()));
  if (sections.empty()) return m_AudioCallTable->gameObject().setActive(false);
  m_AudioCallTable->gameObject().setActive(true);
  if (shouldRefresh) return m_AudioCallTable->RefreshData();
  m_AudioCallTable->Populate(std::make_shared<std::vector<int>>(sections), -1, -1, true, -1, engine::ui::Pivot::Top);
}

// Turns a table index into what it shows. Index 0 is the invitations when there are any; otherwise
// the callable rows move up to index 0.
AudioCallSection QBAudioCallCreateView::GetActualCallSection(int sectionIndex) const {
  std::optional<Rows> join = JoinRows();
  if (sectionIndex == 0 && join && !join->empty()) return AudioCallSection::JoinCall;
  std::optional<Rows> chat = ChatRows();
  return chat && !chat->empty() ? AudioCallSection::ChatGroupCall : AudioCallSection::None;
}

// Within a section row 0 is the header, rows 1 to count are data, and row count + 1 is the footer.
// An empty template is returned for data rows and for whatever follows the invitations.
lists::QBTableView::Template QBAudioCallCreateView::GetPrefabForCell(int sectionIndex, int rowIndex) const {
  if (sectionIndex < 0) return {};
  std::optional<Rows> join = JoinRows();
  const bool hasJoin = join && !join->empty();
  // The search header belongs to the callable rows: section 1 below invitations, or section 0 when
  // there are none.
  if (rowIndex == 0) return hasJoin && sectionIndex != 1 ? m_DummyHeader : m_SearchHeader;
  if (GetActualCallSection(sectionIndex) == AudioCallSection::ChatGroupCall) {
    const int count = int(ChatRows()->size());
    // With three callable rows the footer is row 4, and as 3 is below 6 it is the one with invite
    // buttons. Five rows still get it; six get the plain footer.
    if (rowIndex == count + 1) return count < kInviteFooterBelow ? m_FooterWithInvitePrefab : m_FooterPrefab;
  }
  return {};
}

void QBAudioCallCreateView::OnRowUpdate(int sectionIndex, int rowIndex, lists::QBTableCell& cell) {
  const AudioCallSection section = GetActualCallSection(sectionIndex);
  std::optional<Rows> join = JoinRows();
  auto self = engine::handleOf(*this);
  switch (cell.CellType()) {
    case lists::QBTableCellType::Header: {
      const bool joinHeader = sectionIndex == 0 && join && !join->empty();
      cell.SetDescLabel(joinHeader ? "" : kChatDescription);
      if (section == AudioCallSection::JoinCall) {
        // The two headers are different cell classes, matching the templates chosen in
        // GetPrefabForCell. A cell of another class is left unfilled.
        if (auto* header = dynamic_cast<lists::QBTableHeader*>(&cell))
          header->PopulateWithDesc(kJoinTitle, "", nullptr);
      } else if (auto* header = dynamic_cast<lists::QBTableHeaderWithButton*>(&cell)) {
        header->Populate(kChatTitle, "search_icon", [self] {
          if (self) self->InitSearchScreen();
        }, nullptr);
        header->SetDescLabel(kChatDescription);
      }
      return;
    }
    case lists::QBTableCellType::Footer: {
      std::optional<Rows> chat = ChatRows();
      // The same limit as in GetPrefabForCell, so only the footer with invite buttons is filled.
      if (section != AudioCallSection::ChatGroupCall || !chat || int(chat->size()) >= kInviteFooterBelow) return;
      if (auto* footer = dynamic_cast<lists::QBTableFooter*>(&cell))
        footer->Populate("", [self](int, int) {
          if (self) self->OnInviteButtonTap();
        }, "", true);
      return;
    }
    case lists::QBTableCellType::Row: {
      std::optional<Rows> rows = RowsOf(section);
      auto* view = dynamic_cast<QBAudioCallRowView*>(&cell);
      // Data rows count from 1 because the header is row 0, hence the minus one below. The range
      // check also covers a cell whose index no longer fits the current list.
      if (!view || !rows || rowIndex < 1 || rowIndex > int(rows->size())) return;
      const RowPtr& row = (*rows)[size_t(rowIndex - 1)];
      const bool picked = _selectedList && std::ranges::any_of(*_selectedList, [&](const RowPtr& one) {
                            return SameRow(one, row);
                          });
      // After this refresh callback both sections are absent, until the next list or group update
      // sets the filters again.
      view->Populate(row, picked, [self] { return self && self->CanSelectRow(); }, [self](int, int) {
        if (self) self->ClearFilters();
      });
      return;
    }
  }
}

// A picked invitation stands alone: a call can be joined or started, but not both at once. With
// nothing picked any row may be chosen; with any invited row among the picks none may be added.
bool QBAudioCallCreateView::CanSelectRow() const {
  if (!_selectedList || _selectedList->empty()) return true;
  return std::ranges::none_of(*_selectedList, [](const RowPtr& row) { return row && row->IsInvitedToOngoingCall(); });
}

void QBAudioCallCreateView::OnRowClicked(int sectionIndex, int rowIndex, lists::QBTableCell& cell) {
  const AudioCallSection section = GetActualCallSection(sectionIndex);
  if (cell.CellType() == lists::QBTableCellType::Header) {
    const bool searching = m_AudioCallSelectorView && m_AudioCallSelectorView->isShowing();
    // A tap anywhere on the header of the callable rows opens the search, not just its button,
    // unless the search is already showing.
    if (section != AudioCallSection::JoinCall && !searching) InitSearchScreen();
    return;
  }
  if (cell.CellType() == lists::QBTableCellType::Footer || _didStartOrJoinCall) return;
  auto* view = dynamic_cast<QBAudioCallRowView*>(&cell);
  // The row flipped its state before this ran, so true means the tap has just picked it.
  const bool nowPicked = view && view->IsSelected();
  // Checked again here because a row with a running call gets past the check in HandleItemClick.
  if (nowPicked && !CanSelectRow()) return;
  if (!_selectedList) _selectedList = std::make_shared<Rows>();
  std::optional<Rows> rows = RowsOf(section);
  if (!rows || rowIndex < 1 || rowIndex > int(rows->size())) return;
  const RowPtr row = (*rows)[size_t(rowIndex - 1)];
  // An invitation replaces all earlier picks. The list must hold just this row before the start
  // method runs, as that one acts on the first entry.
  if (row->IsInvitedToOngoingCall()) {
    *_selectedList = {row};
    if (_OnSelectCallback) _OnSelectCallback(*_selectedList);
    if (m_ButtonsParent) m_ButtonsParent->setActive(false);
    return OnStartCallBtnClicked();
  }
  if (!nowPicked) {
    // Removal is by id, so it also works when the pick was made on an older object for the same
    // row.
    std::erase_if(*_selectedList, [&](const RowPtr& one) { return SameRow(one, row); });
  } else if (std::ranges::none_of(*_selectedList, [&](const RowPtr& one) { return SameRow(one, row); })) {
    _selectedList->push_back(row);
  }
  CheckAndShowStartCallButton();
  LogAudioCallSelectPeople();
  // The callback is also told when the last pick was removed, and then receives an empty list. The
  // log call above skips that case.
  if (_OnSelectCallback) _OnSelectCallback(*_selectedList);
}

void QBAudioCallCreateView::OnStartCallBtnClicked() {
  if (_didStartOrJoinCall) return;
  if (!_selectedList || _selectedList->empty()) return;
  CallCoreManager* calls = QBAudioCallMemberPanel::Calls();
  // The first pick decides between joining and starting. That is enough because CanSelectRow keeps
  // an invitation from being mixed with other picks.
  const RowPtr first = _selectedList->front();
  // Marked sent before the manager is asked: it may report a refused start before it
  // returns, and that report must find the mark to clear.
  if (m_ButtonsParent) m_ButtonsParent->setActive(false);
  SetBottomOffset(m_extendedScrollBottomAnchor);
  _didStartOrJoinCall = true;
  if (first->IsInvitedToOngoingCall()) {
    QBAudioCallMemberPanel::PlaySound("call_join");
    CallCoreManager::LogButtonTap("qb_audio_join_call");
    if (calls) calls->JoinCall(first, nullptr);
  } else {
    QBAudioCallMemberPanel::PlaySound("call_ring");
    if (calls) {
      // The manager gets its own copy of the picks, so later changes to the selection do not reach
      // it.
      calls->StartCall(std::optional<Rows>(*_selectedList), nullptr);
      CallCoreManager::LogButtonTap("qb_audio_call_start_call", calls->GetAnalyticsParametersForCallStart());
    }
  }
}

// The picks are kept, so the bar returns with the same selection, provided the manager allows a
// call to be started.
void QBAudioCallCreateView::OnStartFailed() {
  _didStartOrJoinCall = false;
  CheckAndShowStartCallButton();
}

// Bar and list height go together: the list ends higher while the bar shows and reaches further
// down without it. With the default values the offset is 0 with the bar and -121 without.
void QBAudioCallCreateView::CheckAndShowStartCallButton() {
  const bool show = QBAudioCallManager::Instance().CanStartAudioCall() && _selectedList && !_selectedList->empty();
  if (m_ButtonsParent) m_ButtonsParent->setActive(show);
  SetBottomOffset(show ? m_defaultScrollBottomAnchor : m_extendedScrollBottomAnchor);
}

void QBAudioCallCreateView::SetBottomOffset(int offset) {
  engine::ui::Panel* panel =
      m_AudioCallTable ? lists::ScrollViewExtensions::GetPanel(m_AudioCallTable->ScrollView.get()) : nullptr;
  if (!panel) return;
  panel->bottomAnchor.absolute = offset;
  // Makes the panel take up the new offset at once.
  panel->updateAnchors();
}

int QBAudioCallCreateView::BottomOffset() const {
  engine::ui::Panel* panel =
      m_AudioCallTable ? lists::ScrollViewExtensions::GetPanel(m_AudioCallTable->ScrollView.get()) : nullptr;
  // 0 is also a valid offset, so it does not tell whether a panel was found.
  return panel ? panel->bottomAnchor.absolute : 0;
}

// Logs how many people and groups are picked and the kind of selection. A count of zero is left
// out of the parameters. One friend gives "1on1", two friends and a group give "mixed", and two
// friends give "individuals".
void QBAudioCallCreateView::LogAudioCallSelectPeople() const {
  if (!_selectedList || _selectedList->empty()) return;
  int32_t individuals = 0, groups = 0;
  for (const RowPtr& row : *_selectedList) (row && row->IsFriendType() ? individuals : groups)++;
  auto parameters = vintor::JsonObject::make();
  if (individuals > 0) parameters->set("num_people", individuals);
  if (groups > 0) parameters->set("num_groups", groups);
  std::string type;
  // The order matters: the single cases come first, so the last branch is reached only with two or
  // more groups and no friend.
  if (individuals == 1 && groups == 0) type = "1on1";
  else if (individuals == 0 && groups == 1) type = "group";
  else if (individuals > 0 && groups > 0) type = "mixed";
  else if (individuals > 1) type = "individuals";
  else type = "groups";
  parameters->set("type", type);
  CallCoreManager::LogButtonTap("qb_audio_call_select_people", parameters);
}

// Puts fresh group data into the row already in the list. Nothing happens before the first list or
// for a group that is not in it.
void QBAudioCallCreateView::OnAudioCallGroupInfoUpdated(const std::shared_ptr<QBChatConversation>& conversation) {
  if (!_resultSet || !conversation) return;
  auto found = std::ranges::find_if(*_resultSet, [&](const RowPtr& row) { return row && row->UniqueId() == conversation->Id(); });
  if (found == _resultSet->end()) return;
  (*found)->SetChatGroup(conversation);
  // Must be read before SetFilters, which turns joinFilter_ on. While the sections are live this
  // is false, so the table is built again with new section sizes, as the update may have moved the
  // group from one section to the other.
  const bool refresh = (*found)->IsInvitedToOngoingCall() && !joinFilter_;
  SetFilters();
  DisplayTable(refresh);
}

void QBAudioCallCreateView::OnInviteButtonTap() {
  QBShareUtility::ShareGameLinkVia("whatsapp", QBShareUtility::kWhatsAppPackageName, false, 1, "", "", nullptr);
  QBInviteFriendButtonView::LogAudioCallButtonTap(QBInviteFriendButtonView::kInviteEvent, QBGameManager::CurrentGameCode());
}

// Matches on the row's title and, for friends, also on contact name, user name and display name.
// Null rows are dropped and the order is kept. It is static and uses no view state, so the search
// screen can hold it as a plain function.
QBAudioCallCreateView::Rows QBAudioCallCreateView::FilterSearch(const std::string& searchString, const Rows& rows) {
  Rows matches;
  for (const RowPtr& row : rows) {
    if (!row) continue;
    bool match = vintor::Util::ContainsTerm(row->Title(), searchString);
    if (const auto& friendUser = row->GetFriend(); !match && row->IsFriendType() && friendUser) {
      // The contact name may be empty, and is then not searched.
      const std::string contact = friendUser->ContactName();
      match = (!contact.empty() && vintor::Util::ContainsTerm(contact, searchString)) ||
              vintor::Util::ContainsTerm(friendUser->userName(), searchString) ||
              vintor::Util::ContainsTerm(friendUser->displayName(), searchString);
    }
    if (match) matches.push_back(row);
  }
  return matches;
}

void QBAudioCallCreateView::InitSearchScreen() {
  if (m_CallLogView) m_CallLogView->setActive(false);
  if (!m_AudioCallSelectorView) return;
  Rows rows;
  // Reads the stored list directly and not through ChatRows, so the search has its rows even while
  // the filters are off.
  for (const RowPtr& row : _resultSet.value_or(Rows{}))
    if (row && !row->IsInvitedToOngoingCall()) rows.push_back(row);
  // The higher type value comes first, then titles in rising order; rows equal in both keep their
  // order from the list.
  std::ranges::stable_sort(rows, [](const RowPtr& a, const RowPtr& b) {
    if (a->Type != b->Type) return int(a->Type) > int(b->Type);
    return a->Title() < b->Title();
  });
  auto self = engine::handleOf(*this);
  // The search gets a copy, so the view's picks stay as they are until the select callback hands
  // over a result. No picks are passed as null, not as an empty list.
  auto copy = _selectedList && !_selectedList->empty() ? std::make_shared<Rows>(*_selectedList) : nullptr;
  m_AudioCallSelectorView->Initialize(
      "Start call", std::move(rows), copy, &FilterSearch,
      [self](const RowsPtr& picked, bool) {
        if (!self) return;
        // From here the view shares the list it was handed and no longer uses its own. The start
        // callback below depends on this, as it sends whatever _selectedList holds.
        self->_selectedList = picked;
        if (self->_OnSelectCallback) self->_OnSelectCallback(*picked);
        self->LogAudioCallSelectPeople();
      },
      [self](lists::QBTableCell& cell, bool isSelected, const RowPtr& row) {
        if (auto* view = dynamic_cast<QBAudioCallRowView*>(&cell); view && self)
          view->Populate(row, isSelected, [self] { return self && self->CanSelectRow(); }, nullptr);
      },
      [](const RowsPtr& picked, const RowPtr& row) {
        return picked && std::ranges::any_of(*picked, [&](const RowPtr& one) { return SameRow(one, row); });
      },
      [](const std::string&) {},
      [self] {
        if (self) self->OnStartCallBtnClicked();
      },
      [self] {
        if (self) self->OnSearchClose();
      });
}

// The table is built again so that its rows take their ticks from the picks made in the search,
// and the bar is checked against them.
void QBAudioCallCreateView::OnSearchClose() {
  if (m_CallLogView) m_CallLogView->setActive(true);
  DisplayTable(false);
  CheckAndShowStartCallButton();
}

}  // namespace quenbrook
