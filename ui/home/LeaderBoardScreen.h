#pragma once
// The friends ranking: a cover-flow of every catalogue game above the player's phone-contact
// friends, ranked in list order: picture, name, phone number and a mark (a trophy with the
// number for ranks 1 to 3, "#n" beyond), and the local player's banner ("YOU", rank 1). It
// fills itself once, when it starts; later changes of the contacts are not shown. No
// contacts, or a denied permission, leave the list empty. Friends' names show as written.
// Main thread only.
//
//   auto ranking = object->addComponent<LeaderBoardScreen>();
//   ranking->mRankHoldersPoolableGrid = grid; ranking->mGamesCoverFlowScroll = strip;
#include <memory>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "social/ProfileDisplay.h"
#include "ui/home/GamesCoverFlowScroll.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::home {

class RankHolderDetailList : public lists::QBPoolableGridItem {
 public:
  static constexpr const char* kSelf = "YOU";

  engine::Handle<ProfileDisplay> mProfilePic;
  engine::Handle<engine::ui::Label> mPlayerNameLabel, mPlayerContactNumberLabel, mPlayerRankLabel, mTrophyRankLabel;
  engine::Handle<engine::GameObject> mSelfBg, mFriendBg, mTrophyIndicators, mDecalImages;
  engine::Handle<engine::ui::Sprite> mTrophyImage;
  engine::Handle<engine::ui::Label> mPlayerGameWinCountLabel;  // nothing fills it
  engine::Color mFirstPlaceTrophyClr{1, 0.84f, 0, 1}, mSecondPlaceTrophyClr{0.75f, 0.75f, 0.75f, 1},
      mThridPlaceTrophyClr{0.8f, 0.5f, 0.2f, 1};
  engine::Color mFirstRankFontClr = engine::Color::black(), mSecondRankFontClr = engine::Color::black(),
                mThridRankFontClr = engine::Color::black();
  bool mIsSelfRankBanner = false;

  // The friend at that grid row: rank index + 1.
  void InitializeRankHolderDetails(const std::shared_ptr<core::models::QBFriend>& player, int index);
  void SetUpSelfBanner(const std::shared_ptr<core::models::QBFriend>& player);
  void DisplayPlayerRank(int rank);

 protected:
  void Awake() override;
};

class LeaderBoardScreen : public engine::Behaviour {
 public:
  engine::Handle<lists::QBPoolableGrid> mRankHoldersPoolableGrid;
  engine::Handle<GamesCoverFlowScroll> mGamesCoverFlowScroll;
  std::vector<std::shared_ptr<core::models::QBFriend>> friends;

  void FillRankHoldersInScroll(int index, lists::QBPoolableGridItem& item);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<int, lists::QBPoolableGridItem&>::Id updateId_ = 0;
};

}  // namespace quenbrook::home
