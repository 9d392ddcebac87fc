// What the two phones of an online match agree on: the shortcut list, rooms found by arena,
// player properties read defensively, the clock-offset exchange, the mirrored placement and
// the checks a peer's call passes, through the realtime room stand-in where it travels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "devserver/tests/LoopbackClient.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

namespace rt = sdk::realtime;
using namespace Hornclash;
constexpr const char* kApp = "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903";

class OverTheRoomService : public LaneTest {
 protected:
  void TearDown() override {
    managers_.clear();
    clients_.clear();
    LaneTest::TearDown();
  }
  // A phone of its own (the hub tells clients apart by their address), connected through
  // its lane manager.
  std::pair<rt::RoomClient*, PhotonGameManager*> Phone(const std::vector<std::string>& staleList = {}) {
    auto& client = *clients_.emplace_back(NewRoomClient());
    client.SetCallShortcuts(staleList);
    auto& manager = *managers_.emplace_back(std::make_unique<PhotonGameManager>(client, kApp));
    manager.Connect();
    PumpUntil([&] { return client.IsConnected(); });
    return {&client, &manager};
  }
  void PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      for (auto& client : clients_) client->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::unique_ptr<rt::RoomClient>> clients_;
  std::vector<std::unique_ptr<PhotonGameManager>> managers_;
};

TEST_F(OverTheRoomService, ARoomIsFoundOnlyByItsArenaAndAPlacementTravelsByTheListEachConnectInstalls) {
  const std::vector<std::string>& list = RpcList();
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(list[18], kInGameSceneInit);
  EXPECT_EQ(list[39], kPlaceCardOnLane);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 40u);
  for (const char* byName : {kSetOppTime, kGetOppTime}) EXPECT_EQ(std::count(list.begin(), list.end(), byName), 0);

  // The creator once held another game's list, where the placement stood first.
  const auto creatorPhone = Phone({kPlaceCardOnLane});
  rt::RoomClient* creator = creatorPhone.first;
  PhotonGameManager* creatorManager = creatorPhone.second;
  creator->JoinLobby(MatchLobby());
  PumpUntil([&] { return creator->InLobby(); });
  creatorManager->InitPlayerProperties(
      {.name = "<b>Ann</b>", .avatar = "UserIcon_12", .trophy = 40, .winRatio = 0.5f, .playerId = "p-1",
       .picUrl = "https://pics.example/ann.png"});
  creator->CreateRoom("", MatchRoomOptions(1));
  PumpUntil([&] { return creator->InRoom(); });
  EXPECT_FALSE(creator->Room()->name.empty()) << "the service names a public room";

  rt::RoomClient* joiner = Phone().first;
  joiner->JoinLobby(MatchLobby());
  PumpUntil([&] { return joiner->InLobby(); });
  int failed = 0;
  joiner->events().joinRandomFailed.add([&](int32_t, const std::string&) { ++failed; });
  ASSERT_EQ(joiner->JoinRandomRoom({.expectedMaxPlayers = kRoomSize, .lobby = MatchLobby(), .filter = ArenaFilter(2),
                                    .mode = rt::MatchMode::FillOldest}), "");
  PumpUntil([&] { return failed == 1; });
  EXPECT_FALSE(joiner->InRoom()) << "arena 2 never joins an arena-1 room";
  ASSERT_EQ(joiner->JoinRandomRoom({.expectedMaxPlayers = kRoomSize, .lobby = MatchLobby(), .filter = ArenaFilter(1),
                                    .mode = rt::MatchMode::FillOldest}), "");
  PumpUntil([&] { return joiner->InRoom(); });
  EXPECT_EQ(joiner->Room()->name, creator->Room()->name);

  const NetworkPlayerInfo ann = PhotonGameManager::GetPlayerProperties(*joiner->Player(creator->LocalActor()));
  EXPECT_EQ(ann.name, "<b>Ann</b>") << "kept as sent; escaped where it is shown";
  EXPECT_EQ(ann.avatar, "UserIcon_12");
  EXPECT_EQ(ann.trophy, 40);
  EXPECT_EQ(ann.winRatio, 0.5f);
  EXPECT_EQ(ann.playerId, "p-1");
  EXPECT_EQ(ann.picUrl, "https://pics.example/ann.png");

  rt::ViewPtr sent, heard;
  creator->events().instantiated.add([&](const rt::ViewPtr& view) { if (view->isMine()) sent = view; });
  joiner->events().instantiated.add([&](const rt::ViewPtr& view) { if (!view->isMine()) heard = view; });
  creator->Instantiate("HC_InGameManager");
  PumpUntil([&] { return sent && heard; });
  std::optional<PlacedCard> placed;
  heard->on(kPlaceCardOnLane, [&](const rt::CallArgs& args, const rt::CallInfo& info) {
    placed = CheckedPlaceCard(args, info, 0, 0, 1'000, 0.5);
  });
  ASSERT_TRUE(creator->Call(sent->id(), kPlaceCardOnLane, rt::CallTarget::All, true,
                            {int64_t{1'500}, creator->LocalActor(), std::string("CDID_2"), int32_t{1}, 1.234f}));
  PumpUntil([&] { return placed.has_value(); });
  EXPECT_EQ(placed->cardId, "CDID_2");
  EXPECT_EQ(MirrorLane(placed->lane), 5);
  EXPECT_FLOAT_EQ(MirrorDragY(placed->dragY), -1.23f);
}

TEST(Properties, AnAbsentPropertyReadsEmptyOr0AndAPeersAvatarOrPictureMustBeOfItsForm) {
  const NetworkPlayerInfo none = PhotonGameManager::GetPlayerProperties({});
  EXPECT_EQ(none.name, "");
  EXPECT_EQ(none.avatar, NetworkPlayerInfo::kDefaultAvatar);
  EXPECT_EQ(none.trophy, 0);
  EXPECT_EQ(none.winRatio, 0);
  EXPECT_EQ(none.picUrl, "");
  struct Case {
    std::string avatar, picUrl, avatarRead, picUrlRead;
  };
  const Case cases[] = {
      {"UserIcon_3", "https://a.example/p.png", "UserIcon_3", "https://a.example/p.png"},
      {"../../etc/passwd", "http://a.example/p.png", NetworkPlayerInfo::kDefaultAvatar, ""},
      {"UserIcon_", "file:///etc/passwd", NetworkPlayerInfo::kDefaultAvatar, ""},
      {"UserIcon_3x", "Hornclash/Cards", NetworkPlayerInfo::kDefaultAvatar, ""},
      {"UserIcon_1", "https://a.example/" + std::string(NetworkPlayerInfo::kMaxPicUrl, 'p'), "UserIcon_1", ""},
  };
  for (const Case& c : cases) {
    rt::RoomPlayer player{.properties = {{"pa", c.avatar}, {"dp", c.picUrl}, {"trp", std::string("9")}}};
    const NetworkPlayerInfo read = PhotonGameManager::GetPlayerProperties(player);
    EXPECT_EQ(read.avatar, c.avatarRead) << c.avatar;
    EXPECT_EQ(read.picUrl, c.picUrlRead) << c.picUrl.substr(0, 40);
    EXPECT_EQ(read.trophy, 0) << "a trophy count of another type";
  }
}

// Two phones' exchange: phone A's clock runs `ahead` of B's; each probe's answer comes back
// after `latency` each way. Both run their five probes against the other.
struct Exchange {
  int64_t ahead;
  int64_t start;  // A's clock at the first probe
};

std::pair<int64_t, int64_t> Exchanged(const Exchange& e, const std::vector<int64_t>& latencies) {
  ClockProbe a, b;
  int64_t aNow = e.start;
  for (int64_t latency : latencies) {
    const auto bClock = [&](int64_t aTime) { return ((aTime - e.ahead) % kDayMillis + kDayMillis) % kDayMillis; };
    EXPECT_TRUE(a.Send(aNow));
    EXPECT_TRUE(a.Answer(bClock(aNow + latency), (aNow + 2 * latency) % kDayMillis));
    const int64_t bNow = bClock(aNow + 2 * latency);
    EXPECT_TRUE(b.Send(bNow));
    EXPECT_TRUE(b.Answer((bNow + e.ahead + latency) % kDayMillis, (bNow + 2 * latency) % kDayMillis));
    aNow = (aNow + 4 * latency + 100) % kDayMillis;
  }
  EXPECT_TRUE(a.Done());
  EXPECT_FALSE(a.Send(aNow)) << "five probes, no more";
  return {a.Offset(), b.Offset()};
}

TEST(ClockOffset, BothPhonesEndAtTheTrueOffsetOppositeInSignWhateverTheSignOrMidnight) {
  const std::vector<int64_t> latencies = {80, 40, 60, 40, 100};
  const Exchange cases[] = {
      {600'000, 9 * 3'600'000},         // A 10 min ahead
      {-600'000, 9 * 3'600'000},        // A 10 min behind
      {600'000, kDayMillis - 300},      // A's probes cross its midnight
      {3 * 3'600'000, 1'000},           // a zone three hours apart, B still on the day before
  };
  for (const Exchange& e : cases) {
    const auto [a, b] = Exchanged(e, latencies);
    EXPECT_EQ(a, e.ahead) << e.ahead << " at " << e.start;
    EXPECT_EQ(b, -e.ahead) << e.ahead << " at " << e.start;
  }
}

TEST(ClockOffset, ASlowerProbeKeepsTheOffsetAndAnAnswerWithNoProbeOutChangesNothing) {
  ClockProbe probe;
  EXPECT_FALSE(probe.Answer(5'000, 6'000)) << "nothing out";
  ASSERT_TRUE(probe.Send(10'000));
  ASSERT_TRUE(probe.Answer(4'050, 10'100));  // D 5950, H 50
  EXPECT_EQ(probe.Offset(), 6'000);
  EXPECT_EQ(probe.HalfRoundTrip(), 50);
  ASSERT_TRUE(probe.Send(20'000));
  ASSERT_TRUE(probe.Answer(13'000, 20'400));  // H 200: slower, kept out
  EXPECT_EQ(probe.Offset(), 6'000);
  EXPECT_EQ(probe.HalfRoundTrip(), 50);
  EXPECT_FALSE(probe.Answer(13'000, 20'500)) << "answered already";
  EXPECT_EQ(probe.Sent(), 2);
}

TEST(Mirror, APeersLaneAndDragEndAreSeenFromTheOtherEndToHundredths) {
  for (const auto& [lane, seen] : {std::pair{1, 5}, std::pair{2, 4}, std::pair{3, 3}, std::pair{5, 1}})
    EXPECT_EQ(MirrorLane(lane), seen) << lane;
  for (const auto& [y, seen] : {std::pair{1.234f, -1.23f}, std::pair{0.125f, -0.12f}, std::pair{0.375f, -0.38f},
                                std::pair{-2.5f, 2.5f}})
    EXPECT_FLOAT_EQ(MirrorDragY(y), seen) << y;
}

class PeerCalls : public LaneTest {};

TEST_F(PeerCalls, APlacementThatIsNotItsSendersOrNamesNoCardLaneOrBoardPlaceOrComesTooLateIsDropped) {
  const rt::CallInfo fromTwo{.sender = 2};
  const int64_t now = 9 * 3'600'000;
  const auto place = [&](int64_t time, int32_t player, const char* card, int32_t lane, float y) {
    return rt::CallArgs{time, player, std::string(card), lane, y};
  };
  EXPECT_TRUE(CheckedPlaceCard(place(now + 500, 2, "CDID_1", 1, -300), fromTwo, 1, 0, now, 0.5));
  // A release just before midnight, seen just after it, is a short wait behind, not a day.
  EXPECT_TRUE(CheckedPlaceCard(place(kDayMillis - 100, 2, "CDID_1", 5, 0), fromTwo, 1, 0, 200, 0.5));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const rt::CallArgs refused[] = {
      place(now + 500, 1, "CDID_1", 1, 0),           // another player's number
      place(now + 500, 2, "CDID_99", 1, 0),          // no such card
      place(now + 500, 2, "cdid_1", 1, 0),           // ids are exact
      place(now + 500, 2, "CDID_1", 0, 0),           // lanes 1 to 5
      place(now + 500, 2, "CDID_1", 6, 0),
      place(now + 500, 2, "CDID_1", 3, nan),         // not a number
      place(now + 500, 2, "CDID_1", 3, 5'000),       // off the board
      place(now + 10'501, 2, "CDID_1", 3, 0),        // beyond the spawn wait by more than 10 s
      place(-1, 2, "CDID_1", 3, 0),                  // not a time of day
      {int32_t{500}, int32_t{2}, std::string("CDID_1"), int32_t{3}, 0.0f},  // a time of another type
      {int64_t{now}, int32_t{2}, std::string("CDID_1"), int32_t{3}},        // four arguments
  };
  for (const rt::CallArgs& args : refused) EXPECT_FALSE(CheckedPlaceCard(args, fromTwo, 1, 0, now, 0.5));
  EXPECT_TRUE(CheckedPlaceCard(place(now + 10'500, 2, "CDID_1", 3, 0), fromTwo, 1, 0, now, 0.5)) << "10 s beyond, no more";
  // The edges: the board's edge, midnight itself, a longer spawn wait in whole milliseconds.
  EXPECT_TRUE(CheckedPlaceCard(place(now + 500, 2, "CDID_1", 3, -kBoardHalfHeight), fromTwo, 1, 0, now, 0.5));
  EXPECT_TRUE(CheckedPlaceCard(place(0, 2, "CDID_1", 3, 0), fromTwo, 1, 0, kDayMillis - 100, 0.5));
  EXPECT_FALSE(CheckedPlaceCard(place(kDayMillis, 2, "CDID_1", 3, 0), fromTwo, 1, 0, kDayMillis - 100, 0.5));
  EXPECT_TRUE(CheckedPlaceCard(place(now + 12'000, 2, "CDID_1", 3, 0), fromTwo, 1, 0, now, 2.0));
  EXPECT_FALSE(CheckedPlaceCard(place(now + 12'001, 2, "CDID_1", 3, 0), fromTwo, 1, 0, now, 2.0));

  // A peer whose clock runs ten minutes ahead: its release, read on our clock, is half a
  // second away; read on its own it would be ten minutes ahead.
  constexpr int64_t kAhead = 600'000;
  EXPECT_TRUE(CheckedPlaceCard(place(now + kAhead + 500, 2, "CDID_1", 3, 0), fromTwo, 1, -kAhead, now, 0.5));
  EXPECT_FALSE(CheckedPlaceCard(place(now + kAhead + 500, 2, "CDID_1", 3, 0), fromTwo, 1, 0, now, 0.5));
  EXPECT_FALSE(CheckedPlaceCard(place(now + kAhead + 10'501, 2, "CDID_1", 3, 0), fromTwo, 1, -kAhead, now, 0.5));
  EXPECT_TRUE(CheckedPlaceCard(place(now - kAhead + 10'500, 2, "CDID_1", 3, 0), fromTwo, 1, kAhead, now, 0.5))
      << "and from a peer behind";
  // Our own call comes back on our clock, whatever the offset; a peer's is shifted whichever
  // of the two numbers is the lower.
  EXPECT_TRUE(CheckedPlaceCard(place(now + 500, 2, "CDID_1", 3, 0), fromTwo, 2, kAhead, now, 0.5));
  EXPECT_TRUE(CheckedPlaceCard(place(now + kAhead + 500, 2, "CDID_1", 3, 0), fromTwo, 3, -kAhead, now, 0.5));
  EXPECT_FALSE(CheckedPlaceCard(place(now + kAhead + 500, 2, "CDID_1", 3, 0), fromTwo, 3, 0, now, 0.5));
}

TEST(PeerTimes, AnOffsetReplyCountsOnlyFromThePeerWhileAProbeIsOutAndTheStartOnlyFromTheMaster) {
  ClockProbe probe;
  const rt::CallArgs reply{int64_t{5'000}};
  EXPECT_FALSE(CheckedOppTime(reply, {.sender = 2}, 1, probe)) << "no probe out";
  ASSERT_TRUE(probe.Send(1'000));
  EXPECT_FALSE(CheckedOppTime(reply, {.sender = 1}, 1, probe)) << "our own";
  EXPECT_FALSE(CheckedOppTime({int32_t{5}}, {.sender = 2}, 1, probe));
  EXPECT_EQ(CheckedOppTime(reply, {.sender = 1}, 2, probe), 5'000) << "a peer of a lower number too";
  EXPECT_EQ(CheckedOppTime(reply, {.sender = 2}, 1, probe), 5'000);
  // A time of day: midnight is one, a day's length is not.
  EXPECT_EQ(CheckedOppTime({int64_t{0}}, {.sender = 2}, 1, probe), 0);
  EXPECT_FALSE(CheckedOppTime({int64_t{-1}}, {.sender = 2}, 1, probe));
  EXPECT_FALSE(CheckedOppTime({int64_t{kDayMillis}}, {.sender = 2}, 1, probe));
  EXPECT_EQ(CheckedOppTime({int64_t{kDayMillis - 1}}, {.sender = 2}, 1, probe), kDayMillis - 1);

  const int64_t now = 50'000;
  const auto init = [](int64_t time) { return rt::CallArgs{int32_t{1}, time}; };
  EXPECT_EQ(CheckedSceneInit(init(now + 300), {.sender = 1}, 1, true, 600'000, now), 0.3) << "the master's own, unshifted";
  EXPECT_EQ(CheckedSceneInit(init(now + 300 - 2'000), {.sender = 1}, 1, false, 2'000, now), 0.3) << "the other's, shifted";
  EXPECT_FALSE(CheckedSceneInit(init(0), {.sender = 1}, 1, false, 2'000, now)) << "a time of 0 is ignored";
  EXPECT_FALSE(CheckedSceneInit(init(now + 300), {.sender = 2}, 1, false, 0, now)) << "not from the master";
  EXPECT_EQ(CheckedSceneInit(init(now + 60'000), {.sender = 1}, 1, true, 0, now), kMaxCountdownSeconds);
  EXPECT_EQ(CheckedSceneInit(init(now - 5'000), {.sender = 1}, 1, true, 0, now), 0);
}

}  // namespace
}  // namespace jollivo::lane::testing
