#pragma once
// The home screen's strip of online friends and groups: the platform friends who are not
// offline, then the visible group conversations, at most the number asked for, one cell each
// copied from an inactive template (a ProfileDisplay) into a grid and named after the entry
// ("Online p-7", "Online g-2"). While the call/buzz tooltip of an entry is open the strip is
// left as it is, so the entry under it stays put. With no entry the strip closes up to a slim
// band: nothing is drawn in it, but the tutorial's step on the strip still has it to point at.
//
//   row->InitializeOnlineFriendGroups(QBHomeScreen::kMaxOnlineGroupFriendCountDisplayed);
//
// Main thread only.
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "social/OnlineItemDisplayDetails.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::home {

class QBOnlineFriendGroup_Row : public lists::QBTableCell {
 public:
  static constexpr const char* kCellNamePrefix = "Online ";

  engine::Handle<engine::ui::Grid> grid;
  engine::Handle<engine::GameObject> EntryTemplate;
  // The strip's height with entries, and with none.
  int FilledHeight = 160, EmptyHeight = 72;

  void InitializeOnlineFriendGroups(int maxFriends);
  // What the strip shows, in order.
  const std::vector<OnlineItemDisplayDetails>& Entries() const { return entries_; }

 private:
  std::vector<OnlineItemDisplayDetails> entries_;
};

}  // namespace quenbrook::home
