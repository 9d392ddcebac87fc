#pragma once
// A group's settings (ChatGroupSettingScreen): the group header, one row per member and the
// footer with "See All", Exit Group and Report Group, on one pooled table; a search header of
// its own, outside the table, in search mode.
//
// Guarantees:
// - Table row r shows the shown list's member r − 1; at most kMaxParticipantsToShow rows
//   (the creator first) until "See All", which shows every member and goes; search mode shows
//   every match, hides the group header and the footer's text and buttons.
// - Enabling and disabling clear what a visit showed (the last search text aside); the
//   members show 0.3 s after enabling, 0.2 s after a search mode change.
// - Removing needs the group's creator and a "Yes"; a removal the service refused keeps the
//   row and shows the generic alert. A blocked member is offered the unblock question in
//   place of the friend request, and loses the add-friend button after either answer.
// - Back in search mode only leaves search mode.
// Main thread only.
//
//   screens.ShowScreen(ScreenType::ChatGroupSettingScreen, input);   // a ChatInputData with the group
#include <functional>
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "chat/settings/GroupParticipants.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBTableView.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class ChatGroupParticipantRow;

class QBChatGroupSettingScreen : public screens::AbstractGameScreen {
 public:
  static constexpr float kTableDelay = 0.1f, kMembersDelay = 0.2f;
  static constexpr const char* kHeaderColour = "#f4ffeb";
  static constexpr const char* kRemovingText = "Removing...";

  engine::Handle<lists::QBTableView> mTableView;
  engine::Handle<lists::QBHeaderWithSearchOption> mSearchBarHeader;
  engine::Handle<engine::GameObject> mNoResultFoundBg;
  engine::Handle<engine::ui::Label> mNoResultFoundLabel;

  GroupMembers mAllGroupParticipants, mFilteredGroupParticipants;
  std::size_t mMaxParticipantToBeShown = kMaxParticipantsToShow;
  bool mIsAllPartcipantsSeen = false, isSearchOptionEnabled = false;
  std::string mPreviousSearchInput;

  QBChatGroupSettingScreen();

  using AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;
  void OnSearchBarEnabled(bool on);
  void OnSearchForGroupParticipant(const std::string& text);
  void OnFooterClick(int section, int row);
  void OnClickOfAddAsFriendBtn(ChatGroupParticipantRow& row);
  void OnClickOfRemoveParticipantBtn(ChatGroupParticipantRow& row);
  void OnExitGroupBtnClicked();
  void OnReportGroupBtnClicked();
  void ShowGroupChatConversationScreen();
  const std::shared_ptr<QBChatConversation>& Group() const { return mChatConversation; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowHUD();
  void ClearState();
  void ShowSearchHeader(bool shown);
  void ShowNoResult(bool shown);
  engine::Routine LoadTable();
  void PopulateEmpty();
  void PopulateTable();
  void OnParticipantsFetchComplete();
  void SortParticipantListAsPerAdmin();
  void OnRowUpdate(int section, int row, lists::QBTableCell& cell);
  void OnUserRemovedFromGroup(int section, int row);
  void OnOnlineStateUpdated(const std::string& friendId, core::models::OnlineStatus status);
  void RePopulateTheScreen();
  int RowWidth() const;

  std::shared_ptr<QBChatConversation> mChatConversation;
  EventSubscriptions handlers_;
};

}  // namespace quenbrook::chat
