// The podium's order, statuses and online prizes.
#include <gtest/gtest.h>

#include "games/board/online/PodiumRules.h"

namespace jollivo::dicequest {
namespace {

TEST(PodiumRules, PlacesComeFirstThenTheUnfinishedInListOrderAndOnlyTheLastLoses) {
  // Place -1 means not finished. "a" and "b" lead by their places 0 and 1, and "c" and "d" follow
  // in the order they have here.
  const std::vector<PlayerData> records = {
      {.sName = "c", .iPos = -1}, {.sName = "b", .iPos = 1}, {.sName = "d", .iPos = -1}, {.sName = "a", .iPos = 0}};
  std::vector<std::string> names;
  for (const PlayerData& row : PodiumOrder(records)) names.push_back(row.sName);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
  std::vector<std::string> statuses;
  for (int k = 0; k < 4; ++k) statuses.push_back(PodiumStatus(4, k));
  EXPECT_EQ(statuses, (std::vector<std::string>{"Winner", "Winner", "Winner", "Loser"}));
  // A lone row is also the last one, yet it wins: the loser's status needs at least two rows.
  EXPECT_EQ(PodiumStatus(1, 0), "Winner");
  EXPECT_EQ(PodiumStatus(2, 1), "Loser");
}

TEST(PodiumRules, OnlinePrizesByPlayTypeCountAndPlace) {
  struct Case {
    OnlinePrizes prizes;
    std::vector<int> byPlace;  // places 0 to 3
  };
  // Between friends the prizes add up to all the bets: three players at 500 give 1000 and 500,
  // four give 1500 and 500. The second place gets its own bet back once there are three players.
  // Otherwise the first place takes `winPrice`, and the second of four gets `betAmount` back.
  const std::vector<Case> cases = {
      {{.friends = true, .players = 2, .bet = 500}, {1000, 0, 0, 0}},
      {{.friends = true, .players = 3, .bet = 500}, {1000, 500, 0, 0}},
      {{.friends = true, .players = 4, .bet = 500}, {1500, 500, 0, 0}},
      {{.friends = true, .players = 1, .bet = 500}, {0, 0, 0, 0}},
      {{.friends = false, .players = 2, .winPrice = 180, .betAmount = 100}, {180, 0, 0, 0}},
      {{.friends = false, .players = 4, .winPrice = 300, .betAmount = 100}, {300, 100, 0, 0}},
      // Nothing sets the online first prize yet: it reads as none.
      {{.friends = false, .players = 4, .winPrice = 0, .betAmount = 100}, {0, 100, 0, 0}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    for (int place = 0; place < 4; ++place)
      EXPECT_EQ(OnlinePrize(cases[i].prizes, place), cases[i].byPlace[static_cast<size_t>(place)]) << i << " place " << place;
  // A player without a place has -1 and is paid nothing, even in a match that has prizes.
  EXPECT_EQ(OnlinePrize({.friends = true, .players = 3, .bet = 500}, -1), 0);
}

TEST(PodiumRules, TheMatchsPrizePanelTakesItsSizeFromTheCountAndItsAmountsFromTheBet) {
  struct Case {
    OnlinePrizes prizes;
    bool fourPlayers;
    std::string first, second;
  };
  // Three friends use the four-player layout because there is a second prize to show. Counts of 1
  // and 5 leave both amounts blank, while a first prize of zero outside a friends' match is
  // written as "0".
  const std::vector<Case> cases = {
      {{.friends = true, .players = 2, .bet = 500}, false, "1000", ""},
      {{.friends = true, .players = 3, .bet = 500}, true, "1000", "500"},
      {{.friends = true, .players = 4, .bet = 500}, true, "1500", "500"},
      {{.friends = true, .players = 1, .bet = 500}, false, "", ""},
      {{.friends = true, .players = 5, .bet = 500}, false, "", ""},
      {{.friends = false, .players = 2, .winPrice = 0, .betAmount = 100}, false, "0", ""},
      {{.friends = false, .players = 4, .winPrice = 300, .betAmount = 100}, true, "300", "100"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const PrizePanel panel = OnlinePrizePanel(cases[i].prizes);
    // The panel is shown in each case, even when it has no amounts to display.
    EXPECT_TRUE(panel.shown) << i;
    EXPECT_EQ(panel.fourPlayers, cases[i].fourPlayers) << i;
    EXPECT_EQ(panel.first, cases[i].first) << i;
    EXPECT_EQ(panel.second, cases[i].second) << i;
  }
}

}  // namespace
}  // namespace jollivo::dicequest
