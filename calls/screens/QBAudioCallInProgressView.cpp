/*
 * Runs the panel of a call in progress: it shows the title, people and buttons that fit the
 * player's role and passes taps on to the CallCoreManager. Populate sets up the whole view for a
 * row, while RefreshCallUI redraws it from the held row or a newer one as call and friend events
 * arrive through AddListeners. The view swaps the call part with the friend search, and the header
 * with the rename field, so each pair has to be switched together. Callbacks that may come late
 * hold a handle to the view and test it first.
 */
#include "calls/screens/QBAudioCallInProgressView.h"

#include "base/chat/QBChatConversation.h"
#include "calls/CallCoreManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Markup.h"
#include "platform/events/GameActionManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

void QBAudioCallInProgressView::Populate(RowPtr row) {
  _callViewModel = std::move(row);
  // Kept to compare with later group updates, which refill the table when the admin is no longer
  // this one.
  _admin = _callViewModel ? _callViewModel->Admin().value_or("") : std::string();
  ShowCallPart(true);
  if (m_AudioCallGenericSearchView) m_AudioCallGenericSearchView->gameObject().setActive(false);
  // A tap on End or Leave disables that button, so a new call has to enable both again.
  EnableButton(m_EndButton.get(), true);
  EnableButton(m_LeaveButton.get(), true);
  _prevSearch.clear();
  ShowRenameField(false);
  if (m_HeaderLabel) m_HeaderLabel->gameObject().setActive(true);
  // The resets above also run for a null row, so no rename field or search of the last call
  // remains; the view is just not shown.
  if (!_callViewModel) return;
  SetHeader(_callViewModel->Title());
  Show();
  auto self = engine::handleOf(*this);
  if (m_CallControlButtons)
    m_CallControlButtons->Initialize(CanAddFriend(), _callViewModel->GroupId(), [self] {
      if (self) self->OnAddFriendTap();
    });
  ShowButtons(QBAudioCallManager::Instance().IsAudioCallAdmin());
  ShowCallMemeberUI();
}

void QBAudioCallInProgressView::RefreshCallUI(RowPtr row) {
  // A null row means the one already held is redrawn.
  if (row) _callViewModel = std::move(row);
  if (!_callViewModel) return;
  SetHeader(_callViewModel->Title());
  if (m_CallControlButtons) m_CallControlButtons->RefreshButtons(CanAddFriend());
  PopulateTable();
  ShowButtons(QBAudioCallManager::Instance().IsAudioCallAdmin());
}

// True when at least one friend is not yet invited. With friends A and B, an invited list of me
// and A gives true through B; once B is on it too, the answer is false. One-to-one calls and a
// missing or empty invited list give false.
bool QBAudioCallInProgressView::CanAddFriend() const {
  if (!_callViewModel || _callViewModel->IsFriendType() || !QBFriendManager::HasInstance()) return false;
  QBFriendManager& friends = QBFriendManager::Instance();
  if (friends.JollivoFriendCount() <= 0) return false;
  std::optional<Users> invited = _callViewModel->InvitedUsers();
  if (!invited || invited->empty()) return false;
  core::QBFriendList all = friends.JollivoFriends();
  if (!all) return false;
  // Users compare by player id here: the friend list and the group hold different objects.
  return std::ranges::any_of(*all, [&](const core::QBFriendPtr& candidate) {
    return candidate && std::ranges::none_of(*invited, [&](const UserPtr& user) {
             return user && user->playerId() == candidate->playerId();
           });
  });
}

bool QBAudioCallInProgressView::IsEditingName() const {
  // Asks for the hierarchy, so a field under an inactive parent does not count as being edited.
  return m_GroupNameInput && m_GroupNameInput->gameObject().activeInHierarchy();
}

void QBAudioCallInProgressView::SetHeader(const std::string& text) {
  if (!m_HeaderLabel) return;
  // A one-to-one call ignores the text passed in, so callers can hand over the title without
  // checking the type.
  const bool oneToOne = _callViewModel && _callViewModel->IsFriendType();
  engine::ui::SetPlainText(*m_HeaderLabel, oneToOne ? std::string("Ongoing Call") : text);
}

// Leaves renaming without reading the field, so a name typed but not submitted is dropped.
void QBAudioCallInProgressView::SetGroupHeaderUI() {
  ShowRenameField(false);
  if (m_HeaderLabel) m_HeaderLabel->gameObject().setActive(true);
}

// One-to-one calls show End alone, a group's admin sees End and Leave side by side, and other
// members see Leave alone. The edit button is for the group admin, and stays hidden while the name
// is being edited.
void QBAudioCallInProgressView::ShowButtons(bool isAdmin) {
  auto showEdit = [&](bool visible) {
    if (m_EditButton) m_EditButton->setActive(visible);
  };
  if (_callViewModel && _callViewModel->IsFriendType()) {
    ShowOnlyEndButton(true);
    return showEdit(false);
  }
  // Has to run before the Leave calls: it switches End on, and ShowOnlyLeaveButton(true) then
  // switches it off for members who are not admin.
  ShowOnlyEndButton(false);
  if (isAdmin) {
    ShowOnlyLeaveButton(false);
    showEdit(!IsEditingName());
  } else {
    ShowOnlyLeaveButton(true);
    showEdit(false);
  }
}

// Looks the widget up on first use and keeps it; null when there is no button or no widget on it.
engine::ui::Widget* QBAudioCallInProgressView::EndWidget() {
  if (!m_endBtnWidget && m_EndButton) m_endBtnWidget = m_EndButton->gameObject().getComponent<engine::ui::Widget>();
  return m_endBtnWidget.get();
}

engine::ui::Widget* QBAudioCallInProgressView::LeaveWidget() {
  if (!m_leaveBtnWidget && m_LeaveButton)
    m_leaveBtnWidget = m_LeaveButton->gameObject().getComponent<engine::ui::Widget>();
  return m_leaveBtnWidget.get();
}

void QBAudioCallInProgressView::ShowOnlyEndButton(bool alone) {
  if (!m_EndButton) return;
  m_EndButton->gameObject().setActive(true);
  if (engine::ui::Widget* end = EndWidget()) {
    // End takes the right half when shared: in a parent 400 wide its left edge is at 200, or at 0
    // when it stands alone.
    end->leftAnchor.relative = alone ? 0.0f : 0.5f;
    end->updateAnchors();
  }
  if (alone && m_LeaveButton) m_LeaveButton->gameObject().setActive(false);
  if (m_EndButtonBG) m_EndButtonBG->gameObject().setActive(!alone);
}

void QBAudioCallInProgressView::ShowOnlyLeaveButton(bool alone) {
  if (!m_LeaveButton) return;
  m_LeaveButton->gameObject().setActive(true);
  if (engine::ui::Widget* leave = LeaveWidget()) {
    // The mirror case of End: Leave runs from the left to the middle, or to the far right edge
    // when alone.
    leave->rightAnchor.relative = alone ? 1.0f : 0.5f;
    leave->updateAnchors();
  }
  if (alone && m_EndButton) m_EndButton->gameObject().setActive(false);
  if (m_LeaveButtonBG) m_LeaveButtonBG->gameObject().setActive(!alone);
}

void QBAudioCallInProgressView::AddListeners() {
  auto self = engine::handleOf(*this);
  // Wraps a handler so that it gets the view as its first argument and is skipped once the view is
  // gone.
  auto alive = [self](auto body) {
    return [self, body](auto&&... args) {
      if (self) body(*self, args...);
    };
  };
  if (m_EndButton) Listen(m_EndButton->onClick, alive([](QBAudioCallInProgressView& view) { view.OnEndButtonTap(); }));
  if (m_LeaveButton)
    Listen(m_LeaveButton->onClick, alive([](QBAudioCallInProgressView& view) { view.OnLeaveButtonTap(); }));
  if (m_EditButton)
    Listen(engine::ui::EventListener::get(*m_EditButton).onClick,
           alive([](QBAudioCallInProgressView& view, engine::GameObject&) { view.OnEditButtonTap(); }));
  if (m_GroupNameInput)
    Listen(m_GroupNameInput->onSubmit,
           alive([](QBAudioCallInProgressView& view, const std::string&) { view.OnGroupNameSubmit(); }));
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  Listen(calls.OnCallStateChanged,
         alive([](QBAudioCallInProgressView& view, const std::string&, QBAudioCallStatus status) {
           // A call that is already over must not be ended by a late tap; Populate enables the
           // button for the next one.
           if (status == QBAudioCallStatus::Ended || status == QBAudioCallStatus::Cancelled)
             EnableButton(view.m_EndButton.get(), false);
         }));
  // Joining or leaving moves people between statuses but changes no role, so the buttons are left
  // alone.
  auto memberMoved = alive([](QBAudioCallInProgressView& view, const std::string&, const std::string&, UserPtr) {
    if (!view._callViewModel) return;
    view.SetHeader(view._callViewModel->Title());
    view.PopulateTable();
  });
  Listen(calls.OnUserJoinedCall, memberMoved);
  Listen(calls.OnUserLeftCall, memberMoved);
  // A changed invited list can also change whether anyone is left to add, hence the full refresh.
  // Events about this player are passed over.
  auto someoneElse = alive([](QBAudioCallInProgressView& view, const std::string&, const std::string& playerId, UserPtr) {
    if (playerId != MyId()) view.RefreshCallUI();
  });
  Listen(calls.OnUserAddedToCall, someoneElse);
  Listen(calls.OnUserRemovedFromCall, someoneElse);
  Listen(calls.OnAdminChanged,
         alive([](QBAudioCallInProgressView& view, const std::string&, const std::string& playerId, UserPtr) {
           // Needed for the role change: the refresh brings the buttons and the edit control of an
           // admin.
           if (playerId == MyId()) view.RefreshCallUI();
         }));
  Listen(calls.OnAudioCallGroupInfoUpdated,
         alive([](QBAudioCallInProgressView& view, std::shared_ptr<QBChatConversation> conversation) {
           const RowPtr& row = view._callViewModel;
           // Updates of other groups are ignored, and so are those of a group this player runs;
           // that is why ShowButtons can be given a plain false below.
           if (!row || !conversation || row->GroupId() != conversation->Id() || row->IsSelfAdmin()) return;
           view.SetHeader(row->Title());
           view.ShowButtons(false);
           if (row->Admin().value_or("") != view._admin) view.PopulateTable();
         }));
  // Friends gained or lost change the result of CanAddFriend, which RefreshCallUI hands to the
  // control buttons.
  Listen(core::GameActionManager::FriendActions::OnFriendAdded,
         alive([](QBAudioCallInProgressView& view, core::QBFriendPtr added) {
           if (added && !added->playerId().empty()) view.RefreshCallUI();
         }));
  Listen(core::GameActionManager::FriendActions::OnFriendRemoved,
         alive([](QBAudioCallInProgressView& view, std::string friendId) {
           if (!friendId.empty()) view.RefreshCallUI();
         }));
}

void QBAudioCallInProgressView::OnDisable() {
  QBAudioCallMemberPanel::OnDisable();
  // A field that goes out of sight should not keep the input focus.
  if (m_GroupNameInput) m_GroupNameInput->setFocus(false);
}

void QBAudioCallInProgressView::PopulateTable() { PopulateSectionsTable(); }

void QBAudioCallInProgressView::OnRowUpdate(int section, int row, lists::QBTableCell& cell) {
  FillSectionCell(section, row, cell, "Also Invited", [this](const std::string& id) { return GetJoinStatus(id); });
}

// The order decides: someone who has joined is Connected even if still listed as ringing, and
// ringing wins over retry. Without a manager, anyone not joined gets None.
QBAudioCallJoinStatus QBAudioCallInProgressView::GetJoinStatus(const std::string& playerId) const {
  if (_callViewModel && _callViewModel->IsInJoinedList(playerId)) return QBAudioCallJoinStatus::Connected;
  CallCoreManager* calls = Calls();
  if (calls && calls->IsRingingPlayer(playerId)) return QBAudioCallJoinStatus::Ringing;
  if (calls && calls->CanRetryRingPlayer(playerId)) return QBAudioCallJoinStatus::Retry;
  return QBAudioCallJoinStatus::None;
}

void QBAudioCallInProgressView::OnEndButtonTap() {
  // Disabled before anything else, so a quick second tap cannot send the request twice.
  EnableButton(m_EndButton.get(), false);
  PlaySound("call_leave");
  CallCoreManager* calls = Calls();
  if (!calls || !_callViewModel) return;
  // Only the admin, or either side of a one-to-one call, ends it for everyone.
  if (!calls->IsAudioCallAdmin() && !_callViewModel->IsFriendType()) return;
  CallCoreManager::LogButtonTap("qb_audio_end_call");
  calls->EndCall(_callViewModel->GroupId(), nullptr, true, true);
}

// Unlike ending, leaving has no role check: an admin can leave and let the call go on without
// them.
void QBAudioCallInProgressView::OnLeaveButtonTap() {
  EnableButton(m_LeaveButton.get(), false);
  PlaySound("call_leave");
  if (CallCoreManager* calls = Calls(); calls && _callViewModel)
    calls->LeaveCall(_callViewModel->GroupId(), nullptr, true);
  CallCoreManager::LogButtonTap("qb_audio_call_leave");
}

void QBAudioCallInProgressView::ShowRenameField(bool visible) {
  if (!m_GroupNameInput) return;
  m_GroupNameInput->gameObject().setActive(visible);
  m_GroupNameInput->setFocus(visible);
}

void QBAudioCallInProgressView::OnEditButtonTap() {
  // The role is checked again at the tap, as it may have changed since the button was shown.
  if (!QBAudioCallManager::Instance().IsAudioCallAdmin() || !_callViewModel) return;
  // The field is filled with the current title before it appears, so editing starts from that
  // name.
  if (m_GroupNameInput) m_GroupNameInput->setValue(_callViewModel->Title());
  ShowRenameField(true);
  if (m_EditButton) m_EditButton->setActive(false);
  if (m_HeaderLabel) m_HeaderLabel->gameObject().setActive(false);
}

void QBAudioCallInProgressView::OnGroupNameSubmit() {
  const std::string name = m_GroupNameInput ? m_GroupNameInput->value() : std::string();
  // The name is read first, then the field closes and the header returns even if there is no
  // manager to take it. The old title shows until the callback below sets the new one.
  ShowRenameField(false);
  if (m_EditButton) m_EditButton->setActive(_callViewModel && _callViewModel->IsSelfAdmin());
  if (m_HeaderLabel) m_HeaderLabel->gameObject().setActive(true);
  CallCoreManager* calls = Calls();
  if (!calls) return;
  auto self = engine::handleOf(*this);
  // The manager answers only a real rename; the new name shows then, whatever the chat said.
  calls->SetCurrentCallGroupName(name, [self, name](bool) {
    if (self) self->SetHeader(name);
  });
}

void QBAudioCallInProgressView::ShowCallPart(bool visible) {
  if (m_CallView) m_CallView->setActive(visible);
}

void QBAudioCallInProgressView::OnAddFriendTap() {
  if (!_callViewModel || !m_AudioCallGenericSearchView) return;
  ShowCallPart(false);
  auto invited = std::make_shared<std::vector<FriendPtr>>();
  // value_or returns a list by value, so the loop does not walk memory of the temporary optional.
  for (const UserPtr& user : _callViewModel->InvitedUsers().value_or(Users{}))
    if (user) invited->push_back(core::models::QBFriend::GetFriendFromUser(*user));
  auto self = engine::handleOf(*this);
  auto alive = [self](auto body) {
    return [self, body](auto&&... args) {
      if (self) body(*self, args...);
    };
  };
  // The filter keeps its own copy of the row pointer, so it still has a valid row if a refresh
  // replaces _callViewModel while the search is open.
  RowPtr row = _callViewModel;
  m_AudioCallGenericSearchView->Initialize(
      "Add", invited, nullptr,
      [row](const FriendPtr& candidate) { return candidate && !row->IsInInvitedList(candidate->playerId()); },
      alive([](QBAudioCallInProgressView& view, const std::string& text) { view.OnInputSubmit(text); }),
      alive([](QBAudioCallInProgressView& view) { view.OnAddButtonTap(); }),
      alive([](QBAudioCallInProgressView& view) { view.OnSearchClose(); }));
  CallCoreManager::LogButtonTap("qb_audio_call_add_people_tapped");
}

void QBAudioCallInProgressView::OnInputSubmit(const std::string& text) {
  // Counts a search once per change of text: "bo", "bo", "bob" logs two uses. Populate clears the
  // last text, so a new call counts afresh.
  if (text.empty() || text == _prevSearch) return;
  _prevSearch = text;
  CallCoreManager::LogButtonTap("qb_audio_call_search_used");
}

void QBAudioCallInProgressView::OnAddButtonTap() {
  std::optional<std::vector<FriendPtr>> picked =
      m_AudioCallGenericSearchView ? m_AudioCallGenericSearchView->GetSelectedItems() : std::nullopt;
  CallCoreManager* calls = Calls();
  // With nothing picked, or no chat group or manager, nothing is sent, but the search still closes
  // and the call part returns.
  if (picked && !picked->empty() && _callViewModel && _callViewModel->GetChatGroup() && calls) {
    auto parameters = vintor::JsonObject::make();
    parameters->set("num_people_added", int32_t(picked->size()));
    CallCoreManager::LogButtonTap("qb_audio_call_add_people_done", parameters);
    Users users(picked->begin(), picked->end());
    auto self = engine::handleOf(*this);
    // The search closes without waiting for this answer; the table is refilled later, and only if
    // the people were added.
    calls->AddUsersToCallGroup(users, _callViewModel->GetChatGroup(), [self](bool added, const std::string&) {
      if (self && added) self->PopulateTable();
    });
  }
  if (m_AudioCallGenericSearchView) m_AudioCallGenericSearchView->Hide();
  ShowCallPart(true);
}

void QBAudioCallInProgressView::OnSearchClose() {
  ShowCallPart(true);
  // The call part may be out of date after its time behind the search, so title, buttons and table
  // are drawn again.
  RefreshCallUI();
}

}  // namespace quenbrook
