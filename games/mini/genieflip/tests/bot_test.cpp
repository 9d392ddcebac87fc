// The bot: its level, its plan and shuffle, its timing in the opening, and its taps through
// the tap rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mini/genieflip/tests/genieflip_support.h"

namespace jollivo::genieflip::testing {
namespace {

using C = GFInputType;

// Each test writes its own bot level, so expected plans and delays follow from the numbers in the
// test. The plan tests read the sequence without building a scene; the others build one and run
// the clock by hand.
class Bot : public GenieflipTest {
 protected:
  // One level, named by the easy key, with these shares and attempts.
  void level(double right, double wrong, int attempts, double fastest = 1, double slowest = 1) {
    // Both delays default to 1 s, so a test that does not care about timing gets a fixed reaction.
    writeConfig(R"({"session_tm": 120, "wish_dur": 3, "bot_data": {"esy_bt": {"crct_prob": )" + std::to_string(right) +
                R"(, "wrng_prob": )" + std::to_string(wrong) + R"(, "min_tim": )" + std::to_string(fastest) +
                R"(, "max_tim": )" + std::to_string(slowest) + R"(, "totl_attm": )" + std::to_string(attempts) + "}}}");
    GFConfigManager::Instance().LoadGameDetailsFromFile();
  }
  std::vector<GFInputType> plan() {
    // Dropping the manager first makes each plan start from a fresh one, with nothing left from
    // the previous seed. The low match count keeps the choice on the easy level, the only one
    // written.
    GFGameManager::DestroyInstance();
    played(1);
    GFGameManager::Instance().SelectARandomBotAndSetSequence();
    return GFGameManager::Instance().mBotInputSeq;
  }
};

TEST_F(Bot, ThePlanHoldsTheRightTapsThenTheWrongOnesThenMissesAndKeepsItsFirstTwoPlaces) {
  struct Case {
    double right, wrong;
    int attempts;
    long rights, wrongs, misses;
  };
  // Shares are cut down, not rounded: 0.45 and 0.29 of 10 give 4 and 2, and misses fill the other
  // 4. Shares of 0.7 and 0.6 give 13 entries, more than the 10 attempts. With 3 attempts a share
  // of 0.2 is 0.6 of a tap, so none.
  for (Case c : {Case{0.5, 0.3, 10, 5, 3, 2}, Case{0.45, 0.29, 10, 4, 2, 4}, Case{0.7, 0.6, 10, 7, 6, 0},
                 Case{0, 1, 6, 0, 6, 0}, Case{0.2, 0.2, 3, 0, 0, 3}}) {
    level(c.right, c.wrong, c.attempts);
    for (uint64_t seed : {1u, 2u, 3u}) {
      // Seeding makes each shuffle repeatable; the counts must hold whatever the order.
      engine::Random::seed(seed);
      const std::vector<GFInputType> p = plan();
      EXPECT_EQ(std::count(p.begin(), p.end(), C::eCorrectWish), c.rights) << c.right;
      EXPECT_EQ(std::count(p.begin(), p.end(), C::eWrongWish), c.wrongs) << c.wrong;
      EXPECT_EQ(std::count(p.begin(), p.end(), C::eMissedWish), c.misses) << "shares above 1 leave no misses";
      if (c.rights >= 2) {
        EXPECT_TRUE(p[0] == C::eCorrectWish && p[1] == C::eCorrectWish) << "it opens with two right taps";
      }
    }
  }
  // 0.34 of 3 is 1.02, so one entry of each kind. With the first two places fixed only one entry
  // is free to move, which shows the order in which the plan is filled.
  level(0.34, 0.34, 3);
  EXPECT_EQ(plan(), (std::vector<GFInputType>{C::eCorrectWish, C::eWrongWish, C::eMissedWish})) << "three: not shuffled";

  std::vector<GFInputType> four{C::eCorrectWish, C::eCorrectWish, C::eWrongWish, C::eMissedWish};
  bool swapped = false;
  // A shuffle may leave the last two entries as they were, so one changed order among the 19 seeds
  // is enough.
  for (uint64_t seed = 1; seed < 20; ++seed) {
    engine::Random::seed(seed);
    std::vector<GFInputType> shuffled = four;
    GFGameManager::ShuffleTheList(shuffled);
    EXPECT_TRUE(shuffled[0] == C::eCorrectWish && shuffled[1] == C::eCorrectWish);
    swapped |= shuffled != four;
  }
  EXPECT_TRUE(swapped) << "from the third entry on, a plan of four is shuffled";
}

TEST_F(Bot, TheLevelIsEasyForTheFirstThreeMatchesOnADeviceAndThenDrawn) {
  build();
  played(0);
  for (int match = 1; match <= 3; ++match) {
    common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
    start(kVsBot);
    EXPECT_EQ(GFGameManager::Instance().mSelectedBotType, GFBotType::eGFEasyBot) << match;
  }
  // The type serves as the index, which relies on the three types having the values 0 to 2. The
  // product below is positive only if each was drawn at least once in 37 matches.
  std::vector<int> seen(3);
  for (int match = 4; match <= 40; ++match) {
    common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
    start(kVsBot);
    ++seen[size_t(GFGameManager::Instance().mSelectedBotType)];
  }
  EXPECT_GT(seen[0] * seen[1] * seen[2], 0) << "from the fourth match (\"no_played\" raised first), any of the three";
}

TEST_F(Bot, InTheOpeningTheBotWaitsFiveSecondsSoThePlayersFourSecondHintComesFirst) {
  level(1, 0, 10);
  build();
  start(kVsBot);
  ASSERT_TRUE(toWish());
  EXPECT_TRUE(screen->mIsShowingAnyHint) << "against the bot the hint shows with the wish in the opening";
  // The first hint is stopped so that the next check can only be met by a new one.
  screen->StopHintAnimations();
  // 3.5 s after a wish shown at 0.6 s is 4.1 s into the match, just past the four seconds.
  engine.runFor(3.5, kFrame);  // the wish showed 0.6 s into the match
  EXPECT_TRUE(screen->mIsShowingAnyHint) << "the 4-s hint";
  EXPECT_FALSE(screen->mHintGlowSpinAnimOpponent->gameObject().activeSelf()) << "not on the bot's row";
  // The two runs add up to 5 s less two frames, and the next run ends two frames past 5 s, so the
  // tap is pinned to within four frames.
  engine.runFor(1.5 - 2 * kFrame, kFrame);
  EXPECT_EQ(screen->mTotalOpponentCorrectTap, 0);
  engine.runFor(4 * kFrame, kFrame);
  EXPECT_EQ(screen->mTotalOpponentCorrectTap, 1) << "5 s after the wish showed";
  EXPECT_EQ(GFGameManager::Instance().mNoOfWishProvidedInPVBByBot, 1);
  EXPECT_EQ(GFScoreAndWishManager::Instance().GetBotInputCount(), 1);
}

TEST_F(Bot, AfterTheOpeningItAnswersBetweenItsLevelsShortestAndLongestReaction) {
  level(1, 0, 10, 0.5, 0.8);
  build();
  start(kVsBot);
  GFBotManager& bot = *game->mBotManager;
  for (int trial = 0; trial < 5; ++trial) {
    // Cancelling drops any call still pending from the match or the last trial, so a new input can
    // only come from the call started below.
    bot.cancelInvoke();
    // Three grants put the match past the opening, where the fixed five-second wait would apply.
    GFGameManager::Instance().mNoOfWishProvidedInPVBByPlayer = 3;
    const int32_t inputs = GFScoreAndWishManager::Instance().GetBotInputCount();
    bot.StartBotGamePlay();
    // This stops two frames short of the shortest delay, 0.5 s; the second run ends one frame past
    // the longest, 0.8 s, by when exactly one entry must be used.
    engine.runFor(0.5 - 2 * kFrame, kFrame);
    EXPECT_EQ(GFScoreAndWishManager::Instance().GetBotInputCount(), inputs);
    engine.runFor(0.3 + 3 * kFrame, kFrame);
    EXPECT_EQ(GFScoreAndWishManager::Instance().GetBotInputCount(), inputs + 1);
  }
}

TEST_F(Bot, APlannedWrongTapThatDrawsNoItemIsAMissAndOneThatDrawsAnItemIsAWrongTap) {
  level(0, 1, 10);
  build();
  start(kVsBot);
  ASSERT_TRUE(toWish());
  // With the timed call gone, the inputs counted below are just the two made by hand.
  game->mBotManager->cancelInvoke();
  const GFWishItem current = wish();
  int none = 0;
  // At a chance of one in four, 4000 draws spread by about 0.007, so the tolerance of 0.03 leaves
  // over four times that.
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const GFWishItem drawn = GFGameManager::Instance().GetRandomWishItemForWrongInput();
    ASSERT_NE(drawn, current);
    none += drawn == GFWishItem::eNone;
  }
  EXPECT_NEAR(double(none) / kDraws, 0.25, 0.03) << "no item is one of the four others";

  // A seed whose next wrong draw is no item, and one whose next is an item.
  auto seedDrawing = [&](bool noItem) {
    // The trial draw uses up the random state, so the seed is set again before returning and the
    // bot's next draw repeats the result. This holds only while that draw is the first random
    // number ProvideBotInput takes.
    for (uint64_t seed = 1;; ++seed) {
      engine::Random::seed(seed);
      if ((GFGameManager::Instance().GetRandomWishItemForWrongInput() == GFWishItem::eNone) == noItem) {
        engine::Random::seed(seed);
        return;
      }
    }
  };
  seedDrawing(true);
  game->mBotManager->ProvideBotInput();
  EXPECT_EQ(screen->mTotalOpponentWrongTap, 0);
  EXPECT_FALSE(screen->mBotHandAnim->gameObject().activeSelf());
  EXPECT_EQ(GFScoreAndWishManager::Instance().GetBotInputCount(), 1) << "a miss uses its entry too";

  seedDrawing(false);
  game->mBotManager->ProvideBotInput();
  EXPECT_EQ(screen->mTotalOpponentWrongTap, 1);
  EXPECT_EQ(GFScoreAndWishManager::Instance().GetBotInputCount(), 2);
  EXPECT_EQ(GFGameManager::Instance().mTobbleState, GFTobbleState::eWaitingForWish) << "the wish stays";
  engine.runFor(2 * kFrame, kFrame);
  EXPECT_TRUE(screen->mBotHandAnim->gameObject().activeSelf()) << "the hand taps over the far button";
}

TEST_F(Bot, ACallThatFiresWhileTobbleMovesAfterAGrantTakesTheLateBranch) {
  level(1, 0, 10);
  build();
  start(kVsBot);
  ASSERT_TRUE(toWish());
  // The bot's own call is cancelled so that it cannot answer the wish before the player does; the
  // late call is then made by hand.
  game->mBotManager->cancelInvoke();
  tap(true, wish());
  // The walk does not start in the same instant as the grant, so the test waits for the state
  // instead of a fixed time.
  runUntil([&] { return GFGameManager::Instance().mTobbleState == GFTobbleState::eMoving; }, 2);
  game->mBotManager->ProvideBotInput();
  engine.runFor(2 * kFrame, kFrame);
  EXPECT_TRUE(screen->mTooLateText->gameObject().activeSelf()) << "the granted item, too late";
  EXPECT_NEAR(screen->mTooLateText->transform().localRotation().eulerAngles().z, 180, 0.01);
  EXPECT_EQ(screen->mTotalOpponentCorrectTap, 0);
  EXPECT_EQ(GFGameManager::Instance().mNoOfWishProvidedInPVBByBot, 0);
  EXPECT_EQ(screen->mTotalPlayerCorrectTap, 1);
}

}  // namespace
}  // namespace jollivo::genieflip::testing
