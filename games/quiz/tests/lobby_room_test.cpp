// The friends lobby against the zone-and-room stand-in in process: the admin's start waits
// for a friend, then the server takes the room to its mark-start state.
#include <gtest/gtest.h>

#include <string>

#include "devserver/ServerClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/lobby_support.h"

namespace jollivo::bekora {
namespace {

using S = SFSGameState;
using engine::GameObject;
using engine::Handle;
using testing::FriendsLobby;
using testing::LobbyHub;
using testing::Show;

// Plays a friends lobby through against a server in the same process, from creating the room to
// the server's own record of the start. The base fixture supplies the connector and the room
// manager; this one adds the profiles, the game and the hub the lobby reaches. The test keeps a
// strict order: connect, create, show the lobby, join a second client, choose a deck, tap Start.
// Steps that need the server wait for its answer before the next one builds on it.
class RoomLobby : public testing::ConnectorWorld {
 protected:
  void Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings&) override {
    // The server's clock is held by hand from zero, apart from the wall clock. The setting is
    // static, so TearDown has to give the system clock back for later tests.
    devserver::ServerClock::setManual(0, engine::ManualClock::kDefaultUtcMillis);
  }
  void SetUp() override {
    // The base goes first: the room and the connector used below come from it.
    ConnectorWorld::SetUp();
    room->resetsToo = true;
    profiles = connector->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    game = GameObject::create("Game")->addComponent<Game>();
    game->pCurrentRoundMode = RoundMode::PlayWithFriends;
    hub = GameObject::create("Hub")->addComponent<LobbyHub>();
    hub->_LoadingGearScreen = GameObject::create("Gear", hub->gameObject())->addComponent<GenericScreen>();
    hub->_LoadingGearScreen->gameObject().setActive(false);
    engine.step(0);
  }
  void TearDown() override {
    // A handle is still empty if SetUp stopped early, so each one is tested before its object is
    // destroyed.
    for (Handle<engine::Behaviour> part : {Handle<engine::Behaviour>(game), Handle<engine::Behaviour>(hub)})
      if (part) engine::destroy(part->gameObject());
    ConnectorWorld::TearDown();
    devserver::ServerClock::useSystem();
  }
  // Zero stands both for no room and for a room without GS, so neither can pass for MARK_START.
  int32_t ServersState() const { return room->pCurrentRoom ? room->pCurrentRoom->variables.getInt("GS").value_or(0) : 0; }

  Handle<ProfileManager> profiles;
  Handle<Game> game;
  Handle<LobbyHub> hub;
};

TEST_F(RoomLobby, TheAdminsStartWaitsForAFriendThenTheServerTakesTheRoomToMarkStart) {
  connector->Connect();
  ASSERT_TRUE(Await(events::ON_SFS_READY));
  bool created = false;
  room->CreateRoom([&](bool ok, const std::string&, const CreatedRoom*, const std::string&) { created = ok; });
  // The callback alone is not enough: the lobby's start rule also rests on the admin role and the
  // minimum of 2.
  ASSERT_TRUE(Pump([&] { return created && room->pAmIAdmin() && room->pMinPlayer == 2; }));
  Handle<PlayFriendsLobbyScreen> lobby = FriendsLobby(room);
  engine.step(0);
  Show(*lobby);
  EXPECT_EQ(lobby->_RoomCodeLabel->text(), room->pCurrentRoomCode());
  EXPECT_EQ(lobby->_RoomCodeLabel->text().size(), 4u);
  EXPECT_FALSE(lobby->_StartGameKey.Button->isEnabled()) << "alone in the room";

  testing::Scripted friendly(Other("device-friend"));
  friendly.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Friend"})").putBool("isInvited", true));
  ASSERT_TRUE(Pump([&] { return friendly.Answered("SET_PLAYER"); }));
  friendly.Ask("JOIN_ROOM", Payload().putUtfString("roomCode", room->pCurrentRoomCode()));
  // The friend's client is served inside the condition, so its join can proceed while the first
  // player's Start key is watched.
  ASSERT_TRUE(Pump([&] { friendly.client->processEvents(); return lobby->_StartGameKey.Button->isEnabled(); }))
      << "the friend's join enables the start";
  EXPECT_EQ(lobby->_TotalPlayerDeckLabel->text(), "1 friends");

  // The stand-in deals every new room a deck, so whether the client has read it by now is a
  // race: a start with no deck yet is the headless tests' (Lobbies); here the admin chooses first.
  DeckData deck;
  deck.Name = "Animals";
  lobby->ChooseDeck(deck);
  ASSERT_TRUE(Pump([&] { return room->pCurrentdDeckName == "Animals"; })) << "the server's CDNAME echo";
  EXPECT_EQ(lobby->_CurrentDeckLabel->text(), "Animals");
  EXPECT_NE(ServersState(), int32_t(S::MARK_START)) << "not before the admin's start";
  lobby->_StartGameKey.Button->click();
  // The start leaves after the lobby's own delay, not on the click itself, so time has to move
  // first.
  Advance(2);
  ASSERT_TRUE(Pump([&] { return ServersState() == int32_t(S::MARK_START); })) << "GS 102, as the server took it";
  EXPECT_TRUE(hub->_LoadingGearScreen->gameObject().activeSelf());
  EXPECT_FALSE(lobby->_StartGameKey.Button->isEnabled());
  room->LeaveRoom(nullptr, false, true);
}

}  // namespace
}  // namespace jollivo::bekora
