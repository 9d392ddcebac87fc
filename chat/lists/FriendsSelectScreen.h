#pragma once
// The friend picker of the Chat tab: the player's app friends (online first, then by name),
// filtered by a search text, each row with a chat button that opens the one-to-one chat
// with that friend (made first when there is none). With no friends it shows its empty
// state and asks the friend list once more.
//
// Guarantees:
// - A search drops every "+" from what it looks for in display and user names, and looks
//   for the contact name as typed; all three as plain text, ignoring case.
// - No match reads "No results found for '" + the text as typed + "'".
// Main thread only.
//
//   screens.AddScreen(picker);   // shown as ScreenType::FriendSelect
#include <memory>
#include <string>
#include <vector>

#include "base/events/BusTypes.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class FriendsSelectScreen : public screens::AbstractGameScreen {
 public:
  static constexpr float kFetchDelay = 0.2f;
  static constexpr const char* kHeaderColour = "#f4ffeb";

  engine::Handle<engine::GameObject> mNoFriendsState, mNewChatOrGroupState, mAddFriendArrowIndicator;
  engine::Handle<lists::QBPoolableGrid> mScrollView;
  engine::Handle<engine::ui::Label> mNoResultFoundLabel, mCreateGroupHdrText, mCreateGroupBtnText;
  engine::Handle<lists::QBHeaderWithSearchOption> mHeader;
  std::vector<core::QBFriendPtr> mAllFriendsList, mFilteredFriendsAfterSearch;

  FriendsSelectScreen();

  void OnSearch(const std::string& text);
  void OpenChat(const core::QBFriendPtr& friendDetail);
  void OnBack();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FetchFriends();
  void FillGrid();
  void OnRowUpdate(int index, lists::QBPoolableGridItem& row);

  engine::Event<int, lists::QBPoolableGridItem&>::Id rowId_ = 0;
  bool refreshedOnce_ = false;
};

}  // namespace quenbrook::chat
