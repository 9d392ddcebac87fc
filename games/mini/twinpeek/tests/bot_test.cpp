// The bot: its choice of cup, its odds over many seeded trials, its shuffle tries and the time
// of its tap.
#include <gtest/gtest.h>

#include <deque>

#include "framework/LocalStorage.h"
#include "games/mini/twinpeek/tests/twinpeek_support.h"
#include "shell/game/GameLoader.h"

namespace jollivo::twinpeek::testing {
namespace {

using Difficulty = GameManager::Difficulty;

class Bot : public TwinpeekTest {
 protected:
  void SetUp() override { build(); }
  TwinpeekBot& bot() { return *game->Bot; }
  // Draws handed out in order.
  void stubDraws(std::vector<int> draws) {
    // The queue is shared so that the stored function can take values off it. The requested range
    // is ignored and an empty queue is not checked, so a test must list one value for every draw
    // the bot will make.
    auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
    bot().draw = [queue](int, int) {
      const int next = queue->front();
      queue->pop_front();
      return next;
    };
  }
};

TEST_F(Bot, WithTheHeartCupUnmovedItTapsListIndexOneAtEveryLevel) {
  game->StartTheGame(kVsBot);
  toDrags();
  for (Difficulty level : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
    game->GameDifficulty = level;
    game->MasterCupMoved = false;
    EXPECT_EQ(bot().ChooseCup(), 1);
  }
  drag(cup(false, 2), {0, 20}, 2);
  EXPECT_FALSE(game->MasterCupMoved) << "a drag that touches no cup";
  // A drag of one full spacing brings cup 0 to the heart cup's slot. The finger stays down, so
  // what follows is seen without a release.
  drag(cup(false, 0), {kCupSpacing, 0}, 10, /*release=*/false);
  EXPECT_TRUE(game->MasterCupMoved) << "a swap with the heart cup of row 2";
  engine.runFor(bot().ShuffleSpeed * 0.5, kFrame);
  EXPECT_FALSE(cup(false, 0).isDragged) << "in a bot match the pushed cup's glide ends the mark";
}

TEST_F(Bot, AtMediumADrawnHeartCupStaysOnAPercentOf49AndMovesOnWith50) {
  game->StartTheGame(kVsBot);
  toDrags();
  game->GameDifficulty = Difficulty::Medium;
  game->MasterCupMoved = true;
  const int heart = cup(false, 1).isMasterCup ? 1 : -1;
  ASSERT_EQ(heart, 1);
  // The first value picks the cup and the second is the percent, which is drawn only for the heart
  // cup: 49 keeps index 1, 50 moves on to (1 + 1) % 3 = 2. The last case therefore needs a single
  // value.
  stubDraws({1, 49});
  EXPECT_EQ(bot().ChooseCup(), 1);
  stubDraws({1, 50});
  EXPECT_EQ(bot().ChooseCup(), 2);
  stubDraws({0});
  EXPECT_EQ(bot().ChooseCup(), 0) << "a cup without the heart is kept";
}

TEST_F(Bot, OverManySeededTrialsAMovedHeartIsFoundAtTheLevelsOdds) {
  game->StartTheGame(kVsBot);
  toDrags();
  game->MasterCupMoved = true;
  struct Case {
    Difficulty level;
    double odds;
  };
  for (Case c : {Case{Difficulty::Hard, 1.0 / 3}, Case{Difficulty::Medium, 1.0 / 3 * 50 / 101},
                 Case{Difficulty::Easy, 1.0 / 9}}) {
    game->GameDifficulty = c.level;
    engine::Random::seed(20261228);
    int found = 0;
    constexpr int kTrials = 10000;
    for (int i = 0; i < kTrials; ++i) found += bot().MyGuessCups[static_cast<std::size_t>(bot().ChooseCup())]->isMasterCup;
    // The odds are about 0.333, 0.165 and 0.111. With 10000 trials the standard deviation stays
    // below 0.005, so 0.02 leaves ample room for chance, yet the bands of medium and easy (0.145
    // to 0.185 and 0.091 to 0.131) do not meet.
    EXPECT_NEAR(double(found) / kTrials, c.odds, 0.02) << GameManager::LevelKey(c.level);
  }
}

TEST_F(Bot, ATryOnACupStillDraggedPassesWithoutAWaitAndWithNoTriesNoCupMoves) {
  game->StartTheGame(kVsBot);
  toDrags();
  // The match's own bot shuffle is stopped first, or it could move cups and clear marks alongside
  // the routine under test.
  game->stopRoutine(game->botShuffle);
  for (const auto& c : bot().MyShuffleCups) c->isDragged = true;
  bot().ShuffleCounts = 50;
  engine::RoutineHandle tries = game->startRoutine(bot().Shuffle(), "BotShuffle");
  EXPECT_TRUE(tries.done()) << "fifty tries on dragged cups end in the same frame";

  game->OnRestartClicked();
  // The level is copied into the bot when a match starts, so the new document must be loaded
  // before StartTheGame.
  writeConfig(R"({"bot_data": {"esy_bot": {"count": 0, "speed": 1, "delay": 1}}})");
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  game->StartTheGame(kVsBot);
  ASSERT_EQ(bot().ShuffleCounts, 0);
  toTaps();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cup(true, i).CupID, i) << "the human guesses on an unshuffled row";
}

TEST_F(Bot, ItShufflesTheHumansRowAndItsTapLandsSixTenthsOfASecondAfterTheTapsOpen) {
  played(0);
  game->StartTheGame(kVsBot);
  EXPECT_EQ(game->GameDifficulty, Difficulty::Easy);
  EXPECT_EQ(bot().ShuffleCounts, 3);
  toTaps();
  EXPECT_FALSE(tapsOpen(false)) << "the bot's row takes no finger";
  bool moved = false;
  for (int i = 0; i < 3; ++i) moved |= cup(true, i).CupID != i;
  EXPECT_TRUE(moved) << "seeded: the bot's tries moved a cup of row 1";
  // The clock stops two frames short of 0.6 s, where no tap may have counted yet; the three frames
  // after that carry it one frame past the moment.
  engine.runFor(0.6 - 2 * kFrame, kFrame);
  EXPECT_EQ(game->TapCounter, 0);
  engine.runFor(3 * kFrame, kFrame);
  EXPECT_EQ(game->TapCounter, 1);
}

}  // namespace
}  // namespace jollivo::twinpeek::testing
