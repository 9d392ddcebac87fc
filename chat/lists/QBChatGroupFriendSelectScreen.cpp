/*
 * Lets the player tick friends for a chat group and passes them on, either to the screen that
 * creates a new group or straight into an existing one. Show picks the mode, OnEnable subscribes
 * the widgets and schedules FetchFriends, and FillGrid follows when there are candidates.
 * mSelectedFriendsForGroup is the one record of who is ticked. Row taps and removals from the
 * strip both change it through UpdateSelection, which then brings the strip, the row's tick, the
 * subtitle and the button in line with it.
 */
#include "chat/lists/QBChatGroupFriendSelectScreen.h"

#include <algorithm>
#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "base/texts/MessageTexts.h"
#include "chat/lists/ChatErrorAlert.h"
#include "chat/lists/FriendRowSelectView.h"
#include "chat/lists/FriendPickerSteps.h"
#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "platform/chat/QBChatManager.h"
#include "platform/social/QBFriendManager.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
namespace {

constexpr const char* kPlatformGame = "platform";

}  // namespace

QBChatGroupFriendSelectScreen::QBChatGroupFriendSelectScreen() : mSelectedCountLabel(CountText(0)) {
  registerOperation("FetchFriends", &QBChatGroupFriendSelectScreen::FetchFriends);
  registerOperation("FillGrid", &QBChatGroupFriendSelectScreen::FillGrid);
}

std::string QBChatGroupFriendSelectScreen::CountText(size_t count) {
  return std::to_string(count) + " of " + std::to_string(maxFriendsForGroup) + " Selected";
}

void QBChatGroupFriendSelectScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  if (value) {
    mSelectedFriendsForGroup.clear();
    mIsScreenActingAsNewGroupCreationScreen = true;
    // mAddOrCreateBtn points at the holder that fits the mode, so UpdateSelection can switch the
    // button without asking which mode it is.
    mAddOrCreateBtn = mCreateGroupBtnHolder;
    mGroupConversation = nullptr;
    mRemainingFriendsThatCanBeAdded.clear();
    // The cast yields null for no input or one of another type. Add mode needs an input with a
    // Conversation; a SelectedFriendsForChatGroup without one means a new group.
    auto input = std::dynamic_pointer_cast<SelectedFriendsForChatGroup>(screenData);
    if (input && input->Conversation) {
      mIsScreenActingAsNewGroupCreationScreen = false;
      mAddOrCreateBtn = mAddParticipantBtnHolder;
      mRemainingFriendsThatCanBeAdded = input->SelectedFriends;
      mGroupConversation = input->Conversation;
    }
  }
  // Comes last because the move empties screenData, which the cast above still reads.
  AbstractGameScreen::Show(value, std::move(screenData));
}

void QBChatGroupFriendSelectScreen::OnEnable() {
  const auto self = engine::handleOf(*this);
  if (mAllFriendsScrollView) {
    lists::QBPoolableGrid& grid = *mAllFriendsScrollView;
    const auto bound = grid.OnRowUpdate.add([this](int index, lists::QBPoolableGridItem& row) { OnRowUpdate(index, row); });
    const auto tapped = grid.OnRowClicked.add([this](int index, lists::QBPoolableGridItem& row) { OnRowTapped(index, row); });
    // Keeps the undo of both subscriptions together with the ids it needs. The handle is checked
    // because the grid may be gone when OnDisable runs this.
    removers_.push_back([list = mAllFriendsScrollView, bound, tapped] {
      if (!list) return;
      list->OnRowUpdate.remove(bound);
      list->OnRowClicked.remove(tapped);
    });
  }
  for (const auto& tap : {std::pair{mCreateGroupBtn, &QBChatGroupFriendSelectScreen::OnCreateTapped},
                          std::pair{mAddParticipantBtn, &QBChatGroupFriendSelectScreen::OnAddTapped}}) {
    const engine::Handle<engine::ui::EventListener>& button = tap.first;
    if (!button) continue;
    const auto id = button->onClick.add([self, action = tap.second](engine::GameObject&) {
      if (self) (self.get()->*action)();
    });
    // The button is copied into the remover: the reference points into the loop's temporary list,
    // which no longer exists when OnDisable runs.
    removers_.push_back([button = button, id] {
      if (button) button->onClick.remove(id);
    });
  }
  mSelectedCountLabel = CountText(0);
  screens::HUDManager::ShowNavigationBar(HUDTitle::SelectContact(), [self] {
    if (self) self->OnBack();
  }, nullptr, "", mSelectedCountLabel, false, nullptr, false);
  screens::HUDManager::ShowTabBar(true);
  if (mHeader)
    mHeader->Initialize(kHeaderColour, "Select Participants", true, false, [self](const std::string& text) {
      if (self) self->OnSearch(text);
    }, nullptr, true, "", false, "", 0, "", true);
  mFilteredFriendsAfterSearch.clear();
  if (mAllFriendsScrollView) mAllFriendsScrollView->Recycle();
  refreshedOnce_ = false;
  invoke("FetchFriends", kFetchDelay);
  // Both holders start hidden. UpdateSelection shows the one for the current mode once it finds
  // the ticked list not empty.
  if (mCreateGroupBtnHolder) mCreateGroupBtnHolder->setActive(false);
  if (mAddParticipantBtnHolder) mAddParticipantBtnHolder->setActive(false);
}

void QBChatGroupFriendSelectScreen::OnDisable() {
  cancelInvoke();
  for (const auto& remove : removers_) remove();
  removers_.clear();
  mFilteredFriendsAfterSearch.clear();
  if (mNoResultFoundLabel) mNoResultFoundLabel->gameObject().setActive(false);
}

void QBChatGroupFriendSelectScreen::FetchFriends() {
  if (mIsScreenActingAsNewGroupCreationScreen) {
    core::QBFriendList friends = QBFriendManager::Instance().GetJollivoFriendsSortedByOnline_DisplayName();
    mAllFriendsList = friends ? *friends : std::vector<core::QBFriendPtr>();
  } else {
    // Add mode lists the candidates that came with the input instead of asking QBFriendManager.
    mAllFriendsList = OnlineFirst(mRemainingFriendsThatCanBeAdded);
  }
  mFilteredFriendsAfterSearch = mAllFriendsList;
  if (ShowFriendsOrEmptyState(mNewChatOrGroupState, mNoFriendsState, mAddFriendArrowIndicator, !mAllFriendsList.empty())) {
    invoke("FillGrid", kFetchDelay);
    return;
  }
  // A new group's friend list may not have arrived yet: ask once, and fetch again if friends
  // come. Add mode's candidates are the group settings' to choose.
  if (mIsScreenActingAsNewGroupCreationScreen) RefreshFriendsOnce(*this, refreshedOnce_, kFetchDelay);
}

void QBChatGroupFriendSelectScreen::FillGrid() {
  FillFromTop(mAllFriendsScrollView, int(mFilteredFriendsAfterSearch.size()));
}

void QBChatGroupFriendSelectScreen::OnRowUpdate(int index, lists::QBPoolableGridItem& row) {
  auto* view = dynamic_cast<FriendRowSelectView*>(&row);
  if (!view || index < 0 || index >= int(mFilteredFriendsAfterSearch.size())) return;
  const core::QBFriendPtr& shown = mFilteredFriendsAfterSearch[size_t(index)];
  view->Populate(shown, true, index + 1 == int(mFilteredFriendsAfterSearch.size()), nullptr);
  // changeList is false, so Tick::Add adds nobody: the call repaints the tick from the ticked
  // list. A reused row needs this, because Populate leaves the previous friend's tick in place.
  UpdateSelection(Tick::Add, shown, view, false);
}

void QBChatGroupFriendSelectScreen::OnRowTapped(int, lists::QBPoolableGridItem& row) {
  auto* view = dynamic_cast<FriendRowSelectView*>(&row);
  if (!view || !view->GetCurrentRowFriendDetail()) return;
  // The row's own tick decides the direction, so it has to match the list; UpdateSelection
  // repaints it after each change.
  UpdateSelection(view->GetIsFriendAlreadySelectedForGroup() ? Tick::Remove : Tick::Add, view->GetCurrentRowFriendDetail(),
                  view, true);
}

void QBChatGroupFriendSelectScreen::OnPlayerRemoved(const OnlineItemDisplayDetails& player) {
  if (!player.Friend) return;
  const std::string id = player.Friend->playerId();
  core::QBFriendPtr cached = QBFriendManager::Instance().GetFriendDetails(kPlatformGame, id);
  if (!cached) {
    // Gone from the friend list since: the ticked entry still goes.
    const auto ticked = std::ranges::find_if(mSelectedFriendsForGroup, [&](const core::QBFriendPtr& f) {
      return f && f->playerId() == id;
    });
    if (ticked == mSelectedFriendsForGroup.end()) return;
    // Copying the pointer keeps the friend alive while UpdateSelection erases the entry from that
    // same vector.
    cached = *ticked;
  }
  // Removal goes by player id, so it works even if the object looked up is not the one that was
  // ticked.
  UpdateSelection(Tick::Remove, cached, nullptr, true);
}

bool QBChatGroupFriendSelectScreen::IsTicked(const std::string& playerId) const {
  // Compares ids, not pointers, so another friend object for the same player still shows as
  // ticked.
  return std::ranges::any_of(mSelectedFriendsForGroup,
                             [&](const core::QBFriendPtr& f) { return f && f->playerId() == playerId; });
}

// The one path for taps, strip removals and row binding. The list is changed first and the strip,
// tick, subtitle and button are derived from it afterwards; moving them ahead of the change would
// show the old selection.
void QBChatGroupFriendSelectScreen::UpdateSelection(Tick direction, const core::QBFriendPtr& friendDetail,
                                                    FriendRowSelectView* row, bool changeList) {
  if (!friendDetail) return;
  const std::string id = friendDetail->playerId();
  // A removal from the strip brings no row. The player's position in the filtered list serves as
  // the grid's data index, so the third friend shown is index 2. If the friend is filtered out or
  // has no live row, row stays null and just the tick is skipped; OnRowUpdate paints it when the
  // friend is bound again.
  if (!row && mAllFriendsScrollView) {
    const auto shown = std::ranges::find_if(mFilteredFriendsAfterSearch, [&](const core::QBFriendPtr& f) {
      return f && f->playerId() == id;
    });
    if (shown != mFilteredFriendsAfterSearch.end())
      if (auto live = mAllFriendsScrollView->GetRowForDataIndex(int(shown - mFilteredFriendsAfterSearch.begin())))
        row = dynamic_cast<FriendRowSelectView*>(live.get());
  }
  if (changeList) {
    if (direction == Tick::Add) {
      if (std::ranges::find(mSelectedFriendsForGroup, friendDetail) == mSelectedFriendsForGroup.end())
        mSelectedFriendsForGroup.push_back(friendDetail);
    } else {
      // Takes out each entry with this id, and null entries along with them.
      std::erase_if(mSelectedFriendsForGroup, [&](const core::QBFriendPtr& f) { return !f || f->playerId() == id; });
    }
    RebuildStrip();
  }
  if (row) row->SetIsFriendAlreadySelected(IsTicked(id));
  mSelectedCountLabel = CountText(mSelectedFriendsForGroup.size());
  if (engine::Handle<screens::HUDManager> hud = screens::HUDManager::Instance()) hud->SetTitleBarSubTitleText(mSelectedCountLabel);
  if (mAddOrCreateBtn) {
    const bool any = !mSelectedFriendsForGroup.empty();
    // Touches the holder only when its state has to change, as on the first tick or the last
    // removal.
    if (any != mAddOrCreateBtn->activeSelf()) mAddOrCreateBtn->setActive(any);
  }
}

void QBChatGroupFriendSelectScreen::RebuildStrip() {
  // Rebuilt whole from the ticked list, so the entries handed to the strip keep the order of
  // ticking.
  mCurrentSelectedContactsForGroup.clear();
  for (const core::QBFriendPtr& ticked : mSelectedFriendsForGroup)
    mCurrentSelectedContactsForGroup.push_back(OnlineItemDisplayDetails{nullptr, ticked});
  if (!mSelectedPlayerDisplay) return;
  const auto self = engine::handleOf(*this);
  mSelectedPlayerDisplay->InitializeScroll(
      mCurrentSelectedContactsForGroup,
      [self](bool open) {
        if (self) self->OnStripVisibilityChanged(open);
      },
      [self](const OnlineItemDisplayDetails& player) {
        if (self) self->OnPlayerRemoved(player);
      });
}

void QBChatGroupFriendSelectScreen::OnStripVisibilityChanged(bool open) {
  RebuildStrip();
  if (!mAllFriendsScrollView) return;
  // An open strip gives the list the bound of -910; passing 0 once it closes returns the list to
  // the grid's own bound.
  mAllFriendsScrollView->SetScrollHeights(int(mFilteredFriendsAfterSearch.size()),
                                          open ? kMaxScrollHeightWhenPartcipantSelected : 0);
  mAllFriendsScrollView->Reposition();
}

void QBChatGroupFriendSelectScreen::OnSearch(const std::string& text) {
  std::string term = text;
  std::erase(term, '+');
  if (text.empty()) {
    mFilteredFriendsAfterSearch = mAllFriendsList;
  } else {
    mFilteredFriendsAfterSearch.clear();
    // Only the filtered list changes. With 3 friends ticked and 1 match, the grid has 1 row while
    // the ticked list still holds 3.
    for (const core::QBFriendPtr& candidate : mAllFriendsList)
      if (candidate && NameHolds(*candidate, term))
        mFilteredFriendsAfterSearch.push_back(candidate);
  }
  if (mAllFriendsScrollView) {
    // The screen keeps no flag for the open strip, so having someone ticked stands in for it here.
    mAllFriendsScrollView->SetScrollHeights(int(mFilteredFriendsAfterSearch.size()),
                                            mSelectedFriendsForGroup.empty() ? 0 : kMaxScrollHeightWhenPartcipantSelected);
    mAllFriendsScrollView->ReloadData(int(mFilteredFriendsAfterSearch.size()), 0, true);
  }
  ShowNoResults(mNoResultFoundLabel, text, mFilteredFriendsAfterSearch.empty());
}

void QBChatGroupFriendSelectScreen::OnCreateTapped() {
  auto input = std::make_shared<SelectedFriendsForChatGroup>();
  // A copy, so later taps on this screen do not change the list already handed over.
  input->SelectedFriends = mSelectedFriendsForGroup;
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::NewGroupCreateScreen, input);
}

void QBChatGroupFriendSelectScreen::OnAddTapped() {
  std::vector<QBChatManager::UserPtr> users(mSelectedFriendsForGroup.begin(), mSelectedFriendsForGroup.end());
  QBChatManager::Instance().AddUsersToGroupChat(
      users, mGroupConversation, QBChatManager::TextDone([self = engine::handleOf(*this)](bool ok, const std::string&) {
        // The reply can come after the screen is gone; then neither the alert nor the change of
        // screen happens.
        if (!self) return;
        if (!ok) return ShowChatErrorAlert();
        auto input = std::make_shared<ChatInputData>();
        input->Conversation = self->mGroupConversation;
        quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::ChatGroupSettingScreen, input);
      }));
}

void QBChatGroupFriendSelectScreen::OnBack() {
  if (mIsScreenActingAsNewGroupCreationScreen)
    return quenbrook::ScreenManager::Instance().GoToPreviousScreen(ScreenType::FriendSelect, false);
  // Add mode goes back to the group's settings and hands over the conversation it was opened with.
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = mGroupConversation;
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::ChatGroupSettingScreen, input);
}

}  // namespace quenbrook::chat
