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

TEST(StartUpAlert, AnOfflineStartShowsTheAlertAndTryAgainStartsTheFacadeAgain) {
  Party party(5, {.players = 1});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"reachability","state":"none"})");
  ASSERT_TRUE(party.runUntil([&] { return logged(app, "start-up failed with code 5"); }, 600));
  party.stepAll(1);
  EXPECT_TRUE(app.command(R"({"cmd":"visible","path":"Popups/ErrorPopup"})")->at("visible").asBool());
  EXPECT_EQ(text(app, "Popups/ErrorPopup/Header"), "Alert");
  EXPECT_EQ(text(app, "Popups/ErrorPopup/Body"), "Please check your internet connection and try again later.");
  EXPECT_EQ(text(app, "Popups/ErrorPopup/Positive/Caption"), "Try Again");
  EXPECT_EQ(text(app, "Popups/ErrorPopup/Negative/Caption"), "Quit");

  app.command(R"({"cmd":"reachability","state":"local"})");
  app.command(R"({"cmd":"tap","path":"Popups/ErrorPopup/Positive"})");
  EXPECT_FALSE(app.command(R"({"cmd":"visible","path":"Popups/ErrorPopup"})")->at("visible").asBool());
  EXPECT_TRUE(party.runUntil([&] { return logged(app, "main: onboarding"); }, 600));
  EXPECT_TRUE(logged(app, "start-up failed", 1) && !logged(app, "start-up failed", 2));
}

}  // namespace
}  // namespace devserver::testing
