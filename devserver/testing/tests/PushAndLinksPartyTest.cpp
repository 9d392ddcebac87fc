// A running jollivo against the push hub and the link service of the stand-in: a push another
// player sends through the backend pops up in the foreground or lands in the tray and is
// opened from there, and a link opened on the device reaches its deep-link handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver::testing {
namespace {

std::vector<std::string> logOf(AppProcess& app) {
  vintor::JsonObjectPtr reply = app.command(R"({"cmd":"log"})");
  std::vector<std::string> lines;
  for (const auto& line : *reply->at("lines").array()) lines.emplace_back(line.asString());
  return lines;
}

std::vector<std::string> linesWith(AppProcess& app, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : logOf(app))
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

void waitForLog(AppProcess& app, const std::string& text) {
  app.command(R"({"cmd":"until","query":{"log":")" + text + R"("},"maxFrames":600})");
}

// The guest's player id, from the line that says it registered.
std::string registeredGuest(Party& party) {
  waitForLog(party.player(0), "registered as Guest");
  const std::string line = linesWith(party.player(0), "registered as Guest").at(0);
  const size_t open = line.rfind('(');
  return line.substr(open + 1, line.rfind(')') - open - 1);
}

TEST(PushAndLinksParty, APushFromAnotherPlayerPopsUpInTheForegroundAndOpensFromTheTrayOnce) {
  Party party(21, {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }});
  const std::string guest = registeredGuest(party);
  // The device's token went up with the guest, so the backend can address it.
  ASSERT_EQ(party.api().player->PushTokenOf(guest).rfind("push-", 0), 0u);

  auto channel = trustingChannel(party.backend());
  DevicePlayer amy = registerDevicePlayer(channel, "device-amy", "");
  ASSERT_FALSE(amy.id.empty());
  party.api().social->MakeFriends(amy.id, guest);  // a push goes to friends only
  ASSERT_EQ(sendPushAs(channel, amy, guest,
                       R"({"title":"Amy buzzed you!","body":"<b>Come</b> play","data":{"view":"home","tp":"buzz"},)"
                       R"("tag":"g-1","sound":"buzz"})"),
            0);
  waitForLog(party.player(0), "in the foreground");
  EXPECT_EQ(linesWith(party.player(0), "in the foreground").at(0).substr(
                linesWith(party.player(0), "in the foreground").at(0).find("in the foreground")),
            R"(in the foreground: "Amy buzzed you!", "<b>Come</b> play", data {"view":"home","tp":"buzz"}, tag "g-1", sound "buzz")");

  // Paused, the next push goes to the tray; a tap resumes the app and hands its data on once.
  party.player(0).command(R"({"cmd":"pause"})");
  ASSERT_EQ(sendPushAs(channel, amy, guest, R"({"title":"Room ready","data":{"view":"game","item":"quiz"}})"), 0);
  vintor::JsonObjectPtr tapped;
  for (int frame = 0; frame < 600 && !tapped; ++frame) {
    vintor::JsonObjectPtr reply = party.player(0).send(R"({"cmd":"tapNotification"})");
    if (reply->at("ok").asBool()) tapped = reply;
    else party.player(0).command(R"({"cmd":"step"})");
  }
  ASSERT_TRUE(tapped) << "the paused push never reached the tray";
  EXPECT_EQ(party.api().push->Delivered().size(), 2u);
  EXPECT_EQ(linesWith(party.player(0), "in the foreground").size(), 1u);
  EXPECT_EQ(linesWith(party.player(0), "opened from the tray").size(), 1u);
  EXPECT_EQ(linesWith(party.player(0), R"(deep link: {"item":"quiz","view":"game"})").size(), 1u);

  auto again = party.player(0).send(R"({"cmd":"tapNotification","id":")" + std::string(tapped->at("id").asString()) + R"("})");
  EXPECT_FALSE(again->at("ok").asBool());
  EXPECT_EQ(again->at("error").asString(), "no tray entry \"" + std::string(tapped->at("id").asString()) + "\"");
  EXPECT_EQ(linesWith(party.player(0), "deep link: {").size(), 1u);
}

TEST(PushAndLinksParty, ALinkOpenedOnTheDeviceReachesItsDeepLinkHandlerAndAStrangeOneIsRefused) {
  Party party(22, {.players = 1});
  waitForLog(party.player(0), "main: onboarding");
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "quiz"}, {"creatorName", "<i>Amy</i>"}});

  party.player(0).command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  EXPECT_EQ(linesWith(party.player(0), "deep link: {").size(), 1u);
  EXPECT_EQ(linesWith(party.player(0), R"(deep link: {"creatorName":"<i>Amy</i>","item":"quiz","view":"game"})").size(), 1u);

  struct Refused {
    std::string url, error;
  };
  const Refused refused[] = {
      {"https://link.quenbrook.com/nosuchcode", "links: no such link"},
      {"https://elsewhere.example/" + code, "links: not a link of link.quenbrook.com"},
      {"file:///etc/passwd", "links: not a link of link.quenbrook.com"},
  };
  for (const Refused& r : refused) {
    auto reply = party.player(0).send(R"({"cmd":"openLink","url":")" + r.url + R"("})");
    EXPECT_FALSE(reply->at("ok").asBool()) << r.url;
    EXPECT_EQ(reply->at("error").asString(), r.error) << r.url;
  }
  EXPECT_EQ(linesWith(party.player(0), "deep link: {").size(), 1u);
}

}  // namespace
}  // namespace devserver::testing
