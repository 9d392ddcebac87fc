// The first objective's hint: when it starts, which ghost coins move, the tutorial steps it
// logs, its loop and what stops it.
#include <gtest/gtest.h>

#include "games/mini/pennyvault/tests/pennyvault_support.h"

namespace jollivo::pennyvault::testing {
namespace {

// Watches the two ghost coins, their tweens and the logged tutorial steps while coins are dragged
// into the trays. The constructor writes the document before the scene is built, and toHint then
// runs frames until the hint's sequence is playing. What lies in the player's tray decides which
// ghosts move, both when the hint starts and while it plays. A win by either side ends it for the
// match.
class Hint : public PennyvaultTest {
 protected:
  // A first price of 6, so none of the trays below wins.
  Hint() {
    writeConfig(R"({"sess_time": 60, "five_con_no": 1, "two_con_no": 2, "one_con_no": 2, "targt_scor": 2,)"
                R"( "patt_detls": [{"patt_id": 0, "item_detls": [{"item_id": 1, "item_cost": 6}, {"item_id": 2, "item_cost": 4},)"
                R"( {"item_id": 3, "item_cost": 5}]}]})");
  }
  // Updates the remembered position as well, so a further call compares with the previous call and
  // not with the start.
  bool moving(const engine::Handle<engine::GameObject>& ghost, engine::Vector3& last) {
    const engine::Vector3 now = ghost->transform().position();
    const bool moved = now != last;
    last = now;
    return moved;
  }
  // Frames until the hint plays; how many.
  int toHint() {
    // The limit of 240 frames leaves room beyond the hint's delay. If the hint never starts, the
    // check after the loop reports it instead of looping forever.
    int frames = 0;
    while (!engine::anim::isTweening(CPUIManager::kHintSequenceId) && frames < 60 * 4) engine.runFrames(1, kFrame), ++frames;
    EXPECT_TRUE(engine::anim::isTweening(CPUIManager::kHintSequenceId));
    return frames;
  }
};

// The step logged when the hint starts depends on the ghosts: both moving logs the first, only one
// moving the second. The third is logged at the first win.
constexpr const char* kFull = "1 jv_pennyvault_01_show_full_anim_playing v1";
constexpr const char* kPartial = "2 jv_pennyvault_02_show_partial_anim_playing v1";
constexpr const char* kCleared = "3 jv_pennyvault_03_full_ftue_cleared v1";

TEST_F(Hint, CoinsInThePlayersTrayStopTheirGhostAndAFiveStopsNeither) {
  struct Case {
    std::vector<int> coins;
    bool ghost1, ghost2;
  };
  for (Case c : {Case{{1}, false, true}, Case{{2}, true, false}, Case{{5}, true, true}}) {
    SCOPED_TRACE(c.coins[0]);
    fresh();
    start();
    toDeal();
    toHint();
    // The coin lands while the hint is already playing, so its ghost has to be hidden and its
    // tween ended in mid-loop, with the other ghost left running.
    for (int value : c.coins) drag(pileCoin(value), trayPoint(P::ePlayer));
    EXPECT_EQ(shown(game->mCoin1RefPos), c.ghost1);
    EXPECT_EQ(shown(game->mCoin2RefPos), c.ghost2);
    EXPECT_EQ(engine::anim::isTweening(CPUIManager::kCoin1MoveId), c.ghost1);
    EXPECT_EQ(engine::anim::isTweening(CPUIManager::kCoin2MoveId), c.ghost2);
    ftue.logged.clear();
  }
}

TEST_F(Hint, ATwoInTheTrayBeforeTheHintMovesOnlyGhostOneAndLogsStepTwoAndThreeMovesBoth) {
  struct Case {
    std::vector<int> coins;
    bool ghost2;
    const char* step;
  };
  // A 2 alone leaves only the 1 to be shown. With 2 + 1 both kinds are already in the tray, and
  // the hint goes back to moving both ghosts.
  for (Case c : {Case{{2}, false, kPartial}, Case{{2, 1}, true, kFull}}) {
    SCOPED_TRACE(c.step);
    fresh();
    start();
    toDeal();
    for (int value : c.coins) drag(pileCoin(value), trayPoint(P::ePlayer, value == 1 ? 50 : -50));
    // Only the step logged at the hint's start is wanted, so whatever the drags have logged is
    // dropped first.
    ftue.logged.clear();
    toHint();
    EXPECT_EQ(ftue.logged, (std::vector<std::string>{c.step}));
    engine::Vector3 at1 = game->mCoin1RefPos->transform().position(), at2 = game->mCoin2RefPos->transform().position();
    // Ghost 2 travels from 0.5 s to 1.5 s and ghost 1 from 1 s to 2 s, so 1.2 s falls inside both
    // moves.
    engine.runFor(1.2, kFrame);  // both moves under way
    EXPECT_TRUE(shown(game->mCoin1RefPos));
    EXPECT_TRUE(moving(game->mCoin1RefPos, at1));
    EXPECT_EQ(shown(game->mCoin2RefPos), c.ghost2);
    EXPECT_EQ(moving(game->mCoin2RefPos, at2), c.ghost2);
    EXPECT_TRUE(shown(screen().mHintTextIndicator));
  }
}

TEST_F(Hint, ThreeSecondsAfterTheOpeningOneLoopLastsTwoSecondsGhostTwoFromHalfASecondGhostOneFromOne) {
  build();
  start();
  EXPECT_NEAR(toHint() * kFrame, CPUIManager::kHintDelay, 1.5 * kFrame);
  // Read in the first half second, while both ghosts still rest at their starting places.
  const engine::Vector3 start1 = game->mCoin1RefPos->transform().position(), start2 = game->mCoin2RefPos->transform().position();
  const engine::Vector3 end1 = screen().mCoin1MoveAnimEndPos->transform().position();
  const engine::Vector3 end2 = screen().mCoin2MoveAnimEndPos->transform().position();
  // The hint began within the last frames; sample each loop at its own times.
  auto at = [&](double t) {
    // The time is a step from the previous sample, not from the loop's start: 0.4 + 0.5 + 0.7 +
    // 0.35 + 0.05 make the full 2 s.
    engine.runFor(t, kFrame);
    return std::pair{game->mCoin1RefPos->transform().position(), game->mCoin2RefPos->transform().position()};
  };
  // The second round shows that both ghosts are back at their start and that the price's glow has
  // gone out again.
  for (int loop = 0; loop < 2; ++loop) {
    SCOPED_TRACE(loop);
    auto [c1, c2] = at(0.4);
    EXPECT_EQ(c1, start1);
    EXPECT_EQ(c2, start2) << "ghost 2 waits half a second";
    std::tie(c1, c2) = at(0.5);  // 0.9 s
    EXPECT_EQ(c1, start1);
    EXPECT_NE(c2, start2);
    EXPECT_FALSE(shown(screen().mPlayerCostHintGlow));
    std::tie(c1, c2) = at(0.7);  // 1.6 s
    EXPECT_NE(c1, start1);
    EXPECT_EQ(c2, end2) << "ghost 2 arrived at 1.5 s";
    EXPECT_TRUE(shown(screen().mPlayerCostHintGlow)) << "the price glows when ghost 2 arrives";
    std::tie(c1, c2) = at(0.35);  // 1.95 s
    EXPECT_NE(c1, end1) << "ghost 1 arrives only at 2 s";
    at(0.05);  // the loop's end, the next one started
  }
}

TEST_F(Hint, TheFirstWinLogsStepThreeAndStopsTheHintForTheRestOfTheMatch) {
  startAndDeal();
  toHint();
  ftue.logged.clear();
  // The opponent buys here, so the hint ends with the first win of either side, although it reacts
  // to the player's tray.
  buy(P::eOpponent, kOtherFinger);
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{kCleared}));
  EXPECT_FALSE(engine::anim::isTweening(CPUIManager::kHintSequenceId));
  for (const auto& hidden : {game->mCoin1RefPos, game->mCoin2RefPos, screen().mHintTextIndicator, screen().mPlayerCostHintGlow})
    EXPECT_FALSE(shown(hidden));
  engine.runFor(8, kFrame);  // the next objective, and 3 s more
  EXPECT_TRUE(dealt());
  EXPECT_FALSE(engine::anim::isTweening(CPUIManager::kHintSequenceId));
  EXPECT_TRUE(game->mHintCoins.size() == 2u) << "no more coins laid under the ghosts";
  // In the first objective a 1 in this tray would affect ghost 1. Now it changes nothing and adds
  // no step to the log.
  drag(pileCoin(1), trayPoint(P::ePlayer));
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{kCleared})) << "logged once a match";
}

}  // namespace
}  // namespace jollivo::pennyvault::testing
