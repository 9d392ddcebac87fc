// The bot on player 2's row: its seeded draws, its delays, its jumps and its locks.
#include <gtest/gtest.h>

#include <deque>

#include "engine/ui/Widget.h"
#include "games/mini/scurrier/tests/scurrier_support.h"

namespace jollivo::scurrier::testing {
namespace {

// A ring on which no arc has its neighbour's colour.
constexpr const char* kAlternating = "0,1,2,0,1,2,0,1,2";

// Puts the bot on a nine-arc ring, where runner 2 starts on arc 9 / 2 = 4 and aims first at arc 5.
class Bot : public ScurrierTest {
 protected:
  void SetUp() override {
    writeLevels(levelsOf(kAlternating));
    build(9);
    bot = game->Bot();
    ASSERT_NE(bot, nullptr);
  }
  // Draws of a from 0 to 100 come from `script` while it lasts; random colours are `randomColour`.
  void stubDraws() {
    bot->DrawInt = [this](int a, int b) {
      // The bounds tell the bot's two draws apart: 0 to 3 picks a random colour, 0 to 101 decides
      // whether the press is random. Once the script is used up, the deciding draw falls through
      // to the engine's source.
      if (a == 0 && b == 3) {
        ++randomPresses;
        return randomColour;
      }
      if (a == 0 && b == 101 && !script.empty()) {
        const int next = script.front();
        script.pop_front();
        return next;
      }
      return engine::Random::range(a, b);
    };
  }

  ScurrierBot* bot = nullptr;
  std::deque<int> script;
  int randomColour = 0;
  int randomPresses = 0;
};

TEST_F(Bot, ItsFirstThreePressesAreRightAndThenADrawBelowTheErrorChancePressesARandomColour) {
  stubDraws();
  game->StartTheGame(kVsBot);
  ASSERT_EQ(game->GameDifficulty, Difficulty::Easy);
  // Each press takes one value: the sure presses use up the three zeros, the fourth press gets 24
  // and the fifth 25.
  script = {0, 0, 0, 24, 25};  // the first three would be random presses if they could
  randomColour = 0;
  // The window is 3 x 1.78 + 0.1 = 5.44 s. At the longest delays the third landing comes at 2 x
  // 1.78 + 0.98 = 4.54 s; at the shortest the fourth press comes at 3 x 1.58 + 0.7 = 5.44 s, so
  // exactly three jumps fit.
  engine.runFor(3 * (0.8 + ScurrierBot::kJumpDelay + 0.8) + 0.1, kFrame);
  ASSERT_EQ(game->DistanceCounter, -3) << "three right presses";
  EXPECT_EQ(randomPresses, 0);
  EXPECT_EQ(bot->ErrorProbabilty, 25);

  // 24 < 25: a random colour, here the wrong one, so the bot is locked.
  randomColour = (right(2) + 2) % 3;
  // Runner 2 now stands on arc 7 and aims at arc 8, colour 2, which makes the random colour (2 +
  // 2) % 3 = 1. A wrong press does not move the runner, so the planned colour is still right after
  // the lock.
  const int planned = right(2);
  ASSERT_TRUE(engine.runUntil([&] { return randomPresses == 1; }));
  EXPECT_EQ(bot->NextColor, randomColour);
  EXPECT_NE(randomColour, planned);
  EXPECT_FALSE(game->Row(2)[0]->getComponent<engine::ui::Button>()->isEnabled()) << "the lock";
  EXPECT_EQ(game->DistanceCounter, -3);

  // The lock's end starts the bot again; 25 is not below 25: the planned colour.
  ASSERT_TRUE(engine.runUntil([&] { return game->DistanceCounter == -4; }));
  EXPECT_EQ(bot->NextColor, planned);
  EXPECT_EQ(randomPresses, 1);
}

TEST_F(Bot, APressTowardAnArcOfItsOwnArcsColourIsAlwaysRight) {
  writeLevels(levelsOf("0,1,2,0,1,1,0,1,2"));
  build(9);
  // The second build makes another bot, so the pointer taken in SetUp has to be replaced before
  // its draws are stubbed.
  bot = game->Bot();
  stubDraws();
  game->StartTheGame(kVsBot);
  game->initalJumps = 3;
  game->isTimeup = true;  // the decision alone: no press follows
  // A draw of 0 against a chance of 100 would press the random colour 0; only the same-colour
  // rule, tested first, can give 1.
  script = {0};
  bot->ErrorProbabilty = 100;
  game->ListCounter_Player2 = 5;
  bot->GenerateNextJumpColor();  // runner 2 stands on arc 4 (green), its target arc 5 is green
  EXPECT_EQ(bot->NextColor, 1);
  EXPECT_EQ(randomPresses, 0);
}

TEST_F(Bot, OverTenThousandSeededDrawsRandomPressesComeAtTheLevelsChance) {
  struct Case {
    Difficulty level;
    double chance;
  };
  game->StartTheGame(kVsBot);
  // With no press the runner stays on arc 4 and its target on arc 5. Their colours differ, so the
  // same-colour rule never replaces the draw.
  game->isTimeup = true;  // decisions only
  for (const Case c : {Case{Difficulty::Easy, 25.0 / 101}, Case{Difficulty::Medium, 13.0 / 101},
                       Case{Difficulty::Hard, 5.0 / 101}}) {
    engine::Random::seed(20260);
    randomPresses = 0;
    stubDraws();
    // Without canJump, StartBehavior would return before setting the level's ErrorProbabilty. Only
    // that chance is wanted here, so the turn it schedules is cancelled at once.
    bot->canJump = true;
    bot->StartBehavior(c.level);
    bot->cancelInvoke();
    game->initalJumps = 3;
    constexpr int kDraws = 10'000;
    for (int i = 0; i < kDraws; ++i) bot->GenerateNextJumpColor();
    // The chances are about 0.248, 0.129 and 0.050, so bands of 0.02 either side do not overlap
    // and a mixed-up level fails.
    EXPECT_NEAR(double(randomPresses) / kDraws, c.chance, 0.02) << int(c.level);
  }
}

TEST_F(Bot, ItsDelaysAreDrawnFromItsLevelsRange) {
  struct Case {
    Difficulty level;
    float low, high;
  };
  game->StartTheGame(kVsBot);
  for (const Case c : {Case{Difficulty::Easy, 0.7f, 0.8f}, Case{Difficulty::Medium, 0.5f, 0.6f},
                       Case{Difficulty::Hard, 0.3f, 0.4f}}) {
    // Both start outside the three ranges, so the first delay replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 300; ++i) {
      bot->StartBehavior(c.level);
      lowest = std::min(lowest, bot->Delay);
      highest = std::max(highest, bot->Delay);
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    // A constant delay would pass the two bounds above; a spread of over 0.08 in a range 0.1 wide
    // rules it out.
    EXPECT_GT(highest - lowest, 0.08f) << "drawn across the range";
    bot->cancelInvoke();
  }
}

TEST_F(Bot, AJumpLandsAFractionOfASecondAfterItsPressAndTheNextPressComesTwoDelaysLater) {
  // A fixed delay gives a known timeline: press at 0.75 s, landing at 0.93 s, next press at 0.93 +
  // 2 x 0.75 = 2.43 s, landing at 2.61 s. The checks below fall just before and just after each
  // landing.
  bot->DrawFloat = [](float, float) { return 0.75f; };
  game->StartTheGame(kVsBot);
  // Looked up before the press, because the right colour changes once the runner has landed.
  auto pressed = game->Row(2)[right(2)]->getComponent<engine::ui::Widget>();
  engine.runFor(0.75 + kFrame, kFrame);
  EXPECT_GT(pressed->width(), int(ScurrierJump::kRestSize.x)) << "the press animation";
  EXPECT_EQ(game->DistanceCounter, 0);
  EXPECT_EQ(game->Player_2Ball->currentAnimationName(1), "blue_jump_ver");
  engine.runFor(ScurrierBot::kJumpDelay - 2 * kFrame, kFrame);
  EXPECT_EQ(game->DistanceCounter, 0);
  engine.runFor(2 * kFrame, kFrame);
  EXPECT_EQ(game->DistanceCounter, -1);
  EXPECT_EQ(runnerArc(2).get(), &arc(5));
  engine.runFor(2 * 0.75 + ScurrierBot::kJumpDelay - 3 * kFrame, kFrame);
  EXPECT_EQ(game->DistanceCounter, -1);
  engine.runFor(3 * kFrame, kFrame);
  EXPECT_EQ(game->DistanceCounter, -2);
  EXPECT_EQ(game->TotalOpponentCorrectTap, 0) << "the bot's presses are not counted";
}

TEST_F(Bot, OneSeedGivesOneMatch) {
  auto trace = [&] {
    // Seeded before the restart, so draws made while the match is set up repeat as well.
    engine::Random::seed(77);
    game->OnRestartClicked();
    game->StartTheGame(kVsBot);
    std::vector<int> distances;
    for (int second = 0; second < 20; ++second) {
      engine.runFor(1, kFrame);
      // Sampled each second, so two matches that differ on the way but end alike are still told
      // apart.
      distances.push_back(game->DistanceCounter);
    }
    game->TimesUp();
    return distances;
  };
  // The second trace restarts the match the first one left, so state carried over a restart would
  // show up here too.
  EXPECT_EQ(trace(), trace());
}

}  // namespace
}  // namespace jollivo::scurrier::testing
