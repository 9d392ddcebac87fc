// A user message from one chat client to another through the stand-in's chat hub on loopback
// TLS (sent, served, told to the other client, out of its delivery queue), beside a bare gRPC
// bidirectional echo of a request of the same size on a server of the same kind, in the same
// run: the same two legs over the wire, so the ratio is what the client and the hub add.
#include <benchmark/benchmark.h>

#include <grpcpp/grpcpp.h>
#include <memory>
#include <string>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Log.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"

namespace {

namespace wire = jollivo::chat;

// The same service, answering each request with its text: no store, no events, no queue.
class Echo final : public wire::ChatHub::CallbackService {
  class Reactor final : public grpc::ServerBidiReactor<wire::Request, wire::Downlink> {
   public:
    Reactor() { StartRead(&request_); }
    void OnReadDone(bool ok) override {
      if (!ok) return Finish(grpc::Status::OK);
      down_.mutable_reply()->set_id(request_.id());
      down_.mutable_reply()->set_error(request_.send().text());
      StartWrite(&down_);
    }
    void OnWriteDone(bool ok) override {
      if (!ok) return Finish(grpc::Status::CANCELLED);
      StartRead(&request_);
    }
    void OnDone() override { delete this; }

   private:
    wire::Request request_;
    wire::Downlink down_;
  };

 public:
  grpc::ServerBidiReactor<wire::Request, wire::Downlink>* Session(grpc::CallbackServerContext*) override {
    return new Reactor;
  }
};

std::shared_ptr<grpc::Channel> ownChannel(const devserver::BackendServer& server) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  grpc::ChannelArguments arguments;
  arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  return grpc::CreateCustomChannel("localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust), arguments);
}

struct ChatPair {
  devserver::BackendServer server;
  std::shared_ptr<sdk::chat::DeliveryQueue> queue = std::make_shared<sdk::chat::DeliveryQueue>();
  std::unique_ptr<sdk::chat::GrpcChatClient> ann, bob;
  std::string url;
  int64_t heard = 0;

  ChatPair() {
    engine::setLogEnabled(false);
    devserver::addBackendApi(server, {.callLogCap = 0});
    if (!server.start().empty()) return;
    ann = std::make_unique<sdk::chat::GrpcChatClient>(ownChannel(server));
    bob = std::make_unique<sdk::chat::GrpcChatClient>(ownChannel(server));
    sdk::chat::ChannelListener listener;
    listener.onMessageReceived = [this](const sdk::chat::GroupChannel&, const sdk::chat::UserMessage&) { ++heard; };
    bob->addChannelListener("bench", listener);
    int connected = 0;
    std::string bobId;
    for (auto [client, device] : {std::pair{ann.get(), "device-ann"}, std::pair{bob.get(), "device-bob"}}) {
      client->init("bench", queue);
      devserver::testing::DevicePlayer player = devserver::testing::registerDevicePlayer(ownChannel(server), device, "");
      if (client == bob.get()) bobId = player.id;
      client->connect(player.id, player.session,
                      [&](const sdk::chat::Result& r, const sdk::chat::User&) { connected += r.ok(); });
    }
    while (connected < 2) queue->pump();
    sdk::chat::GroupChannelParams params;
    params.userIds = {bobId};
    params.isDistinct = true;
    bool made = false;
    ann->createChannel(params, [&](const sdk::chat::Result&, const sdk::chat::GroupChannel& c) {
      url = c.url;
      made = true;
    });
    while (!made) queue->pump();
  }
};

void ChatMessageBetweenClients(benchmark::State& state) {
  static ChatPair pair;
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    const int64_t before = pair.heard;
    pair.ann->sendUserMessage(pair.url, text, "", "", [](const sdk::chat::Result&, const sdk::chat::UserMessage&) {});
    // A frame pumps the queue once; here it is pumped as soon as can be, leaving the cores to
    // the threads that carry the message.
    while (pair.heard == before) {
      pair.queue->pump();
      std::this_thread::yield();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BareBidirectionalEcho(benchmark::State& state) {
  static devserver::BackendServer server;
  static bool started = [] {
    server.addService(std::make_unique<Echo>());
    return server.start().empty();
  }();
  if (!started) return state.SkipWithError("the echo server did not start");
  auto stub = wire::ChatHub::NewStub(ownChannel(server));
  grpc::ClientContext context;
  auto stream = stub->Session(&context);
  wire::Request request;
  request.mutable_send()->set_text(std::string(static_cast<size_t>(state.range(0)), 'x'));
  wire::Downlink down;
  for (auto _ : state) {
    request.set_id(request.id() + 1);
    if (!stream->Write(request) || !stream->Read(&down)) return state.SkipWithError("the echo stream broke");
  }
  stream->WritesDone();
  (void)stream->Finish();
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(ChatMessageBetweenClients)->Arg(64)->Arg(4096)->UseRealTime();
BENCHMARK(BareBidirectionalEcho)->Arg(64)->Arg(4096)->UseRealTime();

}  // namespace
