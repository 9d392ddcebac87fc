// The quiz in the shipped jollivo, opened as a player opens it: a link to its item goes through
// the loading scene, which downloads its bundle from the content host and opens its scene; the
// yes and no sides are drawn from the shipped art and a solo round runs on the sample questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

TEST(QuizParty, ALinkDownloadsTheBundleAndOpensTheQuizWithBothAnswerSidesAndTheRoundRunning) {
  Party party(64, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBGameLoading/ProgressBar"},"maxFrames":120})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Track/YesSide"},"maxFrames":1200})");
  app.command(R"({"cmd":"until","query":{"log":"Quiz quick play started on 6 questions"},"maxFrames":120})");
  EXPECT_TRUE(visible(app, "BKR_Main/Track/NoSide"));

  const std::vector<std::string> lines = party.dump(0);
  auto shows = [&](const char* text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(shows("bkr_side_yes"));
  EXPECT_TRUE(shows("bkr_side_no"));
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  const std::string log = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
}

}  // namespace
}  // namespace devserver::testing
