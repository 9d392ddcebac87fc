// A friends room on two shipped jollivo processes: the admin's lobby, with its deck chooser and
// with the deck chosen, lays nothing over anything else; then a round in which nobody answers:
// the game server puts each player in the obstacle's lane and has them out, and both phones
// follow it, the runners going down and no question scored, to the round's end.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "devserver/testing/Commands.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/QuizPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

// The screen's widgets, each as a path under it: a direct child, one of the admin's and the
// others' sets or a player card; the chooser (Topics) is one widget however it is made.
std::string WidgetOf(const std::string& path, const std::string& screen) {
  const std::string rest = path.substr(screen.size());
  const std::size_t first = rest.find('/');
  const std::string top = rest.substr(0, first);
  if (first == std::string::npos || (top != "AdminSet" && top != "NonAdminSet" && top != "Players")) return top;
  return rest.substr(0, rest.find('/', first + 1));
}

// The pairs of the screen's widgets that lie one over another, from the rectangles of what
// each draws; the screen's backdrop is under everything.
std::vector<std::string> Overlapping(const std::vector<std::string>& dump, const std::string& screen) {
  std::vector<std::pair<std::string, DrawnItem>> items;
  for (const std::string& line : dump) {
    const std::string path = line.substr(0, line.find(' '));
    if (!path.starts_with(screen) || WidgetOf(path, screen) == "Backdrop") continue;
    if (std::optional<DrawnItem> item = DrawnAt({line}, path); item && item->w > 0 && item->h > 0) items.emplace_back(path, *item);
  }
  std::set<std::string> pairs;
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const std::string a = WidgetOf(items[i].first, screen), b = WidgetOf(items[j].first, screen);
      if (a != b && items[i].second.overlaps(items[j].second)) pairs.insert(a + " under " + b);
    }
  return {pairs.begin(), pairs.end()};
}

// How many runners the player's screen draws.
int RunnersDrawn(Party& party, int index) {
  const std::string runners = "BKR_Main/PlayField/Runners/";
  int shadows = 0;  // one under each runner, whose objects may share a name
  for (const std::string& line : party.dump(index)) {
    const std::string path = line.substr(0, line.find(' '));
    shadows += path.starts_with(runners) && path.ends_with("/Shadow") && path.find('/', runners.size()) == path.size() - 7;
  }
  return shadows;
}

TEST(QuizFriendsRoundParty, WithNobodyAnsweringBothRunnersGoDownOnBothPhonesAndNothingIsScored) {
  engine::testing::TempFolder documents, shots;
  QuizDocumentsOfRounds(documents.path / "documents", 1);
  const std::vector<std::string> names = {"Ann", "Ben"};
  Party party(81, {.players = 2,
                   .args = [&](int index) {
                     return std::vector<std::string>{"--register-guest", names.at(size_t(index)), "--capture", shots.path.string()};
                   },
                   .content = true,
                   .gameDocuments = documents.path / "documents"});
  // The admin's lobby at rest, with the deck chooser up and with the deck chosen: nothing of it
  // lies under anything else.
  int looks = 0;
  auto look = [&](const std::string& where) {
    SCOPED_TRACE(where);
    ++looks;
    party.player(0).command(R"({"cmd":"capture","name":"quiz friends lobby )" + where + R"("})");
    for (const std::string& pair : Overlapping(party.dump(0), "BKR_Main/Screens/FriendsLobby/")) ADD_FAILURE() << pair;
    // The lobby's words read, the chooser's categories and decks in their colours too.
    for (const std::string& low : party.player(0).unreadable())
      if (low.starts_with("BKR_Main/Screens/FriendsLobby/")) ADD_FAILURE() << low;
  };
  std::vector<std::string> ids;
  ASSERT_NO_FATAL_FAILURE(StartAFriendsGame(party, names, ids, look));
  EXPECT_EQ(looks, 2);
  auto logged = [&](int i, const std::string& line) { return party.player(i).log().find(line) != std::string::npos; };

  ASSERT_TRUE(party.runUntil([&] { return TimesShown(party.player(0), 1) == 1 && TimesShown(party.player(1), 1) == 1; }, 2400));
  EXPECT_EQ(RunnersDrawn(party, 0), 2);
  EXPECT_EQ(RunnersDrawn(party, 1), 2);
  // Nobody taps. The first question ends lost on both phones, and by the next one's start no
  // runner is left on either.
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz question 1 over") && logged(1, "Quiz question 1 over"); }, 1800));
  ASSERT_TRUE(party.runUntil([&] { return TimesShown(party.player(0), 2) == 1 && TimesShown(party.player(1), 2) == 1; }, 1800));
  party.stepAll(30);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    EXPECT_EQ(RunnersDrawn(party, i), 0);
    party.player(i).command(R"({"cmd":"capture","name":"quiz friends round nobody answered"})");
  }
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz screen RoundEnd") && logged(1, "Quiz screen RoundEnd"); }, 3600));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    const std::string log = party.player(i).log();
    EXPECT_NE(log.find("Quiz question 1 over: lost"), std::string::npos);
    EXPECT_EQ(log.find("over: survived"), std::string::npos);
    EXPECT_EQ(log.find("New Score: "), std::string::npos) << "no question scored";
    const std::optional<ServerSeat> seat = LastSeat(party, ids[size_t(i)]);
    ASSERT_TRUE(seat);
    EXPECT_TRUE(seat->dead);
  }
}

}  // namespace
}  // namespace devserver::testing
