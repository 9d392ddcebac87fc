// The stand-in stays bounded whatever callers send: its logs of seen calls keep no more than
// their cap; the shipped binary, which keeps none, does not grow under a flood of refused
// calls with large headers, nor under a flood of any kind its tables cap, and serves an
// honest client after each; and idle push streams hold no thread and no processor time.

#include <gtest/gtest.h>
#include <grpcpp/grpcpp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/message.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/Files.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/PushHub.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/realtime/RoomHubService.h"
#include "devserver/voice/VoiceHub.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/links/proto/links.grpc.pb.h"
#include "sdk/push/proto/push.grpc.pb.h"
#include "sdk/realtime/RoomClient.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"
#include "sdk/voice/VoiceEngine.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver {
namespace {

grpc::Status refusedCall(api::Player::Stub& stub, const std::string& token) {
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + token);
  api::GetPlayerRequest request;
  api::GetPlayerReply reply;
  return stub.GetPlayer(&context, request, &reply);
}

TEST(SeenCallLogs, KeepOnlyTheLatestUpToTheirCapAndNothingAtZero) {
  BackendServer server;
  BackendApi api = addBackendApi(server, {.callLogCap = 3});
  ASSERT_EQ(server.start(), "");
  auto stub = api::Player::NewStub(testing::trustingChannel(server));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(refusedCall(*stub, "t" + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
  std::vector<SeenCall> seen = api.player->SeenCalls();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front().authorization, "Bearer t2");
  EXPECT_EQ(seen.back().authorization, "Bearer t4");

  api.player->LogCalls(0);
  EXPECT_TRUE(api.player->SeenCalls().empty());
  (void)refusedCall(*stub, "t5");
  EXPECT_TRUE(api.player->SeenCalls().empty());
}

TEST(ShippedDevserver, TwentyThousandRefusedCallsWithLargeHeadersLeaveItsSizeWithinTwentyMegabytes) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving()) << "the binary did not start";
  {
    testing::DevserverProcess& process = devserver.process();
    auto channel = devserver.channel();
    auto players = api::Player::NewStub(channel);
    auto audio = api::Audio::NewStub(channel);
    const std::string big(7 * 1024, 'x');
    auto flood = [&](int calls) {
      for (int i = 0; i < calls; ++i) {
        if (i % 2 == 0) {
          ASSERT_EQ(refusedCall(*players, big + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
        } else {
          grpc::ClientContext context;
          context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
          context.AddMetadata("authorization", "Bearer " + big);
          context.AddMetadata("clienttime", "1");
          api::StartCallRequest request;
          api::StartCallReply reply;
          ASSERT_EQ(audio->StartCall(&context, request, &reply).error_code(), grpc::UNAUTHENTICATED);
        }
      }
    };
    flood(500);  // the connection, its buffers and the allocator's pools settle first
    const long before = process.residentKb();
    ASSERT_GT(before, 0);
    flood(20000);
    const long after = process.residentKb();
    EXPECT_LT(after - before, 20 * 1024) << "from " << before << " kB to " << after << " kB";
  }
}

TEST(PlayerTables, RecordsAndReferralCodesStayWithinTheirCapsAndTheLatestCodesStillWork) {
  PlayerStore store;
  api::ProfileRegistrationRequest guest;
  guest.set_type(api::ANDROID_DEVICE);
  guest.set_profileid("device-1");
  guest.set_deviceid("device-1");
  api::ProfileRegistrationReply registered;
  ASSERT_EQ(store.RegisterProfile(std::nullopt, guest, registered), api::SUCCESS);
  const PlayerSession me{registered.token(), registered.profile().playerid(), "device-1"};

  for (size_t i = 0; i <= PlayerStore::kMaxGames; ++i) {
    api::GameRegistrationRequest game;
    game.set_playerid(me.playerId);
    game.set_gameid("game-" + std::to_string(i));
    api::GameRegistrationReply reply;
    Answer answer = store.RegisterForGame(me, game, reply);
    if (i < PlayerStore::kMaxGames) {
      ASSERT_EQ(answer, api::SUCCESS) << i;
    } else {
      EXPECT_EQ(answer.refusal.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);
      EXPECT_FALSE(answer.refusal.error_message().empty());
    }
  }
  EXPECT_TRUE(store.RecordOf(me.playerId, "game-0")) << "a refused registration loses no record";

  std::vector<std::string> codes;
  for (size_t i = 0; i < PlayerStore::kReferralCodesPerPlayer + 4; ++i) {
    api::ReferalCodeRequest request;
    request.set_playerid(me.playerId);
    api::ReferalCodeReply reply;
    ASSERT_EQ(store.GenerateReferalCode(me, request, reply), api::SUCCESS);
    codes.push_back(reply.referralcode());
  }
  auto consume = [&](const std::string& code) {
    api::ConsumeCodeRequest request;
    request.set_playerid(me.playerId);
    request.set_referralcode(code);
    api::ConsumeCodeReply reply;
    return store.ConsumeReferalCode(me, request, reply);
  };
  EXPECT_EQ(consume(codes.front()), api::PLAYER_CONSUMEREFERALCODE_CODE_NOT_FOUND);  // the oldest made room
  EXPECT_EQ(consume(codes[4]), api::SUCCESS);
  EXPECT_EQ(consume(codes.back()), api::SUCCESS);
}

// One unary call with the session's token (none when empty), within the call limit.
template <class Stub, class Request, class Reply>
grpc::Status unary(Stub& stub, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
                   const std::string& session, const Request& request, Reply& reply) {
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  if (!session.empty()) context.AddMetadata("authorization", "Bearer " + session);
  return (stub.*method)(&context, request, &reply);
}

// A signed-in player on a fresh connection of its own, doing what a player's app does: it reads
// itself, asks for a password, makes a link and registers for pushes. Quotas count per player
// (else per address), so a flood from the same address without a session leaves it served.
void servesAnHonestClient(const testing::RunningDevserver& devserver, const testing::DevicePlayer& honest,
                          const std::string& name) {
  auto channel = devserver.newChannel();
  auto players = api::Player::NewStub(channel);
  api::GetPlayerRequest get;
  get.set_playerid(honest.id);
  api::GetPlayerReply self;
  ASSERT_TRUE(unary(*players, &api::Player::Stub::GetPlayer, honest.session, get, self).ok()) << name;
  EXPECT_EQ(self.profile().playerid(), honest.id) << name;
  api::OtpRequest otp;
  otp.set_type(api::PHONE);
  otp.set_otpreceiverid("+15550001");
  api::OtpReply sent;
  EXPECT_TRUE(unary(*players, &api::Player::Stub::GetOtp, honest.session, otp, sent).ok()) << name;
  EXPECT_EQ(sent.status().code(), api::SUCCESS) << name;
  jollivo::links::CreateRequest link;
  (*link.mutable_parameters())["room"] = "r-1";
  jollivo::links::CreateReply made;
  auto links = jollivo::links::Links::NewStub(channel);
  EXPECT_TRUE(unary(*links, &jollivo::links::Links::Stub::Create, honest.session, link, made).ok()) << name;
  jollivo::push::RegisterRequest device;
  device.set_deviceid("honest-" + name);
  jollivo::push::RegisterReply token;
  auto hub = jollivo::push::PushHub::NewStub(channel);
  EXPECT_TRUE(unary(*hub, &jollivo::push::PushHub::Stub::Register, "", device, token).ok()) << name;
}

// A player registered on a connection of its own.
testing::DevicePlayer honestPlayer(const testing::RunningDevserver& devserver) {
  testing::DevicePlayer honest = testing::registerDevicePlayer(devserver.newChannel(), "honest", "");
  EXPECT_FALSE(honest.id.empty());
  return honest;
}

TEST(ShippedDevserver, AFloodOfEachKindKeepsItsSizeBoundedAndAnHonestClientIsStillServed) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  auto channel = devserver.channel();
  auto players = api::Player::NewStub(channel);
  auto messages = api::Message::NewStub(channel);
  auto audio = api::Audio::NewStub(channel);
  auto links = jollivo::links::Links::NewStub(channel);
  auto hub = jollivo::push::PushHub::NewStub(channel);
  testing::DevicePlayer flooder = testing::registerDevicePlayer(channel, "flooder", "");
  ASSERT_FALSE(flooder.id.empty());
  const std::string megabyte(1 << 20, 'x');

  struct Flood {
    const char* name;
    int calls;
    std::function<grpc::Status(int)> call;
    grpc::StatusCode beyondTheCap;  // what the last calls answer; OK where a table makes room instead
  };
  const Flood floods[] = {
      {"device registrations", 2 * int(PlayerService::kRegistrationsPerCaller),
       [&](int i) {
         api::ProfileRegistrationRequest request;
         request.set_type(api::ANDROID_DEVICE);
         request.set_profileid("flood-device-" + std::to_string(i));
         request.set_deviceid("flood-device-" + std::to_string(i));
         api::ProfileRegistrationReply reply;
         return unary(*players, &api::Player::Stub::RegisterProfile, "", request, reply);
       },
       grpc::StatusCode::RESOURCE_EXHAUSTED},
      {"pushes to made-up ids", 2000,
       [&](int i) {
         api::SendPushRequest request;
         request.set_playerid(flooder.id);
         request.add_toplayerids("p-madeup-" + std::to_string(i));
         request.set_templateid("REQUEST-MSG");
         request.set_dataasjson(R"({"title":"hi"})");
         api::SendPushReply reply;
         return unary(*messages, &api::Message::Stub::SendPush, flooder.session, request, reply);
       },
       grpc::StatusCode::PERMISSION_DENIED},
      {"big pushes", 10,
       [&](int) {
         api::SendPushRequest request;
         request.set_playerid(flooder.id);
         request.add_toplayerids(flooder.id);
         request.set_templateid("REQUEST-MSG");
         request.set_dataasjson(megabyte);
         api::SendPushReply reply;
         return unary(*messages, &api::Message::Stub::SendPush, flooder.session, request, reply);
       },
       grpc::StatusCode::INVALID_ARGUMENT},
      {"calls", 100,
       [&](int i) {
         api::StartCallRequest request;
         request.set_callid("flood-call-" + std::to_string(i));
         EXPECT_TRUE(testing::groupAs(channel, flooder, request.callid(), {}));
         request.set_dataasjson(i % 2 ? "{}" : megabyte);
         api::StartCallReply reply;
         return unary(*audio, &api::Audio::Stub::StartCall, flooder.session, request, reply);
       },
       grpc::StatusCode::RESOURCE_EXHAUSTED},
      {"client data", 100,
       [&](int i) {
         api::UpdateClientManagedPlayerRequest request;
         request.set_playerid(flooder.id);
         request.set_gameid("flood-game-" + std::to_string(i));
         request.set_clientdataasjson(i % 2 ? std::string(1000, 'x') : megabyte);
         api::UpdateClientManagedPlayerReply reply;
         return unary(*players, &api::Player::Stub::UpdateClientManagedPlayer, flooder.session, request, reply);
       },
       grpc::StatusCode::RESOURCE_EXHAUSTED},
      {"links", 3 * int(LinkService::kLinksPerCaller),
       [&](int i) {
         jollivo::links::CreateRequest request;
         (*request.mutable_parameters())["n"] = std::to_string(i);
         jollivo::links::CreateReply reply;
         return unary(*links, &jollivo::links::Links::Stub::Create, "", request, reply);
       },
       grpc::StatusCode::RESOURCE_EXHAUSTED},
      {"passwords", 3 * int(PlayerService::kPasswordsPerCaller),
       [&](int i) {
         api::OtpRequest request;
         request.set_type(api::PHONE);
         request.set_otpreceiverid("+1666" + std::to_string(1000000 + i));
         api::OtpReply reply;
         return unary(*players, &api::Player::Stub::GetOtp, "", request, reply);
       },
       grpc::StatusCode::RESOURCE_EXHAUSTED},
      {"push registrations", 3000,
       [&](int i) {
         jollivo::push::RegisterRequest request;
         request.set_deviceid("flood-push-" + std::to_string(i));
         jollivo::push::RegisterReply reply;
         return unary(*hub, &jollivo::push::PushHub::Stub::Register, "", request, reply);
       },
       grpc::StatusCode::OK},
  };
  const testing::DevicePlayer honest = honestPlayer(devserver);
  servesAnHonestClient(devserver, honest, "warm-up");  // the connections and the allocator's pools settle first
  const long before = devserver.process().residentKb();
  for (const Flood& flood : floods) {
    grpc::Status last;
    for (int i = 0; i < flood.calls; ++i) last = flood.call(i);
    EXPECT_EQ(last.error_code(), flood.beyondTheCap) << flood.name << ": " << last.error_message();
    EXPECT_EQ(last.ok(), last.error_message().empty()) << flood.name << ": a refusal says why";
    servesAnHonestClient(devserver, honest, flood.name);
    // Without its caps the stand-in kept 100 MB and more for floods of these kinds.
    EXPECT_LT(devserver.process().residentKb() - before, 48 * 1024) << "kB grown, after " << flood.name;
  }
}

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
  const testing::DevicePlayer honest = honestPlayer(devserver);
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
  const testing::DevicePlayer honest = honestPlayer(devserver);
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

TEST(ShippedDevserver, AThousandIdlePushStreamsHoldNoThreadEachAndCostNoProcessorTime) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  constexpr int kStreams = 1000, kPerConnection = 100;  // a connection carries at most 100 calls at once
  grpc::CompletionQueue queue;
  struct Listening {
    grpc::ClientContext context;
    std::unique_ptr<grpc::ClientAsyncReader<jollivo::push::Push>> reader;
    grpc::Status ended;
  };
  std::vector<std::unique_ptr<Listening>> streams;
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  const testing::DevicePlayer honest = honestPlayer(devserver);
  servesAnHonestClient(devserver, honest, "before");
  const long threadsBefore = devserver.process().threads();
  for (int i = 0; i < kStreams; ++i) {
    if (i % kPerConnection == 0) channels.push_back(devserver.newChannel());
    auto hub = jollivo::push::PushHub::NewStub(channels.back());
    jollivo::push::RegisterRequest registration;
    registration.set_deviceid("idle-" + std::to_string(i));
    jollivo::push::RegisterReply token;
    ASSERT_TRUE(unary(*hub, &jollivo::push::PushHub::Stub::Register, "", registration, token).ok());
    jollivo::push::ListenRequest request;
    request.set_token(token.token());
    request.set_deviceid(registration.deviceid());
    auto& stream = streams.emplace_back(std::make_unique<Listening>());
    stream->reader = hub->AsyncListen(&stream->context, request, &queue, stream.get());
  }
  for (int started = 0; started < kStreams; ++started) {
    void* tag = nullptr;
    bool ok = false;
    ASSERT_TRUE(queue.Next(&tag, &ok));
    ASSERT_TRUE(ok) << "a stream did not start";
  }
  servesAnHonestClient(devserver, honest, "with the streams open");  // the hub has taken every stream before this call
  const long threads = devserver.process().threads();
  EXPECT_LE(threads - threadsBefore, 8) << threadsBefore << " threads before, " << threads << " with the streams";
  EXPECT_LE(threads, BackendServer::maxThreads() + 64);

  const long ticksBefore = devserver.process().cpuTicks();
  const auto since = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));  // idle time is what is measured
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  const double cores = double(devserver.process().cpuTicks() - ticksBefore) / sysconf(_SC_CLK_TCK) / seconds;
  EXPECT_LT(cores, 0.2) << "cores busy while every stream is idle";

  for (auto& stream : streams) stream->context.TryCancel();
  for (auto& stream : streams) stream->reader->Finish(&stream->ended, stream.get());
  queue.Shutdown();
  void* tag = nullptr;
  bool ok = false;
  while (queue.Next(&tag, &ok)) {
  }
}

}  // namespace
}  // namespace devserver
