// The binary serves the chat hub on its backend port: two players signed in through its Player
// service exchange a message through it, and with a seed its message ids repeat run to run.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Files.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/chat/GrpcChatClient.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;
using sdk::chat::GroupChannel;
using sdk::chat::Result;
using sdk::chat::UserMessage;

// What bob's listener took from one message. The defaults, zero and empty, stand for nothing
// heard, so a run that gives up early returns values that fail the test's checks below.
struct Heard {
  int64_t messageId = 0;
  std::string text, sender;
};

// Starts a server process for this one exchange and returns what bob heard. Everything is local to
// the call, so a second call repeats the same steps with new clients and a new process.
Heard exchangeOnce(const fs::path& folder, const std::string& name) {
  const fs::path portFile = folder / (name + ".port");
  // Both runs use the same certificate folder and seed, but each has a port file of its own: the
  // second run can't read the ports the first one wrote.
  testing::DevserverProcess devserver(
      {"--cert-dir", (folder / "certs").string(), "--port-file", portFile.string(), "--seed", "7"});
  std::vector<int> ports = testing::waitForPorts(portFile);
  EXPECT_FALSE(ports.empty());
  if (ports.empty()) return {};
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = readFile(folder / "certs/ca.pem").value_or("");
  auto channelFor = [&] {
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);  // each player a connection of its own
    return grpc::CreateCustomChannel("localhost:" + std::to_string(ports[0]), grpc::SslCredentials(trust), arguments);
  };
  // Both clients deliver through this one queue. The callbacks below write plain locals without a
  // lock, which relies on their running inside pump() on this thread.
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  sdk::chat::GrpcChatClient ann(channelFor()), bob(channelFor());
  testing::DevicePlayer annPlayer = testing::registerDevicePlayer(channelFor(), "device-ann", "");
  testing::DevicePlayer bobPlayer = testing::registerDevicePlayer(channelFor(), "device-bob", "");
  ann.init("app", queue);
  bob.init("app", queue);

  std::optional<Heard> heard;
  sdk::chat::ChannelListener listener;
  listener.onMessageReceived = [&](const GroupChannel&, const UserMessage& m) {
    heard = Heard{m.messageId, m.text, m.sender ? m.sender->userId : ""};
  };
  bob.addChannelListener("test", listener);
  int connected = 0;
  std::optional<GroupChannel> channel;
  // Pumps until the condition holds or a limit counted anew for each call runs out. The condition
  // is asked once more at the end, so what the last pump delivered still counts.
  auto pumpUntil = [&](auto done) {
    const auto until = std::chrono::steady_clock::now() + testing::kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      queue->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  // Each success adds 1 and each failure 0, so the count reaches 2 when both players are
  // connected; a failed connection leaves the wait to run to its limit.
  for (auto [client, player] : {std::pair{&ann, &annPlayer}, std::pair{&bob, &bobPlayer}})
    client->connect(player->id, player->session, [&](const Result& r, const sdk::chat::User&) { connected += r.ok(); });
  EXPECT_TRUE(pumpUntil([&] { return connected == 2; }));
  sdk::chat::GroupChannelParams oneToOne;
  oneToOne.userIds = {bobPlayer.id};
  oneToOne.isDistinct = true;
  ann.createChannel(oneToOne, [&](const Result& r, const GroupChannel& c) {
    if (r.ok()) channel = c;
  });
  EXPECT_TRUE(pumpUntil([&] { return channel.has_value(); }));
  // The send below reads the channel's URL, and an empty optional must not be dereferenced.
  if (!channel) return {};
  ann.sendUserMessage(channel->url, "hello bob", "", "", [](const Result& r, const UserMessage&) { EXPECT_TRUE(r.ok()); });
  EXPECT_TRUE(pumpUntil([&] { return heard.has_value(); }));
  if (heard) {
    EXPECT_EQ(heard->sender, annPlayer.id);
  }
  return heard.value_or(Heard{});
}

TEST(ChatBinary, TwoPlayersExchangeAMessageThroughTheHubOnTheBackendPortWithSeededIds) {
  std::string pattern = (fs::temp_directory_path() / "jollivo-chat-XXXXXX").string();
  // mkdtemp writes the name it made over the X's in the pattern itself, so the folder is read from
  // the pattern after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  Heard first = exchangeOnce(folder, "first");
  Heard second = exchangeOnce(folder, "second");
  fs::remove_all(folder);
  EXPECT_EQ(first.text, "hello bob");
  // The bound is 4,294,967,296. It also keeps two failed runs, both with id 0, from passing as a
  // repeated id.
  EXPECT_GT(first.messageId, int64_t{1} << 32);
  EXPECT_EQ(second.messageId, first.messageId);  // drawn from the seeded source
}

}  // namespace
}  // namespace devserver
