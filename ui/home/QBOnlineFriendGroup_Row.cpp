/*
 * Gathers who is shown in the home strip and draws one cell for each. The entry list is rebuilt
 * from the friend manager and then the chat manager, the row height follows from whether it is
 * empty, and the grid cells are filled in list order. The list and height are updated even without
 * a grid.
 */
#include "ui/home/QBOnlineFriendGroup_Row.h"

#include "platform/chat/QBChatManager.h"
#include "social/ProfileDisplay.h"
#include "social/QBCallBuzzPopUp.h"
#include "platform/social/QBFriendManager.h"
#include "ui/home/TemplateCells.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

void QBOnlineFriendGroup_Row::InitializeOnlineFriendGroups(int maxFriends) {
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
    if (QBCallBuzzPopUp* tooltip = popups->CallBuzzToolTip.get(); tooltip && tooltip->IsOpen()) return;
  entries_.clear();
  if (core::QBFriendList friends = QBFriendManager::Instance().JollivoFriends())
    for (const core::QBFriendPtr& friendOf : *friends)
      if (int(entries_.size()) < maxFriends && friendOf &&
          friendOf->CurrOnlineStatus() != core::models::OnlineStatus::Offline)
        entries_.push_back({nullptr, friendOf});
  // Friends and groups share one limit and friends are taken first: with a limit of 15 and 12
  // friends not offline, at most 3 groups fit. Private conversations are left out.
  for (const std::shared_ptr<QBChatConversation>& group : QBChatManager::Instance().VisibleConversations())
    if (int(entries_.size()) < maxFriends && group && !group->IsPrivate()) entries_.push_back({group, nullptr});
  SetHeight(entries_.empty() ? EmptyHeight : FilledHeight);
  if (!grid) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The position in entries_ is also the cell's position. A missing cell ends the filling, but
    // the hiding below still runs.
    engine::Handle<engine::GameObject> cell = TemplateCellAt(*grid, EntryTemplate, int(i));
    if (!cell) break;
    const OnlineItemDisplayDetails& entry = entries_[i];
    engine::Handle<ProfileDisplay> display = cell->getComponent<ProfileDisplay>();
    if (entry.Friend) {
      cell->setName(kCellNamePrefix + entry.Friend->playerId());
      if (display)
        display->Populate(entry.Friend->playerId(), entry.Friend->displayName(), entry.Friend->picUrl(),
                          entry.Friend->CurrOnlineStatus(), nullptr, false);
    } else {
      cell->setName(kCellNamePrefix + entry.ChatGroup->Id());
      if (display)
        display->Populate(entry.ChatGroup->Id(), entry.ChatGroup->Title(), entry.ChatGroup->DisplayUrl(),
                          core::models::OnlineStatus::Offline, nullptr, false);
    }
  }
  // Cells past the last entry may still show a longer, earlier list.
  HideTemplateCellsFrom(*grid, int(entries_.size()));
}

}  // namespace quenbrook::home
