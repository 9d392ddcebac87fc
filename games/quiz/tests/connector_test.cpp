// The quiz's connection to its game server: the sign-in by the session, one client at a time,
// the owners' registry, the keep-alive, the leave events and the reset that keeps the link.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

// Drives the quiz's connector against an in-process game server and checks both ends: what the
// connector reports and what the server's log received. A step that crosses the network is
// followed by a pump, which runs engine frames until an event is heard or a state holds. The tests
// that need a ready link begin with SignIn, while the sign-in tests call Connect themselves to see
// the states before readiness. The registry test dispatches a hand-made event, so it needs no link
// at all.
class Connection : public testing::ConnectorWorld {};

// The hub's end of the hosted game, as the room side calls it.
struct CountedHub : GameUIManager {
  // Up as the hub, without its handlers or its start.
  void Awake() override { RegisterInstance(); }
  void Start() override {}
  void LeaveJollivoGame(bool isFinished, bool didWin, const std::string&) override {
    // LeaveJollivoGame(false, false, ...) is recorded as "not finished lost", which is the text
    // the reset test expects for a quit.
    leaves.push_back(std::string(isFinished ? "finished" : "not finished") + (didWin ? " won" : " lost"));
  }
  std::vector<std::string> leaves;
};

TEST_F(Connection, SignsInAsTheSessionsPlayerOnceAndSetPlayerMakesItReadyAfterItsCallback) {
  std::vector<std::string> order;
  // The event and the SET_PLAYER callback push into the same vector, so its order proves that the
  // reply runs before readiness is announced.
  connector->AddActionListener("Order", events::ON_SFS_READY, [&](const auto&) { order.push_back("ready"); });
  connector->Connect();
  // Kept only to compare addresses: a repeated Connect that made a new client would show here as a
  // different pointer.
  const auto* first = connector->client().get();
  connector->Connect();  // while connecting
  EXPECT_EQ(connector->client().get(), first);
  ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS));
  connector->Connect();  // while connected
  EXPECT_EQ(connector->client().get(), first);
  EXPECT_EQ(zones->signedIn(devserver::quiz::QuizGame::kZone), std::vector{me});
  EXPECT_EQ(connector->pCurrentUser ? connector->pCurrentUser->name : "", me);
  EXPECT_FALSE(connector->pIsReady) << "ready only once SET_PLAYER has answered";

  // The reply is flattened into one string: command, outcome, the error argument as a number, and
  // " record" when the result carries "lvl". A null result leaves the last part out.
  connector->SetPlayer({alive, [&](bool ok, const std::string& cmd, const Payload* result, auto error) {
                          order.push_back("reply " + cmd + (ok ? " ok " : " failed ") + std::to_string(int(error)) +
                                          (result && result->contains("lvl") ? " record" : ""));
                        }},
                       "{}", false);
  ASSERT_TRUE(Await(events::ON_SFS_READY));
  EXPECT_EQ(order, (std::vector<std::string>{"reply SET_PLAYER ok 100 record", "ready"}));
  EXPECT_TRUE(connector->pIsReady);

  std::vector<devserver::WireEntry> logins = Received("login");
  ASSERT_EQ(logins.size(), 1u) << "no second client signed in";
  EXPECT_EQ(logins[0].params.getUtfString("user"), me);
  const Payload* params = logins[0].params.getObject("params");
  ASSERT_TRUE(params);
  EXPECT_EQ(params->keys(), std::vector<std::string>{"isGuest"}) << "the token is the server's to read, never its log's";
  EXPECT_EQ(params->getBool("isGuest"), true);

  connector->Disconnects(false);
  EXPECT_FALSE(connector->pIsReady);
  EXPECT_FALSE(connector->client());
  connector->Connect();
  EXPECT_TRUE(connector->client()) << "a new client after a disconnect";
  // The heard events accumulate over the whole test, so the second sign-in must wait for a count
  // of two; a count of one would be met by the first.
  ASSERT_TRUE(Await(events::ON_LOGIN_SUCCESS, 2));
}

TEST_F(Connection, AnEmptyStoredIdSignsInUnderAFreshLowerCaseGuidThatTheServerRefusesForTheSession) {
  // The stored id has to be cleared before Connect, because the fixture's id would otherwise be
  // the name that signs in.
  PlayerProfile::SetPlayerId("");
  connector->Connect();
  ASSERT_TRUE(Await(events::ON_LOGIN_FAILED));
  std::vector<devserver::WireEntry> logins = Received("login");
  ASSERT_EQ(logins.size(), 1u);
  const std::string user = logins[0].params.getUtfString("user").value_or("");
  // regex_match must cover the whole name, so an upper-case digit, braces or a missing name
  // (turned into "" above) all fail.
  EXPECT_TRUE(std::regex_match(user, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << user;
  EXPECT_EQ(PlayerProfile::PlayerId(), "") << "a refused sign-in names nobody";
  EXPECT_FALSE(connector->pIsReady);
}

TEST_F(Connection, TheRegistryCallsEachOwnerOnceReplacesAnOwnersSecondAndSkipsOwnersGoneMidDispatch) {
  testing::LoggedErrors errors;
  std::vector<std::string> calls;
  const Connector::Event lost{sdk::zoneroom::EventType::ConnectionLost, {}};
  connector->AddActionListener("Profile", events::ON_CONNECTION_LOST, [&](const auto&) { calls.push_back("profile 1"); });
  connector->AddActionListener("Profile", events::ON_CONNECTION_LOST, [&](const auto&) { calls.push_back("profile 2"); });
  // This listener changes the registry while it is being dispatched. Home is removed before its
  // turn and must not be called, and Late is added too late for this round and must wait for the
  // next one.
  connector->AddActionListener("Room", events::ON_CONNECTION_LOST, [&](const auto&) {
    calls.push_back("room");
    connector->RemoveAllEventListeners("Home");
    connector->AddActionListener("Late", events::ON_CONNECTION_LOST, [&](const auto&) { calls.push_back("late"); });
  });
  connector->AddActionListener("Home", events::ON_CONNECTION_LOST, [&](const auto&) { calls.push_back("home"); });
  connector->AddActionListener("", events::ON_CONNECTION_LOST, [&](const auto&) { calls.push_back("nobody"); });
  EXPECT_EQ(errors.lines, std::vector<std::string>{"NEED TO SET NAMESPACE...."});
  connector->DispatchEvent(events::ON_CONNECTION_LOST, lost);
  EXPECT_EQ(calls, (std::vector<std::string>{"profile 2", "room"}));

  calls.clear();
  connector->RemoveEventListener("Profile", events::ON_CONNECTION_LOST);
  connector->DispatchEvent(events::ON_CONNECTION_LOST, lost);
  // Room runs again here and registers Late a second time in mid-dispatch; Late is still called
  // exactly once.
  EXPECT_EQ(calls, (std::vector<std::string>{"room", "late"}));
}

TEST_F(Connection, ReadyAndOutOfAGameItWritesIsbgFalseEachTimeTenSecondsHavePassedAndPausesInARunningGame) {
  SignIn();
  // Signing in may already have written user variables, so writes are counted from this point on.
  const size_t before = Received("setUserVariables").size();
  auto writes = [&] {
    // The frames run faster than the network: let what was sent arrive.
    engine.step(0);
    // A condition that never holds makes Pump run for its full 50 ms, which gives sent messages
    // time to reach the server's log.
    Pump([] { return false; }, std::chrono::milliseconds(50));
    std::vector<devserver::WireEntry> sent = Received("setUserVariables");
    for (size_t i = before; i < sent.size(); ++i) {
      const Payload* vars = sent[i].params.getObject("vars");
      EXPECT_TRUE(vars && vars->getBool("ISBG") == false);
    }
    return sent.size() - before;
  };
  Advance(9.9);
  EXPECT_EQ(writes(), 0u);
  Advance(0.2);
  EXPECT_EQ(writes(), 1u);
  Advance(6);  // 6 s towards the next
  room->pIsMMOGameRunning = true;
  // Thirty seconds would be worth three writes if the timer ran during a game.
  Advance(30);
  EXPECT_EQ(writes(), 1u) << "nothing while a game runs";
  room->pIsMMOGameRunning = false;
  // 6 s from before the game and 3.8 s now make 9.8 s, still short of ten; the next 0.3 s passes
  // it.
  Advance(3.8);
  EXPECT_EQ(writes(), 1u);
  Advance(0.3);
  EXPECT_EQ(writes(), 2u) << "the time before the game counts towards the next";
}

TEST_F(Connection, LeavingAGameRoomIsRoomLeftTheLobbyIsLobbyLeftAndAnotherUsersLeavingIsNothing) {
  SignIn();
  connector->JoinLobby();
  ASSERT_TRUE(Await(events::ON_LOBBY_JOIN));
  std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> other = Other("device-r");
  other->joinRoom(Connector::DEFAULT_ROOM_NAME);
  // The bare client is not driven by engine frames, so the condition itself has to process its
  // events.
  ASSERT_TRUE(Pump([&] { other->processEvents(); return other->lastJoinedRoom() != nullptr; }));
  // The connector must first see both users. Otherwise the wait for one user below could be met
  // before the other player had even arrived, and nothing would be tested.
  ASSERT_TRUE(Pump([&] { return connector->pCurrentRoom && connector->pCurrentRoom->users.size() == 2; }));
  other->leaveRoom(other->lastJoinedRoom());
  ASSERT_TRUE(Pump([&] { return connector->pCurrentRoom && connector->pCurrentRoom->users.size() == 1; }));
  EXPECT_EQ(Count(events::ON_LOBBY_LEFT) + Count(events::ON_ROOM_LEFT), 0u) << "someone else left";

  connector->LeaveLobby();
  ASSERT_TRUE(Await(events::ON_LOBBY_LEFT));
  connector->CreateRoom({}, {.ints = {{"TOBS", 2}, {"TTHEMES", 1}}});
  ASSERT_TRUE(Pump([&] { return connector->pCurrentRoom && connector->pCurrentRoom->isGame; }));
  connector->LeaveGameRoom();
  ASSERT_TRUE(Await(events::ON_ROOM_LEFT));
  EXPECT_EQ(Count(events::ON_LOBBY_LEFT), 1u);
}

TEST_F(Connection, ResetInTheLobbyLeavesItAndResetsTheRoomDataButKeepsTheConnectionAndItsReadiness) {
  SignIn();
  EXPECT_EQ(room->resets, std::vector<bool>{false}) << "a link ready outside a game resets the room data";
  // Cleared so that the next comparison holds only what Reset causes, not the reset that came with
  // readiness.
  room->resets.clear();
  connector->JoinLobby();
  ASSERT_TRUE(Await(events::ON_LOBBY_JOIN));
  const auto* client = connector->client().get();
  connector->Reset(true, false);
  // Checked without a pump: the room is dropped within Reset itself, while the lobby's leave event
  // arrives later and is awaited below.
  EXPECT_FALSE(connector->pCurrentRoom);
  EXPECT_EQ(room->resets, std::vector<bool>{true});
  ASSERT_TRUE(Await(events::ON_LOBBY_LEFT));
  EXPECT_TRUE(connector->pIsReady);
  EXPECT_EQ(connector->client().get(), client);
  EXPECT_TRUE(client->isConnected());
  connector->ConnectToServer(false);
  EXPECT_EQ(connector->client().get(), client) << "a live connection is kept";
  EXPECT_EQ(room->resets, std::vector<bool>{true});

  // The hub is created only now, so the earlier Reset ran with no hosted game to leave.
  engine::Handle<CountedHub> hub = engine::GameObject::create("Hub")->addComponent<CountedHub>();
  connector->Reset(false, true);
  EXPECT_EQ(hub->leaves, std::vector<std::string>{"not finished lost"}) << "the hosted game ends as quit";
  connector->Disconnects(true);
  EXPECT_EQ(hub->leaves.size(), 2u);
  // Reset and Disconnects each made the hub leave, yet together they added only one reset of the
  // room data.
  EXPECT_EQ(room->resets, (std::vector<bool>{true, true}));
  engine::destroy(hub->gameObject());
}

TEST_F(Connection, ADroppedLinkThatIsTakenBackIsReadyAgainAndOneThatIsNotIsLostAndNotReady) {
  std::vector<std::string> steps;
  for (const char* name : {events::ON_CONNECTION_RETRY, events::ON_CONNECTION_RESUME})
    connector->AddActionListener("Steps", name, [&steps, name, this](const auto&) {
      // The flags are read inside the event because they change as the link recovers. The expected
      // text shows that readiness survives the retry, and that reconnecting is already over when
      // the resume is announced.
      steps.push_back(std::string(name) + (connector->pIsReconnecting ? " reconnecting" : "") + (connector->pIsReady ? " ready" : ""));
    });
  SignIn();
  ASSERT_TRUE(zones->dropClient(devserver::quiz::QuizGame::kZone, me, true));
  ASSERT_TRUE(Pump([&] { return steps.size() == 2; }));
  EXPECT_EQ(steps, (std::vector<std::string>{"onConnectionRetry reconnecting ready", "onConnectionResume ready"}));

  // The last argument decides the outcome: with true the dropped client could resume, with false
  // its link is lost for good.
  ASSERT_TRUE(zones->dropClient(devserver::quiz::QuizGame::kZone, me, false));
  ASSERT_TRUE(Await(events::ON_CONNECTION_LOST));
  EXPECT_FALSE(connector->pIsReady);
}

}  // namespace
}  // namespace jollivo::bekora
