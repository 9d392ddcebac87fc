/*
 * Lists the player's friends and opens a private chat with the one whose chat button is tapped.
 * Enabling clears the old rows and schedules FetchFriends, which fills mAllFriendsList and, if it
 * has friends, schedules FillGrid; rows are then bound through OnRowUpdate. A row's index points
 * into mFilteredFriendsAfterSearch, which OnSearch rebuilds from the full list, so the grid has to
 * be given a new count whenever that list changes.
 */
#include "chat/lists/FriendsSelectScreen.h"

#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "base/texts/MessageTexts.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "chat/lists/FriendPickerSteps.h"
#include "chat/lists/FriendRowSelectView.h"
#include "framework/UtilText.h"
#include "platform/social/QBFriendManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
FriendsSelectScreen::FriendsSelectScreen() {
  // The names are what invoke is given, here and in RefreshFriendsOnce, so the strings have to
  // match.
  registerOperation("FetchFriends", &FriendsSelectScreen::FetchFriends);
  registerOperation("FillGrid", &FriendsSelectScreen::FillGrid);
}

void FriendsSelectScreen::OnEnable() {
  if (mScrollView)
    rowId_ = mScrollView->OnRowUpdate.add([this](int index, lists::QBPoolableGridItem& row) { OnRowUpdate(index, row); });
  if (mCreateGroupHdrText) mCreateGroupHdrText->setText("Create Group");
  if (mCreateGroupBtnText) mCreateGroupBtnText->setText("New Group");
  if (mHeader)
    mHeader->Initialize(kHeaderColour, "All friends", true, false, [this](const std::string& text) { OnSearch(text); },
                        nullptr, false, "", false, "", 0, "", true);
  // The handle makes the back callback do nothing once the screen is gone.
  screens::HUDManager::ShowNavigationBar(HUDTitle::SelectContact(), [self = engine::handleOf(*this)] {
    if (self) self->OnBack();
  }, nullptr, "", "", false, nullptr, false);
  screens::HUDManager::ShowTabBar(true);
  mFilteredFriendsAfterSearch.clear();
  // Rows left from the last visit would show until the list is filled again.
  if (mScrollView) mScrollView->Recycle();
  refreshedOnce_ = false;
  invoke("FetchFriends", kFetchDelay);
}

void FriendsSelectScreen::OnDisable() {
  // Stops a fetch or fill that is still waiting, so neither runs after the screen is disabled.
  cancelInvoke();
  if (mScrollView) mScrollView->OnRowUpdate.remove(rowId_);
  rowId_ = 0;
}

void FriendsSelectScreen::FetchFriends() {
  core::QBFriendList friends = QBFriendManager::Instance().GetJollivoFriendsSortedByOnline_DisplayName();
  // A null list counts as no friends. The vector is a copy, so searches work on the friends of
  // this fetch.
  mAllFriendsList = friends ? *friends : std::vector<core::QBFriendPtr>();
  mFilteredFriendsAfterSearch = mAllFriendsList;
  if (ShowFriendsOrEmptyState(mNewChatOrGroupState, mNoFriendsState, mAddFriendArrowIndicator, !mAllFriendsList.empty())) {
    invoke("FillGrid", kFetchDelay);
    return;
  }
  // The friend list may not have arrived yet: ask once, and fetch again if friends come.
  RefreshFriendsOnce(*this, refreshedOnce_, kFetchDelay);
}

void FriendsSelectScreen::FillGrid() {
  FillFromTop(mScrollView, int(mFilteredFriendsAfterSearch.size()));
}

void FriendsSelectScreen::OnRowUpdate(int index, lists::QBPoolableGridItem& row) {
  auto* view = dynamic_cast<FriendRowSelectView*>(&row);
  if (!view || index < 0 || index >= int(mFilteredFriendsAfterSearch.size())) return;
  // The last row is found by index + 1: of 5 rows, index 4 gets the curved background. Passing
  // false for tappable brings up the chat button.
  view->Populate(mFilteredFriendsAfterSearch[size_t(index)], false, index + 1 == int(mFilteredFriendsAfterSearch.size()),
                 [self = engine::handleOf(*this)](const core::QBFriendPtr& tapped) {
                   if (self) self->OpenChat(tapped);
                 });
}

void FriendsSelectScreen::OnSearch(const std::string& text) {
  std::string term = text;
  // For "+44" the contact name is searched for "+44", the display and user names for "44".
  std::erase(term, '+');
  if (text.empty()) {
    mFilteredFriendsAfterSearch = mAllFriendsList;
  } else {
    mFilteredFriendsAfterSearch.clear();
    for (const core::QBFriendPtr& candidate : mAllFriendsList) {
      if (!candidate) continue;
      const std::string contact = candidate->ContactName();
      if ((!contact.empty() && vintor::Util::ContainsTerm(contact, text)) || NameHolds(*candidate, term))
        mFilteredFriendsAfterSearch.push_back(candidate);
    }
  }
  // Done before the grid check, so the label is updated even without a grid.
  ShowNoResults(mNoResultFoundLabel, text, mFilteredFriendsAfterSearch.empty());
  if (!mScrollView) return;
  mScrollView->SetScrollHeights(int(mFilteredFriendsAfterSearch.size()), 0);
  mScrollView->ReloadData(int(mFilteredFriendsAfterSearch.size()), 0, true);
}

void FriendsSelectScreen::OpenChat(const core::QBFriendPtr& friendDetail) {
  if (!friendDetail) return;
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->ShowLoading("Loading...", false, true);
  QBChatManager::Instance().CreatePrivateChat(
      friendDetail->displayName(), friendDetail->playerId(), "",
      QBChatManager::ChatDone([](bool ok, std::shared_ptr<QBChatConversation> chat) {
        // Taken down before the result is looked at, so a failure also ends the loading popup. The
        // reply uses nothing of this screen and so needs no handle to it.
        if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->HideLoading();
        if (!ok || !chat) return;
        auto input = std::make_shared<ChatInputData>();
        input->Conversation = std::move(chat);
        quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
      }),
      false);
}

void FriendsSelectScreen::OnBack() { quenbrook::ScreenManager::Instance().GoToPreviousScreen(ScreenType::ConversationList, false); }

}  // namespace quenbrook::chat
