// The quiz started from the app's chat lobby, in two shipped jollivo processes: A posts an
// invite to the quiz in a group chat, B accepts it and A starts it. A's quiz makes a friends
// room and hands its code to the lobby, whose start brings the quiz up on B's device with that
// code; B's quiz joins the room. Both land in the room's friends lobby, past the first-time
// start a new player would otherwise get.
#include <gtest/gtest.h>

#include <string>

#include "devserver/quiz/QuizGame.h"
#include "devserver/testing/ChatInviteSteps.h"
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
  const std::string chat = createGroupChat(party, aId, bId, {.name = "Tia and Ben"});
  ASSERT_FALSE(chat.empty());
  ASSERT_FALSE(inviteAcceptedAndStarted(party, chat, R"("game":"QB-001","mode":4,"duration":150,"min":2,"max":2)").empty());

  auto logged = [](AppProcess& app, const std::string& line) { return app.log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil([&] { return logged(a, "Quiz screen FriendsLobby") && logged(b, "Quiz screen FriendsLobby"); }, 4800))
      << "A: " << logAfter(a, "came through invite") << " B: " << logAfter(b, "came through invite");
  EXPECT_EQ(logAfter(a, "came through invite  ****** created ?  "), "True");
  EXPECT_EQ(logAfter(b, "came through invite  ****** created ?  "), "False");
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    auto& quiz = static_cast<devserver::quiz::QuizGame&>(game);
    const std::optional<std::string> room = quiz.roomOf(aId);
    ASSERT_TRUE(room) << "A made a room";
    EXPECT_EQ(quiz.roomOf(bId), room) << "B is in A's room";
  });
  // The creator's lobby opens on its deck chooser, which has the screen to itself: its back
  // shows the lobby with the room's code.
  if (Visible(a, "BKR_Main/Screens/FriendsLobby/Topics/Back")) {
    party.act(0, tap("BKR_Main/Screens/FriendsLobby/Topics/Back"));
    party.stepAll(30);
  }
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
