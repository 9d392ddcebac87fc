#pragma once
// The group participant picker: the player's app friends (or, opened with a group, the
// friends who may join it), ticked by a tap on their rows, with the strip of the ticked ones
// above the list. In new-group mode its button leads to the naming screen with the ticked
// friends; in add mode its button adds them to the group.
//
// Guarantees:
// - Shown with an input, the picker takes its mode from it and starts with nobody ticked;
//   shown again without one (back from the naming screen) it keeps mode, group and ticks.
// - The subtitle reads "<ticked> of 100 Selected"; nothing caps the ticks at 100.
// - The mode's button shows exactly while someone is ticked; the list's scroll bound is
//   kMaxScrollHeightWhenPartcipantSelected while the strip is open, the grid's own otherwise.
// - A search drops every "+" and looks for the rest in display and user names as plain text,
//   ignoring case; ticks survive it.
// - A failed add shows the chat error alert and keeps the ticks.
// Main thread only.
//
//   screens.ShowScreen(ScreenType::GroupParticipantSelectionScreen, std::make_shared<SelectedFriendsForChatGroup>());
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "base/events/BusTypes.h"
#include "chat/lists/SelectedPlayerDisplay.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "social/OnlineItemDisplayDetails.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class FriendRowSelectView;

class QBChatGroupFriendSelectScreen : public screens::AbstractGameScreen {
 public:
  static constexpr int maxFriendsForGroup = 100;
  static constexpr int kMaxScrollHeightWhenPartcipantSelected = -910;
  static constexpr float kFetchDelay = 0.2f;
  static constexpr const char* kHeaderColour = "#f4ffeb";

  engine::Handle<engine::GameObject> mNoFriendsState, mNewChatOrGroupState, mAddFriendArrowIndicator;
  engine::Handle<lists::QBPoolableGrid> mAllFriendsScrollView;
  engine::Handle<lists::QBHeaderWithSearchOption> mHeader;
  engine::Handle<engine::ui::EventListener> mCreateGroupBtn, mAddParticipantBtn;
  engine::Handle<engine::GameObject> mCreateGroupBtnHolder, mAddParticipantBtnHolder;
  engine::Handle<SelectedPlayerDisplay> mSelectedPlayerDisplay;
  engine::Handle<engine::ui::Label> mNoResultFoundLabel;

  bool mIsScreenActingAsNewGroupCreationScreen = true;
  std::vector<core::QBFriendPtr> mAllFriendsList, mFilteredFriendsAfterSearch, mSelectedFriendsForGroup,
      mRemainingFriendsThatCanBeAdded;
  std::vector<OnlineItemDisplayDetails> mCurrentSelectedContactsForGroup;
  std::string mSelectedCountLabel;
  engine::Handle<engine::GameObject> mAddOrCreateBtn;
  std::shared_ptr<QBChatConversation> mGroupConversation;

  QBChatGroupFriendSelectScreen();

  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;
  void OnSearch(const std::string& text);
  void OnRowTapped(int index, lists::QBPoolableGridItem& row);
  void OnPlayerRemoved(const OnlineItemDisplayDetails& player);
  void OnCreateTapped();
  void OnAddTapped();
  void OnBack();
  // "<count> of 100 Selected".
  static std::string CountText(size_t count);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Tick { Add, Remove };
  void FetchFriends();
  void FillGrid();
  void OnRowUpdate(int index, lists::QBPoolableGridItem& row);
  void UpdateSelection(Tick direction, const core::QBFriendPtr& friendDetail, FriendRowSelectView* row, bool changeList);
  void RebuildStrip();
  void OnStripVisibilityChanged(bool open);
  bool IsTicked(const std::string& playerId) const;

  std::vector<std::function<void()>> removers_;
  bool refreshedOnce_ = false;
};

}  // namespace quenbrook::chat
