// The bot: how many taps a count gives it, when it is caught, and a level it cannot find.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mini/halteron/tests/halteron_support.h"

namespace jollivo::halteron::testing {
namespace {

// At one unit a step, the way from -500 to beyond 400 takes more than 900 steps, far more than
// these counts allow. With both reaction times 0, the taps depend on the clip length and the delay
// alone.
class Bot : public HalteronTest {
 protected:
  // Short steps, so the bot's figure never reaches the line in these tests.
  void SetUp() override { writeConfig(R"({"timer": 600, "dist": 1, "penalty_dist": 1, "countdown": 3, "bot_data": )" + Levels(0.25f, 0, 0) + "}"); }
  // All three levels get the same numbers, so the result doesn't depend on which difficulty the
  // match picks.
  static std::string Levels(float tapDelay, float reactMin, float reactMax) {
    std::string level = R"({"error_count": 1, "tap_delay": )" + std::to_string(tapDelay) + R"(, "react_min": )" +
                        std::to_string(reactMin) + R"(, "react_max": )" + std::to_string(reactMax) + "}";
    return R"({"esy_bt": )" + level + R"(, "med_bt": )" + level + R"(, "hrd_bt": )" + level + "}";
  }
  // The bot's forward steps and catches over the coming countdown and the look after it.
  std::pair<int, int> phase() {
    // The totals run on through the match, so the phase is measured as a difference. Waiting until
    // the next countdown begins takes in the look, where a catch may still be counted.
    const int steps = game->TotalOpponentCorrectTap, caught = game->TotalOpponentWrongTap;
    toCount();
    runUntil([&] { return game->GameState == HTGameState::eHalteron; });
    runUntil([&] { return game->GameState == HTGameState::eCountDownStart; });
    return {game->TotalOpponentCorrectTap - steps, game->TotalOpponentWrongTap - caught};
  }
};

TEST_F(Bot, WithoutReactionTimeItTapsCeilOfTheClipOverItsDelayAndIsNeverCaughtInACount) {
  build();
  start(kVsBot);
  struct Row {
    int r, next;
    double clip;  // the group's own clip, the one timing the count
    float tapDelay;
    int taps;
  };
  // The expected taps are clip length over delay, rounded up: 1.1 / 0.25 = 4.4 gives 5, exactly 4
  // stays 4, 1.3 / 0.4 = 3.25 gives 4, and 1.8 / 0.25 = 7.2 gives 8.
  for (const Row row : {Row{60, 0, 1.1, 0.25f, 5}, Row{60, 0, 1.0, 0.25f, 4}, Row{30, 1, 1.3, 0.4f, 4},
                        Row{0, 1, 1.8, 0.25f, 8}}) {
    SCOPED_TRACE("clip " + std::to_string(row.clip) + ", every " + std::to_string(row.tapDelay) + " s");
    draws = {row.r, row.next};
    const int group = row.r == 60 ? 0 : row.r == 30 ? 1 : 2;
    countClip(group, row.clip);
    // Here clip g + 1 is the one played. Timing by its 3 seconds would give 8 or 12 taps instead
    // of 4 or 8, so a mix-up shows.
    if (row.next == 1) countClip(group + 1, 3.0);
    // Only the bot table is written; the step lengths from SetUp stay, since absent keys keep
    // their values.
    writeConfig(R"({"bot_data": )" + Levels(row.tapDelay, 0, 0) + "}");
    HTConfigManager::Instance().LoadGameDetailsFromFile();
    const auto [steps, caught] = phase();
    EXPECT_EQ(steps, row.taps) << "the group's own clip times the bot, also when the next one plays";
    EXPECT_EQ(caught, 0);
  }
  EXPECT_EQ(game->OpponentType, common::JVOpponentType::eEasyBot) << "recorded by the level's lookup";
}

TEST_F(Bot, ASuddenLookCatchesItUnlessTheClipIsShorterThanTheTurn) {
  struct Row {
    double clip;
    bool caught;
  };
  build();
  start(kVsBot);
  for (const Row row : {Row{1.5, true}, Row{0.3, false}}) {
    SCOPED_TRACE("clip " + std::to_string(row.clip));
    // Sudden looks from earlier phases would use up the allowance, and a draw of 90 could then
    // give a count group.
    wizard().HalteronCount = 0;
    // PlaySound takes only the 90 and returns, leaving the 0 for the look clip's draw.
    draws = {90, 0};
    countClip(HTWizardSound::kSuddenLook, row.clip);
    const auto [steps, caught] = phase();
    EXPECT_EQ(caught, row.caught ? 1 : 0);
    // Even the 0.3 s clip allows two taps, as 0.3 / 0.25 = 1.2 rounds up to 2.
    EXPECT_GE(steps, 2) << "it taps from the phase's start";
    EXPECT_FALSE(bot().isBotBehaviourActive) << "the catch or the look stops it";
  }
}

TEST_F(Bot, ALevelTheTableLacksIsLoggedAndTheBotMakesNoTapsThatMatch) {
  writeConfig(R"({"timer": 20, "dist": 25, "penalty_dist": 100, "countdown": 3})");
  build();
  start(kVsBot);
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  engine.runFor(12, kFrame);
  hub.TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(endValue("opp_distance_travelled"), 0);
  EXPECT_EQ(endValue("opp_times_caught"), 0);
  EXPECT_TRUE(ends[0].tie) << "both still on the start line";
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("no level \"esy_bt\"") != std::string::npos; }));
}

}  // namespace
}  // namespace jollivo::halteron::testing
