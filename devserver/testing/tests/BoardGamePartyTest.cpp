// The board game in the shipped jollivo: a link to its item downloads its bundle, opens its way
// in, whose host reports a match against the computer to the stand-in and opens the match.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

TEST(BoardGameParty, ALinkToTheBoardGameStartsAMatchAgainstTheComputerOnTheStandIn) {
  Party party(110, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-002"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  for (int i = 0; i < 40 && party.api().matches->MatchesOf(playerId).empty(); ++i)
    app.command(R"({"cmd":"step","n":30})");
  EXPECT_EQ(party.api().matches->MatchesOf(playerId).size(), 1u) << "one match started as the game came up";
  app.command(R"({"cmd":"step","n":180})");
  EXPECT_TRUE(party.api().matches->EndsOf(party.api().matches->MatchesOf(playerId).at(0)).empty())
      << "the match plays on";
  // Neither scene of the game failed to come up.
  std::istringstream lines(app.log());
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(line.find("error") != std::string::npos && line.find("DQ_") != std::string::npos) << line;
}

}  // namespace
}  // namespace devserver::testing
