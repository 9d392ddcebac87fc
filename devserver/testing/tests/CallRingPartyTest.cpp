// A running jollivo rung by another player: a call request push in the foreground reaches the
// call manager through the deep link's view "audio", one call is kept pending, an end push
// clears it, and an unanswered one is dropped after 60 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/api/PushHub.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver::testing {
namespace {

size_t linesWith(AppProcess& app, const std::string& text) {
  vintor::JsonObjectPtr reply = app.command(R"({"cmd":"log"})");
  size_t found = 0;
  for (const auto& line : *reply->at("lines").array()) found += line.asString().find(text) != std::string::npos;
  return found;
}

void waitForLog(AppProcess& app, const std::string& text) {
  app.command(R"({"cmd":"until","query":{"log":")" + text + R"("},"maxFrames":600})");
}

// A call signal as the caller's app writes it.
std::string Signal(const DevicePlayer& from, const std::string& group, bool isEnd) {
  return R"({"title":"Incoming Call","body":"Amy is calling you","data":{"view":"audio","tp":"audio","item":")" +
         group + R"(","ctp":"3","creatorid":")" + from.id + R"(","creatorName":"Amy","creatorurl":"","is_end":")" +
         (isEnd ? "True" : "False") + R"("},"sound":"ring_notif_sound2"})";
}

TEST(CallRingParty, ARungGuestKeepsOneCallPendingClearsItOnTheEndPushAndDropsItAfterAMinute) {
  Party party(93, {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }});
  AppProcess& app = party.player(0);
  const std::string guest = registeredGuestId(app, "Guest");

  auto channel = trustingChannel(party.backend());
  DevicePlayer amy = registerDevicePlayer(channel, "device-amy", "");
  ASSERT_FALSE(amy.id.empty());
  // Amy's calls are of groups with the guest, so the backend lets her ring it.
  for (const std::string group : {"group_channel_c1", "group_channel_c2"}) {
    ASSERT_TRUE(groupAs(channel, amy, group, {guest}));
    ASSERT_TRUE(startCallAs(channel, amy, group, "{}"));
  }

  ASSERT_EQ(sendPushAs(channel, amy, guest, Signal(amy, "group_channel_c1", false)), 0);
  waitForLog(app, "calls: a call rings from group group_channel_c1");
  // A second call while one is pending is not taken.
  ASSERT_EQ(sendPushAs(channel, amy, guest, Signal(amy, "group_channel_c2", false)), 0);
  ASSERT_EQ(sendPushAs(channel, amy, guest, Signal(amy, "group_channel_c1", true)), 0);
  waitForLog(app, "calls: the call of group group_channel_c1 ended before it was answered");
  EXPECT_EQ(linesWith(app, "calls: a call rings from group group_channel_c2"), 0u);

  // Rung again and left unanswered: after 60 seconds it is dropped.
  ASSERT_EQ(sendPushAs(channel, amy, guest, Signal(amy, "group_channel_c2", false)), 0);
  waitForLog(app, "calls: a call rings from group group_channel_c2");
  app.command(R"({"cmd":"step","n":590,"dt":0.1})");
  EXPECT_EQ(linesWith(app, "calls: the call of group group_channel_c2 was not answered in time"), 0u);
  app.command(R"({"cmd":"step","n":20,"dt":0.1})");
  EXPECT_EQ(linesWith(app, "calls: the call of group group_channel_c2 was not answered in time"), 1u);
}

}  // namespace
}  // namespace devserver::testing
