#pragma once
// The existing-group picker of the group invite screen: the groups the player created (the
// chat manager's VisibleChatGroupsToShare), a search by title above them, and a tap that
// hands the group on with the option "existing".
//
// Guarantees:
// - The groups are listed from the chat manager's cache, at once when it holds any and again
//   when the load it asks for answers, whenever conversations are fetched, a reconnection
//   ends or the chat signs in; with none, the no-groups text shows.
// - A search drops every "+" and looks for the rest in the titles, ignoring case; no match
//   shows "No results found for '…'" with the text as typed; an empty text lists all again.
// - A tap after Hide, or at an index outside the shown list, calls nothing.
// - GetAvailableGroupCount is 0 before the first listing.
// Main thread only.
//
//   picker->Show([](auto group, const std::string& option) { ... });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::chat {

class QBExistingGroupDisplay : public engine::Behaviour {
 public:
  static constexpr const char* kOption = "existing";
  static constexpr const char* kSearchSubmitted = "WA_Group_Existing_Group_Search";
  static constexpr const char* kLoading = "Loading group chats...";
  static constexpr const char* kNoGroups =
      "You have no groups you are allowed to add members to. Create a new group.";
  using GroupSelectedCallback = std::function<void(std::shared_ptr<QBChatConversation> group, const std::string& option)>;

  engine::Handle<engine::ui::Widget> m_ParentWidget;
  engine::Handle<lists::QBPoolableGrid> m_GroupsGrid;
  engine::Handle<engine::ui::InputField> m_GroupSearchInput;
  engine::Handle<engine::ui::Label> m_NoResultFoundLabel;

  void Show(GroupSelectedCallback onGroupSelected);
  void Hide();
  void HideTable();
  int GetAvailableGroupCount() const { return int(_fetchedGroupChats.size()); }
  int GetScrollContentHeight(int groupCount, float maxHeight) const;

  void LoadConversations();
  void PopulateList();
  void OnSearchForAConversation(const std::string& text);
  void OnRowClicked(int index);
  const std::vector<std::shared_ptr<QBChatConversation>>& Shown() const { return _filteredGroupChats; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowStatus(const std::string& text);
  void HideStatus();

  std::vector<std::shared_ptr<QBChatConversation>> _fetchedGroupChats, _filteredGroupChats;
  std::string _previousSearchInput;
  GroupSelectedCallback OnGroupSelected;
  EventSubscriptions subscriptions_;
};

}  // namespace quenbrook::chat
