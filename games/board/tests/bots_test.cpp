// The bot's choice among its movable tokens. Red's path begins 92, 93, 94, 95, 96, 82, 67,
// 52, 37, 22, 7; 37 is safe.
#include <gtest/gtest.h>

#include <deque>

#include "games/board/match/BotPlay.h"
#include "games/board/match/LudoBoard.h"

namespace jollivo::dicequest {
namespace {

// Tokens 0 to 3 are red's, 4 and 5 green's; each placement puts a token on a cell of its path.
struct Case {
  const char* rule;
  std::vector<std::pair<int, int>> placed;
  std::vector<int> movable;
  int number;
  std::deque<int> draws;  // coin flips and the random pick, in order
  int chosen;
};

TEST(Bots, AICodeFollowsItsGroupsCoinsAndLowestIndex) {
  // In the first two rows token 1 goes from 93, index 1, six on to index 7, which is 52, where
  // green stands; token 0 could open on the six, so a coin decides. In the next two, 94 reaches
  // the safe 37 while 106 reaches the centre. For the yard token, an entering six is measured to
  // index 5, cell 82. An empty list of draws means the choice must be made without a coin.
  const Case cases[] = {
      {"a capture wins on coin 0", {{1, 93}, {4, 52}}, {0, 1}, 6, {0}, 1},
      {"an opening wins on coin 1", {{1, 93}, {4, 52}}, {0, 1}, 6, {1}, 0},
      {"a safe move wins on coin 0", {{0, 94}, {1, 106}}, {0, 1}, 6, {0}, 0},
      {"a home move wins on coin 1", {{0, 94}, {1, 106}}, {0, 1}, 6, {1}, 1},
      {"home alone beats leaving an unsafe cell", {{0, 94}, {1, 109}}, {0, 1}, 3, {}, 1},
      {"the lowest index of several captures", {{0, 93}, {1, 94}, {4, 96}, {5, 82}}, {0, 1}, 3, {}, 0},
      {"the own colour is no capture", {{0, 93}, {1, 94}, {2, 96}, {5, 82}}, {0, 1}, 3, {}, 1},
      {"a safe end cell is no capture", {{0, 94}, {4, 37}, {1, 93}, {2, 95}, {5, 22}}, {0, 1, 2}, 6, {}, 2},
      {"a yard token whose entry six holds an opponent captures", {{1, 93}, {4, 82}}, {0, 1}, 6, {}, 0},
      {"no group: a random pick", {{0, 92}, {1, 37}}, {0, 1}, 2, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    LudoTable table;
    for (int i = 0; i < 4; ++i) table.AddToken("red", i, LudoBoard::PathOf("RedPlayer"));
    for (int i = 0; i < 2; ++i) table.AddToken("green", i, LudoBoard::PathOf("GreenPlayer"));
    for (auto [id, cell] : c.placed) {
      // A token has to be opened before it can step. Stopping at a finished token keeps a cell
      // that isn't on the path from looping for ever; the assertion reports it instead.
      table.Open(id);
      while (table.CellOf(id) != cell && !table.Token(id).isFinish) table.Step(id);
      ASSERT_EQ(table.CellOf(id), cell);
    }
    std::deque<int> draws = c.draws;
    // Hands out the scripted values in order. A draw too many fails the test and returns the lower
    // bound, so the choice can still end normally.
    auto draw = [&draws](int a, int) {
      EXPECT_FALSE(draws.empty()) << "an unexpected draw";
      if (draws.empty()) return a;
      int v = draws.front();
      draws.pop_front();
      return v;
    };
    EXPECT_EQ(BotPlay::AICode(table, c.movable, c.number, draw), c.chosen);
    // Together with the check inside draw, this pins the exact number of draws for each case.
    EXPECT_TRUE(draws.empty()) << "a draw left unused";
  }
}

}  // namespace
}  // namespace jollivo::dicequest
