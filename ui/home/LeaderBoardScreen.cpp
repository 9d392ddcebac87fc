/*
 * Fills the ranking rows and feeds them from the contact friends. LeaderBoardScreen stores the
 * fetched friends and sizes the grid by their number; the grid then raises OnRowUpdate for a row,
 * and FillRankHoldersInScroll passes the friend at that index to the row. The same row class also
 * serves as the local player's banner, chosen by a flag.
 */
#include "ui/home/LeaderBoardScreen.h"

#include "engine/ui/Markup.h"
#include "shell/catalogue/GameItemManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook::home {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

// Hides the optional parts first, because SetUpSelfBanner then turns on those a banner needs.
// mIsSelfRankBanner must be set before this runs; on an ordinary row the call returns at once and
// the row stays bare until it is given a friend.
void RankHolderDetailList::Awake() {
  SetActive(mSelfBg, false);
  SetActive(mFriendBg, false);
  SetActive(mTrophyIndicators, false);
  if (mPlayerRankLabel) mPlayerRankLabel->gameObject().setActive(false);
  SetUpSelfBanner(nullptr);
}

void RankHolderDetailList::SetUpSelfBanner(const std::shared_ptr<core::models::QBFriend>&) {
  if (!mIsSelfRankBanner) return;
  SetActive(mSelfBg, true);
  SetActive(mFriendBg, false);
  if (mPlayerNameLabel) mPlayerNameLabel->setText(kSelf);
  DisplayPlayerRank(1);
}

void RankHolderDetailList::InitializeRankHolderDetails(const std::shared_ptr<core::models::QBFriend>& player,
                                                       int index) {
  if (!player) return;
  if (mProfilePic)
    mProfilePic->Populate(player->playerId(), player->displayName(), player->picUrl(), player->CurrOnlineStatus(),
                          nullptr, false);
  SetActive(mFriendBg, true);
  SetActive(mSelfBg, false);
  if (mPlayerNameLabel) engine::ui::SetPlainText(*mPlayerNameLabel, player->displayName());
  if (mPlayerContactNumberLabel) engine::ui::SetPlainText(*mPlayerContactNumberLabel, player->phoneNumber());
  DisplayPlayerRank(index + 1);
}

// Sets both the trophy and the plain label each time, since a pooled row may have shown another
// rank before. Rank 4 hides the trophy and shows "#4"; rank 2 shows the trophy with "2", takes the
// colours at index 1 and turns the decals off, which only rank 1 has.
void RankHolderDetailList::DisplayPlayerRank(int rank) {
  const bool podium = rank >= 1 && rank <= 3;
  SetActive(mTrophyIndicators, podium);
  if (mPlayerRankLabel) {
    mPlayerRankLabel->gameObject().setActive(!podium);
    if (!podium) mPlayerRankLabel->setText("#" + std::to_string(rank));
  }
  if (podium && mTrophyRankLabel) mTrophyRankLabel->setText(std::to_string(rank));
  // The colour arrays hold three entries, so ranks outside 1 to 3 must not get past this point.
  if (!podium) return;
  const engine::Color trophy[] = {mFirstPlaceTrophyClr, mSecondPlaceTrophyClr, mThridPlaceTrophyClr};
  const engine::Color font[] = {mFirstRankFontClr, mSecondRankFontClr, mThridRankFontClr};
  if (mTrophyImage) mTrophyImage->setColor(trophy[rank - 1]);
  SetActive(mDecalImages, rank == 1);
  if (mTrophyRankLabel) mTrophyRankLabel->setColor(font[rank - 1]);
}

void LeaderBoardScreen::Start() {
  if (mGamesCoverFlowScroll) mGamesCoverFlowScroll->LoadGamesIntoScroll(GameItemManager::AllGames(), false);
  QBFriendManager::Instance().GetContactFriends(
      false, [self = engine::handleOf(*this)](const std::vector<std::shared_ptr<core::models::QBFriend>>& list, bool) {
        if (!self) return;
        // Stored before Populate, because the row callback reads friends by index.
        self->friends = list;
        if (!self->friends.empty() && self->mRankHoldersPoolableGrid)
          self->mRankHoldersPoolableGrid->Populate(int(self->friends.size()), 0, true, -1, -1);
      });
}

// The callback holds a bare this, so it relies on OnDisable to remove it. The grid handle must
// stay the same in between, as the id belongs to that grid's event.
void LeaderBoardScreen::OnEnable() {
  if (mRankHoldersPoolableGrid)
    updateId_ = mRankHoldersPoolableGrid->OnRowUpdate.add(
        [this](int index, lists::QBPoolableGridItem& item) { FillRankHoldersInScroll(index, item); });
}

void LeaderBoardScreen::OnDisable() {
  if (mRankHoldersPoolableGrid) mRankHoldersPoolableGrid->OnRowUpdate.remove(updateId_);
  updateId_ = 0;
}

void LeaderBoardScreen::FillRankHoldersInScroll(int index, lists::QBPoolableGridItem& item) {
  // Rows of another class and indices outside the list are ignored.
  auto* row = dynamic_cast<RankHolderDetailList*>(&item);
  if (row && index >= 0 && index < int(friends.size())) row->InitializeRankHolderDetails(friends[size_t(index)], index);
}

}  // namespace quenbrook::home
