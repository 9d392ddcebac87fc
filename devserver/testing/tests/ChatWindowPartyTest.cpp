// Two shipped jollivo processes, both signed up by phone and friends on the backend, open the
// chat window on their one-to-one chat: what one sends shows at the bottom of the other's open
// window, and what one types shows on the other's status line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr const char* kWindow = "QBMain/Conversation/";
constexpr const char* kInput = "QBMain/Conversation/Typing/ChatInput/Input";
constexpr const char* kSend = "QBMain/Conversation/Typing/ChatInput/Send";
constexpr const char* kStatus = "QBMain/HUD/TitleBar/SubTitle";

std::string until(const std::string& log, int maxFrames = 1200) {
  return R"({"cmd":"until","query":{"log":")" + log + R"("},"maxFrames":)" + std::to_string(maxFrames) + "}";
}
std::string TextOf(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
}
// The window's message rows the player sees with that text, from the top.
int RowsSaying(Party& party, int index, const std::string& text) {
  int rows = 0;
  for (const std::string& line : party.dump(index))
    if (line.starts_with(std::string(kWindow) + "List/Messages/Item_") && line.find(" label ") != std::string::npos &&
        line.find("\"" + text + "\"") != std::string::npos)
      ++rows;
  return rows;
}

TEST(ChatWindowParty, WhatOneSendsShowsInTheOthersOpenWindowAndTypingShowsOnTheSendersStatusLine) {
  Party party(53, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  const PhoneSignUp players[] = {{.digits = "9876500011", .userName = "ada_window", .displayName = "Ada Window"},
                                 {.digits = "9876500022", .userName = "bo_window", .displayName = "Bo Window"}};
  std::string ids[2];
  for (int i = 0; i < 2; ++i) {
    signUpByPhone(party, i, players[i]);
    passHomeTutorial(party.player(i));
    party.player(i).command(until("chat: signed in"));
    const std::optional<std::string> id = party.api().player->PlayerWithPhone("+91 " + players[i].digits);
    ASSERT_TRUE(id.has_value());
    ids[i] = *id;
  }
  party.api().social->MakeFriends(ids[0], ids[1]);

  // B opens the chat first and makes it; A's opening finds the same one.
  for (int i : {1, 0}) {
    party.act(i, R"({"cmd":"openChat","with":")" + ids[1 - i] + R"("})");
    party.act(i, until("chat window: open " + ids[1 - i]));
    party.act(i, R"({"cmd":"until","query":{"visible":")" + std::string(kInput) + R"("},"maxFrames":600})");
  }
  ASSERT_TRUE(party.runUntil([&] { return TextOf(party.player(0), kStatus).starts_with("Online : "); }, 600))
      << TextOf(party.player(0), kStatus);

  party.act(0, R"({"cmd":"type","path":")" + std::string(kInput) + R"(","text":"hi"})");
  party.act(0, R"({"cmd":"tap","path":")" + std::string(kSend) + R"("})");
  EXPECT_EQ(TextOf(party.player(0), std::string(kInput) + "/Text"), "Type a message") << "the sent text left the input";
  ASSERT_TRUE(party.runUntil([&] { return RowsSaying(party, 1, "hi") == 1; }, 600)) << "B's open window shows it";
  EXPECT_TRUE(party.runUntil([&] { return RowsSaying(party, 0, "hi") == 1; }, 1200)) << "and A's own";

  party.act(1, R"({"cmd":"type","path":")" + std::string(kInput) + R"(","text":"ok"})");
  ASSERT_TRUE(party.runUntil([&] { return TextOf(party.player(0), kStatus) == "Bo Window is typing..."; }, 600))
      << TextOf(party.player(0), kStatus);
}

}  // namespace
}  // namespace devserver::testing
