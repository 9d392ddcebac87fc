/*
 * Shows the ticked players as a strip that opens and closes. InitializeScroll takes the whole new
 * list each time, starts a tween if the strip must change between empty and filled, and reloads
 * the grid, which calls OnCellUpdate to bind each cell. A tap on a cell's remove mark travels back
 * through the cell's callback to OnPlayerRemoved. The strip does not shorten its own list then;
 * the owner passes a new one.
 */
#include "chat/lists/SelectedPlayerDisplay.h"

#include <utility>

#include "engine/ui/Tweener.h"
#include "framework/Utf16.h"
#include "platform/sdk/TexturePicture.h"

namespace quenbrook::chat {

void QBSelectedFriendForGroupItem::OnEnable() {
  if (mDeleteContactBtn)
    deleteId_ = mDeleteContactBtn->onClick.add([this](engine::GameObject&) {
      // Reads the callback and the player at the time of the tap, so a cell bound anew needs no
      // new listener. It holds a plain this, which is why OnDisable has to remove it.
      if (OnDeletePlayerCallBack) OnDeletePlayerCallBack(mCurrentPlayerDetail);
    });
}

void QBSelectedFriendForGroupItem::OnDisable() {
  if (mDeleteContactBtn) mDeleteContactBtn->onClick.remove(deleteId_);
  deleteId_ = 0;
}

void QBSelectedFriendForGroupItem::InitializeSelectedPlayerItem(const OnlineItemDisplayDetails& player,
                                                                PlayerCallback onDeletePlayerCallBack) {
  mCurrentPlayerDetail = player;
  OnDeletePlayerCallBack = std::move(onDeletePlayerCallBack);
  if (mPlayerName) mPlayerName->setText(GetNameToBeDisplayed(player.Name()));
  // A picture that comes after the cell was bound to someone else is not this cell's.
  player.GetImage([self = engine::handleOf(*this), shown = player.Friend](std::shared_ptr<core::models::Picture> picture) {
    // A missing picture or one of another kind makes the cast null, and the avatar is left as it
    // is.
    auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
    if (self && texture && texture->Texture() && self->mCurrentPlayerDetail.Friend == shown && self->mPlayerAvatar)
      self->mPlayerAvatar->setTexture(texture->Texture());
  });
}

std::string QBSelectedFriendForGroupItem::GetNameToBeDisplayed(const std::string& name) {
  std::u16string units = vintor::utf16::FromUtf8(name);
  if (units.size() <= size_t(kShownNameLength)) return name;
  // "Alexander" has 9 units and becomes "Alexand..."; a name of exactly 7 was returned whole
  // above. If the seventh unit is the first half of a pair, 6 units remain.
  units.resize(kShownNameLength);
  // Half a surrogate pair would read as a broken character.
  if (char16_t last = units.back(); last >= 0xD800 && last <= 0xDBFF) units.pop_back();
  return vintor::utf16::ToUtf8(units) + "...";
}

void SelectedPlayerDisplay::OnEnable() {
  if (mSelectedPlayerDisplayHolder) mSelectedPlayerDisplayHolder->transform().setLocalScale({1, 0, 1});
  // Must match the scale of 0 just set, or CheckVisibility would take the strip for open and skip
  // the opening tween.
  mPreviousYScale = 0;
  mCurrentPlayerList.clear();
  if (!mSelectedPlayerScrollView) return;
  cellId_ = mSelectedPlayerScrollView->OnRowUpdate.add(
      [this](int index, lists::QBPoolableGridItem& cell) { OnCellUpdate(index, cell); });
  mSelectedPlayerScrollView->Populate(0, 0, true, -1, -1);
}

void SelectedPlayerDisplay::OnDisable() {
  if (mSelectedPlayerScrollView) mSelectedPlayerScrollView->OnRowUpdate.remove(cellId_);
  cellId_ = 0;
}

void SelectedPlayerDisplay::InitializeScroll(std::vector<OnlineItemDisplayDetails> players,
                                             VisibilityCallback onScrollVisibiltyChanged,
                                             QBSelectedFriendForGroupItem::PlayerCallback onPlayerRemoved) {
  // The list and callbacks are stored first, because the reload binds cells from
  // mCurrentPlayerList.
  mCurrentPlayerList = std::move(players);
  OnPlayerRemoved = std::move(onPlayerRemoved);
  onVisibilityChanged_ = std::move(onScrollVisibiltyChanged);
  CheckVisibility();
  if (mSelectedPlayerScrollView) mSelectedPlayerScrollView->ReloadData(int(mCurrentPlayerList.size()), 0, true);
}

void SelectedPlayerDisplay::CheckVisibility() {
  const int wanted = mCurrentPlayerList.empty() ? 0 : 1;
  // Going from 0 to 2 players tweens to 1, from 2 to 3 changes nothing, and from 3 to 0 tweens
  // back to 0.
  if (wanted == mPreviousYScale) return;
  mPreviousYScale = wanted;
  if (!mSelectedPlayerDisplayHolder) return;
  engine::Handle<engine::ui::ScaleTween> tween =
      engine::ui::ScaleTween::begin(*mSelectedPlayerDisplayHolder, kTweenSeconds, {1, float(wanted), 1});
  tween->setOnFinished([self = engine::handleOf(*this), open = wanted != 0] {
    // Looks the callback up when the tween ends, so the one from the latest InitializeScroll is
    // called.
    if (self && self->onVisibilityChanged_) self->onVisibilityChanged_(open);
  });
}

void SelectedPlayerDisplay::OnCellUpdate(int index, lists::QBPoolableGridItem& cell) {
  auto* item = dynamic_cast<QBSelectedFriendForGroupItem*>(&cell);
  if (!item || index < 0 || index >= int(mCurrentPlayerList.size())) return;
  item->InitializeSelectedPlayerItem(mCurrentPlayerList[size_t(index)],
                                     [self = engine::handleOf(*this)](const OnlineItemDisplayDetails& player) {
                                       if (self && self->OnPlayerRemoved) self->OnPlayerRemoved(player);
                                     });
}

}  // namespace quenbrook::chat
