// The board game's menu and the room client: a game invite's start straight into its match, and
// the way out of the menu from a match that left the room client in its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "base/chat/QBLobbyDetails.h"
#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/UtilTime.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "games/board/online/OnlineMatchStart.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/tests/room_support.h"
#include "devserver/realtime/RoomHub.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::Menu;

// Opened from a chat lobby's game invite, the menu's start goes straight into the invited match:
// online among friends, four seats, a bet of 50, without a tap on its play choices.
TEST_F(Menu, AGameInviteGoesFromTheMenusStartStraightToTheMatchAtFiftyWithFourSeatsAmongFriends) {
  struct Lobby : quenbrook::QBGameLobbyManager {
    std::shared_ptr<quenbrook::QBChatConversation> lobby = std::make_shared<quenbrook::QBChatConversation>();
    std::shared_ptr<quenbrook::QBLobbyDetails> roster;
    std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
    std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
  } lobby;
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  lobby.lobby->Id("lobby-1");
  lobby.roster = std::make_shared<quenbrook::QBLobbyDetails>("QB-002", 4, 2, 4, "other", now + 600, "lobby-1", now, "conv-1",
                                                             quenbrook::QBGameInviteStatus::Started,
                                                             std::vector<std::string>{"other^0", me + "^1"}, std::nullopt);
  quenbrook::QBGameLobbyManager::SetInstance(&lobby);
  DownloadTheItem();
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  const bool inTheMatch = PlayUntil([&] { return InScene(DQ_GameManager::kMatchScene); }, 5);
  quenbrook::QBGameLobbyManager::SetInstance(nullptr);
  ASSERT_TRUE(inTheMatch);
  EXPECT_NE(std::find(sceneNames.begin(), sceneNames.end(), DQ_GameManager::kMenuScene), sceneNames.end()) << "through the menu";
  EXPECT_EQ(PlayerProfile::iBetAmaount, 50);
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 4);
  EXPECT_TRUE(PlayerProfile::isOnLineMode && PlayerProfile::IsFriendMode);
  EXPECT_FALSE(PlayerProfile::IsAiMode);
}

// A match may leave the room client connected and in its room: the menu's start leaves the
// room and disconnects, and so does its Home, which also ends the host on the way back to the
// app.
TEST_F(Menu, TheMenusStartAndItsHomeLeaveTheRoomAndDisconnectAndHomeEndsTheHostOnTheWayToTheApp) {
  constexpr const char* kApp = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";
  sdk::realtime::RoomClient rooms(
      {.channel = testing::PhoneChannel(server), .session = testing::PhoneSession(api), .pingIntervalMillis = 0});
  rooms.SetAppId(kApp);
  PhotonGameManager photon(rooms);
  const auto served = [&](const std::function<bool()>& done) {
    return Pump([&] {
      rooms.Service();
      return done();
    });
  };
  const auto seated = [&] { return api.realtime->Rooms(kApp, "1.24").size() == 1 && api.realtime->Rooms(kApp, "1.24")[0].players == 1; };
  const auto intoARoom = [&] {
    ASSERT_TRUE(rooms.Connect("1.24"));
    ASSERT_TRUE(served([&] { return rooms.StateName() == "ConnectedToMaster" || rooms.StateName() == "JoinedLobby"; }));
    rooms.CreateRoom("", {});
    ASSERT_TRUE(served([&] { return rooms.InRoom() && seated(); }));
  };
  const auto leftAndGone = [&] { return !rooms.InRoom() && !rooms.IsConnected() && api.realtime->Rooms(kApp, "1.24").empty(); };
  EnterTheMenu();
  ASSERT_NO_FATAL_FAILURE(intoARoom());
  const size_t loads = sceneNames.size();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
  ASSERT_TRUE(PlayUntil([&] { return sceneNames.size() > loads; }, 1));
  EXPECT_TRUE(served(leftAndGone)) << "left at the menu's start: " << rooms.StateName();
  CloseTheDailyRewards();

  ASSERT_NO_FATAL_FAILURE(intoARoom());
  ASSERT_TRUE(DQ_GameManager::Instance());
  ui.click(std::string(kMenu) + "Home");
  EXPECT_TRUE(served(leftAndGone)) << "left by Home: " << rooms.StateName();
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 10));
  EXPECT_EQ(sceneNames[sceneNames.size() - 2], "QBInterim");
  EXPECT_FALSE(DQ_GameManager::Instance()) << "the host went with the game";
}

}  // namespace
}  // namespace jollivo::dicequest
