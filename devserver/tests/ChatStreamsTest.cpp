// The chat hub's streams over the wire: what one stream is sent goes in the order the hub queued
// it, whichever threads queued it, and a stream whose reader falls behind is bounded.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

constexpr const char* kRoom = "room";
// The reader's connection takes at most this much ahead of what the reader reads: its
// flow-control window, which is never grown. A reader that stops reading then has under a
// hundred of the 1 KiB messages below on their way to it, far under the hub's bound.
constexpr int kReadAheadBytes = 64 * 1024;
static_assert(kReadAheadBytes / 1024 < ChatHub::kMaxQueuedPerClient / 8);

grpc::ChannelArguments boundedReadAhead() {
  grpc::ChannelArguments arguments;
  arguments.SetInt(GRPC_ARG_HTTP2_BDP_PROBE, 0);
  arguments.SetInt(GRPC_ARG_HTTP2_STREAM_LOOKAHEAD_BYTES, kReadAheadBytes);
  return arguments;
}

class ChatStreams : public ::testing::Test {
 protected:
  ChatStreams() {
    api = addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    reader = registerDevicePlayer(trustingChannel(server), "device-reader", "");
    stub = wire::ChatHub::NewStub(trustingChannel(server, {}, boundedReadAhead()));
    context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
    stream = stub->Session(&context);
    wire::Request connect;
    connect.set_id(1);
    connect.mutable_connect()->set_userid(reader.id);
    connect.mutable_connect()->set_accesstoken(reader.session);
    wire::Downlink connected;
    EXPECT_TRUE(stream->Write(connect) && stream->Read(&connected));
    EXPECT_EQ(connected.reply().code(), wire::OK) << connected.reply().error();
  }
  ~ChatStreams() override {
    if (!finished) {
      context.TryCancel();
      (void)finish();
    }
    server.stop();
  }

  grpc::Status finish() {
    finished = true;
    return stream->Finish();
  }

  // The senders make the room with the reader in it.
  void makeRoom(const std::vector<std::string>& senders) {
    wire::Request create;
    create.mutable_create()->set_url(kRoom);
    create.mutable_create()->add_userids(reader.id);
    for (const std::string& sender : senders) create.mutable_create()->add_userids(sender);
    ASSERT_EQ(api.chat->act(senders.front(), create).code(), wire::OK);
  }
  wire::Code send(const std::string& sender, const std::string& text) {
    wire::Request request;
    request.mutable_send()->set_url(kRoom);
    request.mutable_send()->set_text(text);
    return api.chat->act(sender, request).code();
  }

  BackendServer server;
  BackendApi api;
  DevicePlayer reader;
  std::unique_ptr<wire::ChatHub::Stub> stub;
  grpc::ClientContext context;
  std::unique_ptr<grpc::ClientReaderWriter<wire::Request, wire::Downlink>> stream;
  bool finished = false;
};

TEST_F(ChatStreams, EveryMessageReachesTheStreamInTheOrderItWasQueuedWhicheverThreadQueuedIt) {
  constexpr int kSenders = 4, kEach = 150, kOwnRequests = 100;
  std::vector<std::string> senders;
  for (int s = 0; s < kSenders; ++s) senders.push_back("sender-" + std::to_string(s));
  makeRoom(senders);

  // The senders' messages are queued on their threads, the reader's own replies on the threads
  // that serve its stream, all at once.
  std::vector<std::thread> sending;
  for (int s = 0; s < kSenders; ++s)
    sending.emplace_back([&, s] {
      for (int i = 0; i < kEach; ++i) EXPECT_EQ(send(senders[s], std::to_string(s) + ":" + std::to_string(i)), wire::OK);
    });
  std::thread asking([&] {
    for (int i = 0; i < kOwnRequests; ++i) {
      wire::Request get;
      get.set_id(100 + i);
      get.mutable_get()->set_url(kRoom);
      if (!stream->Write(get)) return;
    }
  });

  std::map<int, int> nextOfSender;
  uint64_t nextReply = 100;
  int messages = 0;
  wire::Downlink down;
  while ((messages < kSenders * kEach || nextReply < 100 + kOwnRequests) && stream->Read(&down)) {
    if (down.has_reply()) {
      EXPECT_EQ(down.reply().id(), nextReply++);
      EXPECT_EQ(down.reply().code(), wire::OK);
      continue;
    }
    if (down.event().type() != wire::MESSAGE_RECEIVED) continue;
    const std::string& text = down.event().message().text();
    const int sender = std::stoi(text.substr(0, text.find(':')));
    EXPECT_EQ(text, std::to_string(sender) + ":" + std::to_string(nextOfSender[sender]++));
    ++messages;
  }
  for (std::thread& thread : sending) thread.join();
  asking.join();
  EXPECT_EQ(messages, kSenders * kEach);
  EXPECT_EQ(nextReply, 100u + kOwnRequests);
  for (int s = 0; s < kSenders; ++s) EXPECT_EQ(nextOfSender[s], kEach) << s;
}

TEST_F(ChatStreams, AStreamWhoseReaderFallsBehindEndsOnceTooMuchWaitsAndTheHubServesOn) {
  makeRoom({"sender"});
  // The reader reads nothing while the sender writes more than can wait for it: what its
  // connection takes ahead (kReadAheadBytes), and then the hub's bound.
  const std::string text(1024, 't');
  for (size_t i = 0; i < 2 * ChatHub::kMaxQueuedPerClient; ++i) ASSERT_EQ(send("sender", text), wire::OK) << i;

  int received = 0;
  wire::Downlink down;
  while (stream->Read(&down)) ++received;
  const grpc::Status ended = finish();
  EXPECT_EQ(ended.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED) << ended.error_message();
  EXPECT_LT(received, static_cast<int>(2 * ChatHub::kMaxQueuedPerClient));
  // The stream is gone from the hub, and its sender is still served.
  for (auto until = std::chrono::steady_clock::now() + kCallLimit;
       !api.chat->clientReports().empty() && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(api.chat->clientReports().empty());
  EXPECT_EQ(send("sender", "still here"), wire::OK);
}

}  // namespace
}  // namespace devserver::testing
