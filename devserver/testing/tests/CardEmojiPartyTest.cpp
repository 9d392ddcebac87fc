// Emoji reactions in the shipped jollivo, two players of a friends game through the control
// channel: on the question screen the host taps a player's picture, the picker opens, the host
// picks an emoji, and both players see it in that player's bubble with the host's name for a
// second; the message went through the zone-and-room stand-in as the room's
// public message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/testing/Party.h"
#include "devserver/testing/tests/CardPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

using cardparty::text;
using cardparty::twoPlayersOnTheQuestion;
using cardparty::visible;

// Whether a player widget of the question screen shows a reaction bubble naming `sender`
// (the widgets share one name, so the screen's text render is searched).
bool bubbleFrom(AppProcess& app, const std::string& sender) {
  const std::string part = "/emoji_refs/emoji_recieved_container/from_player/Name ";
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array())
    if (const std::string row(line.asString());
        row.rfind("TL_Main/Screens/Question/Players/", 0) == 0 && row.find(part) != std::string::npos &&
        row.find('"' + sender + '"') != std::string::npos)
      return true;
  return false;
}

TEST(CardEmojiParty, APickedEmojiShowsInItsTargetsBubbleOnEveryPlayersScreen) {
  engine::testing::TempFolder shots;
  const char* names[] = {"Host", "Ann"};
  Party party(131, cardparty::guests(names, shots.path));
  twoPlayersOnTheQuestion(party, names);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  AppProcess& host = party.player(0);
  AppProcess& ann = party.player(1);
  const std::string screens = "TL_Main/Screens/";
  party.runUntil([] { return false; }, 30);  // the pictures take taps a moment after the screen

  const std::string widget = screens + "Question/Players/AvatarRef(Clone)";
  const std::string picker = widget + "/emoji_refs/emoji_widget/emoji_container";
  party.act(0, R"j({"cmd":"tap","path":")j" + widget + R"j("})j");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, picker + "/emoji_grid/Emoji2"); }, 60));
  EXPECT_FALSE(visible(ann, picker)) << "the picker is the tapper's";
  party.runUntil([] { return false; }, 15);  // its opening
  host.command(R"({"cmd":"capture","name":"cards emoji picker"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the emoji picker: " << low;
  party.act(0, R"j({"cmd":"tap","path":")j" + picker + R"j(/emoji_grid/Emoji2"})j");
  bool seen[2] = {false, false};
  EXPECT_TRUE(party.runUntil([&] {
    for (int i = 0; i < 2; ++i) seen[i] = seen[i] || bubbleFrom(party.player(i), "Host");
    if (seen[0] && seen[1]) host.command(R"({"cmd":"capture","name":"cards emoji"})");
    return seen[0] && seen[1];
  }, 120)) << "the reaction on every screen: " << seen[0] << seen[1];
  EXPECT_TRUE(party.runUntil([&] { return !bubbleFrom(host, "Host") && !bubbleFrom(ann, "Host"); }, 120))
      << "gone after its second";
  size_t messages = 0;
  for (const devserver::WireEntry& entry : party.zoneRoom().wireLog())
    messages += entry.received && entry.action == "publicMessage";
  EXPECT_EQ(messages, 1u);
}

}  // namespace
}  // namespace devserver::testing
