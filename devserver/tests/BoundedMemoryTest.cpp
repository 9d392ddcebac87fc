// The stand-in stays bounded whatever callers send: its logs of seen calls keep no more than
// their cap; the shipped binary, which keeps none, does not grow under a flood of refused
// calls with large headers, nor under a flood of any kind its tables cap, and serves an
// honest client after each; and idle push streams hold no thread and no processor time.
// One player's whole share of each hub and of the rooms is BoundedHubsTest.cpp's and
// BoundedRoomsTest.cpp's.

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
#include "sdk/links/proto/links.grpc.pb.h"
#include "sdk/push/proto/push.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

// Sends GetPlayer with an empty request and the given bearer token. Its callers pass tokens no
// registration issued, so they expect UNAUTHENTICATED. The status is returned unchecked, so a
// caller can also use the call just for its effect on the log.
grpc::Status refusedCall(api::Player::Stub& stub, const std::string& token) {
  grpc::ClientContext context;
  // A gRPC call has no deadline by default, so without this one a server that never answers would
  // hang the test.
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + token);
  api::GetPlayerRequest request;
  api::GetPlayerReply reply;
  return stub.GetPlayer(&context, request, &reply);
}

TEST(SeenCallLogs, KeepOnlyTheLatestUpToTheirCapAndNothingAtZero) {
  BackendServer server;
  // The services go in before start(), and the returned handle lets the test read the player
  // service's log directly while the calls themselves travel over the network.
  BackendApi api = addBackendApi(server, {.callLogCap = 3});
  ASSERT_EQ(server.start(), "");
  auto stub = api::Player::NewStub(testing::trustingChannel(server));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(refusedCall(*stub, "t" + std::to_string(i)).error_code(), grpc::UNAUTHENTICATED);
  std::vector<SeenCall> seen = api.player->SeenCalls();
  // ASSERT rather than EXPECT, because front() and back() on an empty vector are undefined. With a
  // cap of 3, the five calls t0 to t4 leave t2, t3 and t4, oldest first.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.front().authorization, "Bearer t2");
  EXPECT_EQ(seen.back().authorization, "Bearer t4");

  // A cap of zero does two things, each checked in turn: it drops the three entries already kept,
  // and it keeps the next call from being recorded.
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
    // The 7-KiB token sets the scale of the test: 20000 calls carry about 137 MiB of it, so
    // keeping the headers of even 3000 calls would break the 20-MiB limit below.
    const std::string big(7 * 1024, 'x');
    auto flood = [&](int calls) {
      for (int i = 0; i < calls; ++i) {
        // Even calls go to the player service with a token that differs each time, odd ones to the
        // audio service with the same token, so two services refuse large headers in one run.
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
    // Growth is measured against this reading, so a failed one must stop the test here instead of
    // distorting the difference.
    ASSERT_GT(before, 0);
    flood(20000);
    const long after = process.residentKb();
    EXPECT_LT(after - before, 20 * 1024) << "from " << before << " kB to " << after << " kB";
  }
}

// Drives PlayerStore directly, with no server or network, and shows two ways of staying bounded:
// game records refuse the newcomer when full, while referral codes push out the oldest.
TEST(PlayerTables, RecordsAndReferralCodesStayWithinTheirCapsAndTheLatestCodesStillWork) {
  PlayerStore store;
  api::ProfileRegistrationRequest guest;
  guest.set_type(api::ANDROID_DEVICE);
  guest.set_profileid("device-1");
  guest.set_deviceid("device-1");
  api::ProfileRegistrationReply registered;
  ASSERT_EQ(store.RegisterProfile(std::nullopt, guest, registered), api::SUCCESS);
  // The session is put together by hand from the registration's reply, and its device is the one
  // the guest registered with.
  const PlayerSession me{registered.token(), registered.profile().playerid(), "device-1"};

  // The bound is inclusive on purpose: indexes 0 to kMaxGames - 1 fill the table, and the one
  // extra round at kMaxGames must be refused.
  for (size_t i = 0; i <= PlayerStore::kMaxGames; ++i) {
    api::GameRegistrationRequest game;
    game.set_playerid(me.playerId);
    game.set_gameid("game-" + std::to_string(i));
    api::GameRegistrationReply reply;
    // An Answer compares with a result code when the store took the request, and carries a gRPC
    // status in its refusal when it did not.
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
  // Makes four codes more than a player may keep. With a share of N, codes 0 to 3 are pushed out
  // and codes 4 to N + 3 remain, so codes[4] is the oldest that still works.
  for (size_t i = 0; i < PlayerStore::kReferralCodesPerPlayer + 4; ++i) {
    api::ReferalCodeRequest request;
    request.set_playerid(me.playerId);
    api::ReferalCodeReply reply;
    ASSERT_EQ(store.GenerateReferalCode(me, request, reply), api::SUCCESS);
    codes.push_back(reply.referralcode());
  }
  // Hands back the store's answer, so that one helper serves both the codes that are gone and
  // those still kept.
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
  // A ClientContext serves a single call and can't be reused, so each call builds its own.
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
  // A new connection shows that the server still accepts clients, not only that an already open
  // one goes on working.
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
  // The call can succeed while the reply carries a failure code, so both are checked.
  EXPECT_EQ(sent.status().code(), api::SUCCESS) << name;
  jollivo::links::CreateRequest link;
  (*link.mutable_parameters())["room"] = "r-1";
  jollivo::links::CreateReply made;
  auto links = jollivo::links::Links::NewStub(channel);
  EXPECT_TRUE(unary(*links, &jollivo::links::Links::Stub::Create, honest.session, link, made).ok()) << name;
  jollivo::push::RegisterRequest device;
  // The name differs for each round, so every round registers a new device rather than repeating
  // an earlier one.
  device.set_deviceid("honest-" + name);
  jollivo::push::RegisterReply token;
  auto hub = jollivo::push::PushHub::NewStub(channel);
  // Sent without a session, as the push flood's calls are, so it must be served even when that
  // flood has come from the same address.
  EXPECT_TRUE(unary(*hub, &jollivo::push::PushHub::Stub::Register, "", device, token).ok()) << name;
}

// A player registered on a connection of its own.
testing::DevicePlayer honestPlayer(const testing::RunningDevserver& devserver) {
  testing::DevicePlayer honest = testing::registerDevicePlayer(devserver.newChannel(), "honest", "");
  // EXPECT, because ASSERT returns without a value and can't be used in a function that returns
  // one.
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
  // The flooder must register before the floods run, since the first of them uses up the
  // registrations this address may make.
  testing::DevicePlayer flooder = testing::registerDevicePlayer(channel, "flooder", "");
  ASSERT_FALSE(flooder.id.empty());
  const std::string megabyte(1 << 20, 'x');

  // One row of the table below. The call takes its index so that it can vary ids and payloads, and
  // it captures the stubs and the flooder by reference, so they must outlive the loop.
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
         // Each call names a different receiver that was never registered, so a table keyed by
         // receiver would grow by one entry a call if it took them.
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
         // The flooder sends to itself, so the refusal expected here comes from the data and not
         // from who receives it.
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
         // The call's group is set up first and must succeed each time, so that the answer being
         // tested is StartCall's own.
         EXPECT_TRUE(testing::groupAs(channel, flooder, request.callid(), {}));
         // Large and small payloads alternate. The last call, i = 99, is odd and sends "{}", so
         // the refusal expected at the end is one that a small payload gets too.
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
         // As with the calls above, the last round (i = 99) sends the small payload, here 1000
         // bytes, under a game id not used before.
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
         // With no session the links count against the address, which leaves the honest player's
         // own quota untouched. The passwords below work the same way.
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
         // Every device id is new, yet even the last of the 3000 registrations must be accepted:
         // this table makes room instead of refusing.
         jollivo::push::RegisterRequest request;
         request.set_deviceid("flood-push-" + std::to_string(i));
         jollivo::push::RegisterReply reply;
         return unary(*hub, &jollivo::push::PushHub::Stub::Register, "", request, reply);
       },
       grpc::StatusCode::OK},
  };
  // Registered before the loop for the same reason as the flooder. This one player then serves all
  // nine rounds, the warm-up and one after each of the eight floods, so its own quotas must cover
  // them.
  const testing::DevicePlayer honest = honestPlayer(devserver);
  servesAnHonestClient(devserver, honest, "warm-up");  // the connections and the allocator's pools settle first
  const long before = devserver.process().residentKb();
  for (const Flood& flood : floods) {
    // Only the last status counts: early calls may be accepted while a quota lasts, and the flood
    // is long enough for its end to lie beyond the cap.
    grpc::Status last;
    for (int i = 0; i < flood.calls; ++i) last = flood.call(i);
    EXPECT_EQ(last.error_code(), flood.beyondTheCap) << flood.name << ": " << last.error_message();
    // Holds in both directions: a refusal must have a message, and a success must have none.
    EXPECT_EQ(last.ok(), last.error_message().empty()) << flood.name << ": a refusal says why";
    // The honest round comes before the size is read. The baseline is never reset, so the limit
    // covers the growth of all floods so far together, not of each alone.
    servesAnHonestClient(devserver, honest, flood.name);
    // Without its caps the stand-in kept 100 MB and more for floods of these kinds.
    EXPECT_LT(devserver.process().residentKb() - before, 48 * 1024) << "kB grown, after " << flood.name;
  }
}

TEST(ShippedDevserver, AThousandIdlePushStreamsHoldNoThreadEachAndCostNoProcessorTime) {
  testing::RunningDevserver devserver;
  ASSERT_TRUE(devserver.serving());
  constexpr int kStreams = 1000, kPerConnection = 100;  // a connection carries at most 100 calls at once
  grpc::CompletionQueue queue;
  // The state of one open stream. gRPC keeps using the context and writes the final status into it
  // while the call lives, so an entry must stay in place until its last tag has come back.
  struct Listening {
    grpc::ClientContext context;
    std::unique_ptr<grpc::ClientAsyncReader<jollivo::push::Push>> reader;
    grpc::Status ended;
  };
  // Held by pointer so that an entry's address, which is also its tag on the queue, does not
  // change when the vector grows.
  std::vector<std::unique_ptr<Listening>> streams;
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  const testing::DevicePlayer honest = honestPlayer(devserver);
  // Run before the threads are counted, so that those the server starts for ordinary calls are not
  // blamed on the streams.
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
    // Listening takes the token that this device's registration returned, together with the same
    // device id.
    request.set_token(token.token());
    request.set_deviceid(registration.deviceid());
    auto& stream = streams.emplace_back(std::make_unique<Listening>());
    // Starts the stream without waiting. Its tag arrives on the queue once the call has started,
    // and since no read is ever requested, nothing else arrives for it until Finish.
    stream->reader = hub->AsyncListen(&stream->context, request, &queue, stream.get());
  }
  // Exactly one start tag is due per stream, in whatever order. Taking all 1000 here leaves the
  // queue empty for the shutdown at the end.
  for (int started = 0; started < kStreams; ++started) {
    void* tag = nullptr;
    bool ok = false;
    ASSERT_TRUE(queue.Next(&tag, &ok));
    ASSERT_TRUE(ok) << "a stream did not start";
  }
  servesAnHonestClient(devserver, honest, "with the streams open");  // the hub has taken every stream before this call
  const long threads = devserver.process().threads();
  // A thread for each stream would add 1000, so the allowance of 8 leaves room only for small
  // changes in the server's own pools.
  EXPECT_LE(threads - threadsBefore, 8) << threadsBefore << " threads before, " << threads << " with the streams";
  EXPECT_LE(threads, BackendServer::maxThreads() + 64);

  const long ticksBefore = devserver.process().cpuTicks();
  const auto since = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));  // idle time is what is measured
  // The time is measured, not taken as 2 seconds, because a sleep may last longer than asked.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  // Ticks divided by ticks per second give processor seconds, and dividing by elapsed seconds
  // gives busy cores. At 100 ticks a second, 40 ticks over 2 seconds make 0.2, which already fails
  // the limit.
  const double cores = double(devserver.process().cpuTicks() - ticksBefore) / sysconf(_SC_CLK_TCK) / seconds;
  EXPECT_LT(cores, 0.2) << "cores busy while every stream is idle";

  // Cancelling comes first because these streams have no deadline and stay open while idle, so
  // Finish would otherwise wait for the server to end them.
  for (auto& stream : streams) stream->context.TryCancel();
  for (auto& stream : streams) stream->reader->Finish(&stream->ended, stream.get());
  // Shutdown must follow the last Finish, since nothing may be added to a queue once it is shut
  // down.
  queue.Shutdown();
  void* tag = nullptr;
  bool ok = false;
  // Next returns false only when the queue is shut down and empty. Draining it lets every Finish
  // write its status before the entries are destroyed, and gRPC requires an empty queue before the
  // queue itself goes.
  while (queue.Next(&tag, &ok)) {
  }
}

}  // namespace
}  // namespace devserver
