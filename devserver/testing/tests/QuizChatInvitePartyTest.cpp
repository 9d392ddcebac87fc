// The quiz started from the app's chat lobby, in two shipped jollivo processes: A posts an
// invite to the quiz in a group chat, B accepts it and A starts it. A's quiz makes a friends
// room and hands its code to the lobby, whose start brings the quiz up on B's device with that
// code; B's quiz joins the room. Both land in the room's friends lobby, past the first-time
// start a new player would otherwise get.
#include <gtest/gtest.h>

#include <string>

#include "devserver/quiz/QuizGame.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

TEST(QuizChatInviteParty, TheLobbysCreatorMakesTheFriendsRoomAndTheMemberTheLobbyBringsInJoinsIt) {
  Party party(86, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500011", .userName = "tia_quiz", .displayName = "Tia Quiz"});
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500012", .userName = "ben_quiz", .displayName = "Ben Quiz"});
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());
  const std::string chat = groupChat(party, aId, bId, "Tia and Ben");
  ASSERT_FALSE(chat.empty());

  auto logged = [](AppProcess& app, const std::string& line) { return app.log().find(line) != std::string::npos; };
  auto after = [](AppProcess& app, const std::string& marker) {
    const std::string log = app.log();
    const std::size_t at = log.find(marker);
    return at == std::string::npos ? std::string() : log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
  };
  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat +
                   R"(","game":"QB-001","mode":4,"duration":150,"min":2,"max":2})");
  ASSERT_TRUE(party.runUntil([&] { return logged(a, "lobby: invite "); }, 600));
  const std::string posted = after(a, "lobby: invite ");
  ASSERT_TRUE(posted.ends_with(" posted")) << posted;
  const std::string invite = posted.substr(0, posted.size() - std::string(" posted").size());
  party.act(1, R"({"cmd":"lobby","action":"accept","conversation":")" + chat + R"(","invite":")" + invite + R"("})");
  ASSERT_TRUE(party.runUntil([&] { return logged(b, "lobby: accept answered"); }, 600));
  ASSERT_EQ(after(b, "lobby: accept answered "), "true");
  party.stepAll(60);  // the creator writes the accepted player into the lobby
  party.act(0, R"({"cmd":"lobby","action":"start"})");

  ASSERT_TRUE(party.runUntil([&] { return logged(a, "Quiz screen FriendsLobby") && logged(b, "Quiz screen FriendsLobby"); }, 4800))
      << "A: " << after(a, "came through invite") << " B: " << after(b, "came through invite");
  EXPECT_EQ(after(a, "came through invite  ****** created ?  "), "True");
  EXPECT_EQ(after(b, "came through invite  ****** created ?  "), "False");
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    auto& quiz = static_cast<devserver::quiz::QuizGame&>(game);
    const std::optional<std::string> room = quiz.roomOf(aId);
    ASSERT_TRUE(room) << "A made a room";
    EXPECT_EQ(quiz.roomOf(bId), room) << "B is in A's room";
  });
  EXPECT_EQ(TextOf(b, "BKR_Main/Screens/FriendsLobby/RoomCode"), TextOf(a, "BKR_Main/Screens/FriendsLobby/RoomCode"));
  for (AppProcess* app : {&a, &b}) {
    const std::string log = app->log();
    EXPECT_EQ(log.find("Quiz screen Onboarding"), std::string::npos) << "an invited new player skips the first-time start";
    for (const char* fault : {"GAMEALERT", "Room creation failed", "Room Join failed", "no screen \"", "has no "})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  }
}

}  // namespace
}  // namespace devserver::testing
