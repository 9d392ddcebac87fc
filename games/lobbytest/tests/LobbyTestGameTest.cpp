/*
 * Checks that a room's text alone fixes its result, and that unusable texts give none.
 */
#include "games/lobbytest/LobbyTestGame.h"

#include <gtest/gtest.h>

#include <set>

namespace jollivo::lobbytest {
namespace {

TEST(LobbyTestGame, EveryDevicePlaysALobbysRoomToTheSameResultAndRoomsDiffer) {
  const std::string room = RoomForLobby("msg-1");
  EXPECT_EQ(RoomForLobby("msg-1"), room);
  const std::string result = ResultOfRoom(room);
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(ResultOfRoom(room), result);
  std::set<std::string> results;
  // Twenty ids must give at least four different scores; few are possible in five rounds, so
  // repeats are expected.
  for (int i = 0; i < 20; ++i) results.insert(ResultOfRoom(RoomForLobby("msg-" + std::to_string(i))));
  EXPECT_GT(results.size(), 3u) << "the seed decides the moves";
}

TEST(LobbyTestGame, ARoomWithoutASeedIsNotPlayed) {
  // Empty, unparsable, seedless, a seed as text, and not an object.
  for (const char* room : {"", "not json", "{}", R"({"seed":"12"})", "[1]"})
    EXPECT_EQ(ResultOfRoom(room), "") << room;
}

}  // namespace
}  // namespace jollivo::lobbytest
