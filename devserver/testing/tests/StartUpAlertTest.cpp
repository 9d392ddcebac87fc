// The start-up alert of the shipped binary, read and tapped through the control channel as a
// player sees and taps it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/testing/Party.h"
#include "engine/tests/foundation_support.h"
#include "framework/RetryBackoff.h"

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
  std::string read(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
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
  const std::string alert = "PopupManager/DefaultPopupAlert";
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

// The run's seconds at which each line holding `text` was logged, from the lines' prefix.
std::vector<double> loggedAt(AppProcess& app, const std::string& text) {
  std::vector<double> at;
  auto reply = app.command(R"({"cmd":"log"})");
  for (const auto& line : *reply->at("lines").array())
    if (line.asString().find(text) != std::string::npos) at.push_back(std::stod(std::string(line.asString())));
  return at;
}

TEST(StartUpAlert, EachTryAgainOfAFailedStartWaitsItsBackOffAndQuitEndsTheRunSayingStartUpFailed) {
  struct Case {
    std::string name;
    std::vector<std::string> flags;
    std::string popup, text, logged;  // the alert, the app's text it shows, what the log holds
    bool online;  // the device's reachability pinned on, so only the backend's answer counts
  };
  // An authority of another stand-in: it did not sign this one's certificate.
  engine::testing::TempFolder folder;
  BackendServer other({.certDir = folder.path / "other"});
  ASSERT_EQ(other.start(), "");
  const std::string closed = "127.0.0.1:" + std::to_string(engine::testing::closedLoopbackPort());
  const Case cases[] = {
      {"an authority that did not sign the stand-in", {"--ca-file", other.caFile().string()}, "PopupManager/DefaultPopupAlert",
       "Some problem has occurred. Please try again later.", "server status: backend unreachable: ", true},
      {"a ping host that refuses", {"--ping-host", closed}, "PopupManager/DefaultPopupAlert",
       "Please check your internet connection and try again later.",
       "unreachable: Connection refused", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Party party(5, {.players = 1, .args = [&](int) { return c.flags; }});
    AppProcess& app = party.player(0);
    if (c.online) app.command(R"({"cmd":"reachability","state":"local"})");
    const std::string shown = "[Alert] Alert / " + c.text + " {Try Again, Quit}";
    constexpr size_t kTries = 10;
    for (size_t i = 1; i <= kTries + 1; ++i) {
      // The longest back-off, the failure and the frame's reading, with room.
      ASSERT_TRUE(party.runUntil([&] { return loggedAt(app, shown).size() == i; }, 3000)) << "alert " << i;
      if (i > kTries) break;
      EXPECT_EQ(text(app, c.popup + "/Body"), c.text);
      app.command(R"({"cmd":"tap","path":")" + c.popup + R"(/Positive"})");
    }
    EXPECT_NE(app.log().find(c.logged), std::string::npos) << "the transport's text is in the log";
    // Each alert came at least the back-off after the Try Again of the one before (the retry's
    // line is logged in the frame of the tap).
    const std::vector<double> alerts = loggedAt(app, shown), taps = loggedAt(app, ": trying again in ");
    ASSERT_EQ(taps.size(), kTries);
    vintor::RetryBackoff backoff;
    // The log's seconds have three decimals.
    for (size_t i = 0; i < kTries; ++i) EXPECT_GE(alerts[i + 1] - taps[i], backoff.Next() - 0.001) << "try " << i + 1;

    app.command(R"({"cmd":"tap","path":")" + c.popup + R"(/Negative"})");
    app.send(R"({"cmd":"step","n":2})");  // the frame that sees the quit
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !app.ended() && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(app.ended().value_or("running"), "exit 3");
  }
  other.stop();
}

}  // namespace
}  // namespace devserver::testing
