/*
 * Binds the platform friend list to the generic search selector and draws one friend per row.
 * Initialize copies the sorted list once and gives the base the filter, the pick test and a row
 * filler; the base calls back with the picks and with each cell to fill. Filling a row stores a
 * hash of the picture's address and then asks for the picture, and a finished download whose name
 * equals that hash sets the row's texture.
 */
#include "calls/screens/QBAddFriendSelectorView.h"

#include "framework/UtilHash.h"
#include "framework/UtilText.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

void QBAddFriendSelectorView::Initialize(const std::string& buttonLabel, ItemsPtr selectedUsers,
                                         SelectCallback onSelect, CanClick canClick, OnSubmit onInputSubmit,
                                         std::function<void()> onActionButtonTap, std::function<void()> onClose) {
  _OnSelectCallback = std::move(onSelect);
  _CanClick = std::move(canClick);
  // Stays empty when the manager gives no list; the base is then initialized with no friends.
  Items friends;
  if (core::QBFriendList sorted = QBFriendManager::Instance().GetJollivoFriendsSortedByOnline_DisplayName())
    friends = *sorted;
  auto self = engine::handleOf(*this);
  QBSearchSelectorView::Initialize(
      buttonLabel, std::move(friends), std::move(selectedUsers), &Filter,
      [self](const ItemsPtr& picked, bool) {
        if (self && self->_OnSelectCallback) self->_OnSelectCallback(picked);
      },
      [self](lists::QBTableCell& cell, bool isSelected, const FriendPtr& item) {
        // A cell of another type casts to null and is left untouched.
        auto* row = dynamic_cast<QBAddFriendRowView*>(&cell);
        if (!self || !row) return;
        row->Populate(item, isSelected, !self->_CanClick || self->_CanClick(item), nullptr);
      },
      &IsPicked, std::move(onInputSubmit), std::move(onActionButtonTap), std::move(onClose));
}

QBAddFriendSelectorView::Items QBAddFriendSelectorView::Filter(const std::string& text, const Items& friends) {
  Items matches;
  for (const FriendPtr& candidate : friends) {
    if (!candidate) continue;
    const std::string contact = candidate->ContactName();
    // An empty contact name is skipped, not searched. One hit among the three names is enough, and
    // matches keep the order of the input.
    if ((!contact.empty() && vintor::Util::ContainsTerm(contact, text)) ||
        vintor::Util::ContainsTerm(candidate->userName(), text) ||
        vintor::Util::ContainsTerm(candidate->displayName(), text))
      matches.push_back(candidate);
  }
  return matches;
}

bool QBAddFriendSelectorView::IsPicked(const ItemsPtr& picked, const FriendPtr& item) {
  if (!picked || !item) return false;
  // Compares player ids, not pointers, so a pick held in another object for the same player still
  // counts.
  return std::ranges::any_of(*picked, [&](const FriendPtr& one) { return one && one->playerId() == item->playerId(); });
}

void QBAddFriendRowView::Populate(const FriendPtr& friendUser, bool isSelected, bool isEnabled,
                                  RefreshCallback onRefresh) {
  _friend = friendUser;
  OnRefresh = std::move(onRefresh);
  if (!friendUser) return;
  // Set before GetProfileImage below, because the listener matches downloads against it. A row
  // given a new friend thereby ignores a late picture of the former one.
  _dispPicFileName = vintor::Util::SHA1Encode(friendUser->picUrl());
  IsSelected(isSelected);
  EnableRow(isEnabled);
  SetRowLabel(friendUser->GetDisplayNameForUIWithPipeSymbol(), engine::Color::white());
  if (m_Badge) m_Badge->PopulateBadge(friendUser->playerId(), friendUser->CurrOnlineStatus());
  if (m_OnlineCountLabel) m_OnlineCountLabel->gameObject().setActive(false);
  friendUser->GetProfileImage(nullptr);
}

void QBAddFriendRowView::AddListeners() {
  auto self = engine::handleOf(*this);
  downloadId_ = FileDownloader::OnFileDownloaded().add([self](bool, std::string name, FileObject file) {
    if (!self || name != self->_dispPicFileName || !self->m_DisplayTexture) return;
    if (auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file); texture && *texture)
      self->m_DisplayTexture->setTexture(*texture);
  });
}

void QBAddFriendRowView::RemoveListeners() {
  if (downloadId_) FileDownloader::OnFileDownloaded().remove(downloadId_);
  // Zero means not subscribed, so a second call removes nothing.
  downloadId_ = 0;
}

}  // namespace quenbrook
