// Two players in lockstep against the backend stand-in: both start as new guests, reach the
// end of start-up and answer for their screens; a seed replays the run byte for byte.
#include <signal.h>

#include <gtest/gtest.h>

#include "devserver/testing/Party.h"
#include "framework/JsonText.h"

namespace devserver::testing {
namespace {

std::vector<std::string> guests(int index) { return {"--register-guest", "Guest" + std::to_string(index)}; }

bool bothRegistered(Party& party) {
  for (int i = 0; i < party.size(); ++i) {
    auto reply = party.player(i).command(R"({"cmd":"log"})");
    bool found = false;
    for (const auto& line : *reply->at("lines").array())
      found = found || line.asString().find("registered as Guest") != std::string::npos;
    if (!found) return false;
  }
  return true;
}

// Both players' logs, masked, after the start-up road.
std::vector<std::string> startUpLogs(uint64_t seed) {
  Party party(seed, 2, guests);
  EXPECT_TRUE(party.runUntil([&] { return bothRegistered(party); }, 600));
  std::vector<std::string> logs;
  for (int i = 0; i < party.size(); ++i) {
    auto reply = party.player(i).command(R"({"cmd":"log"})");
    std::string text;
    for (const auto& line : *reply->at("lines").array()) text += line.asString() + "\n";
    logs.push_back(party.mask(text));
  }
  return logs;
}

TEST(Party, TwoGuestsReachTheEndOfStartUpAndAnswerForTheirScreens) {
  Party party(7, 2, guests);
  ASSERT_TRUE(party.runUntil([&] { return bothRegistered(party); }, 600));
  for (int i = 0; i < party.size(); ++i) {
    party.dump(i);  // the first screen, whatever it holds, answers
    auto unknown = party.player(i).send(R"({"cmd":"text","path":"No/Such/Label"})");
    EXPECT_FALSE(unknown->at("ok").asBool());
    EXPECT_NE(unknown->at("error").asString().find("No/Such/Label"), std::string::npos);
  }
}

TEST(Party, ASeedReplaysTheRunAndAnotherSeedGivesOtherIds) {
  std::vector<std::string> first = startUpLogs(11);
  EXPECT_EQ(first, startUpLogs(11));
  EXPECT_NE(first, startUpLogs(12));
}

TEST(Party, AProcessThatDiesIsReportedWithItsStatus) {
  Party party(3, 2);
  ASSERT_EQ(::kill(party.player(1).pid(), SIGKILL), 0);
  try {
    party.stepAll(1);
    FAIL() << "a step on a dead process went through";
  } catch (const AppProcessError& error) {
    EXPECT_NE(std::string(error.what()).find("player 1"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("signal 9"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace devserver::testing
