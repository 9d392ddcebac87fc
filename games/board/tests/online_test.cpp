// Online play's pieces: what travels through the realtime room stand-in (properties, the
// shortcut list, calls checked before they play), where the players sit, the stagger, and the
// seat's turn timer and lives in virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/realtime/RoomHub.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/board/match/SeatTurnTimer.h"
#include "games/board/online/OnlineSeating.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/tests/room_support.h"
#include "devserver/tests/LoopbackClient.h"

namespace jollivo::dicequest {
namespace {

namespace rt = sdk::realtime;
// connect() gives this one application id to each client, so the host, guest and stranger of a
// test all connect under the same id.
constexpr const char* kApp = "3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54";

// Runs a real BackendServer inside the test process and lets several RoomClients talk to it.
// Nothing moves by itself on the client side: after each request a test calls pumpUntil, which
// services the clients until the expected state or event shows up.
class OverTheRoomService : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerProfile::ResetStatics();
    devserver::ServerClock::setManual(0, 1'704'067'200'000);
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
  }
  // The clients go first, while the server is still running and its clock is still manual. The
  // clock and the profile statics are process-wide, so they are put back for whichever test runs
  // next.
  void TearDown() override {
    clients_.clear();
    devserver::ServerClock::useSystem();
    PlayerProfile::ResetStatics();
  }
  // The returned reference stays good when a later connect() grows the vector, because the vector
  // holds unique_ptrs and the client itself does not move. It lasts until TearDown clears the
  // list.
  rt::RoomClient& connect() {
    auto channel = testing::PhoneChannel(server_);
    auto& client = *clients_.emplace_back(std::make_unique<rt::RoomClient>(
        rt::RoomClientOptions{.channel = channel, .session = testing::PhoneSession(api_), .pingIntervalMillis = 0}));
    // Without the automatic lobby, a test decides itself when to enter MatchLobby(), after the
    // player's properties have been set.
    client.SetAutoJoinLobby(false);
    client.SetAppId(kApp);
    EXPECT_TRUE(client.Connect(kGameVersion));
    pumpUntil([&] { return client.IsConnected(); });
    return client;
  }
  // Services all clients on each pass, since what one waits for may depend on another's traffic.
  // The condition is tested first, so an already true one costs no pass. The limit runs on the
  // real steady clock, not on the manual server clock. A timeout is a fatal failure that leaves
  // only this helper: the calling test records it and still runs its next line.
  void pumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      for (auto& client : clients_) client->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  // Declared after the server and the api, so the clients are destroyed before both even if
  // TearDown has not emptied the list.
  std::vector<std::unique_ptr<rt::RoomClient>> clients_;
};

LocalPlayerFacts Ann() {
  return {.name = "Ann", .avatar = "UserIcon_07", .packId = "IGH-001", .playerId = "p-1", .picUrl = "",
          .level = 4, .skinId = 2, .coins = 900, .gems = 12, .bet = 100, .winPrice = 0};
}

// Both players set their properties before they enter a room, and the host must find them complete
// at the moment the guest's object appears. The bet of 100 has to agree between MatchRoomOptions
// and MatchFilter for the guest to land in "424242".
TEST_F(OverTheRoomService, AllThirteenPropertiesReachTheOthersBeforeTheJoinersObjectAndTheFilterFindsTheRoom) {
  rt::RoomClient& host = connect();
  PhotonGameManager hostManager(host);
  hostManager.InitPlayerProperties(Ann());
  host.JoinLobby(MatchLobby());
  host.CreateRoom("424242", MatchRoomOptions(2, 2, 1, 100));
  pumpUntil([&] { return host.InRoom(); });

  rt::RoomClient& guest = connect();
  PhotonGameManager guestManager(guest);
  LocalPlayerFacts bob = Ann();
  bob.name = "Bob";
  guestManager.InitPlayerProperties(bob);
  guest.JoinLobby(MatchLobby());
  pumpUntil([&] { return guest.InLobby(); });
  ASSERT_EQ(guest.JoinRandomRoom({.expectedMaxPlayers = 2, .lobby = MatchLobby(), .filter = MatchFilter(2, 1, 100)}), "");
  pumpUntil([&] { return guest.InRoom(); });
  EXPECT_EQ(guest.Room()->name, "424242");

  // When the guest's object appears on the host, its player's properties are all there.
  std::optional<NetworkPlayerInfo> seen;
  // The handler is added before the guest instantiates, and it reads the properties inside the
  // event itself. Reading them after the pump would also pass if they arrived later than the
  // object. The isLocal check skips objects the host owns.
  host.events().instantiated.add([&](const rt::ViewPtr& view) {
    if (const rt::RoomPlayer* player = host.Player(view->owner()); player && !player->isLocal)
      seen = PhotonGameManager::GetPlayerProperties(*player);
  });
  guest.Instantiate("OnLinePlayer");
  pumpUntil([&] { return seen.has_value(); });
  // Counts the raw keys on the host's copy of the guest, so a key added or lost shows here even if
  // GetPlayerProperties does not read it.
  EXPECT_EQ(host.Player(guest.LocalActor())->properties.size(), 13U);
  EXPECT_EQ(seen->name, "Bob");
  EXPECT_EQ(seen->live, 3);
  EXPECT_EQ(seen->avatar, "UserIcon_07");
  EXPECT_EQ(seen->packId, "IGH-001");
  EXPECT_EQ(seen->playerId, "p-1");
  EXPECT_EQ(seen->picUrl, "");
  // Bob is a copy of Ann with only the name changed, so these are Ann's level, skin, coins, gems
  // and bet in that order.
  EXPECT_EQ((std::array{seen->level, seen->skinId, seen->coins, seen->gems, seen->bet}), (std::array{4, 2, 900, 12, 100}));
  EXPECT_FALSE(seen->isBot);

  // A lowered life travels as "plv".
  guestManager.updateLive(2);
  // The host's copy of the player is looked up again on each pass, so the wait ends when the
  // change has crossed the room, not when the guest has made it.
  pumpUntil([&] { return PhotonGameManager::playeLive(*host.Player(guest.LocalActor())) == 2; });

  // Another mode, seat count or bet finds nothing.
  rt::RoomClient& stranger = connect();
  PhotonGameManager strangerManager(stranger);
  stranger.JoinLobby(MatchLobby());
  pumpUntil([&] { return stranger.InLobby(); });
  bool failed = false;
  // The refusal comes as an event during a later pump, not from the JoinRandomRoom call, so the
  // handler must be in place before the request goes out.
  stranger.events().joinRandomFailed.add([&](int32_t, const std::string&) { failed = true; });
  ASSERT_EQ(stranger.JoinRandomRoom({.expectedMaxPlayers = 2, .lobby = MatchLobby(), .filter = MatchFilter(2, 1, 200)}), "");
  pumpUntil([&] { return failed; });
}

TEST_F(OverTheRoomService, GameCallsTravelAt10To19AByteOf255ArrivesAndACallBeforeTheSeatIsWiredIsDropped) {
  // Positions are pinned, not just presence: a call in the list travels as its index, so inserting
  // or reordering an entry would change what the other calls mean to a peer with the old order.
  const std::vector<std::string>& list = RpcList();
  ASSERT_EQ(list.size(), 20U);
  EXPECT_EQ(list[10], kRollDaiOnTapRPC);
  EXPECT_EQ(list[13], kTimerOverRPC);
  EXPECT_EQ(list[14], kTimeOverAndStartGameRPC);
  EXPECT_EQ(list[19], kPlayEmojiRPC);
  // Text chat has no place in the list, yet the calls below deliver it, so a name outside the list
  // can still be called.
  EXPECT_EQ(std::count(list.begin(), list.end(), kPlayTextChatRPC), 0);

  rt::RoomClient& owner = connect();
  PhotonGameManager ownerManager(owner);
  owner.CreateRoom("515151", MatchRoomOptions(2, 2, 1, 100));
  pumpUntil([&] { return owner.InRoom(); });
  rt::RoomClient& peer = connect();
  PhotonGameManager peerManager(peer);
  peer.JoinRoom("515151");
  pumpUntil([&] { return peer.InRoom(); });

  rt::ViewPtr ownersView, peersCopy;
  // One Instantiate yields two views with the same id: the owner's own and the peer's copy.
  // isMine() tells them apart, and both handlers are added before the object is created so that
  // neither event is missed.
  owner.events().instantiated.add([&](const rt::ViewPtr& view) { if (view->isMine()) ownersView = view; });
  peer.events().instantiated.add([&](const rt::ViewPtr& view) { if (!view->isMine()) peersCopy = view; });
  owner.Instantiate("OnLinePlayer");
  pumpUntil([&] { return ownersView && peersCopy; });

  // Not yet wired on the peer: dropped there, not kept for later. The chat line after it,
  // which the peer does handle, tells when the roll has been through.
  std::vector<int> bytes, chats;
  // The second argument is the sender's actor number, so chats collects who spoke rather than the
  // text.
  peersCopy->on(kPlayTextChatRPC, [&](const rt::CallArgs& args, const rt::CallInfo&) { chats.push_back(*std::get_if<int32_t>(&args[1])); });
  ASSERT_TRUE(owner.Call(ownersView->id(), kRollDaiOnTapRPC, rt::CallTarget::Others, true, {uint8_t{4}}));
  ASSERT_TRUE(owner.Call(ownersView->id(), kPlayTextChatRPC, rt::CallTarget::All, false, {std::string("gg"), owner.LocalActor()}));
  pumpUntil([&] { return chats.size() == 1; });
  // Wired only after the first chat line has come through, which by the order of sending means the
  // roll of 4 has already been and gone.
  peersCopy->on(kRollDaiOnTapRPC, [&](const rt::CallArgs& args, const rt::CallInfo&) { bytes.push_back(*std::get_if<uint8_t>(&args[0])); });
  ASSERT_TRUE(owner.Call(ownersView->id(), kRollDaiOnTapRPC, rt::CallTarget::Others, true, {uint8_t{255}}));
  ASSERT_TRUE(owner.Call(ownersView->id(), kPlayTextChatRPC, rt::CallTarget::All, false, {std::string("gg"), owner.LocalActor()}));
  pumpUntil([&] { return chats.size() == 2; });
  // Had the early roll been kept for the late handler, this would read 4, 255. The 255 also shows
  // that the room carries a byte outside the die's range unchanged; refusing it is left to
  // CheckedRoll and its like.
  EXPECT_EQ(bytes, std::vector<int>{255});
  EXPECT_EQ(chats, (std::vector<int>{owner.LocalActor(), owner.LocalActor()}));
}

TEST(PlayerProperties, MissingKeysOrKeysOfAnotherTypeReadTheirDefaults) {
  rt::RoomPlayer empty;
  const NetworkPlayerInfo none = PhotonGameManager::GetPlayerProperties(empty);
  EXPECT_EQ(none.live, 0);
  EXPECT_FALSE(none.name || none.avatar || none.packId || none.playerId || none.picUrl);
  EXPECT_FALSE(none.isBot);
  // Values are not converted: the text "3" does not become 3 lives, and a byte of 5 does not widen
  // into 5 coins. The well-typed "bot" between them is still read, so one bad key does not spoil
  // the rest.
  rt::RoomPlayer odd{.properties = {{"plv", std::string("3")}, {"pn", int32_t{7}}, {"bot", true}, {"con", uint8_t{5}}}};
  const NetworkPlayerInfo wrong = PhotonGameManager::GetPlayerProperties(odd);
  EXPECT_EQ(wrong.live, 0);
  EXPECT_FALSE(wrong.name);
  EXPECT_EQ(wrong.coins, 0);
  EXPECT_TRUE(wrong.isBot);
}

TEST(PeerCalls, OnlyTheViewsOwnerOnItsTurnWithAValueThatReadsIsPlayed) {
  // The view belongs to actor 2, so the call info with sender 2 passes the owner check and the one
  // with sender 3 fails it.
  const rt::NetworkView view(2001, 2, "OnLinePlayer", false);
  const rt::CallInfo owner{.sender = 2}, other{.sender = 3};
  struct Case {
    rt::CallArgs args;
    rt::CallInfo info;
    bool turn;
    std::optional<int> roll, token;
  };
  // A roll must be a byte from 1 to 6, so an int32 of 3 is refused although its value fits. A
  // token must be exactly the text "0" to "3", so "01" is refused although it would parse as 1. An
  // empty argument list yields nothing in both checks.
  const std::vector<Case> cases = {
      {{uint8_t{6}}, owner, true, 6, std::nullopt},
      {{uint8_t{1}}, owner, true, 1, std::nullopt},
      {{uint8_t{0}}, owner, true, std::nullopt, std::nullopt},
      {{uint8_t{7}}, owner, true, std::nullopt, std::nullopt},
      {{int32_t{3}}, owner, true, std::nullopt, std::nullopt},
      {{}, owner, true, std::nullopt, std::nullopt},
      {{uint8_t{3}}, other, true, std::nullopt, std::nullopt},
      {{uint8_t{3}}, owner, false, std::nullopt, std::nullopt},
      {{std::string("0")}, owner, true, std::nullopt, 0},
      {{std::string("3")}, owner, true, std::nullopt, 3},
      {{std::string("4")}, owner, true, std::nullopt, std::nullopt},
      {{std::string("01")}, owner, true, std::nullopt, std::nullopt},
      {{std::string("2")}, other, true, std::nullopt, std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each row goes through both checks, which also proves that a valid roll is not taken for a
    // token, nor a valid token for a roll.
    EXPECT_EQ(CheckedRoll(c.args, c.info, view, c.turn), c.roll) << i;
    EXPECT_EQ(CheckedToken(c.args, c.info, view, c.turn), c.token) << i;
  }
  // A turn byte of 0 is accepted here, where CheckedRoll refuses it: the time-over call carries 0,
  // as the remote time-over test at the end shows. The sender is checked all the same.
  EXPECT_EQ(CheckedTurnByte({uint8_t{0}}, owner, view, true, kTimerOverRPC), 0);
  EXPECT_EQ(CheckedTurnByte({uint8_t{5}}, other, view, true, kPlayerCallBackRPC), std::nullopt);
}

// Colours run round the board from the local player's own, with -1 at an empty seat, and the
// rotation is 90 degrees times the colour at seat 0. With three players, rank 1 has colour 1 at
// seat 0, so the board turns 90, seat 2 is empty and colour 0 sits at seat 3.
TEST(OnlineSeats, JoinRankGivesColourSeatRotationAndTheFirstTurnToBlue) {
  struct Case {
    int players, rank, rotation;
    std::array<int, 4> colours;
    std::vector<int> seats;
    int firstTurn;
  };
  const std::vector<Case> cases = {
      {2, 0, 0, {0, -1, 2, -1}, {0, 2}, 0},
      {2, 1, 180, {2, -1, 0, -1}, {0, 2}, 1},
      {3, 0, 0, {0, 1, 2, -1}, {0, 1, 2}, 0},
      {3, 1, 90, {1, 2, -1, 0}, {0, 1, 3}, 2},
      {3, 2, 180, {2, -1, 0, 1}, {0, 2, 3}, 1},
      {4, 0, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, 0},
      {4, 3, 270, {3, 0, 1, 2}, {0, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    const OnlineSeating seating = SeatOnline(c.players, c.rank);
    const std::string what = std::to_string(c.players) + " players, rank " + std::to_string(c.rank);
    EXPECT_EQ(seating.rotation, c.rotation) << what;
    EXPECT_EQ(seating.colourAtSeat, c.colours) << what;
    EXPECT_EQ(seating.players, c.seats) << what;
    EXPECT_EQ(seating.firstTurn, c.firstTurn) << what;
    // firstTurn is an index into the list of occupied seats, not a seat number. For three players
    // and rank 1 it is 2, which picks seat 3 out of {0, 1, 3}, and colour 0 sits there.
    EXPECT_EQ(seating.colourAtSeat[static_cast<size_t>(seating.players[static_cast<size_t>(seating.firstTurn)])], 0) << what;
    EXPECT_EQ(seating.rankAtSeat[0], c.rank) << what;
  }
}

// Both ends of the window count: 1000 and 1010 pass against 1000, while 999 and 1011 do not. For
// the loading time, a start already past gives a wait of 0 rather than -2. A last argument of 2
// adds 2.5 s, making 5 into 7.5 and 0 into 2.5, while 1 adds nothing.
TEST(OnlineStart, AStartSecondCountsOnlyWithinTenSecondsAheadAndLoadingWaitsForIt) {
  EXPECT_TRUE(StartSecondAcceptable(1000, 1000));
  EXPECT_TRUE(StartSecondAcceptable(1010, 1000));
  EXPECT_FALSE(StartSecondAcceptable(999, 1000));
  EXPECT_FALSE(StartSecondAcceptable(1011, 1000));
  EXPECT_DOUBLE_EQ(OnlineLoadingSeconds(1005, 1000, 1), 5.0);
  EXPECT_DOUBLE_EQ(OnlineLoadingSeconds(1005, 1000, 2), 7.5);
  EXPECT_DOUBLE_EQ(OnlineLoadingSeconds(998, 1000, 0), 0.0);
  EXPECT_DOUBLE_EQ(OnlineLoadingSeconds(998, 1000, 2), 2.5);
}

// Take returns the present delay and then adds 0.8. After two takes the delay stands at 1.6, half
// a second brings it to 1.1, and the third take leaves 1.9. The 200 frames last about 3.3 s, more
// than that, so the delay has to stop at zero instead of going negative.
TEST(RemoteStagger, EventsArrivingInOneFramePlay08sApartAndTheDelayRunsDownToZero) {
  RemoteEventStagger stagger;
  EXPECT_FLOAT_EQ(stagger.Take(), 0.0F);
  EXPECT_FLOAT_EQ(stagger.Take(), 0.8F);
  stagger.Frame(0.5F);
  EXPECT_FLOAT_EQ(stagger.Take(), 1.1F);
  for (int i = 0; i < 200; ++i) stagger.Frame(1.0F / 60);
  EXPECT_FLOAT_EQ(stagger.Delay(), 0.0F);
}

// One seat's timer on a test engine, owned by this device unless a test says otherwise. The
// callbacks only count or record, apart from the lives, which are fed straight back. The engine is
// declared first, so it exists before the seat is created and outlives the handle.
class TurnTimer : public ::testing::Test {
 protected:
  TurnTimer() {
    timer = engine::GameObject::create("Seat")->addComponent<SeatTurnTimer>();
    timer->isOwner = true;
    timer->onTimedOut = [this] { ++timedOut; };
    timer->onAutoMove = [this] { ++autoMoves; };
    timer->onAutoRoll = [this] { ++autoRolls; };
    // The echo re-enters the timer while it is still inside its own callback, so the timer must
    // cope with the new count arriving before onLivesWritten returns.
    timer->onLivesWritten = [this](int lives) {
      written.push_back(lives);
      timer->CallPlayerPropertiesChanged(lives);  // as the room echoes it
    };
    // Keeps the engine time of the event; the initial -1 means it has not happened, which is why
    // tests compare with 0.
    timer->onLivesOut = [this] { livesOutAt = engine::Time::time(); };
    timer->onIdle = [this] { ++idled; };
    engine.runFrames(1);
  }
  // One turn step that nobody plays: the ring runs out and the time-out play follows.
  void MissAStep() {
    timer->BeginTurn();
    timer->StartTimer();
    // 8 s of ring, 0.3 s until the automatic play, and 0.1 s to spare.
    engine.runFor(8.4, 0.02);
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<SeatTurnTimer> timer;
  int timedOut = 0, autoMoves = 0, autoRolls = 0, idled = 0;
  std::vector<int> written;
  double livesOutAt = -1;
};

TEST_F(TurnTimer, TheRingEmptiesIn8sOfTicksAndATimeOutAfterTheRollMovesWithoutALife) {
  timer->BeginTurn();
  timer->StartTimer();
  engine.runFor(4.0, 0.02);
  EXPECT_NEAR(timer->fill, 0.5, 0.01);
  EXPECT_EQ(timedOut, 0);
  // Rolling does not refill the ring: the 4.1 s that follow take it past 8 s in total. What the
  // roll changes is the outcome, an automatic move instead of an automatic roll and a lost life.
  timer->Rolled();
  engine.runFor(4.1, 0.02);
  EXPECT_TRUE(timer->isTimeOut);
  EXPECT_FLOAT_EQ(timer->fill, 0.0F);
  EXPECT_EQ(timedOut, 1);
  EXPECT_EQ(autoMoves, 0);  // 0.3 s later
  engine.runFor(0.32, 0.02);
  EXPECT_EQ(autoMoves, 1);
  EXPECT_EQ(autoRolls, 0);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(timer->iLives, 3);
}

TEST_F(TurnTimer, AStoppedTimerNeverRunsOut) {
  timer->BeginTurn();
  timer->StartTimer();
  engine.runFor(5.0, 0.02);
  timer->StopTimer();
  // With the 5 s already used this makes 15 s, well past the ring's 8, so a timer that had merely
  // gone on would have fired.
  engine.runFor(10.0, 0.02);
  EXPECT_EQ(timedOut, 0);
  EXPECT_FALSE(timer->ringShown);
}

TEST_F(TurnTimer, ThreeMissedRollsCostAllLivesAndTheOwnerLeavesAbout4Point2sAfterTheLast) {
  MissAStep();
  EXPECT_EQ(written, std::vector<int>{2});
  EXPECT_EQ(autoRolls, 1);
  MissAStep();
  MissAStep();
  EXPECT_EQ(written, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(autoRolls, 2);  // no roll once the last life is gone
  const double lastLost = engine::Time::time() - 0.1;  // the play ran 0.3 s into the last 0.4 s
  EXPECT_TRUE(timer->lifeShown[0]);
  EXPECT_TRUE(timer->lifePopping[0]);
  // Now about 1.4 s after the last loss: the popping icon is gone but the owner has not left yet.
  // The next 3 s reach about 4.4 s, just beyond the expected 4.15.
  engine.runFor(1.3, 0.02);
  EXPECT_EQ(timer->lifeShown, (std::array<bool, 3>{false, false, false}));
  EXPECT_LT(livesOutAt, 0);
  engine.runFor(3.0, 0.02);
  ASSERT_GT(livesOutAt, 0);
  EXPECT_NEAR(livesOutAt - lastLost, 4.15, 0.1);
}

TEST_F(TurnTimer, AnotherDeviceShowsTheLivesButNeverTakesOneNorLeaves) {
  timer->isOwner = false;
  MissAStep();
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(autoRolls, 0);
  // The owner's "plv" of 0 arrives: the last icon vanishes here too, and this device stays.
  timer->CallPlayerPropertiesChanged(1);
  engine.runFor(2, 0.02);
  timer->CallPlayerPropertiesChanged(0);
  engine.runFor(0.1, 0.02);
  EXPECT_TRUE(timer->lifePopping[0]);
  // Longer than the 4.15 s or so after which an owner would leave, so livesOutAt still at -1 shows
  // that this device stays.
  engine.runFor(5, 0.02);
  EXPECT_FALSE(timer->lifeShown[0]);
  EXPECT_LT(livesOutAt, 0);
}

TEST_F(TurnTimer, FiveSecondsInTheBackgroundWithSixLeftLeaveAboutOne) {
  timer->BeginTurn();
  timer->StartTimer();
  engine.runFor(2.0, 0.02);
  engine.setApplicationFocus(false);
  EXPECT_TRUE(timer->bAppComeFromBg);
  // Moves the clock without running a frame, as for a suspended app. The timer can therefore only
  // catch up when focus returns: 2 s played plus 5 s away leave 1 of the 8, checked before another
  // frame runs. The cast throws if the engine's clock is not a manual one.
  dynamic_cast<engine::ManualClock&>(engine::clock()).advanceMicros(5'000'000);
  engine.setApplicationFocus(true);
  EXPECT_NEAR(SeatTurnTimer::fMaxTimeToChaal - timer->fTimerTime, 1.0, 0.05);
  engine.runFor(0.9, 0.02);
  EXPECT_EQ(timedOut, 0);
  engine.runFor(0.2, 0.02);
  EXPECT_EQ(timedOut, 1);
}

TEST_F(TurnTimer, ThirtySecondsWithoutARollSendTheOwnerToTheMenuOnce) {
  // StartTimer is left out on purpose of the count: the idle guard starts with BeginTurn and does
  // not need the ring. It fires between 29.5 and 30.5 s, and 31 s more bring no second call until
  // BeginTurn arms it again.
  timer->BeginTurn();
  engine.runFor(29.5, 0.02);
  EXPECT_EQ(idled, 0);
  engine.runFor(1.0, 0.02);
  EXPECT_EQ(idled, 1);
  engine.runFor(31.0, 0.02);
  EXPECT_EQ(idled, 1);
  // A roll in time stops the guard.
  timer->BeginTurn();
  engine.runFor(10.0, 0.02);
  timer->Rolled();
  engine.runFor(30.0, 0.02);
  EXPECT_EQ(idled, 1);
}

TEST_F(TurnTimer, ARemoteTimeOverShowsTheBannerFor2sAndHandsARollOf0) {
  std::vector<int> remote;
  timer->isOwner = false;
  timer->onRemoteRoll = [&](int n) { remote.push_back(n); };
  timer->StartTimer();
  engine.runFor(1.0, 0.02);
  timer->CallbackTimeOverRPC(0);
  // The roll of 0 is handed over within the call itself, before any frame runs.
  EXPECT_EQ(remote, std::vector<int>{0});
  EXPECT_TRUE(timer->timeOutBannerShown);
  // Covers the banner's 2 s and also takes the ring to 11 s in all, past its 8, so a second
  // time-out would have shown in the count.
  engine.runFor(10.0, 0.02);
  EXPECT_FALSE(timer->timeOutBannerShown);
  EXPECT_EQ(timedOut, 1);  // the tokens' rings stop, and the ring never runs out on its own
}

}  // namespace
}  // namespace jollivo::dicequest
