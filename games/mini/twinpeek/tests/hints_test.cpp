// Hints and their tutorial steps, and the winning star after the match was reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mini/twinpeek/tests/twinpeek_support.h"

namespace jollivo::twinpeek::testing {
namespace {

// Reads hints by their objects' active flags and tutorial steps from the entries the support
// fixture's ftue member collects.
class Hints : public TwinpeekTest {
 protected:
  // Entries are compared whole, so one with another step number or version suffix isn't counted.
  int logged(const std::string& entry) {
    return int(std::count(ftue.logged.begin(), ftue.logged.end(), entry));
  }
  bool shown(const engine::Handle<engine::ui::Sprite>& hint) { return hint->gameObject().activeSelf(); }
};

constexpr const char* kShuffleShown = "1 shuffle_cup_animation_shown v2";
constexpr const char* kShuffleDismissed = "2 shuffle_cup_animation_dismissed v2";

TEST_F(Hints, AShuffleHintShowsOnePointThreeSecondsIntoDraggingUnlessThatPlayerDragged) {
  build();
  game->StartTheGame(kVsPlayer);
  toDrags();
  drag(cup(true, 0), {0, 20}, 2);  // player 2 shuffles row 1
  // The drag above took 2 frames, so this stops one frame short of 1.3 s. The two frames that
  // follow end one frame past it, which pins the delay to within a frame.
  engine.runFor(1.3 - 3 * kFrame, kFrame);
  EXPECT_FALSE(shown(game->P1_HelpShuffle));
  engine.runFor(2 * kFrame, kFrame);
  EXPECT_TRUE(shown(game->P1_HelpShuffle));
  EXPECT_FALSE(shown(game->P2_HelpShuffle)) << "player 2 dragged in time";
  EXPECT_EQ(logged(kShuffleShown), 1);
  // Player 1 owns row 2, so a short drag there, far too small to swap cups, is enough to hide the
  // hint.
  drag(cup(false, 0), {0, 20}, 2);
  EXPECT_FALSE(shown(game->P1_HelpShuffle));
}

TEST_F(Hints, StepTwoIsLoggedAtEveryRowTwoDragAndEveryShuffleEndAndNoPlayerTwoHintsAgainstTheBot) {
  build();
  game->StartTheGame(kVsBot);
  toDrags();
  // Three drags of 2 frames each end well before the 1.3 s at which a hint would appear, so the
  // dismissal is logged even though no hint was shown.
  for (int i = 0; i < 3; ++i) drag(cup(false, i), {0, 10}, 2);
  EXPECT_EQ(logged(kShuffleDismissed), 3);
  drag(cup(true, 0), {0, 10}, 2);
  EXPECT_EQ(logged(kShuffleDismissed), 3) << "row 1 is the bot's and catches no finger";
  EXPECT_FALSE(game->isInvoking("P2HelpShuffle"));
  toTaps();
  EXPECT_EQ(logged(kShuffleDismissed), 4) << "the shuffle's end";
  EXPECT_FALSE(game->isInvoking("P2HelpGuess"));
  for (const std::string& entry : ftue.logged) EXPECT_NE(entry.find(" v2"), std::string::npos) << entry;
}

TEST_F(Hints, TheThirdStarPopsOneSecondAfterTheWinningTapAfterTheMatchWasReported) {
  build();
  game->StartTheGame(kVsPlayer);
  for (int point = 1; point <= 3; ++point) {
    toTaps();
    tap(heartCup(true));
  }
  ASSERT_EQ(ends.size(), 1u);
  // The match end is already reported here while the third star, index 2, is still hidden.
  EXPECT_FALSE(game->P1_Stars[2]->gameObject().activeSelf());
  // Stops two frames short of one second; the three frames after the check carry it one frame
  // past.
  engine.runFor(1 - 2 * kFrame, kFrame);
  EXPECT_FALSE(game->P1_Stars[2]->gameObject().activeSelf());
  engine.runFor(3 * kFrame, kFrame);
  EXPECT_TRUE(game->P1_Stars[2]->gameObject().activeSelf());
  // Gives the star another second to finish its motion before its final place and width are
  // compared.
  engine.runFor(1, kFrame);
  const engine::Vector3 at = game->P1_Stars[2]->transform().localPosition();
  EXPECT_NEAR(at.x, game->P1_Stars_Pos[2].x, 0.01);
  EXPECT_NEAR(at.y, game->P1_Stars_Pos[2].y, 0.01);
  EXPECT_EQ(game->P1_Stars[2]->width(), GameManager::kStarRest);
}

}  // namespace
}  // namespace jollivo::twinpeek::testing
