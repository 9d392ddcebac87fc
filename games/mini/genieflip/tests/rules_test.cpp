// The course of a match: the wishes, the walk before the first grant, the moves after grants,
// the end by an end area or by time, late taps and the play count.
#include <gtest/gtest.h>

#include "games/mini/genieflip/tests/genieflip_support.h"

namespace jollivo::genieflip::testing {
namespace {

using Rules = GenieflipTest;

TEST_F(Rules, AWishNeverRepeatsTheOneBeforeAndARepeatTakesTheNextItemButFlowerGoesToBall) {
  // A fixed seed gives the same draws on each run, so the share measured below cannot fail by
  // chance on one run and pass on the next.
  engine::Random::seed(99);
  struct Case {
    GFWishItem before, doubled;
  };
  // Each item has a quarter of the draws. After a bone, collar and flower keep a quarter each,
  // while ball gets its own quarter and that of the repeated bone, which makes a half. Flower is
  // the last item and has no next one, so its repeat goes to ball.
  for (Case c : {Case{GFWishItem::eCollar, GFWishItem::eBone}, Case{GFWishItem::eBone, GFWishItem::eBall},
                 Case{GFWishItem::eBall, GFWishItem::eFlower}, Case{GFWishItem::eFlower, GFWishItem::eBall}}) {
    int doubled = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
      // A new manager for each draw, so that nothing but the previous wish set here can influence
      // it.
      GFScoreAndWishManager wishes;
      wishes.mPreviousWish = c.before;
      wishes.IncrementWishTurnId();
      ASSERT_NE(wishes.mPreviousWish, c.before);
      // The turn id is the item's own number. As a wish never repeats the one before, a single
      // change of wish always shows as a different id, which the timing test below relies on.
      ASSERT_EQ(wishes.mWishTurnId, static_cast<int32_t>(wishes.mPreviousWish));
      doubled += wishes.mPreviousWish == c.doubled;
    }
    EXPECT_NEAR(double(doubled) / kDraws, 0.5, 0.03) << "its own draw and the repeat's";
  }
}

TEST_F(Rules, BeforeTheFirstGrantTobbleWalksBetweenTheSpotsAndTheFirstGrantEndsTheWalk) {
  build();
  start(kVsPlayer);
  EXPECT_EQ(tobble(), at(game->mLeftSpot));
  // Stops two frames short of the step's 2.5 s, when he must still be on his way; the three frames
  // further down carry him one frame past its end.
  engine.runFor(2.5 - 2 * kFrame, kFrame);
  EXPECT_LT(tobble().x, at(game->mRightSpot).x) << "a walk step takes 2.5 s";
  EXPECT_EQ(game->mTobbleAnimation->currentAnimationName(0), "walk");
  const engine::Vector3 up = game->mTobble->transform().localRotation() * engine::Vector3{0, 1, 0};
  EXPECT_NEAR(up.x, -1, 1e-4) << "walking right, his up points back the way he came";
  EXPECT_NEAR(up.y, 0, 1e-4);
  engine.runFor(3 * kFrame, kFrame);
  EXPECT_EQ(tobble(), at(game->mRightSpot));
  EXPECT_EQ(game->mTobbleAnimation->currentAnimationName(0), "idle");
  // One frame past the 4 s at which the second step leaves, so he has only just moved off the
  // right spot. Another 2.5 s brings him to the left one.
  engine.runFor(4 - 2.5, kFrame);
  EXPECT_LT(tobble().x, at(game->mRightSpot).x) << "the next one leaves 4 s after the first";
  engine.runFor(2.5, kFrame);
  EXPECT_EQ(tobble(), at(game->mLeftSpot));
  EXPECT_TRUE(wishShown()) << "walking, Tobble waits for the wish";

  grant(/*nearRow=*/true);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(tobble(), at(game->mPlayerWavePoints[0]));
  EXPECT_FALSE(game->mShouldTobbleMoveToAndFro);
  // Long enough for two more walk steps, had the walk gone on.
  engine.runFor(10, kFrame);
  EXPECT_EQ(tobble(), at(game->mPlayerWavePoints[0])) << "no more walking";
}

TEST_F(Rules, AGrantMovesTobbleOneStepInOneSecondAfterTheItemsFlight) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  tap(false, wish());
  EXPECT_EQ(GFGameManager::Instance().mTobbleState, GFTobbleState::eWishGranted);
  // The item's flight comes first and he starts moving only when it is over. Counting from this
  // state keeps the flight out of the measured second.
  runUntil([&] { return GFGameManager::Instance().mTobbleState == GFTobbleState::eMoving; }, 2);
  int frames = 0;
  // The limit of 120 frames ends the loop if he never arrives; the check below then fails instead
  // of the test hanging.
  for (; tobble() != at(game->mOpponentWavePoints[0]) && frames < 120; ++frames) engine.runFrames(1, kFrame);
  EXPECT_NEAR(frames * kFrame, GFGamePlayManager::kGrantMove, 2 * kFrame);
  EXPECT_EQ(step(), 0);
}

TEST_F(Rules, WishesChangeByThemselvesOnlyAfterMoreThanTwoGrantsThenAfterTheWishDuration) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  const int32_t first = GFScoreAndWishManager::Instance().mWishTurnId;
  engine.runFor(20, kFrame);
  EXPECT_EQ(GFScoreAndWishManager::Instance().mWishTurnId, first) << "none granted: the wish stays";
  // One grant from each row takes him a step out and back to the centre, far from either end.
  for (bool nearRow : {true, false}) grant(nearRow);
  const int32_t third = GFScoreAndWishManager::Instance().mWishTurnId;
  engine.runFor(10, kFrame);
  EXPECT_EQ(GFScoreAndWishManager::Instance().mWishTurnId, third) << "two granted: still it stays";

  grant(true);
  ASSERT_EQ(GFGameManager::Instance().TotalCount(), 3);
  const int32_t fourth = GFScoreAndWishManager::Instance().mWishTurnId;
  // grant() returns as the next wish shows, so its 3 s count from about here: at 2.5 s it must
  // still stand, and at 3.5 s it must have changed once.
  engine.runFor(2.5, kFrame);
  EXPECT_EQ(GFScoreAndWishManager::Instance().mWishTurnId, fourth);
  engine.runFor(1, kFrame);
  EXPECT_NE(GFScoreAndWishManager::Instance().mWishTurnId, fourth) << "three granted: it changes after 3 s";
}

TEST_F(Rules, AnEndAreaEndsTheMatchAtOnceAndTheTimerEndAfterItDoesNothing) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  // Each far grant is one step towards the same end, and the last wave point is the end area. No
  // time-up is sent before the end is checked, so the area alone has ended the match.
  for (int i = 0; i < kWavePoints; ++i) grant(/*nearRow=*/false);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_TRUE(GFGameManager::Instance().IsGameOver());
  EXPECT_EQ(ends[0].counts, (common::testing::TapCounts{{"self_total_correct_taps", 0}, {"self_total_wrong_taps", 0},
                                                        {"opp_total_correct_taps", 3}, {"opp_total_wrong_taps", 0}}));
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  tap(true, other(wish()));
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(screen->mTotalPlayerWrongTap, 0) << "taps after the end change nothing";
}

TEST_F(Rules, TimeUpGoesToTheHalfTobbleStandsOnAndTheCentreOrAWalkSpotIsATie) {
  build();
  struct Case {
    std::vector<bool> grants;  // near row?
    bool won, tie;
  };
  // Opposite grants cancel out. Near then far is back at the centre, a tie; far, near, near passes
  // the centre and stops one step on the near side, a win; two far grants leave him on the far
  // side, a loss. With no grant he is still on a walk spot, which belongs to neither half.
  for (const Case& c : std::vector<Case>{{{}, false, true},
                                         {{true}, true, false},
                                         {{false, false}, false, false},
                                         {{true, false}, false, true},
                                         {{false, true, true}, true, false}}) {
    common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
    ends.clear();
    start(kVsPlayer);
    ASSERT_TRUE(toWish());
    engine.runFor(2.5, kFrame);  // the walk's first step has ended on the right spot
    for (bool nearRow : c.grants) grant(nearRow);
    common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
    ASSERT_EQ(ends.size(), 1u) << c.grants.size();
    EXPECT_EQ(ends[0].won, c.won) << c.grants.size();
    EXPECT_EQ(ends[0].tie, c.tie) << c.grants.size();
  }
}

TEST_F(Rules, ALateTapOfTheGrantedItemShowsTooLateAndChangesNothingAndOtherTapsDuringTheMoveAreIgnored) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  const GFWishItem granted = wish();
  // The handler is called directly because a real tap takes two frames, and the two right taps
  // must fall in the same frame. The first one grants; the second finds the wish already granted.
  screen->OnWishItemButtonClick(JVParticipantType::ePlayer, granted, button(true, granted));
  screen->OnWishItemButtonClick(JVParticipantType::eOpponent, granted, button(false, granted));
  EXPECT_EQ(screen->mTotalOpponentCorrectTap, 0) << "a second right tap in the grant's frame is too late";
  EXPECT_EQ(GFGameManager::Instance().mNoOfWishProvidedInPVP, 1);
  engine.runFrames(2, kFrame);
  EXPECT_TRUE(screen->mTooLateText->gameObject().activeSelf());
  EXPECT_NEAR(screen->mTooLateText->transform().localRotation().eulerAngles().z, 180, 0.01) << "the far player's";
  const float from = screen->mOpponentAvatar->transform().localPosition().y;
  engine.runFor(GFUIManager::kTooLateMove, kFrame);
  EXPECT_FALSE(screen->mTooLateText->gameObject().activeSelf());
  EXPECT_NEAR(screen->mTooLateText->transform().localPosition().y, from - GFUIManager::kTooLateRise, 0.01)
      << "down the screen, so that it rises from the far seat";

  runUntil([&] { return GFGameManager::Instance().mTobbleState == GFTobbleState::eMoving; }, 2);
  // While he moves only the granted item gets an answer. A wrong one is neither counted nor shown
  // as too late, for either player.
  screen->OnWishItemButtonClick(JVParticipantType::ePlayer, other(granted), button(true, other(granted)));
  screen->OnWishItemButtonClick(JVParticipantType::eOpponent, other(granted), button(false, other(granted)));
  EXPECT_EQ(screen->mTotalPlayerWrongTap + screen->mTotalOpponentWrongTap, 0) << "ignored while he moves";
  EXPECT_FALSE(screen->mTooLateText->gameObject().activeSelf());
  screen->OnWishItemButtonClick(JVParticipantType::ePlayer, granted, button(true, granted));
  engine.runFrames(2, kFrame);
  EXPECT_TRUE(screen->mTooLateText->gameObject().activeSelf()) << "the granted item while he moves";
  EXPECT_NEAR(screen->mTooLateText->transform().localRotation().eulerAngles().z, 0, 0.01);
  // Still 1, from the grant itself: a late tap is shown but never added to the count.
  EXPECT_EQ(screen->mTotalPlayerCorrectTap, 1);
  EXPECT_EQ(GFGameManager::Instance().mTobbleState, GFTobbleState::eMoving) << "still on his way";
}

TEST_F(Rules, EveryMatchStartReplaysIncludedRaisesThePlayCount) {
  build();
  played(5);
  for (auto mode : {kVsPlayer, kVsBot, kVsPlayer}) {
    common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
    start(mode);
  }
  // One raise for each pair of reply and start, whatever the mode: 5 + 3 = 8.
  EXPECT_EQ(GFGameManager::Instance().NumberofTimesGamePlayed(), 8);
}

TEST_F(Rules, AReplayRightAfterAGrantLeavesNothingOfTheOldMatchRunning) {
  played(5);
  build();
  start(kVsBot);
  ASSERT_TRUE(toWish());
  tap(true, wish());
  // Sent while the granted item is still in flight, so the flight, the move after it and the bot's
  // pending call must all be cancelled.
  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  start(kVsPlayer);
  // 3 s would have been enough for the old flight and move to show. It also falls between the end
  // of the new walk's first step at 2.5 s and the start of its second at 4 s, so he must be
  // standing on the right spot.
  engine.runFor(3, kFrame);
  EXPECT_EQ(step(), -1) << "the old grant's flight moved him nowhere";
  EXPECT_EQ(tobble(), at(game->mRightSpot)) << "he walks as a new match begins";
  EXPECT_EQ(GFGameManager::Instance().mNoOfWishProvidedInPVP, 0);
  EXPECT_FALSE(screen->mWishAnimImageHolder->activeSelf());
  EXPECT_FALSE(game->mBotManager->isInvoking(GFBotManager::kProvideBotInput)) << "the bot's call went with its match";
}

TEST_F(Rules, AStepPastTheLastWavePointIsRefusedWithALoggedError) {
  build();
  start(kVsPlayer);
  // Set by hand because play cannot stop here: reaching the last point ends the match.
  GFGameManager::Instance().mTobbleCurrentPosIndex = kWavePoints - 1;
  game->mTobble->transform().setPosition(at(game->mPlayerWavePoints.back()));
  const engine::Vector3 here = tobble();
  EXPECT_EQ(game->GetNextTobblePosition(JVParticipantType::ePlayer), here);
  EXPECT_EQ(step(), kWavePoints - 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("wave point"), std::string::npos);
  // The refusal left the index intact, so a step the other way goes from point 2 to point 1 on the
  // near side.
  EXPECT_EQ(game->GetNextTobblePosition(JVParticipantType::eOpponent), at(game->mPlayerWavePoints[kWavePoints - 2]));
}

}  // namespace
}  // namespace jollivo::genieflip::testing
