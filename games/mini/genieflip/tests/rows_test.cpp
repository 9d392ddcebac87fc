// The button rows and their feedback: which row takes taps, fades and blocks, the hint bounce,
// the tutorial steps, and the end's dictionary.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Tween.h"
#include "games/mini/genieflip/tests/genieflip_support.h"

namespace jollivo::genieflip::testing {
namespace {

class Rows : public GenieflipTest {
 protected:
  // Reads the sprite on the button's own object, the value that the row's fade changes.
  float alpha(bool nearRow, GFWishItem item) {
    return button(nearRow, item)->gameObject().getComponent<engine::ui::Sprite>()->alpha();
  }
  engine::Vector3 scaleOf(bool nearRow, GFWishItem item) { return button(nearRow, item)->transform().localScale(); }
};

TEST_F(Rows, InABotMatchTheFarRowTakesNoFingerAndInTwoPlayerModeBothRowsDo) {
  build();
  start(kVsBot);
  ASSERT_TRUE(toWish());
  EXPECT_TRUE(screen->RowBlocked(false));
  EXPECT_FALSE(screen->RowBlocked(true));
  // tap() returns false when the driver finds something else on top of the button. Even the right
  // item then counts for nothing, as the zero totals below confirm.
  EXPECT_FALSE(tap(false, wish())) << "the far row's blocker takes it";
  EXPECT_FALSE(tap(false, other(wish())));
  EXPECT_EQ(screen->mTotalOpponentCorrectTap + screen->mTotalOpponentWrongTap, 0);
  EXPECT_EQ(GFGameManager::Instance().mTobbleState, GFTobbleState::eWaitingForWish);

  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  EXPECT_FALSE(screen->RowBlocked(false));
  EXPECT_TRUE(tap(false, other(wish())));
  EXPECT_EQ(screen->mTotalOpponentWrongTap, 1);
  EXPECT_TRUE(screen->RowBlocked(false)) << "a wrong tap blocks the tapper's row";
  EXPECT_FALSE(tap(false, wish())) << "and takes no second tap";
  // Blocking is per row: the far player's mistake leaves the near row open, and the wish can still
  // be granted from there.
  EXPECT_TRUE(tap(true, wish()));
  EXPECT_EQ(screen->mTotalPlayerCorrectTap, 1);
}

TEST_F(Rows, AWrongTapAfterTheOpeningLeavesTheRowFadedAndBlockedUntilTheNextWish) {
  // With the fixture's 3-s wishes the wish would change by itself during the 10-s wait below and
  // free the row. 60 s keeps it in place, so only the grant can bring the next wish.
  writeConfig(R"({"session_tm": 120, "wish_dur": 60})");
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  tap(true, other(wish()));
  engine.runFor(1, kFrame);
  EXPECT_FLOAT_EQ(alpha(true, GFWishItem::eCollar), GFUIManager::kFadedAlpha) << "shaken, then faded";
  engine.runFor(1.5, kFrame);
  EXPECT_FALSE(screen->RowBlocked(true)) << "in the opening the row comes back 1.5 s after its fade";
  EXPECT_FLOAT_EQ(alpha(true, GFWishItem::eCollar), 1);

  // Three grants take the count past the opening, after which a faded row no longer comes back by
  // itself. Alternating the rows keeps Tobble near the centre: one step near, back to the centre,
  // one step near again. Three from one row would end the match.
  for (bool nearRow : {true, false, true}) grant(nearRow);
  ASSERT_GT(GFGameManager::Instance().OpeningCount(), 2);
  tap(false, other(wish()));
  engine.runFor(10, kFrame);
  EXPECT_FALSE(tap(false, wish())) << "faded and blocked";
  for (GFWishItem item : {GFWishItem::eCollar, GFWishItem::eBone, GFWishItem::eBall, GFWishItem::eFlower})
    EXPECT_FLOAT_EQ(alpha(false, item), GFUIManager::kFadedAlpha);
  // The near row has to grant, as the far one is still blocked.
  grant(true);
  engine.runFor(GFUIManager::kFade + 2 * kFrame, kFrame);
  EXPECT_FALSE(screen->RowBlocked(false)) << "the next wish frees it";
  EXPECT_FLOAT_EQ(alpha(false, GFWishItem::eCollar), 1);
}

TEST_F(Rows, TheHintBounceIsOneSequenceAndStoppingItLeavesTheButtonsAtTheirRestScale) {
  build();
  start(kVsPlayer);
  // Nobody taps, so the hint comes by itself; the two extra frames let the wait run out and the
  // hint start.
  engine.runFor(GFGamePlayManager::kHintWait + 2 * kFrame, kFrame);
  ASSERT_TRUE(screen->mIsShowingAnyHint) << "no grant in 4 s: the hint";
  const GFWishItem hinted = wish();
  EXPECT_TRUE(screen->mHintGlowSpinAnimPlayer->gameObject().activeSelf());
  EXPECT_TRUE(screen->mHintGlowSpinAnimOpponent->gameObject().activeSelf()) << "two players: both rows";
  EXPECT_EQ(screen->mHintGlowSpinAnimPlayer->transform().position(), at(screen->HoldersOf(true)[size_t(hinted)]));
  engine.runFor(0.5, kFrame);
  EXPECT_NE(scaleOf(true, hinted), GFUIManager::kButtonRest) << "bouncing";
  EXPECT_NE(scaleOf(false, hinted), GFUIManager::kButtonRest);

  // Asked for again in mid-bounce, the hint must first put the buttons back to rest. Otherwise the
  // new bounce would start from a stretched scale and come back to the wrong size.
  screen->ShowHintAnim();
  EXPECT_EQ(scaleOf(true, hinted), GFUIManager::kButtonRest) << "the old bounce was killed";
  engine.runFor(0.5, kFrame);
  // killById returns how many it killed. One, after two calls and with two rows bouncing, means
  // that both rows share a single sequence and the first was not left running. The buttons are at
  // rest straight after this bare kill, so the reset belongs to the kill itself and not only to
  // StopHintAnimations().
  EXPECT_EQ(engine::anim::killById(GFUIManager::kHintBounceId), 1) << "one sequence";
  for (bool nearRow : {true, false}) EXPECT_EQ(scaleOf(nearRow, hinted), GFUIManager::kButtonRest);

  screen->ShowHintAnim();
  engine.runFor(0.5, kFrame);
  screen->StopHintAnimations();
  EXPECT_FALSE(engine::anim::isTweening(GFUIManager::kHintBounceId));
  EXPECT_FALSE(screen->mHintGlowSpinAnimPlayer->gameObject().activeSelf());
  for (bool nearRow : {true, false}) EXPECT_EQ(scaleOf(nearRow, hinted), GFUIManager::kButtonRest);
}

TEST_F(Rows, AHintDismissedByAGrantLogsItsStepAndAGrantWithoutAHintLogsNone) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  grant(true);
  EXPECT_TRUE(ftue.logged.empty()) << "granted before any hint";
  engine.runFor(GFGamePlayManager::kHintWait + 2 * kFrame, kFrame);
  ASSERT_TRUE(screen->mIsShowingAnyHint);
  grant(false);
  engine.runFor(GFGamePlayManager::kHintWait + 2 * kFrame, kFrame);
  ASSERT_TRUE(screen->mIsShowingAnyHint);
  grant(true);
  // Steps count dismissed hints, not grants: the second and third grants log steps 1 and 2, and
  // the first grant takes no number. It makes no difference which row grants.
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{"1 01_highlight_item v1", "2 02_highlight_item v1"}));
  EXPECT_FALSE(screen->mIsShowingAnyHint);
}

TEST_F(Rows, TheEndsDictionaryAlwaysHoldsItsFourKeysZerosIncludedAndTheCountsStartAgain) {
  build();
  start(kVsPlayer);
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  // A match without a single tap still reports all four keys, so a reader of the result need not
  // handle a missing one.
  const common::testing::TapCounts zeros{{"self_total_correct_taps", 0},
                                         {"self_total_wrong_taps", 0},
                                         {"opp_total_correct_taps", 0},
                                         {"opp_total_wrong_taps", 0}};
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].counts, zeros);

  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  // One wrong tap near and one right tap far in the second match. Each lands in its own key, and
  // nothing is carried over from the match before.
  tap(true, other(wish()));
  grant(false);
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1].counts, (common::testing::TapCounts{{"self_total_correct_taps", 0},
                                                        {"self_total_wrong_taps", 1},
                                                        {"opp_total_correct_taps", 1},
                                                        {"opp_total_wrong_taps", 0}}));
  EXPECT_EQ(screen->FillAndGetAnalyticsData()->size(), 4u);
}

TEST_F(Rows, AGrantedItemFliesToTobbleThenBothRowsBlockAndTheHeartsBurstThere) {
  build();
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  engine.runFor(2, kFrame);  // Tobble stands on the right spot until his next walk step
  const GFWishItem granted = wish();
  tap(true, granted);
  runUntil([&] { return screen->mWishAnimImageHolder->activeSelf(); }, 1);
  EXPECT_EQ(screen->mWishAnimImage->spriteName(), game->GetImageForWishItem(granted));
  // Taken while the item is in the air: Tobble stands still until it lands, so this is also where
  // the flight must end. Only x and y are compared below.
  const engine::Vector3 tobbleAt = tobble();
  runUntil([&] { return !screen->mWishAnimImageHolder->activeSelf(); }, 1);
  EXPECT_NEAR(screen->mWishAnimImageHolder->transform().position().x, tobbleAt.x, 1e-3);
  EXPECT_NEAR(screen->mWishAnimImageHolder->transform().position().y, tobbleAt.y, 1e-3);
  EXPECT_TRUE(screen->RowBlocked(true) && screen->RowBlocked(false));
  EXPECT_TRUE(screen->mHeartPopParticles->isPlaying());
  // The punch scales the button's parent holder rather than the button, so it is the parent that
  // must be back at 1.
  EXPECT_EQ(button(true, granted)->transform().parent()->localScale(), (engine::Vector3{1, 1, 1}))
      << "the punched holder is back at its size";
}

}  // namespace
}  // namespace jollivo::genieflip::testing
