// The board game started from the app's chat lobby, in two shipped jollivo processes: A posts
// an invite to the board game in a group chat, B accepts it and A starts it. A's game goes
// straight to a friends table, makes its room and hands the room's name to the lobby, whose
// start brings the game up on B's device with that name; B's game joins that room. Both wait
// at the same table, where only A may start, and A's Go starts the one match on both.
#include <gtest/gtest.h>

#include <string>

#include "devserver/testing/ChatInviteSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr const char* kBoardRooms = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";  // the app's setting for the board game
constexpr const char* kGo = "DQ_LudoInGame/OnLineContainer/Go";
constexpr const char* kBoard = "DQ_LudoInGame/Board/LudoBoard/Base";

TEST(BoardChatInviteParty, TheLobbysCreatorMakesTheTableAndTheMemberTheLobbyBringsInSitsAtItTooTillTheCreatorsGo) {
  Party party(111, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500111", .userName = "tia_board", .displayName = "Tia Board"});
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500112", .userName = "ben_board", .displayName = "Ben Board"});
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());
  const std::string chat = createGroupChat(party, aId, bId, {.name = "Tia and Ben"});
  ASSERT_FALSE(chat.empty());
  ASSERT_FALSE(inviteAcceptedAndStarted(party, chat, R"("game":"QB-002","mode":4,"duration":150,"min":2,"max":4)").empty());

  // One room, made by A, hidden from searches, and both of them in it; only A may start.
  auto oneRoomOfTwo = [&] {
    const auto rooms = party.api().realtime->Rooms(kBoardRooms, "1.24");
    return rooms.size() == 1 && rooms.front().players == 2;
  };
  ASSERT_TRUE(party.runUntil([&] { return oneRoomOfTwo() && Visible(a, kGo); }, 4800))
      << "rooms " << party.api().realtime->Rooms(kBoardRooms, "1.24").size() << "\nA:\n"
      << a.log().substr(a.log().size() > 3000 ? a.log().size() - 3000 : 0) << "\nB:\n"
      << b.log().substr(b.log().size() > 3000 ? b.log().size() - 3000 : 0);
  const auto room = party.api().realtime->Rooms(kBoardRooms, "1.24").front();
  EXPECT_FALSE(room.visible) << "a friends table is found by its name alone";
  EXPECT_FALSE(Visible(b, kGo)) << "only the invite's creator starts";
  EXPECT_FALSE(Visible(a, "DQ_LudoInGame/OnLineContainer/RoomCode/Label")) << "an invite's table shows no code";
  a.command(R"({"cmd":"capture","name":"board invited table"})");
  a.command(R"({"cmd":"dump"})");
  for (const std::string& low : a.unreadable()) ADD_FAILURE() << "at the invited table: " << low;

  party.act(0, std::string(R"({"cmd":"tap","path":")") + kGo + R"("})");
  ASSERT_TRUE(party.runUntil([&] { return Visible(a, kBoard) && Visible(b, kBoard); }, 3600)) << "both matches started from A's Go";
  for (AppProcess* app : {&a, &b}) {
    const std::string log = app->log();
    for (const char* fault : {"Dicequest pre-match: ", "no picture \"", "Room Join failed"})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 300);
  }
}

}  // namespace
}  // namespace devserver::testing
