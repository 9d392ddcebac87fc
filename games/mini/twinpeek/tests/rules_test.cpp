// The course of a match: phase lengths, the tap rule, the end by points or by time, and where
// the heart lies.
#include <gtest/gtest.h>

#include "framework/LocalStorage.h"
#include "games/mini/twinpeek/tests/twinpeek_support.h"
#include "shell/game/GameLoader.h"

namespace jollivo::twinpeek::testing {
namespace {

// Adds a measure of the shuffle's length, so tests check the time players really get and not just
// the Duration field.
class Rules : public TwinpeekTest {
 protected:
  // Seconds of the next drag window: from the drags opening to the guess phase, the phase's
  // length and the half turn.
  double dragWindow() {
    // Returns at once if drags are already open, so a full length is measured only when the call
    // comes before the window opens.
    toDrags();
    int frames = 0;
    // The cap of 1800 frames, 30 seconds, makes a window that never closes fail the length check
    // instead of hanging the test.
    while (game->canDrag && frames < 60 * 30) {
      engine.runFrames(1, kFrame);
      ++frames;
    }
    // Whole frames are counted, which is why the callers allow a tolerance of two frames.
    return frames * kFrame;
  }
};

TEST_F(Rules, PhasesLastTenSecondsInTheFirstTwoMatchesOnADeviceAndFiveAfter) {
  build();
  // The cases sit on both sides of the limit: with 0 or 1 matches played before, the phase lasts
  // 10 s; with 2 or 7 it lasts 5 s.
  for (auto [before, seconds] : std::vector<std::pair<int, int>>{{0, 10}, {1, 10}, {2, 5}, {7, 5}}) {
    played(before);
    // Stops the match of the previous case, so its phases can't run into the window measured next.
    game->OnRestartClicked();
    game->StartTheGame(kVsPlayer);
    EXPECT_EQ(game->Duration, seconds) << before;
    EXPECT_NEAR(dragWindow(), seconds + GameManager::kHalfTurn, 2 * kFrame) << before;
    EXPECT_EQ(game->NumberofTimesGamePlayed(), before + 1);
  }
}

TEST_F(Rules, ATapBlocksTheTappersRowAndTwoTapsBringATenSecondShuffleOneTapOrNoneTheNormalOne) {
  build();
  // Two earlier matches make the normal length 5 s, so the 10-second shuffle after two taps stands
  // out.
  played(2);
  game->StartTheGame(kVsPlayer);
  toTaps();
  tap(wrongCup(true));
  EXPECT_EQ(game->TapCounter, 1);
  EXPECT_FALSE(tapsOpen(true));
  EXPECT_TRUE(tapsOpen(false));
  // The pointer does press the cup again, but its row is closed, so the counter stays at 1.
  tap(wrongCup(true));
  EXPECT_EQ(game->TapCounter, 1) << "the tapper's row takes no second tap";
  EXPECT_NEAR(dragWindow(), 5 + GameManager::kHalfTurn, 2 * kFrame) << "one tap: the normal length";

  toTaps();
  tap(wrongCup(true));
  tap(wrongCup(false));
  EXPECT_TRUE(game->GuessStop);
  // At 1.9 s the panel still stands at its half turn of 180 degrees. By 2.6 s the return has been
  // under way for about half a second, so the angle has dropped below 179.
  engine.runFor(1.9, kFrame);
  EXPECT_NEAR(game->RotatingPanel->transform().localRotation().eulerAngles().z, 180, 0.01);
  engine.runFor(0.2 + 0.5, kFrame);
  EXPECT_LT(game->RotatingPanel->transform().localRotation().eulerAngles().z, 179) << "2 s after the second tap it turns back";
  EXPECT_NEAR(dragWindow(), 10 + GameManager::kHalfTurn, 2 * kFrame) << "two taps: a 10-s shuffle";

  toTaps();
  EXPECT_NEAR(dragWindow(), 5 + GameManager::kHalfTurn, 2 * kFrame) << "no tap: the normal length";
  EXPECT_EQ(game->P1_Score + game->P2_Score, 0);
}

TEST_F(Rules, TheThirdPointEndsTheMatchAtOnceAndLaterTapsAreIgnored) {
  build();
  game->StartTheGame(kVsPlayer);
  for (int point = 1; point <= 3; ++point) {
    toTaps();
    EXPECT_TRUE(ends.empty());
    // Player 2 takes the first tap of every round and finds the heart, so the third tap wins with
    // no second tap in that round.
    tap(heartCup(false));
    EXPECT_EQ(game->P2_Score, point);
  }
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_EQ(game->winner, 2);
  EXPECT_FALSE(tapsOpen(true));
  // Calls the handler directly, since a pointer no longer gets through to the closed row; the game
  // itself has to ignore the tap.
  heartCup(true).OnTap(1);
  EXPECT_EQ(game->P1_Score, 0) << "taps after the end are ignored";
  engine.runFor(30, kFrame);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(game->shuffle.running()) << "a winning first tap schedules nothing";
}

TEST_F(Rules, TimeUpDecidesByScoreAndEqualScoresTie) {
  build();
  struct Case {
    int p1, p2;
    bool won, tie;
    int winner;
  };
  // Equal scores tie with winner 0 even at 2-2. 2-1 gives winner 1 and a won match; 0-2 gives
  // winner 2, a loss that isn't a tie.
  for (Case c : std::vector<Case>{{0, 0, false, true, 0}, {1, 1, false, true, 0}, {2, 2, false, true, 0},
                                  {2, 1, true, false, 1}, {0, 2, false, false, 2}}) {
    game->OnRestartClicked();
    ends.clear();
    game->StartTheGame(kVsPlayer);
    // Scores are set by hand and the timer's event is raised directly, so no case has to play
    // rounds or wait out the clock.
    game->P1_Score = c.p1;
    game->P2_Score = c.p2;
    common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
    ASSERT_EQ(ends.size(), 1u) << c.p1 << "-" << c.p2;
    EXPECT_EQ(ends[0].won, c.won) << c.p1 << "-" << c.p2;
    EXPECT_EQ(ends[0].tie, c.tie) << c.p1 << "-" << c.p2;
    EXPECT_EQ(game->winner, c.winner);
    EXPECT_FALSE(game->shuffle.running());
  }
}

TEST_F(Rules, TheHeartLiesUnderWhicheverCupStandsInTheMiddleSlotWhenTheRoundBegins) {
  build();
  game->StartTheGame(kVsPlayer);
  toDrags();
  EXPECT_EQ(&heartCup(false), &cup(false, 1));
  // Puts the cup of index 0 on slot 1 and the heart's cup on slot 0.
  drag(cup(false, 0), {kCupSpacing, 0});
  ASSERT_EQ(cup(false, 0).CupID, 1);
  toTaps();
  EXPECT_EQ(&heartCup(false), &cup(false, 1)) << "this round's heart was set before the swap";
  engine.runFor(20, kFrame);  // no taps: the next round
  toDrags();
  // Index 0 now stands on the middle slot, so it takes the new round's heart and the former heart
  // cup loses its mark.
  EXPECT_EQ(&heartCup(false), &cup(false, 0));
  EXPECT_TRUE(cup(false, 0).isMasterCup);
  EXPECT_FALSE(cup(false, 1).isMasterCup);
}

TEST_F(Rules, AWinningSecondTapStillRunsItsNextRoundBehindTheEndUntilReplayStopsIt) {
  build();
  game->StartTheGame(kVsPlayer);
  for (int point = 1; point <= 2; ++point) {
    toTaps();
    tap(heartCup(true));
  }
  toTaps();
  // Player 2's miss comes first, so the winning tap is the round's second, the one that schedules
  // the next round. A winning first tap schedules none.
  tap(wrongCup(false));
  tap(heartCup(true));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  // Long enough for the call two seconds after the second tap to have started the next shuffle.
  engine.runFor(3.1, kFrame);
  EXPECT_TRUE(game->shuffle.running()) << "the next-round call ran behind the end overlay";
  toTaps();
  // Taps open again in this round behind the end, yet finding the heart scores nothing.
  tap(heartCup(false));
  EXPECT_EQ(game->P2_Score, 0) << "every tap ignored";
  game->OnRestartClicked();
  EXPECT_FALSE(game->shuffle.running());
  EXPECT_FALSE(game->guess.running());
  // Longer than a whole round, so a leftover call or phase would have reopened the drags by now.
  engine.runFor(20, kFrame);
  EXPECT_EQ(game->GameState, GameManager::State::Guess) << "nothing runs until the next start";
  EXPECT_FALSE(game->canDrag);
}

}  // namespace
}  // namespace jollivo::twinpeek::testing
