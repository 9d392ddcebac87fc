// The shipped stand-in stays bounded by one player's whole share of its rooms: the realtime
// rooms and the quiz's rooms each grow its resident size by under README's ceiling for that
// share, and another player is still served.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Files.h"
#include "devserver/api/PlayerService.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/realtime/RoomHubService.h"
#include "sdk/realtime/RoomClient.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver {
namespace {

// One player's whole share of the realtime room service, on the shipped binary: its clients
// but one each make a room and fill it to its bounds (properties of the longest texts, every
// view it may instantiate, buffered calls past the kept bytes); the last joins the first room on a
// stream it never reads, while the first client sends it calls past what may wait for it. The
// stream that does not read loses it, and the stand-in's resident size grows by under
// README's ceiling for that share; another player is still served.
TEST(ShippedDevserver, OnePlayersWholeShareOfTheRealtimeRoomsKeepsItsSizeUnderTheStatedCeiling) {
  constexpr long kCeilingKb = 96 * 1024;  // README: "What the stand-ins keep"
  namespace rt = jollivo::realtime;
  using sdk::realtime::RoomClient;
  using sdk::realtime::RoomProperties;
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  const std::string appId = "9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903";
  const testing::DevicePlayer flooder = testing::registerDevicePlayer(devserver.newChannel(), "rooms-flooder", "");
  const testing::DevicePlayer other = testing::registerDevicePlayer(devserver.newChannel(), "rooms-honest", "");
  std::vector<std::unique_ptr<RoomClient>> clients;
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 2 * testing::kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      for (auto& client : clients) client->Service();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  auto connect = [&](const testing::DevicePlayer& player) -> RoomClient& {
    const std::string session = player.session;
    RoomClient& client = *clients.emplace_back(std::make_unique<RoomClient>(
        sdk::realtime::RoomClientOptions{.channel = devserver.newChannel(), .session = [session] { return session; }}));
    client.SetAppId(appId);
    client.BindSceneView(1);  // what the calls go to
    auto connected = std::make_shared<bool>(false);
    client.events().connectedToMaster.add([connected] { *connected = true; });
    EXPECT_TRUE(client.Connect("1.0"));
    EXPECT_TRUE(pumpUntil([&] { return *connected; })) << "not connected";
    return client;
  };
  // The honest player makes a room and calls in it, the allocator's pools settling first.
  int honestRooms = 0;
  auto servesTheHonestOne = [&](const std::string& when) {
    RoomClient& honest = connect(other);
    honest.CreateRoom("honest-" + std::to_string(honestRooms++), {});
    ASSERT_TRUE(pumpUntil([&] { return honest.InRoom(); })) << when;
    EXPECT_TRUE(honest.Call(1, "Ping", sdk::realtime::CallTarget::All, true, {std::string("still here")})) << when;
    honest.LeaveRoom();
    ASSERT_TRUE(pumpUntil([&] { return !honest.InRoom(); })) << when;
  };
  servesTheHonestOne("warm-up");
  const long before = devserver.process().residentKb();

  const std::string text(RoomHub::kMaxTextLength, 't');
  RoomProperties longest;
  for (size_t i = 0; i < RoomHub::kMaxProperties; ++i) longest["p" + std::to_string(i)] = text;
  const sdk::realtime::CallArgs widest(RoomHub::kMaxArgs, text);
  const size_t callBytes = RoomHub::kMaxArgs * RoomHub::kMaxTextLength;
  std::vector<RoomClient*> mine;
  for (size_t i = 0; i + 1 < RoomHub::kMaxClientsPerPlayer; ++i) {
    RoomClient& client = connect(flooder);
    mine.push_back(&client);
    client.CreateRoom("flood-" + std::to_string(i), {});
    ASSERT_TRUE(pumpUntil([&] { return client.InRoom(); })) << "room " << i;
    client.SetRoomProperties(longest);
    client.SetLocalPlayerProperties(longest);
    for (int32_t n = 1; n < RoomHub::kViewsPerActor; ++n) client.Instantiate(std::string(RoomHub::kMaxNameLength, 'i'));
    for (size_t n = 0; n < 2 * RoomHub::kMaxKeptBytes / callBytes; ++n)
      ASSERT_TRUE(client.Call(1, "Fill", sdk::realtime::CallTarget::All, true, widest));
    ASSERT_TRUE(pumpUntil([&] { return client.Players().size() == 1 && client.Room()->properties.size() == longest.size(); }));
  }
  // The share's last client, on a stream of its own that it never reads.
  auto channel = devserver.newChannel();
  auto stub = rt::RoomHub::NewStub(channel);
  grpc::ClientContext context;
  std::unique_ptr<grpc::ClientReaderWriter<rt::Operation, rt::Event>> deaf = stub->Play(&context);
  rt::Operation op;
  op.mutable_connect()->set_app_id(appId);
  op.mutable_connect()->set_game_version("1.0");
  op.mutable_connect()->set_session(flooder.session);
  ASSERT_TRUE(deaf->Write(op));
  op.Clear();
  op.set_id(1);
  op.mutable_join_room()->set_name("flood-0");
  ASSERT_TRUE(deaf->Write(op));
  RoomClient& first = *mine.front();
  ASSERT_TRUE(pumpUntil([&] { return first.Players().size() == 2; }));
  const size_t calls = 8 * RoomHubService::kMaxQueuedBytes / callBytes;
  for (size_t n = 0; n < calls && first.Players().size() == 2; ++n) {
    ASSERT_TRUE(first.Call(1, "Flood", sdk::realtime::CallTarget::Others, false, widest));
    for (auto& client : clients) client->Service();
  }
  EXPECT_TRUE(pumpUntil([&] { return first.Players().size() == 1; })) << "the stream that does not read keeps its place";
  servesTheHonestOne("after the flood");
  const long grown = devserver.process().residentKb() - before;
  EXPECT_LT(grown, kCeilingKb) << "kB grown";
  context.TryCancel();
}

// One caller's whole share of the quiz's rooms, on the shipped binary: every player its
// address may register in an hour signs in to the quiz's zone, sets the longest profile a
// player keeps (one longer is refused) and makes a friends room, which holds it. The
// stand-in's resident size grows by under README's ceiling for that share, and another
// player still makes a room.
TEST(ShippedDevserver, OneCallersWholeShareOfTheQuizRoomsKeepsItsSizeUnderTheStatedCeiling) {
  constexpr long kCeilingKb = 48 * 1024;  // README: "What the stand-ins keep"
  using sdk::zoneroom::EventType;
  using sdk::zoneroom::Payload;
  using sdk::zoneroom::testing::Player;
  using sdk::zoneroom::testing::pumpUntil;
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  sdk::zoneroom::ConnectionSettings settings;
  settings.port = devserver.zoneRoomPort();
  settings.zone = quiz::QuizGame::kZone;
  settings.useEncryption = true;
  settings.caPem = readFile(devserver.caFile()).value_or("");
  // The reply to the player's request of that command, once it comes.
  auto ask = [](Player& p, const std::string& command, const Payload& params) -> Payload {
    auto replied = [&]() -> const sdk::zoneroom::ZoneRoomEvent* {
      for (const sdk::zoneroom::ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
        if (e->text("cmd") == command) return e;
      return nullptr;
    };
    p.seen.clear();
    p.client.sendExtensionRequest(command, params, nullptr);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return replied() != nullptr; })) << command;
    return replied() && replied()->object("params") ? *replied()->object("params") : Payload{};
  };
  const std::string profile(quiz::QuizGame::kMaxProfileBytes, 'p');
  // Signed in, its profile set, in a friends room of its own: false if not. (The lobby, which
  // sends each joiner everyone in it, is left out: it holds nothing more of the player.)
  auto roomOfItsOwn = [&](Player& p, const testing::DevicePlayer& player) {
    p.client.connect(settings);
    if (!pumpUntil({&p}, [&] { return !p.of(EventType::CryptoInit).empty(); })) return false;
    p.client.login("", "", "", Payload().putUtfString("utoken", player.session));
    if (!pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; })) return false;
    if (!ask(p, "SET_PLAYER", Payload().putUtfString("PROFILE", profile)).getBool("success").value_or(false)) return false;
    const Payload made = ask(p, "CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1));
    return made.getBool("success").value_or(false);
  };
  const testing::DevicePlayer honest = testing::registerDevicePlayer(devserver.newChannel(), "honest", "");
  ASSERT_FALSE(honest.id.empty());
  std::vector<std::unique_ptr<Player>> clients;
  auto servesTheHonestOne = [&](const std::string& when) {
    Player& p = *clients.emplace_back(std::make_unique<Player>());
    EXPECT_TRUE(roomOfItsOwn(p, honest)) << when;
    p.client.disconnect();
  };
  servesTheHonestOne("warm-up");
  const long before = devserver.process().residentKb();

  for (size_t i = 1; i < PlayerService::kRegistrationsPerCaller; ++i) {
    const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), "quiz-flood-" + std::to_string(i), "");
    ASSERT_FALSE(player.id.empty()) << i;
    Player& p = *clients.emplace_back(std::make_unique<Player>());
    ASSERT_TRUE(roomOfItsOwn(p, player)) << i;
    if (i == 1) {
      EXPECT_EQ(ask(p, "SET_PLAYER", Payload().putUtfString("PROFILE", profile + "p")).getBool("success"), false)
          << "a profile past its bound";
    }
  }
  servesTheHonestOne("after the flood");
  const long grown = devserver.process().residentKb() - before;
  EXPECT_LT(grown, kCeilingKb) << "kB grown";
}

}  // namespace
}  // namespace devserver
