/*
 * Lists the groups a player may add members to and hands the tapped one to a callback.
 * PopulateList copies the chat manager's cached groups into a fetched list and a filtered list;
 * searches rebuild the filtered one from the fetched one, and both row binding and taps index the
 * filtered one. Enabling subscribes to the grid, the search field and the chat events, then starts
 * a load; disabling undoes the subscriptions and drops the callback. One label serves for the
 * loading, no-groups and no-match texts, so whichever step runs last decides what it says.
 */
#include "chat/settings/QBExistingGroupDisplay.h"

#include <utility>

#include "base/util/QBConstants.h"
#include "chat/lists/QBChatGroupRow.h"
#include "framework/UtilText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook::chat {
namespace {

// Returns a copy, with a null list turned into an empty one, so callers need no null check.
std::vector<std::shared_ptr<QBChatConversation>> GroupsToShare() {
  std::shared_ptr<QBChatManager::ConversationList> groups = QBChatManager::Instance().VisibleChatGroupsToShare();
  return groups ? *groups : std::vector<std::shared_ptr<QBChatConversation>>();
}

}  // namespace

void QBExistingGroupDisplay::Show(GroupSelectedCallback onGroupSelected) {
  // Stored before activation, so the callback is in place by the time OnEnable runs. On a panel
  // that is already active, Show just replaces the callback.
  OnGroupSelected = std::move(onGroupSelected);
  gameObject().setActive(true);
}

void QBExistingGroupDisplay::Hide() {
  OnGroupSelected = nullptr;
  gameObject().setActive(false);
}

void QBExistingGroupDisplay::HideTable() {
  if (m_GroupsGrid) m_GroupsGrid->gameObject().setActive(false);
}

int QBExistingGroupDisplay::GetScrollContentHeight(int groupCount, float maxHeight) const {
  // The height limit loses its fraction: 320.7 is passed as 320. Without a grid the height is 0.
  return m_GroupsGrid ? m_GroupsGrid->GetActualContentHeight(groupCount, int(maxHeight)) : 0;
}

void QBExistingGroupDisplay::OnEnable() {
  using core::QBEventManager;
  if (m_GroupsGrid) {
    subscriptions_.Add(m_GroupsGrid->OnRowUpdate, [this](int index, lists::QBPoolableGridItem& row) {
      // A row of another type is left as it is, and the index is checked against the filtered
      // list, the same one OnRowClicked reads.
      auto* view = dynamic_cast<QBChatGroupRow*>(&row);
      if (view && index >= 0 && index < int(_filteredGroupChats.size())) view->Populate(_filteredGroupChats[size_t(index)]);
    });
    subscriptions_.Add(m_GroupsGrid->OnRowClicked, [this](int index, lists::QBPoolableGridItem&) { OnRowClicked(index); });
  }
  if (m_GroupSearchInput) {
    subscriptions_.Add(m_GroupSearchInput->onSubmit, [this](const std::string& text) {
      vintor::JsonObjectPtr where = vintor::JsonObject::make();
      where->set(GameAnalyticsEventTracker::Via_key, "home");
      GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, kSearchSubmitted, where);
      OnSearchForAConversation(text);
    });
    subscriptions_.Add(m_GroupSearchInput->onChange, [this](const std::string& text) { OnSearchForAConversation(text); });
  }
  QBEventManager& events = QBEventManager::Instance();
  subscriptions_.Add(events.OnChatConversationsFetched,
                     [this](bool ok, std::shared_ptr<std::vector<std::shared_ptr<QBChatConversation>>> list) {
                       // PopulateList activates the grid and sets the label itself, so after a
                       // successful fetch with a grid the check below adds nothing. That check
                       // matters when the fetch failed with an empty list, or no grid is set: then
                       // the no-groups text is shown here.
                       if (ok && list) PopulateList();
                       const bool gridShown = m_GroupsGrid && m_GroupsGrid->gameObject().activeSelf();
                       if (list && list->empty() && !gridShown) ShowStatus(kNoGroups);
                     });
  subscriptions_.Add(events.OnReconnectEnded, [this](bool ok) {
    if (ok && gameObject().activeInHierarchy()) LoadConversations();
  });
  subscriptions_.Add(events.OnChatLoginEnd, [this](bool ok, const auto&, const auto&) {
    if (ok) LoadConversations();
  });
  // Must come before LoadConversations, which may put up the loading text; hiding the label
  // afterwards would wipe it.
  HideStatus();
  if (m_GroupSearchInput) m_GroupSearchInput->setValue("");
  LoadConversations();
}

void QBExistingGroupDisplay::OnDisable() {
  HideStatus();
  HideTable();
  // Repeats what Hide does, for the case where the object is switched off without it. The next
  // visit therefore has to go through Show for taps to have an effect.
  OnGroupSelected = nullptr;
  subscriptions_.Clear();
}

void QBExistingGroupDisplay::LoadConversations() {
  if (!GroupsToShare().empty()) PopulateList();
  else ShowStatus(kLoading);
  // The list comes again with the conversations-fetched event; a player with no channels may
  // get no list there, so the answer relists too and "Loading..." never stays.
  QBChatManager::Instance().LoadRecentConversations(false, [self = engine::handleOf(*this)](bool ok, auto) {
    // The answer may come after the picker was destroyed or hidden, so both are checked before the
    // grid is touched; PopulateList would otherwise activate the grid that OnDisable had hidden.
    if (ok && self && self->gameObject().activeInHierarchy()) self->PopulateList();
  });
}

void QBExistingGroupDisplay::PopulateList() {
  // Replaced together, so that the grid's row count, the bound rows and the tap indices all refer
  // to the same fresh list.
  _fetchedGroupChats = GroupsToShare();
  _filteredGroupChats = _fetchedGroupChats;
  if (!m_GroupsGrid) return;
  m_GroupsGrid->gameObject().setActive(true);
  const float width = m_ParentWidget ? float(m_ParentWidget->width()) : -1;
  m_GroupsGrid->Populate(int(_filteredGroupChats.size()), 0, true, -1, width);
  if (_filteredGroupChats.empty()) ShowStatus(kNoGroups);
  else HideStatus();
}

void QBExistingGroupDisplay::OnSearchForAConversation(const std::string& text) {
  // Submitting text that the change event has already searched for ends here, without filtering or
  // refilling the grid again.
  if (text == _previousSearchInput) return;
  _previousSearchInput = text;
  std::string term = text;
  std::erase(term, '+');
  _filteredGroupChats.clear();
  // Starts from the fetched list, not the last result, so deleting a letter brings groups back.
  // Typing "+chess" looks for "chess" in the titles. Null entries are skipped while a text is
  // being searched for.
  for (const std::shared_ptr<QBChatConversation>& group : _fetchedGroupChats)
    if (text.empty() || (group && vintor::Util::ContainsTerm(group->Title(), term))) _filteredGroupChats.push_back(group);
  if (m_GroupsGrid) m_GroupsGrid->Populate(int(_filteredGroupChats.size()), 0, true, -1, -1);
  if (_filteredGroupChats.empty()) ShowStatus("No results found for '" + text + "'");
  else HideStatus();
}

void QBExistingGroupDisplay::OnRowClicked(int index) {
  // Hide and OnDisable leave the callback empty, and calling an empty std::function would throw,
  // so it is tested together with the index.
  if (index < 0 || index >= int(_filteredGroupChats.size()) || !OnGroupSelected) return;
  OnGroupSelected(_filteredGroupChats[size_t(index)], kOption);
}

void QBExistingGroupDisplay::ShowStatus(const std::string& text) {
  if (!m_NoResultFoundLabel) return;
  m_NoResultFoundLabel->setText(text);
  m_NoResultFoundLabel->gameObject().setActive(true);
}

void QBExistingGroupDisplay::HideStatus() {
  if (m_NoResultFoundLabel) m_NoResultFoundLabel->gameObject().setActive(false);
}

}  // namespace quenbrook::chat
