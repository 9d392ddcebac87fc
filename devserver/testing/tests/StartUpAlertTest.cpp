// The start-up alert of the shipped binary, read and tapped through the control channel as a
// player sees and taps it.
#include <gtest/gtest.h>

#include <string>

#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

bool logged(AppProcess& app, const std::string& text, size_t times = 1) {
  auto reply = app.command(R"({"cmd":"log"})");
  size_t seen = 0;
  for (const auto& line : *reply->at("lines").array())
    if (line.asString().find(text) != std::string::npos) ++seen;
  return seen >= times;
}

// What the label reads, its wrapped lines joined again.
std::string text(AppProcess& app, const std::string& path) {
  std::string read = app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
  for (char& c : read)
    if (c == '\n') c = ' ';
  return read;
}

// Offline the status ping sends nothing and says no: its alert says so, and nothing starts
// until Try Again finds the internet back.
TEST(StartUpAlert, AnOfflineStartShowsTheAlertAndTryAgainStartsTheFacadeOnceOnline) {
  Party party(5, {.players = 1});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"reachability","state":"none"})");
  ASSERT_TRUE(party.runUntil([&] { return logged(app, "splash: server status failed"); }, 600));
  party.stepAll(1);
  const std::string alert = "Popups/DefaultPopupAlert";
  EXPECT_TRUE(app.command(R"({"cmd":"visible","path":")" + alert + R"("})")->at("visible").asBool());
  EXPECT_EQ(text(app, alert + "/Header"), "Alert");
  EXPECT_EQ(text(app, alert + "/Body"), "Please check your internet connection and try again later.");
  EXPECT_EQ(text(app, alert + "/Positive/Caption"), "Try Again");
  EXPECT_EQ(text(app, alert + "/Negative/Caption"), "Quit");
  EXPECT_FALSE(logged(app, "splash: starting the facade"));

  app.command(R"({"cmd":"reachability","state":"local"})");
  app.command(R"({"cmd":"tap","path":")" + alert + R"(/Positive"})");
  EXPECT_FALSE(app.command(R"({"cmd":"visible","path":")" + alert + R"("})")->at("visible").asBool());
  EXPECT_TRUE(party.runUntil([&] { return logged(app, "main: onboarding"); }, 600));
  EXPECT_TRUE(logged(app, "splash: server status ok"));
  EXPECT_TRUE(logged(app, "splash: starting the facade", 1) && !logged(app, "splash: starting the facade", 2));
  EXPECT_FALSE(logged(app, "start-up failed"));
}

}  // namespace
}  // namespace devserver::testing
