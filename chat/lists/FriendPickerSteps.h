#pragma once
// The steps the friend pickers share: the list's view or the empty state with its arrow at
// the Friends tab, one refresh of the friend list per visit, the no-results line and the
// name search.
//
// Main thread only.
//
//   if (!ShowFriendsOrEmptyState(list, empty, arrow, !friends.empty())) RefreshFriendsOnce(*this, refreshed_, 0.2f);
#include <string>

#include "backend/clients/models/QBFriend.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::chat {

// With candidates the list's view shows, else the empty state, its arrow's widget spanning
// from the Friends tab's top edge to 150 units above it and 126 units to either side of the
// tab's left edge. Answers `any`.
bool ShowFriendsOrEmptyState(const engine::Handle<engine::GameObject>& friends,
                             const engine::Handle<engine::GameObject>& empty,
                             const engine::Handle<engine::GameObject>& arrow, bool any);
// The first time per visit (`refreshed` false): asks the friend list, and when it brings
// friends the screen runs its "FetchFriends" operation after `delay`.
void RefreshFriendsOnce(engine::Behaviour& screen, bool& refreshed, float delay);
// "No results found for '" + the text as typed + "'" exactly while nothing is shown.
void ShowNoResults(const engine::Handle<engine::ui::Label>& label, const std::string& text, bool none);
// The list's scroll heights for `count` rows with its own bound, filled from row 0.
void FillFromTop(const engine::Handle<lists::QBPoolableGrid>& list, int count);
// The display or the user name holds the term, as plain text ignoring case.
bool NameHolds(const core::models::QBFriend& candidate, const std::string& term);

}  // namespace quenbrook::chat
