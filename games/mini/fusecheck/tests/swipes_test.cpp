// Swipes: which drags move the item, which contact decides, and how a bomb shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/math/Quaternion.h"
#include "games/mini/fusecheck/tests/fusecheck_support.h"

namespace jollivo::fusecheck::testing {
namespace {

// Every test starts with the match running and its first item, a gift, ready to be dragged.
class Swipes : public FusecheckTest {
 protected:
  void SetUp() override {
    build();
    start();
    toItem();
    item = ItemOnBoard();
  }
  // Positions are compared in the root object's own units, the ones the finger's targets are given
  // in, so a dragged item can be checked directly against the point it was dragged to.
  engine::Vector3 inRoot(const engine::GameObject& object) {
    return game->transform().inverseTransformPoint(object.transform().position());
  }
  engine::Handle<FCSpawnItem> item;
};

TEST_F(Swipes, OnlyAnUpOrDownDragOutsideTheLockerRowMovesTheItemUnderTheFinger) {
  struct Case {
    engine::Vector2 to;
    bool moves;
    const char* what;
  };
  // Direction and distance are tested apart: (330, 200) is far enough out but more sideways than
  // upward, (10, 120) is upward but still within the row, and (40, 200) meets both conditions.
  for (Case c : {Case{{330, 200}, false, "sideways, outside the row"}, Case{{-330, -60}, false, "sideways"},
                 Case{{10, 120}, false, "up, inside the row"}, Case{{0, -140}, false, "down, inside the row"},
                 Case{{40, 200}, true, "up, out of the row"}, Case{{-30, -210}, true, "down, out of the row"}}) {
    const engine::Vector3 before = inRoot(item->gameObject());
    finger->DownOn(item->gameObject());
    finger->MoveTo(c.to);
    const engine::Vector3 now = inRoot(item->gameObject());
    if (c.moves) {
      EXPECT_NEAR(now.x, c.to.x, 0.5) << c.what;
      EXPECT_NEAR(now.y, c.to.y, 0.5) << c.what;
    } else {
      EXPECT_NEAR(now.x, before.x, 0.01) << c.what;
      EXPECT_NEAR(now.y, before.y, 0.01) << c.what;
    }
    finger->Up();
    // A moved item stays where the finger left it, so it is put back for the next case to start
    // from the middle.
    item->transform().setLocalPosition({0, 0, 0});
    engine.runFrames(1, kFrame);
  }
  // No drag touched an area, so even the two that moved the item use up nothing and it can be
  // dragged again.
  EXPECT_EQ(score(FCParticipantType::ePlayer) + score(FCParticipantType::eOpponent), 0);
  EXPECT_TRUE(item->mCanDragSpawnItem);
}

TEST_F(Swipes, TheFirstAreaTouchedDecidesAndASecondContactDoesNothing) {
  finger->DownOn(item->gameObject());
  finger->MoveTo(kInPlayerArea);
  EXPECT_TRUE(item->mIsAlreadySwiped);
  EXPECT_FALSE(item->mCanDragSpawnItem);
  EXPECT_EQ(FCGameManager::Instance().GetCurrentSwipeRegisteredFor(), FCParticipantType::ePlayer);
  // The other area laid over the flying item, and the finger on to it: neither changes a thing.
  engine::GameObject::find(C::kOppoBoundaryName)->transform().setPosition(item->transform().position());
  finger->MoveTo(kInOpponentArea, 2);
  finger->Up();
  // Twice the 0.1 s flight, enough for the landing to be scored.
  engine.runFor(0.2, kFrame);
  EXPECT_EQ(score(FCParticipantType::ePlayer), 1) << "the gift landed where it first touched";
  EXPECT_EQ(score(FCParticipantType::eOpponent), 0);
  // A second contact taken as another landing would have moved the index to 2.
  EXPECT_EQ(FCScoreAndSpawnManager::Instance().GetCurrentSpawnIndex(), 1);
}

TEST_F(Swipes, ADragBeforeTheMatchPlaysOrAfterItEndsLeavesTheItemWhereItIs) {
  for (FCGameState state : {FCGameState::ePreparing, FCGameState::eGameOver}) {
    FCGameManager::Instance().SetGameState(state);
    finger->DownOn(item->gameObject());
    finger->MoveTo(kInPlayerArea);
    finger->Up();
    EXPECT_NEAR(inRoot(item->gameObject()).y, 0, 0.01);
    EXPECT_FALSE(item->mIsAlreadySwiped);
  }
}

TEST_F(Swipes, ABombIsUpsideDownInHalfItsShowingsAndAGiftNever) {
  engine::Transform& picture = item->mSpawnItemImageCompo->transform();
  auto turned = [&] { return std::fabs(picture.localRotation().eulerAngles().z - 180) < 0.5f; };
  int upsideDown = 0;
  constexpr int kShowings = 10'000;
  for (int i = 0; i < kShowings; ++i) {
    item->Initialize(FCSpawnItems::eBomb, nullptr);
    // The bool adds 1 for each turned showing.
    upsideDown += turned();
  }
  // With 10,000 fair draws the share has a standard deviation of 0.005, so the tolerance of 0.02
  // is four of them.
  EXPECT_NEAR(double(upsideDown) / kShowings, 0.5, 0.02);
  // The last bomb may have left the picture turned; starting upright makes the loop measure only
  // what showing a gift does.
  picture.setLocalRotation(engine::Quaternion::euler({0, 0, 0}));
  for (int i = 0; i < 1000; ++i) {
    item->Initialize(FCSpawnItems::eGift, nullptr);
    ASSERT_FALSE(turned());
  }
  EXPECT_EQ(item->mSpawnItemImageCompo->spriteName(), item->mSpawnItemSprites[1]);
  engine::anim::killAll();
}

}  // namespace
}  // namespace jollivo::fusecheck::testing
