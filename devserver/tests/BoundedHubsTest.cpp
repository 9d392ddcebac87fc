// The shipped stand-in stays bounded by one player's whole share of each of its hubs: the chat
// hub's channels and texts and the voice hub's accounts and streams each grow its resident size
// by under README's ceiling for that share, and another player is still served. The rooms'
// shares are BoundedRoomsTest.cpp's.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/api/PlayerService.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/voice/VoiceHub.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/voice/VoiceEngine.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

// One player's whole share of the chat hub, on the shipped binary: its channels, each filled
// to its kept bytes with 32-KiB texts and as many again over the top (which push the oldest
// out), then one more channel, refused. The stand-in's resident size, read from the kernel's
// account of it, grows by under README's ceiling for that share, and another player is still
// served.
TEST(ShippedDevserver, OnePlayersWholeShareOfTheChatHubKeepsItsSizeUnderTheStatedCeiling) {
  constexpr long kCeilingKb = 320 * 1024;  // README: "What the stand-ins keep"
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 3 * testing::kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      queue->pump();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  sdk::chat::GrpcChatClient flooder(devserver.newChannel()), honest(devserver.newChannel());
  const testing::DevicePlayer flooding = testing::registerDevicePlayer(devserver.newChannel(), "chat-flooder", "");
  const testing::DevicePlayer other = testing::registerDevicePlayer(devserver.newChannel(), "chat-honest", "");
  int connected = 0;
  for (auto [client, player] : {std::pair{&flooder, &flooding}, std::pair{&honest, &other}}) {
    client->init("app", queue);
    client->connect(player->id, player->session, [&](const sdk::chat::Result& r, const sdk::chat::User&) { connected += r.ok(); });
  }
  ASSERT_TRUE(pumpUntil([&] { return connected == 2; }));
  // The honest player makes a channel and sends in it, the allocator's pools settling first.
  auto servesTheHonestOne = [&](const std::string& when) {
    std::optional<sdk::chat::Result> made, sent;
    std::string url;
    sdk::chat::GroupChannelParams named;
    named.name = "honest";
    honest.createChannel(named, [&](const sdk::chat::Result& r, const sdk::chat::GroupChannel& c) {
      made = r;
      url = c.url;
    });
    ASSERT_TRUE(pumpUntil([&] { return made.has_value(); })) << when;
    ASSERT_TRUE(made->ok()) << when << ": " << made->error;
    honest.sendUserMessage(url, "still here", "", "", [&](const sdk::chat::Result& r, const sdk::chat::UserMessage&) { sent = r; });
    ASSERT_TRUE(pumpUntil([&] { return sent.has_value(); })) << when;
    EXPECT_TRUE(sent->ok()) << when << ": " << sent->error;
  };
  servesTheHonestOne("warm-up");
  const long before = devserver.process().residentKb();

  const std::string text(ChatHub::kMaxTextBytes, 't');
  const size_t perChannel = 2 * ChatHub::kMaxKeptBytesPerChannel / text.size();
  std::vector<std::string> urls;
  sdk::chat::Result refused;
  for (size_t i = 0; i <= ChatHub::kMaxChannelsPerCreator; ++i) {
    std::optional<sdk::chat::Result> made;
    sdk::chat::GroupChannelParams named;
    named.name = "flood-" + std::to_string(i);
    flooder.createChannel(named, [&](const sdk::chat::Result& r, const sdk::chat::GroupChannel& c) {
      made = r;
      if (r.ok()) urls.push_back(c.url);
    });
    ASSERT_TRUE(pumpUntil([&] { return made.has_value(); }));
    if (!made->ok()) {
      refused = *made;
      break;
    }
    size_t answered = 0, failed = 0;
    for (size_t n = 0; n < perChannel; ++n)
      flooder.sendUserMessage(urls.back(), text, "", "", [&](const sdk::chat::Result& r, const sdk::chat::UserMessage&) {
        ++answered;
        failed += !r.ok();
      });
    ASSERT_TRUE(pumpUntil([&] { return answered == perChannel; })) << "channel " << i;
    ASSERT_EQ(failed, 0u) << "channel " << i;
  }
  EXPECT_EQ(urls.size(), ChatHub::kMaxChannelsPerCreator);
  EXPECT_EQ(refused.code, jollivo::chat::FULL) << "beyond the share";
  servesTheHonestOne("after the flood");
  const long grown = devserver.process().residentKb() - before;
  EXPECT_LT(grown, kCeilingKb) << "kB grown";
}

// One caller's whole share of the voice hub, on the shipped binary: every player its address
// may register in an hour, each registering its account on as many streams as an account
// holds, and as many streams again that never register. The next stream of an account and
// the next unregistered one are refused, the stand-in's resident size grows by under
// README's ceiling for that share, and another player is still served.
TEST(ShippedDevserver, OneCallersWholeShareOfTheVoiceHubKeepsItsSizeUnderTheStatedCeiling) {
  constexpr long kCeilingKb = 80 * 1024;  // README: "What the stand-ins keep"
  namespace voice = jollivo::voice;
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  const testing::DevicePlayer honest = testing::registerDevicePlayer(devserver.newChannel(), "honest", "");
  ASSERT_FALSE(honest.id.empty());
  struct Stream {
    grpc::ClientContext context;
    std::unique_ptr<grpc::ClientReaderWriter<voice::Request, voice::Event>> stream;
  };
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  std::vector<std::unique_ptr<Stream>> streams;
  constexpr size_t kPerConnection = 100;  // a connection carries at most 100 calls at once
  // A stream on the next free connection; its welcome read, false when the hub ended it instead.
  auto open = [&]() -> Stream& {
    if (streams.size() % kPerConnection == 0) channels.push_back(devserver.newChannel());
    auto& opened = *streams.emplace_back(std::make_unique<Stream>());
    opened.context.set_deadline(std::chrono::system_clock::now() + std::chrono::minutes(5));
    opened.stream = voice::VoiceHub::NewStub(channels.back())->Connect(&opened.context);
    return opened;
  };
  auto welcomed = [](Stream& opened) {
    voice::Event welcome;
    return opened.stream->Read(&welcome) && welcome.has_welcome();
  };
  // The registration's answer code; -1 when the stream ended instead.
  auto registered = [](Stream& opened, const testing::DevicePlayer& player) {
    voice::Request request;
    request.set_id(1);
    request.mutable_register_()->set_appid("voice-app");
    request.mutable_register_()->set_account(player.id);
    request.mutable_register_()->set_session(player.session);
    voice::Event reply;
    if (!opened.stream->Write(request) || !opened.stream->Read(&reply)) return -1;
    return reply.reply().code();
  };
  // The streams a flood ended go a moment after they are cancelled: the honest one tries again
  // until then.
  auto servesTheHonestOne = [&](const std::string& when) {
    const auto until = std::chrono::steady_clock::now() + testing::kCallLimit;
    for (;;) {
      Stream& mine = open();
      if (welcomed(mine)) {
        EXPECT_EQ(registered(mine, honest), sdk::voice::kOk) << when;
        mine.context.TryCancel();
        return;
      }
      ASSERT_LT(std::chrono::steady_clock::now(), until) << when << ": the honest player was not served";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  servesTheHonestOne("warm-up");
  const long before = devserver.process().residentKb();

  std::vector<testing::DevicePlayer> players;
  for (size_t i = 1; i < PlayerService::kRegistrationsPerCaller; ++i) {
    players.push_back(testing::registerDevicePlayer(channels.front(), "voice-flood-" + std::to_string(i), ""));
    ASSERT_FALSE(players.back().id.empty()) << i;
  }
  for (const testing::DevicePlayer& player : players) {
    for (size_t n = 0; n < VoiceHub::kMaxStreamsPerAccount; ++n) {
      Stream& stream = open();
      ASSERT_TRUE(welcomed(stream));
      ASSERT_EQ(registered(stream, player), sdk::voice::kOk);
    }
  }
  Stream& extra = open();
  ASSERT_TRUE(welcomed(extra));
  EXPECT_EQ(registered(extra, players.front()), sdk::voice::kRefused) << "an account's streams beyond its share";
  extra.context.TryCancel();
  std::vector<Stream*> unregistered;
  for (size_t n = 0; n < VoiceHub::kMaxUnregisteredPerCaller; ++n) {
    unregistered.push_back(&open());
    ASSERT_TRUE(welcomed(*unregistered.back())) << n;
  }
  Stream& beyond = open();
  EXPECT_FALSE(welcomed(beyond)) << "an address's unregistered streams beyond its share";
  EXPECT_EQ(beyond.stream->Finish().error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);
  const long grown = devserver.process().residentKb() - before;
  EXPECT_LT(grown, kCeilingKb) << "kB grown";
  for (Stream* stream : unregistered) stream->context.TryCancel();
  servesTheHonestOne("after the flood");
  for (auto& stream : streams) stream->context.TryCancel();
}

}  // namespace
}  // namespace devserver
