/*
 * Fills one pooled picker row and reports its chat button to the picker. Enabling resets the tick
 * and the button and Populate then binds a friend, so filling has to come after enabling. Populate
 * does not touch the tick: a picker that uses it sets it through SetIsFriendAlreadySelected after
 * each fill.
 */
#include "chat/lists/FriendRowSelectView.h"

#include <span>
#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "engine/ui/Panel.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::chat {

void FriendRowSelectView::OnEnable() {
  if (mChatButton)
    chatId_ = mChatButton->onClick.add([this](engine::GameObject&) {
      // Callback and friend are read at the click, so a reused row reports the friend it holds
      // now.
      if (OnChatButtonClick) OnChatButtonClick(mFriendDetail);
    });
  SetIsFriendAlreadySelected(false);
  if (mChatButton) mChatButton->gameObject().setActive(false);
}

void FriendRowSelectView::OnDisable() {
  if (mChatButton) mChatButton->onClick.remove(chatId_);
  chatId_ = 0;
}

void FriendRowSelectView::Populate(core::QBFriendPtr friendDetail, bool isRowTappable, bool isLastItem,
                                   ChatTapped onChatButtonClick) {
  mFriendDetail = std::move(friendDetail);
  mIsRowTappable = isRowTappable;
  OnChatButtonClick = std::move(onChatButtonClick);
  if (!mFriendDetail) return;
  if (mRowHeaderText) mRowHeaderText->setText(mFriendDetail->GetDisplayNameForUI());
  if (mRowDescText) mRowDescText->setText(mFriendDetail->userName());
  if (mProfilePic) {
    // A pooled row shows the placeholder, not the last friend's picture, until this one's comes.
    if (mProfilePic->DisplayPic) mProfilePic->DisplayPic->setTexture(nullptr);
    mProfilePic->Populate(mFriendDetail->playerId(), mFriendDetail->displayName(), mFriendDetail->picUrl(),
                          mFriendDetail->CurrOnlineStatus(), nullptr, false);
  }
  ShowLastRowBackground(isLastItem);
  // Populate can only show the button; hiding it is left to OnEnable.
  if (!isRowTappable && mChatButton) mChatButton->gameObject().setActive(true);
}

void FriendRowSelectView::ShowLastRowBackground(bool isLastItem) {
  if (!mRowLastItemCurvedBg) return;
  mRowLastItemCurvedBg->setActive(isLastItem);
  if (!isLastItem) return;
  const std::span<engine::Transform* const> children = mRowLastItemCurvedBg->transform().children();
  if (children.empty()) return;
  // A list that fills most of its room shows the curve's lower part; a short one ends on it.
  float yScale = 0;
  if (PoolableGrid && PoolableGrid->mMaxScrollViewHeight != 0) {
    engine::ui::Panel* panel =
        PoolableGrid->ScrollView ? PoolableGrid->ScrollView->getComponent<engine::ui::Panel>().get() : nullptr;
    const int bottom = panel ? panel->bottomAnchor.absolute : 0;
    // The casts to double keep the fraction. With a greatest height of -910, a bottom of -800
    // gives 0.88 and scale 1, while -700 gives 0.77 and scale 0, which flattens the first child.
    if (double(bottom) / double(PoolableGrid->mMaxScrollViewHeight) > double(kCurveShare)) yScale = 1;
  }
  children.front()->setLocalScale({1, yScale, 1});
}

bool FriendRowSelectView::GetIsFriendAlreadySelectedForGroup() const {
  // The tick mark itself is the state, so a row without one never counts as selected.
  return mGroupSelectionCheckMark && mGroupSelectionCheckMark->activeSelf();
}

void FriendRowSelectView::SetIsFriendAlreadySelected(bool selected) {
  if (mGroupSelectionCheckMark) mGroupSelectionCheckMark->setActive(selected);
}

}  // namespace quenbrook::chat
