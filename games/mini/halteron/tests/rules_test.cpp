// The rules of a match: the finish line read before the step moves, the time-up by position,
// the knock-back floor, both players caught in one look, the bot's early levels and the play
// count of every intro, the end's values and the first-time steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "games/mini/common/SessionTimeHandler.h"
#include "games/mini/halteron/LightningLine.h"
#include "games/mini/halteron/tests/halteron_support.h"

namespace jollivo::halteron::testing {
namespace {

using Rules = HalteronTest;

// Matches the end of the name, since numbered steps are stored with their number in front:
// "_game_won" finds both "4 _first_game_won" and "7 _second_game_won".
bool Logged(const std::vector<std::string>& steps, const std::string& name) {
  return std::any_of(steps.begin(), steps.end(), [&](const std::string& s) { return s.ends_with(name); });
}

TEST_F(Rules, TheStepOverTheLineEndsNothingTheNextForwardStepOfEitherPlayerDoes) {
  build();
  start(kVsPlayer);
  // Both cases share one scene, so the second pass is the second game and logs step 7 where the
  // first logs step 4.
  for (bool nextByP1 : {true, false}) {
    SCOPED_TRACE(nextByP1 ? "next step: player 1" : "next step: player 2");
    toCount();
    // One step of 25 takes 390 to 415, over the line at 400, but the tap checks the position it
    // starts from. The wait below lets the move finish, so the next tap reads 415.
    place(true, 390);
    tap(true);
    engine.runFor(0.3, kFrame);
    EXPECT_FLOAT_EQ(x(true), 415);
    EXPECT_TRUE(ends.empty()) << "the crossing step read x 390";
    tap(nextByP1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].won);
    EXPECT_FALSE(ends[0].tie);
    // These values count forward steps, not units: the crossing step is player 1's first, and the
    // closing step adds one for whoever took it.
    EXPECT_EQ(endValue("self_distance_travelled"), nextByP1 ? 2 : 1);
    EXPECT_EQ(endValue("opp_distance_travelled"), nextByP1 ? 0 : 1);
    EXPECT_EQ(endValue("opponent"), int(common::JVOpponentType::eHuman));
    EXPECT_EQ(endValue("victory_method"), int(common::JVVictoryType::eGoalCompletion));
    EXPECT_EQ(animation(figure(true)), "victory_loop");
    EXPECT_EQ(animation(figure(false)), "loose_loop");
    EXPECT_TRUE(Logged(steps, nextByP1 ? "4 _first_game_won" : "7 _second_game_won"));
    EXPECT_FALSE(inputOn(true) || inputOn(false)) << "the end closes both buttons";
    EXPECT_ANY_THROW(tap(false)) << "a tap after the end reaches no button";
    EXPECT_EQ(ends.size(), 1u);
    replay(kVsPlayer);
    // Cleared after the replay, which also drops whatever the new intro logged, so the next pass
    // sees only its own match.
    ends.clear();
    steps.clear();
  }
}

TEST_F(Rules, AtTheTimeUpTheFigureFurtherRightWinsByTimeOutAndLevelFiguresTie) {
  struct Row {
    float p1, p2;
    bool won, tie;
  };
  build();
  start(kVsPlayer);
  // 450 and 420 lie past the line at 400, yet placing a figure is no step, so only the timer's end
  // can settle these rows and the method must be a time-out.
  for (const Row row : {Row{-500, -500, false, true}, Row{450, -500, true, false}, Row{-300, 420, false, false}}) {
    SCOPED_TRACE(std::to_string(row.p1) + " against " + std::to_string(row.p2));
    toCount();
    place(true, row.p1);
    place(false, row.p2);
    GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].won, row.won);
    EXPECT_EQ(ends[0].tie, row.tie);
    EXPECT_EQ(endValue("victory_method"), int(common::JVVictoryType::eTimeout)) << "not the line";
    EXPECT_EQ(Logged(steps, "_game_won") || Logged(steps, "_game_lost"), !row.tie) << "a tie logs neither";
    replay(kVsPlayer);
    ends.clear();
    steps.clear();
  }
}

TEST_F(Rules, ATimerOfNoSecondsEndsTheMatchAtOnceAsATieAndNoCountFollows) {
  writeConfig(R"({"timer": 0, "dist": 25, "penalty_dist": 100, "countdown": 3})");
  build();
  // The time-up test raises the timer's end by hand; here a real timer has to do it before the
  // start event returns, as no frame runs between that event and the check.
  engine::GameObject::create("Timer")->addComponent<common::SessionTimeHandler>();
  start(kVsPlayer);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].tie) << "both on the start line";
  EXPECT_EQ(endValue("victory_method"), int(common::JVVictoryType::eTimeout));
  engine.runFor(2, kFrame);
  EXPECT_EQ(game->GameState, HTGameState::eNone);
  EXPECT_FALSE(inputOn(true) || inputOn(false));
}

TEST_F(Rules, ACatchKnocksTheFigureBackButNeverLeftOfTheStartLine) {
  build();
  start(kVsPlayer);
  toLook();
  place(true, -450);
  place(false, -300);
  // Counts the line items of the whole frame, so the first check for zero shows that nothing else
  // is drawn as a line.
  auto bolts = [] {
    const engine::ui::DrawList drawn = engine::ui::buildDrawList();
    return std::count_if(drawn.items.begin(), drawn.items.end(),
                         [](const engine::ui::DrawItem& item) { return item.kind == engine::ui::DrawKind::Line; });
  };
  EXPECT_EQ(bolts(), 0);
  tap(true);
  EXPECT_EQ(bolts(), LightningLine::kSegments) << "the bolt over the caught figure is drawn";
  tap(false);
  // Two frames are taken off for the tap just made. The first figure has only 50 to go, from -450
  // to -500, and arrives; the second needs 0.35 s for its full 100 and is still moving.
  engine.runFor(0.25 - 2 * kFrame, kFrame);
  EXPECT_FLOAT_EQ(x(true), -500) << "-450 less 100 stops at the line, in 0.25 s";
  EXPECT_GT(x(false), -400) << "a full knock-back takes 0.35 s";
  engine.runFor(0.15, kFrame);
  EXPECT_FLOAT_EQ(x(false), -400);
  EXPECT_EQ(animation(figure(true)), "caught_loop");
  EXPECT_EQ(game->TotalPlayerWrongTap, 1);
  EXPECT_EQ(game->TotalOpponentWrongTap, 1);
  engine.runFor(0.2, kFrame);
  EXPECT_EQ(bolts(), 0) << "both bolts are gone after their half and fifth of a second";
}

TEST_F(Rules, BothCaughtInOneLookStopsItAtTheSecondCatchAndTheNextCountStartsTwoSecondsLater) {
  build();
  start(kVsPlayer);
  toLook();
  tap(true);
  EXPECT_TRUE(game->HalteronSpriteText->activeSelf()) << "one catch leaves the look running";
  tap(false);
  EXPECT_FALSE(game->HalteronSpriteText->activeSelf()) << "the banner goes at the second catch";
  // Called directly, past the collider, so the handler itself must turn the repeat down.
  game->ButtonTap(*game->P1_Button);
  EXPECT_EQ(game->TotalPlayerWrongTap, 1) << "a caught player's second tap does nothing";
  const double restart = runUntil([&] { return game->GameState == HTGameState::eCountDownStart; }, 5);
  EXPECT_NEAR(restart, 2, 2 * kFrame);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(animation(figure(true)), "caught_end");
  EXPECT_EQ(animation(figure(false)), "caught_end");
  EXPECT_FALSE(game->StopCountdownInit);
}

TEST_F(Rules, EveryIntroCountsAMatchAndTheBotIsEasyForTheFirstThreeOnTheDevice) {
  build();
  std::vector<Difficulty> levels;
  for (int match = 1; match <= 12; ++match) {
    // No match is played out: each replay runs the intro again, and that alone raises the count.
    if (match == 1)
      start(kVsBot);
    else
      replay(kVsBot);
    EXPECT_EQ(game->NumberofTimesGamePlayed(), match);
    levels.push_back(game->GameDifficulty);
  }
  EXPECT_EQ(std::vector<Difficulty>(levels.begin(), levels.begin() + 3), std::vector<Difficulty>(3, Difficulty::eEasy));
  // Nine levels are drawn here, and one other than easy is enough. The fixed seed keeps the draws
  // the same in each run.
  EXPECT_TRUE(std::any_of(levels.begin() + 3, levels.end(), [](Difficulty d) { return d != Difficulty::eEasy; }))
      << "from the fourth on the level is drawn";
  EXPECT_TRUE(Logged(steps, "3 _first_game_start_vs_bot"));
  EXPECT_TRUE(Logged(steps, "6 _second_game_start")) << "replays count";
  EXPECT_TRUE(Logged(steps, "9 _third_game_start"));
}

TEST_F(Rules, FirstTimeStepsAreLoggedOnceAndTheFirstWinOnlyWhenTheSceneClearsItsGuard) {
  build();
  start(kVsPlayer);
  toCount();
  tap(true);
  tap(true);
  toLook();
  tap(true);
  toCount();
  game->firstimeWin = false;
  // Already past 400, so the next tap ends the match at once, with no crossing step needed.
  place(true, 401);
  tap(true);
  ASSERT_EQ(ends.size(), 1u);
  // Compares whole names, unlike Logged, as these steps carry no number in front.
  const auto count = [&](const std::string& name) { return std::count(steps.begin(), steps.end(), name); };
  EXPECT_EQ(count("_xx_first_time_move"), 1);
  EXPECT_EQ(count("_xx_first_time_caught"), 1);
  EXPECT_EQ(count("_xx_first_time_win"), 1);
  EXPECT_TRUE(game->firstTimeMove() && game->firstTimeCaught()) << "kept on the device";
}

}  // namespace
}  // namespace jollivo::halteron::testing
