/*
 * Runs the group settings screen as a one-section table with the header cell, the member rows and
 * the footer. The conversation feeds two lists: mAllGroupParticipants, which searches look
 * through, and mFilteredGroupParticipants, which the rows show. A change to the group, the search
 * or "See All" updates the list or mMaxParticipantToBeShown first and then reloads the table,
 * which asks OnRowUpdate to fill its cells. Member rows count from 1, so table row r shows list
 * entry r - 1. Actions on members and the group ask in a popup first, then go to a manager whose
 * answer may arrive after the screen is gone.
 */
#include "chat/settings/QBChatGroupSettingScreen.h"

#include <algorithm>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "chat/lists/ChatErrorAlert.h"
#include "chat/settings/ChatGroupParticipantRow.h"
#include "chat/settings/QBChatGroupSettingHeader.h"
#include "chat/settings/QBGroupChatSettingFooter.h"
#include "engine/Application.h"
#include "framework/GameMessages.h"
#include "framework/UtilText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/game/QBGameManager.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::chat {
namespace {

using engine::ui::Pivot;

constexpr const char* kSeeAll = "See All";

// One element holding the row count, not that many elements: 5 gives {5}. Only member rows are
// counted.
lists::QBTableView::Sections OneSection(std::size_t rows) { return std::make_shared<std::vector<int>>(1, int(rows)); }

engine::Handle<ui::PopupManager> Popups() { return ui::PopupManager::Instance(); }

void CloseAlert() {
  if (engine::Handle<ui::PopupManager> popups = Popups()) popups->HideAlert();
}

}  // namespace

// "ShowMembers" is the name PopulateTable uses to delay and cancel the refill.
QBChatGroupSettingScreen::QBChatGroupSettingScreen() {
  Screen = ScreenType::ChatGroupSettingScreen;
  registerOperation("ShowMembers", &QBChatGroupSettingScreen::OnParticipantsFetchComplete);
}

// Input without a conversation keeps the group shown before. The data is read before it is moved
// on to the base class.
void QBChatGroupSettingScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  if (value)
    if (auto chat = std::dynamic_pointer_cast<ChatInputData>(screenData); chat && chat->Conversation)
      mChatConversation = chat->Conversation;
  ShowHUD();
  AbstractGameScreen::Show(value, std::move(screenData));
}

void QBChatGroupSettingScreen::ShowHUD() {
  // The bar's back action goes through a handle, since the bar does not belong to this screen and
  // may call after it is gone.
  screens::HUDManager::ShowNavigationBar(HUDTitle::GroupSettings(), [self = engine::handleOf(*this)] {
    if (self) self->ShowGroupChatConversationScreen();
  }, nullptr, "", "", false, nullptr, false);
  if (engine::Handle<screens::HUDManager> hud = screens::HUDManager::Instance()) hud->ShowSelectedTabBarFor(QBMainTabBarType::Chat);
}

// Used on both enable and disable, so a new visit starts in normal mode with the short list.
void QBChatGroupSettingScreen::ClearState() {
  mFilteredGroupParticipants.clear();
  mIsAllPartcipantsSeen = false;
  mMaxParticipantToBeShown = kMaxParticipantsToShow;
  isSearchOptionEnabled = false;
  ShowNoResult(false);
}

// State, routines and subscriptions left from before are dropped first, so enabling again cannot
// subscribe a handler twice or run two loads side by side. The table is filled last, by a routine,
// once its row handlers are in place.
void QBChatGroupSettingScreen::OnEnable() {
  AbstractGameScreen::OnEnable();
  ClearState();
  stopAllRoutines();
  cancelInvoke();
  handlers_.Clear();
  if (mTableView) {
    handlers_.Add(mTableView->OnRowUpdate, [this](int section, int row, lists::QBTableCell& cell) { OnRowUpdate(section, row, cell); });
    handlers_.Add(mTableView->OnRowRemoved, [this](int section, int row) { OnUserRemovedFromGroup(section, row); });
  }
  core::QBEventManager& events = core::QBEventManager::Instance();
  handlers_.Add(events.OnUpdateOnlineState, [this](const auto& id, auto status, auto) { OnOnlineStateUpdated(id, status); });
  // The event covers any group, so other ids are ignored; a null conversation has nothing to
  // refresh.
  handlers_.Add(events.OnUserAddedToGroup, [this](const auto& groupId, const auto&) {
    if (mChatConversation && groupId == mChatConversation->Id()) RePopulateTheScreen();
  });
  // Losing a friend changes CanAddAsFriend, which decides both the order and the buttons, so the
  // members are fetched again.
  handlers_.Add(core::GameActionManager::FriendActions::OnFriendRemoved, [this](const auto& friendId) {
    if (!std::string(friendId).empty()) RePopulateTheScreen();
  });
  ShowSearchHeader(false);
  // The invite link analytics in the header read this value, so it is set before the header cell
  // can be filled.
  if (engine::Handle<QBGameManager> game = QBGameManager::Instance()) EventParameterMapping::ViaScreen = game->GetCurrentScreen();
  startRoutine(LoadTable(), "load table");
}

// Unsubscribes first: the handlers hold a bare this and would otherwise work on the state being
// cleared. A LoadTable or ShowMembers still waiting is stopped as well.
void QBChatGroupSettingScreen::OnDisable() {
  handlers_.Clear();
  ClearState();
  stopAllRoutines();
  cancelInvoke();
  AbstractGameScreen::OnDisable();
}

void QBChatGroupSettingScreen::ShowSearchHeader(bool shown) {
  if (!mSearchBarHeader) return;
  mSearchBarHeader->transform().setLocalScale({1, shown ? 1.0f : 0.0f, 1});
  // Flattened, the bar would still take the taps meant for the rows under it.
  mSearchBarHeader->gameObject().setActive(shown);
}

// The text quotes mPreviousSearchInput, so a search must store its new text before calling this.
void QBChatGroupSettingScreen::ShowNoResult(bool shown) {
  if (shown && mNoResultFoundLabel) mNoResultFoundLabel->setText("No results found for '" + mPreviousSearchInput + "'");
  if (mNoResultFoundBg) mNoResultFoundBg->setActive(shown);
}

// Lays out the empty table first and fills in the members after a second wait. OnDisable stops it
// at either wait.
engine::Routine QBChatGroupSettingScreen::LoadTable() {
  co_await engine::waitSeconds(kTableDelay);
  PopulateEmpty();
  co_await engine::waitSeconds(kMembersDelay);
  OnParticipantsFetchComplete();
}

// Two classes are called ScreenManager here: screens:: gives the measured screen size, quenbrook::
// does the navigation. Without the first, the application's screen width is used.
int QBChatGroupSettingScreen::RowWidth() const {
  if (screens::ScreenManager* screens = screens::ScreenManager::Current()) return int(screens->ActualScreenSize().x);
  return engine::Application::screenWidth();
}

void QBChatGroupSettingScreen::PopulateEmpty() {
  if (mTableView) mTableView->Populate(OneSection(0), -1, -1, true, RowWidth(), Pivot::Top);
}

// Empties the table at once and refills it after kMembersDelay. The pending refill is cancelled
// first, so switching search on and off quickly ends in a single refill.
void QBChatGroupSettingScreen::PopulateTable() {
  PopulateEmpty();
  cancelInvoke("ShowMembers");
  invoke("ShowMembers", kMembersDelay);
}

// Rebuilds both lists from the conversation. The full list is renewed in search mode too, so the
// next search sees the present members. A missing or empty group clears both lists, whatever the
// mode.
void QBChatGroupSettingScreen::SortParticipantListAsPerAdmin() {
  if (!mChatConversation || mChatConversation->Members().empty()) {
    mAllGroupParticipants.clear();
    mFilteredGroupParticipants.clear();
    return;
  }
  mAllGroupParticipants = AllParticipants(*mChatConversation);
  // A search result stays as the search ordered it.
  if (!isSearchOptionEnabled) mFilteredGroupParticipants = ParticipantsInDisplayOrder(*mChatConversation);
}

// The common end of the first load, a search switch and a group refresh. It passes false for
// allSeen because these paths have gone back to the short list: 12 members give 5 rows, or 12
// while searching.
void QBChatGroupSettingScreen::OnParticipantsFetchComplete() {
  SortParticipantListAsPerAdmin();
  if (mFilteredGroupParticipants.empty()) return PopulateEmpty();
  mMaxParticipantToBeShown = ParticipantRowsToShow(mFilteredGroupParticipants.size(), isSearchOptionEnabled, false);
  if (mTableView) mTableView->ReloadData(OneSection(mMaxParticipantToBeShown), 0, 0, true, Pivot::Top);
}

// Fills a cell when the table asks for it, choosing by the cell's type. Cells are reused, so
// callbacks and contents are set again on each call.
void QBChatGroupSettingScreen::OnRowUpdate(int, int row, lists::QBTableCell& cell) {
  // With 5 members shown, rows 0 to 6 pass: the header, members 1 to 5 and the footer. Later rows
  // belong to a longer list shown before.
  if (row > int(mMaxParticipantToBeShown) + 1) return;
  switch (cell.cellType) {
    case lists::QBTableCellType::Header: {
      // The search bar stands in for the header while searching. The scale is set in both modes
      // because the same cell returns when the search ends.
      cell.transform().setLocalScale({1, isSearchOptionEnabled ? 0.0f : 1.0f, 1});
      if (isSearchOptionEnabled) return;
      if (engine::Handle<QBChatGroupSettingHeader> header = cell.getComponent<QBChatGroupSettingHeader>())
        header->SetUpHeader(
            mChatConversation, [this](const std::string& text) { OnSearchForGroupParticipant(text); },
            [this](bool on) { OnSearchBarEnabled(on); });
      return;
    }
    case lists::QBTableCellType::Row: {
      auto* member = dynamic_cast<ChatGroupParticipantRow*>(&cell);
      // Row 0 has no member, and a row past the list would read beyond its end. Row 3 shows entry
      // 2.
      if (!member || row < 1 || row > int(mFilteredGroupParticipants.size())) return;
      member->OnClickOfAddAsFriendBtn = [this](ChatGroupParticipantRow& tapped) { OnClickOfAddAsFriendBtn(tapped); };
      member->OnClickOfRemoveParticipantBtn = [this](ChatGroupParticipantRow& tapped) { OnClickOfRemoveParticipantBtn(tapped); };
      member->FillParticipantDetails(mFilteredGroupParticipants[size_t(row - 1)], mChatConversation);
      return;
    }
    case lists::QBTableCellType::Footer: {
      engine::Handle<QBGroupChatSettingFooter> footer = cell.getComponent<QBGroupChatSettingFooter>();
      if (!footer) return;
      // "See All" appears only when rows are hidden: 5 shown of 12 gives the button, 4 of 4 does
      // not, and search mode never does.
      const bool seeAll = !isSearchOptionEnabled && !mIsAllPartcipantsSeen &&
                          mMaxParticipantToBeShown < mFilteredGroupParticipants.size();
      footer->OnExitGroupBtnClicked = [this] { OnExitGroupBtnClicked(); };
      footer->OnReportGroupBtnClicked = [this] { OnReportGroupBtnClicked(); };
      footer->InitializeGroupSettingFooter(seeAll ? kSeeAll : "", isSearchOptionEnabled,
                                           [this](int section, int r) { OnFooterClick(section, r); }, mChatConversation);
      return;
    }
  }
}

// Goes from 5 of 12 rows to 12 in one step. The guard makes a second tap, or a tap with nothing
// hidden, do nothing. The flag lets a text search keep the full count, and the footer hides its
// button by it.
void QBChatGroupSettingScreen::OnFooterClick(int, int) {
  if (mIsAllPartcipantsSeen || mFilteredGroupParticipants.size() <= mMaxParticipantToBeShown) return;
  mIsAllPartcipantsSeen = true;
  mMaxParticipantToBeShown = mFilteredGroupParticipants.size();
  if (mTableView) mTableView->ReloadData(OneSection(mMaxParticipantToBeShown), 0, 0, true, Pivot::Top);
}

// Asks one of two questions. A blocked member can only be unblocked, and no friend request is sent
// on that path; anyone else gets the request question.
void QBChatGroupSettingScreen::OnClickOfAddAsFriendBtn(ChatGroupParticipantRow& row) {
  engine::Handle<ui::PopupManager> popups = Popups();
  const std::shared_ptr<core::models::QBUser> member = row.Participant();
  if (!popups || !member) return;
  // Answers arrive later, so the row is kept as a handle to be tested. The member is captured on
  // its own, because the row may be showing someone else by then.
  const auto cell = engine::handleOf(row);
  if (core::QBSDKManager::HasInstance() && core::QBSDKManager::Instance().IsUserBlocked(member->playerId())) {
    popups->ShowCustomPopup(
        "", AlertTitle::Alert(), AlertMessages::Confirm_Unblock_Friend_Add_Msg(), "", ButtonTitle::Yes(), ButtonTitle::No(),
        [cell, member](bool yes) {
          if (!yes) return CloseAlert();
          core::QBSDKManager::Instance().UnblockUser(
              "platform", PlayerProfile::Id().value_or(""), member,
              core::QBSDKManager::BlockDone([cell](bool, std::string, std::string) {
                // Whatever the answer, the row offers no friend request any more.
                if (cell && cell->mAddAsFriendBtn) cell->mAddAsFriendBtn->setActive(false);
                CloseAlert();
              }));
        },
        false, true, [] {
          if (engine::Handle<ui::PopupManager> shown = Popups()) shown->HideLoading();
        },
        false);
    return;
  }
  const std::string question = vintor::Util::GetFormattedLocalisedString(AlertMessages::Confirm_Add_Friend_Msg_Format(), member->displayName());
  popups->ShowCustomPopup(
      "", AlertTitle::Add_Friend(), question, "", ButtonTitle::Yes(), ButtonTitle::No(),
      [self = engine::handleOf(*this), cell, member](bool yes) {
        // The SDK manager is looked up again, as it may have gone while the question was open.
        if (!yes || !core::QBSDKManager::HasInstance()) return CloseAlert();
        core::QBSDKManager::Instance().SendFriendRequest(
            member,
            core::QBJollivoSDK::RequestDone([self, cell](QBAPIResponse<QBRequestPtr> sent) {
              // The rows are refreshed and the action logged only when the request succeeded and
              // both screen and row still exist. The alert is closed in either case, so a failure
              // just returns to the list.
              if (sent.IsSuccess() && self && cell) {
                if (self->mTableView) self->mTableView->ReplaceContentInRowsFrom(cell->SectionIndex, cell->RowIndex);
                GameAnalyticsEventTracker::Instance().LogPlatformAction(
                    QBConstants::PlatformAppName, "screen", "chat", "addContactAsFriend", "addFriendFromGroupChat", "manual",
                    "internal", QBConstants::AppCode, 0, nullptr);
                cell->ShowAdminOrRemoveBtn();
              }
              CloseAlert();
            }),
            core::models::QBRequestType::CONNECTION);
      },
      false, true, nullptr, true);
}

// The service is asked first and the row goes only after it agrees. The list itself is not touched
// here: RemoveRow makes the table report the removal, and OnUserRemovedFromGroup then erases the
// entry.
void QBChatGroupSettingScreen::OnClickOfRemoveParticipantBtn(ChatGroupParticipantRow& row) {
  engine::Handle<ui::PopupManager> popups = Popups();
  const std::shared_ptr<core::models::QBUser> member = row.Participant();
  if (!popups || !member || !mChatConversation) return;
  popups->ShowCustomPopup(
      "", member->displayName(), AlertMessages::Confirm_Remove_Participant_From_Group(), "", ButtonTitle::Yes(),
      ButtonTitle::No(),
      [self = engine::handleOf(*this), group = mChatConversation, member](bool yes) {
        if (!yes) return;
        if (engine::Handle<ui::PopupManager> shown = Popups()) shown->ShowLoading(kRemovingText, false, true);
        QBChatManager::Instance().RemoveUserFromGroupChat(
            group, member->playerId(), member->displayName(), QBChatManager::Done([self, member](bool removed) {
              engine::Handle<ui::PopupManager> shown = Popups();
              if (shown) shown->HideLoading();
              // On failure the question is replaced by the general error, and the table stays as
              // it is.
              if (!removed) {
                if (!shown) return;
                shown->HideAlert();
                shown->ShowCustomPopup("", AlertTitle::Alert(), AlertMessages::GENERIC_ERROR_MESSAGE(), "", ButtonTitle::Ok(), "",
                                       nullptr, false, false, nullptr, false);
                return;
              }
              if (!self || !self->mTableView) return;
              // The member's row now: the list may have changed while the service answered.
              const GroupMembers& shownMembers = self->mFilteredGroupParticipants;
              const auto at = std::find(shownMembers.begin(), shownMembers.end(), member);
              // Entry 2 is table row 3. A member no longer in the shown list, for example after a
              // new search, has no row to remove.
              if (at != shownMembers.end()) self->mTableView->RemoveRow(0, int(at - shownMembers.begin()) + 1);
            }));
      },
      true, false, nullptr, false);
}

// Keeps the list in step with the table after a row has gone. Row 3 erases entry 2. The shown
// count falls only when it exceeds what is left: 5 of 5 becomes 4, while 5 of 12 stays 5 of 11.
void QBChatGroupSettingScreen::OnUserRemovedFromGroup(int, int row) {
  if (row < 1 || row > int(mFilteredGroupParticipants.size())) return;
  mFilteredGroupParticipants.erase(mFilteredGroupParticipants.begin() + (row - 1));
  if (mMaxParticipantToBeShown > mFilteredGroupParticipants.size()) mMaxParticipantToBeShown = mFilteredGroupParticipants.size();
  if (mFilteredGroupParticipants.empty()) ShowNoResult(true);
}

void QBChatGroupSettingScreen::OnExitGroupBtnClicked() {
  engine::Handle<ui::PopupManager> popups = Popups();
  if (!popups || !mChatConversation) return;
  popups->ShowCustomPopup(
      "", AlertTitle::Exit_Group_Chat(), AlertMessages::Group_Exit_Confirmation(), "", ButtonTitle::Yes(), ButtonTitle::No(),
      [group = mChatConversation](bool yes) {
        if (!yes) return;
        QBChatManager::Instance().LeaveGroupChat(group, QBChatManager::Done([](bool left) {
          if (!left) return ShowChatErrorAlert();
          quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::ConversationList, false, {}, true, false);
        }));
      },
      true, false, nullptr, true);
}

void QBChatGroupSettingScreen::OnReportGroupBtnClicked() {
  engine::Handle<ui::PopupManager> popups = Popups();
  if (!popups || !mChatConversation) return;
  popups->ShowCustomPopup(
      "", AlertTitle::Alert(), AlertMessages::Confirm_Report_Group_Msg(), "", ButtonTitle::Yes(), ButtonTitle::No(),
      [group = mChatConversation](bool yes) {
        if (!yes) return;
        // Reported as spam with an empty text. Only success is confirmed to the player.
        QBChatManager::Instance().ReportGroup(group, QBReportCategory::SPAM, "", QBChatManager::Done([](bool reported) {
          engine::Handle<ui::PopupManager> shown = Popups();
          if (reported && shown)
            shown->ShowCustomPopup("", AlertTitle::Alert(), AlertMessages::Group_Reported_Msg(), "", vintor::GameMessages::OK(),
                                   "", nullptr, true, false, nullptr, false);
        }));
      },
      true, false, nullptr, true);
}

// Reached from the header's search button, the search bar and the back action. Switching on keeps
// the members listed so far, without the row limit, until a text is typed; switching off rebuilds
// the display order with the limit.
void QBChatGroupSettingScreen::OnSearchBarEnabled(bool on) {
  // Set before the refill, since sorting, row count and the cells all read it.
  isSearchOptionEnabled = on;
  if (on && mSearchBarHeader)
    mSearchBarHeader->Initialize(kHeaderColour, "", true, true, [this](const std::string& text) { OnSearchForGroupParticipant(text); },
                                 [this](bool enabled) { OnSearchBarEnabled(enabled); }, true, "", false, "", 0, "", true);
  mIsAllPartcipantsSeen = false;
  ShowNoResult(false);
  ShowSearchHeader(on);
  PopulateTable();
}

// Filters the full list and not the last result, so deleting a letter brings members back. The
// same text again is ignored, which saves a reload.
void QBChatGroupSettingScreen::OnSearchForGroupParticipant(const std::string& text) {
  if (text == mPreviousSearchInput) return;
  mPreviousSearchInput = text;
  mFilteredGroupParticipants = SearchParticipants(mAllGroupParticipants, text);
  ShowNoResult(mFilteredGroupParticipants.empty());
  mMaxParticipantToBeShown = ParticipantRowsToShow(mFilteredGroupParticipants.size(), isSearchOptionEnabled, mIsAllPartcipantsSeen);
  if (mTableView) mTableView->ReloadData(OneSection(mMaxParticipantToBeShown), 0, 0, true, Pivot::Top);
}

// Changes the status on the member objects only. The rows keep their places until the list is next
// sorted.
void QBChatGroupSettingScreen::OnOnlineStateUpdated(const std::string& friendId, core::models::OnlineStatus status) {
  if (friendId.empty()) return;
  for (const QBChatConversation::UserPtr& member : mFilteredGroupParticipants)
    if (member && member->playerId() == friendId) member->SetOnlineStatus(status);
}

// Fetches the group again and redraws in its short form. If no group comes back, the one already
// held is kept and still redrawn.
void QBChatGroupSettingScreen::RePopulateTheScreen() {
  mIsAllPartcipantsSeen = false;
  if (!mChatConversation) return;
  QBChatManager::Instance().GetGroupChat(
      mChatConversation->Id(),
      QBChatManager::ChatDone([self = engine::handleOf(*this)](bool, std::shared_ptr<QBChatConversation> group) {
        if (!self) return;
        if (group) self->mChatConversation = std::move(group);
        self->OnParticipantsFetchComplete();
      }),
      false);
}

// In search mode the first back press only ends the search; the next one opens the conversation.
void QBChatGroupSettingScreen::ShowGroupChatConversationScreen() {
  if (isSearchOptionEnabled) return OnSearchBarEnabled(false);
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = mChatConversation;
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
}

}  // namespace quenbrook::chat
