// The binary serves the realtime room service on its backend port: two clients meet in a
// random room and exchange buffered calls, and a third who joins late replays them in order.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "devserver/Files.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/realtime/RoomClient.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;
using namespace sdk::realtime;

// Everything runs on this one thread: player() wires up a client, pumpUntil() services all of them
// until a condition holds, and the handlers file what they hear under the client's index in heard.
TEST(RealtimeBinary, TwoClientsMeetInARandomRoomAndALateJoinerReplaysTheirBufferedCalls) {
  const fs::path folder = fs::temp_directory_path() /
                          ("jollivo-realtime-bin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // A port file left by an earlier run would otherwise be read as this process's ports.
  fs::remove_all(folder);
  testing::DevserverProcess devserver(
      {"--cert-dir", (folder / "certs").string(), "--port-file", (folder / "port").string(), "--seed", "7"});
  std::vector<int> ports = testing::waitForPorts(folder / "port");
  ASSERT_FALSE(ports.empty());
  grpc::SslCredentialsOptions trust;
  // Read after the wait for the port file: the folder was just removed, so the certificate can
  // only come from the process started above.
  trust.pem_root_certs = readFile(folder / "certs/ca.pem").value_or("");

  std::vector<std::unique_ptr<RoomClient>> clients;
  std::vector<std::vector<std::string>> heard(3);
  // A condition that already holds returns without servicing anyone. Each call gets its own
  // deadline, and the lambda returns void because ASSERT_LT needs that.
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + testing::kCallLimit;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "never came";
      for (auto& client : clients) client->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // Each client's way in, as the lane battle's: random join in its arena, else create the room.
  auto player = [&](int index) -> RoomClient& {
    grpc::ChannelArguments own;
    // Channels with the same target and arguments may share a connection through gRPC's global
    // pool; a local pool gives each player its own.
    own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    auto channel = grpc::CreateCustomChannel("localhost:" + std::to_string(ports[0]), grpc::SslCredentials(trust), own);
    const std::string session = testing::registerDevicePlayer(channel, "phone-" + std::to_string(index), "").session;
    EXPECT_FALSE(session.empty());
    // Held by unique_ptr so that this reference stays valid when later players make the vector
    // grow; first is still used after two more are added.
    RoomClient& client = *clients.emplace_back(std::make_unique<RoomClient>(
        RoomClientOptions{.channel = channel, .session = [session] { return session; }}));
    client.SetAppId("9f4b2c71-0d3e-4a58-b6e1-27c8a5d4f903");
    // The handlers are added before Connect, so no event can come ahead of them. The filter
    // matches the properties set on creation below, C0 = 0 and C1 = 2, which is how the second
    // client finds the first one's room.
    client.events().joinedLobby.add([&client] {
      EXPECT_EQ(client.JoinRandomRoom({.expectedMaxPlayers = 3, .lobby = {"myLobby", true}, .filter = "C0 = 0 AND C1 = 2",
                                       .mode = MatchMode::FillOldest}),
                "");
    });
    client.events().joinRandomFailed.add([&client](int32_t, const std::string&) {
      client.CreateRoom("", {.maxPlayers = 3,
                             .properties = {{"C0", int32_t{0}}, {"C1", int32_t{2}}},
                             .lobbyProperties = {"C0", "C1"},
                             .lobby = Lobby{"myLobby", true}});
    });
    // Argument 2 is the only one recorded and must hold a string, or std::get throws. The first
    // call gives "bull by 1".
    client.BindSceneView(7)->on("RPC_PlaceCardOnLane", [&heard, index](const CallArgs& args, const CallInfo& info) {
      heard[size_t(index)].push_back(std::get<std::string>(args.at(2)) + " by " + std::to_string(info.sender));
    });
    EXPECT_TRUE(client.Connect("1.0"));
    return client;
  };
  RoomClient& first = player(0);
  pumpUntil([&] { return first.InRoom(); });
  RoomClient& second = player(1);
  pumpUntil([&] { return second.InRoom() && first.Players().size() == 2; });
  EXPECT_EQ(second.Room()->name, first.Room()->name);
  const CallArgs card = {int64_t{1234}, first.LocalActor(), std::string("bull"), int32_t{1}, 1.25f};
  ASSERT_TRUE(first.Call(7, "RPC_PlaceCardOnLane", CallTarget::All, true, card));
  // The second client answers only once it has heard the first call, which fixes the order
  // expected in every list.
  pumpUntil([&] { return heard[1].size() == 1; });
  CallArgs answer = card;
  answer[2] = std::string("spell");
  ASSERT_TRUE(second.Call(7, "RPC_PlaceCardOnLane", CallTarget::All, true, answer));
  pumpUntil([&] { return heard[0].size() == 2; });

  // The room takes three players and holds two, so the same random join still finds a place in it.
  RoomClient& late = player(2);
  pumpUntil([&] { return heard[2].size() == 2; });
  EXPECT_EQ(late.Room()->name, first.Room()->name);
  const std::vector<std::string> played = {"bull by 1", "spell by 2"};
  EXPECT_EQ(heard[0], played);
  EXPECT_EQ(heard[1], played);
  EXPECT_EQ(heard[2], played);
  clients.clear();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace devserver
