// A user message from one chat client to another through the stand-in's chat hub on loopback
// TLS (sent, served, told to the other client, out of its delivery queue), beside two bare
// baselines on a server of the same kind, in the same run, each the same two legs over the
// wire with the same TLS:
// - a gRPC bidirectional echo of a request of the same size, its reply read by the thread
//   that wrote it;
// - a bare relay: the request written on one client's stream, forwarded as it came to a
//   second client's stream, read there on a thread of its own and handed to the main thread
//   through a delivery queue, as the chat client does (the main thread never waits on the
//   network). Against it the ratio is what the client's and the hub's own work add; the relay
//   against the echo is what two connections and the hand-off cost.
// Each also reports cpu_us: the CPU time per message of every thread but the benchmark's own
// (the server's, gRPC's and the receiving client's), which a loaded machine inflates less
// than the time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <grpcpp/grpcpp.h>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Log.h"
#include "sdk/chat/DeliveryQueue.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"
#include "sdk/rpc/LockChecks.h"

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

// Forwards what the stream that connected as "from" sends, as it came, to the stream that
// connected as "to": no store, no rights, no reply.
class Relay final : public wire::ChatHub::CallbackService {
  class Reactor final : public grpc::ServerBidiReactor<wire::Request, wire::Downlink> {
   public:
    explicit Reactor(Relay& relay) : relay_(relay) { StartRead(&request_); }
    void OnReadDone(bool ok) override {
      if (!ok) return Finish(grpc::Status::OK);
      if (request_.has_connect()) relay_.join(request_.connect().userid(), this);
      else relay_.forward(this, request_);
      StartRead(&request_);
    }
    void OnWriteDone(bool ok) override {
      {
        std::lock_guard lock(mutex_);
        writing_ = false;
      }
      if (ok) writeNext();
    }
    void OnDone() override {
      relay_.forget(this);
      delete this;
    }
    // Under the relay's lock, so the stream is not gone meanwhile.
    void queue(const wire::Request& request) {
      wire::Downlink down;
      down.mutable_reply()->set_id(request.id());
      down.mutable_reply()->set_error(request.send().text());
      {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(down));
      }
      writeNext();
    }

   private:
    void writeNext() {
      {
        std::lock_guard lock(mutex_);
        if (writing_ || queued_.empty()) return;
        writing_ = true;
        down_ = std::move(queued_.front());
        queued_.pop_front();
      }
      StartWrite(&down_);
    }
    Relay& relay_;
    wire::Request request_;
    std::mutex mutex_;  // what follows: the forwarding stream's thread queues, this one's completes
    std::deque<wire::Downlink> queued_;
    wire::Downlink down_;
    bool writing_ = false;
  };

 public:
  grpc::ServerBidiReactor<wire::Request, wire::Downlink>* Session(grpc::CallbackServerContext*) override {
    return new Reactor(*this);
  }

 private:
  void join(const std::string& name, Reactor* reactor) {
    std::lock_guard lock(mutex_);
    (name == "from" ? from_ : to_) = reactor;
  }
  void forward(Reactor* sender, const wire::Request& request) {
    std::lock_guard lock(mutex_);
    if (sender == from_ && to_) to_->queue(request);
  }
  void forget(Reactor* reactor) {
    std::lock_guard lock(mutex_);
    if (from_ == reactor) from_ = nullptr;
    if (to_ == reactor) to_ = nullptr;
  }
  std::mutex mutex_;  // the two ends
  Reactor *from_ = nullptr, *to_ = nullptr;
};

// CPU time of the process less the calling thread's, in microseconds.
double othersCpuMicros() {
  auto micros = [](const rusage& usage) {
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  };
  rusage self{}, thread{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_THREAD, &thread);
  return micros(self) - micros(thread);
}

// Reports, per iteration, the CPU the other threads spent since `startMicros`.
void reportOthersCpu(benchmark::State& state, double startMicros) {
  state.counters["cpu_us"] = benchmark::Counter((othersCpuMicros() - startMicros) / static_cast<double>(state.iterations()));
}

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
  const double cpu = othersCpuMicros();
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
  reportOthersCpu(state, cpu);
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BareBidirectionalEcho(benchmark::State& state) {
  static devserver::BackendServer server;
  static bool started = [] {
    sdk::rpc::skipGrpcLockOrderChecks();  // as the chat client and hub run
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
  const double cpu = othersCpuMicros();
  for (auto _ : state) {
    request.set_id(request.id() + 1);
    if (!stream->Write(request) || !stream->Read(&down)) return state.SkipWithError("the echo stream broke");
  }
  reportOthersCpu(state, cpu);
  stream->WritesDone();
  (void)stream->Finish();
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// One client's stream: connected under a name, read on a thread of its own.
struct RelayEnd {
  grpc::ClientContext context;
  std::unique_ptr<grpc::ClientReaderWriter<wire::Request, wire::Downlink>> stream;
  std::thread reader;

  RelayEnd(wire::ChatHub::Stub& stub, const std::string& name) : stream(stub.Session(&context)) {
    wire::Request connect;
    connect.mutable_connect()->set_userid(name);
    stream->Write(connect);
  }
  ~RelayEnd() {
    stream->WritesDone();
    context.TryCancel();
    if (reader.joinable()) reader.join();
    (void)stream->Finish();
  }
};

void BareRelayToSecondClient(benchmark::State& state) {
  static devserver::BackendServer server;
  static bool started = [] {
    sdk::rpc::skipGrpcLockOrderChecks();
    server.addService(std::make_unique<Relay>());
    return server.start().empty();
  }();
  if (!started) return state.SkipWithError("the relay server did not start");
  auto fromStub = wire::ChatHub::NewStub(ownChannel(server));
  auto toStub = wire::ChatHub::NewStub(ownChannel(server));
  sdk::chat::DeliveryQueue queue;
  int64_t heard = 0;
  {
    RelayEnd to(*toStub, "to");
    RelayEnd from(*fromStub, "from");
    to.reader = std::thread([&] {
      wire::Downlink down;
      while (to.stream->Read(&down)) queue.post([&heard] { ++heard; });
    });
    wire::Request request;
    request.mutable_send()->set_text(std::string(static_cast<size_t>(state.range(0)), 'x'));
    // Both streams have joined once a message gets through.
    while (heard == 0) {
      if (!from.stream->Write(request)) return state.SkipWithError("the relay stream broke");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      queue.pump();
    }
    const double cpu = othersCpuMicros();
    for (auto _ : state) {
      const int64_t before = heard;
      request.set_id(request.id() + 1);
      if (!from.stream->Write(request)) return state.SkipWithError("the relay stream broke");
      // As the chat client's receiver: pumped as soon as can be, the cores left to the carriers.
      while (heard == before) {
        queue.pump();
        std::this_thread::yield();
      }
    }
    reportOthersCpu(state, cpu);
  }
  queue.pump();
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(ChatMessageBetweenClients)->Arg(64)->Arg(4096)->UseRealTime();
BENCHMARK(BareBidirectionalEcho)->Arg(64)->Arg(4096)->UseRealTime();
BENCHMARK(BareRelayToSecondClient)->Arg(64)->Arg(4096)->UseRealTime();

}  // namespace
