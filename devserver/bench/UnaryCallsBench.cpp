// The stand-in's services under 200 clients, each on a connection of its own: the health check
// and GetPlayer, and on their streams the room service's ping and the chat hub's send. The
// shipped jollivo-devserver (its session check, its store, its bounded pool of threads, its
// hubs' locks and queues) beside a bare grpc++ server, in a process of its own as the stand-in
// is, that answers the same calls with answers of the same shape over the same kind of TLS. Reported for each call: each
// side's median and 99th percentile of a round trip and their ratio, each side's calls a second
// and the stand-in's share of the bare server's, the calls that failed on each side (the first
// failure's status is printed), and the threads each server runs under the load against the
// machine's cores. Every time, ratio and share reported is the median of the rounds' own (a
// ratio or share is taken within its round, where both sides were loaded in turn; "rounds"
// says how many), so one busy moment of a shared machine moves none of them; the failures are
// those of every round. A report to read, never a gate.
#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/Certificates.h"
#include "devserver/ServerClock.h"
#include "devserver/proto/health.grpc.pb.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"

namespace devserver {
namespace {

constexpr int kClients = 200;
constexpr int kCallsEach = 25;
// The room service lets a player hold this many clients at once.
constexpr int kClientsPerPlayer = 8;

namespace rt = jollivo::realtime;
namespace chat = jollivo::chat;

// Answers every GetPlayer with one fixed profile: the least a server of the call can do.
class BarePlayers final : public api::Player::Service {
 public:
  explicit BarePlayers(api::GetPlayerReply reply) : reply_(std::move(reply)) {}
  grpc::Status GetPlayer(grpc::ServerContext*, const api::GetPlayerRequest*, api::GetPlayerReply* reply) override {
    *reply = reply_;
    return grpc::Status::OK;
  }

 private:
  api::GetPlayerReply reply_;
};

class BareHealth final : public grpc::health::v1::Health::Service {
  grpc::Status Check(grpc::ServerContext*, const grpc::health::v1::HealthCheckRequest*,
                     grpc::health::v1::HealthCheckResponse* response) override {
    response->set_status(grpc::health::v1::HealthCheckResponse::SERVING);
    return grpc::Status::OK;
  }
};

// A stream that answers each request with `answer(request, down)` and nothing else: no store,
// no lock, no queue beyond gRPC's own one write at a time.
template <class Up, class Down>
class BareStream final : public grpc::ServerBidiReactor<Up, Down> {
 public:
  using Answer = void (*)(const Up&, Down&);
  explicit BareStream(Answer answer) : answer_(answer) { this->StartRead(&up_); }
  void OnReadDone(bool ok) override {
    if (!ok) return this->Finish(grpc::Status::OK);
    down_.Clear();
    answer_(up_, down_);
    this->StartWrite(&down_);
  }
  void OnWriteDone(bool ok) override {
    if (!ok) return this->Finish(grpc::Status::CANCELLED);
    this->StartRead(&up_);
  }
  void OnDone() override { delete this; }

 private:
  Answer answer_;
  Up up_;
  Down down_;
};

// Connects and pings as the room service does: the event names the operation and the clock.
class BareRooms final : public rt::RoomHub::CallbackService {
  grpc::ServerBidiReactor<rt::Operation, rt::Event>* Play(grpc::CallbackServerContext*) override {
    return new BareStream<rt::Operation, rt::Event>([](const rt::Operation& operation, rt::Event& event) {
      event.set_reply_to(operation.id());
      event.set_server_time(ServerClock::unixMillis());
      if (operation.has_connect()) event.mutable_connected()->set_peer("127.0.0.1:1");
      else event.mutable_pong()->set_players_online(kClients);
    });
  }
};

// Connects and takes each message as the chat hub does: the reply carries the message made.
class BareChat final : public chat::ChatHub::CallbackService {
  grpc::ServerBidiReactor<chat::Request, chat::Downlink>* Session(grpc::CallbackServerContext*) override {
    return new BareStream<chat::Request, chat::Downlink>([](const chat::Request& request, chat::Downlink& down) {
      chat::Reply& reply = *down.mutable_reply();
      reply.set_id(request.id());
      if (request.has_connect()) {
        reply.mutable_user()->set_userid(request.connect().userid());
        reply.set_peer("127.0.0.1:1");
        return;
      }
      chat::Message& message = *reply.mutable_message();
      message.set_messageid(int64_t(request.id()) << 32);
      message.set_channelurl(request.send().url());
      message.mutable_sender()->set_userid("bare");
      message.set_text(request.send().text());
      message.set_createdatms(ServerClock::unixMillis());
    });
  }
};

// One call of one client on its channel; made once a client, so its stub is reused.
using Call = std::function<grpc::Status()>;
using CallOn = std::function<Call(const std::shared_ptr<grpc::Channel>&)>;

struct Load {
  double medianMicros = 0, p99Micros = 0, callsPerSecond = 0;
  int failed = 0;
  std::string firstFailure;
};

// Every client makes its calls at once with the others; the round trips of all of them.
Load load(const std::vector<std::shared_ptr<grpc::Channel>>& channels, const CallOn& callOn,
          const std::function<void()>& whileLoaded = {}) {
  std::vector<std::vector<double>> each(channels.size());
  std::mutex failures;
  Load result;
  std::vector<std::thread> clients;
  const auto began = std::chrono::steady_clock::now();
  for (size_t c = 0; c < channels.size(); ++c)
    clients.emplace_back([&, c] {
      Call call = callOn(channels[c]);
      for (int i = 0; i < kCallsEach; ++i) {
        const auto start = std::chrono::steady_clock::now();
        grpc::Status status = call();
        const auto took = std::chrono::steady_clock::now() - start;
        if (status.ok()) {
          each[c].push_back(std::chrono::duration<double, std::micro>(took).count());
          continue;
        }
        std::lock_guard lock(failures);
        if (result.failed++ == 0)
          result.firstFailure = "status " + std::to_string(status.error_code()) + " \"" + status.error_message() + "\"";
      }
    });
  if (whileLoaded) whileLoaded();
  for (std::thread& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::vector<double> all;
  for (const auto& calls : each) all.insert(all.end(), calls.begin(), calls.end());
  if (all.empty()) return result;
  std::sort(all.begin(), all.end());
  result.medianMicros = all[all.size() / 2];
  result.p99Micros = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  result.callsPerSecond = double(all.size()) / seconds;
  return result;
}

// One connection a client, warmed by a first call so the handshakes stay out of the times.
template <class MakeChannel>
std::vector<std::shared_ptr<grpc::Channel>> clientsOf(MakeChannel make, const CallOn& callOn) {
  std::vector<std::shared_ptr<grpc::Channel>> channels;
  for (int c = 0; c < kClients; ++c) channels.push_back(make());
  for (const auto& channel : channels) (void)callOn(channel)();
  return channels;
}

CallOn healthCheck() {
  return [](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    return [stub = std::shared_ptr(grpc::health::v1::Health::NewStub(channel))] {
      grpc::ClientContext context;
      context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
      grpc::health::v1::HealthCheckRequest request;
      grpc::health::v1::HealthCheckResponse response;
      return stub->Check(&context, request, &response);
    };
  };
}

CallOn getPlayer(const testing::DevicePlayer& player) {
  return [&player](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    return [&player, stub = std::shared_ptr(api::Player::NewStub(channel))] {
      grpc::ClientContext context;
      context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
      context.AddMetadata("authorization", "Bearer " + player.session);
      api::GetPlayerRequest request;
      request.set_playerid(player.id);
      api::GetPlayerReply reply;
      return stub->GetPlayer(&context, request, &reply);
    };
  };
}

// Every round's times, the failures of every round.
struct Rounds {
  std::vector<Load> each;
  int failed = 0;
  std::string firstFailure;
  void add(const Load& round) {
    each.push_back(round);
    if (failed == 0) firstFailure = round.firstFailure;
    failed += round.failed;
  }
};

// The median of `figure` over the rounds (the upper one of an even count); 0 without rounds.
double medianOfRounds(size_t rounds, const std::function<double(size_t)>& figure) {
  std::vector<double> values;
  for (size_t r = 0; r < rounds; ++r) values.push_back(figure(r));
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void report(benchmark::State& state, const std::string& name, const Rounds& standInRounds, const Rounds& bareRounds) {
  const std::vector<Load>& standIn = standInRounds.each;
  const std::vector<Load>& bare = bareRounds.each;
  const size_t paired = std::min(standIn.size(), bare.size());  // both sides load in every round
  auto median = [paired](const std::function<double(size_t)>& figure) { return medianOfRounds(paired, figure); };
  auto share = [](double part, double whole) { return whole > 0 ? part / whole : 0; };
  state.counters[name + "_stand_in_p50_us"] = median([&](size_t r) { return standIn[r].medianMicros; });
  state.counters[name + "_stand_in_p99_us"] = median([&](size_t r) { return standIn[r].p99Micros; });
  state.counters[name + "_bare_p50_us"] = median([&](size_t r) { return bare[r].medianMicros; });
  state.counters[name + "_bare_p99_us"] = median([&](size_t r) { return bare[r].p99Micros; });
  state.counters[name + "_p99_ratio"] = median([&](size_t r) { return share(standIn[r].p99Micros, bare[r].p99Micros); });
  state.counters[name + "_throughput_share"] =
      median([&](size_t r) { return share(standIn[r].callsPerSecond, bare[r].callsPerSecond); });
  state.counters[name + "_stand_in_failed"] = standInRounds.failed;
  state.counters[name + "_bare_failed"] = bareRounds.failed;
  for (const auto& [side, rounds] : {std::pair{"stand-in", &standInRounds}, std::pair{"bare server", &bareRounds}})
    if (rounds->failed > 0)
      std::fprintf(stderr, "%s: the %s's first failure: %s\n", name.c_str(), side, rounds->firstFailure.c_str());
}

// One client's stream, opened once and kept over the rounds: a call is one request and the
// answer to it.
template <class Up, class Down>
class OpenStream {
 public:
  using Open = std::function<std::unique_ptr<grpc::ClientReaderWriter<Up, Down>>(grpc::ClientContext*)>;
  explicit OpenStream(const Open& open) {
    context_.set_deadline(std::chrono::system_clock::now() + std::chrono::minutes(10));
    stream_ = open(&context_);
  }
  ~OpenStream() {
    if (finished_) return;
    stream_->WritesDone();
    (void)stream_->Finish();
  }
  OpenStream(const OpenStream&) = delete;
  OpenStream& operator=(const OpenStream&) = delete;

  // Sends `up` and reads until the answer with its id: the call's status, the stream's own when
  // it ends first.
  template <class Answers>
  grpc::Status ask(const Up& up, Answers answers) {
    if (!finished_ && stream_->Write(up))
      while (stream_->Read(&down_))
        if (answers(down_)) return grpc::Status::OK;
    if (finished_) return {grpc::StatusCode::UNAVAILABLE, "the stream had ended"};
    finished_ = true;
    grpc::Status ended = stream_->Finish();
    return ended.ok() ? grpc::Status(grpc::StatusCode::UNAVAILABLE, "the stream ended") : ended;
  }
  const Down& answer() const { return down_; }

 private:
  grpc::ClientContext context_;
  std::unique_ptr<grpc::ClientReaderWriter<Up, Down>> stream_;
  Down down_;
  bool finished_ = false;
};

using RoomStream = OpenStream<rt::Operation, rt::Event>;
using ChatStream = OpenStream<chat::Request, chat::Downlink>;

// Each channel's stream, by the channel, made before the load so only its calls are timed.
template <class Stream>
using Streams = std::map<const grpc::Channel*, std::shared_ptr<Stream>>;

grpc::Status askRoom(RoomStream& stream, rt::Operation& operation) {
  operation.set_id(operation.id() + 1);
  const int64_t id = operation.id();
  grpc::Status status = stream.ask(operation, [id](const rt::Event& event) { return event.reply_to() == id; });
  if (status.ok() && stream.answer().has_failed())
    return {grpc::StatusCode::ABORTED, "failed: " + stream.answer().failed().message()};
  return status;
}

grpc::Status askChat(ChatStream& stream, chat::Request& request) {
  request.set_id(request.id() + 1);
  const uint64_t id = request.id();
  grpc::Status status =
      stream.ask(request, [id](const chat::Downlink& down) { return down.has_reply() && down.reply().id() == id; });
  if (status.ok() && stream.answer().reply().code() != chat::OK)
    return {grpc::StatusCode::ABORTED, "code " + std::to_string(stream.answer().reply().code()) + " \"" +
                                           stream.answer().reply().error() + "\""};
  return status;
}

// Every client's stream of the room service, connected as a player of the game.
Streams<RoomStream> roomClients(const std::vector<std::shared_ptr<grpc::Channel>>& channels,
                                const std::vector<testing::DevicePlayer>& players, std::string& failure) {
  Streams<RoomStream> streams;
  for (size_t c = 0; c < channels.size(); ++c) {
    auto stub = std::shared_ptr(rt::RoomHub::NewStub(channels[c]));
    auto stream = std::make_shared<RoomStream>([&](grpc::ClientContext* context) { return stub->Play(context); });
    rt::Operation connect;
    connect.mutable_connect()->set_app_id("bench");
    connect.mutable_connect()->set_game_version("1");
    connect.mutable_connect()->set_session(players[c / kClientsPerPlayer].session);
    if (grpc::Status status = askRoom(*stream, connect); !status.ok() && failure.empty())
      failure = "connect: " + status.error_message();
    streams[channels[c].get()] = std::move(stream);
  }
  return streams;
}

// Every client's stream of the chat hub, connected as its player, and the channel it sends in.
Streams<ChatStream> chatClients(const std::vector<std::shared_ptr<grpc::Channel>>& channels,
                                const std::vector<testing::DevicePlayer>& players,
                                std::map<const grpc::Channel*, std::string>& urls, std::string& failure) {
  Streams<ChatStream> streams;
  for (size_t c = 0; c < channels.size(); ++c) {
    auto stub = std::shared_ptr(chat::ChatHub::NewStub(channels[c]));
    auto stream = std::make_shared<ChatStream>([&](grpc::ClientContext* context) { return stub->Session(context); });
    const testing::DevicePlayer& player = players[c / kClientsPerPlayer];
    chat::Request request;
    request.mutable_connect()->set_userid(player.id);
    request.mutable_connect()->set_accesstoken(player.session);
    grpc::Status status = askChat(*stream, request);
    if (status.ok()) {
      request.mutable_create()->set_name("bench");
      status = askChat(*stream, request);
    }
    if (!status.ok() && failure.empty()) failure = "setting up: " + status.error_message();
    urls[channels[c].get()] = stream->answer().reply().channel().url();
    streams[channels[c].get()] = std::move(stream);
  }
  return streams;
}

CallOn roomPing(const Streams<RoomStream>& streams) {
  return [&streams](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    return [stream = streams.at(channel.get()), ping = std::make_shared<rt::Operation>()] {
      ping->mutable_ping();
      return askRoom(*stream, *ping);
    };
  };
}

CallOn chatSend(const Streams<ChatStream>& streams, const std::map<const grpc::Channel*, std::string>& urls) {
  return [&streams, &urls](const std::shared_ptr<grpc::Channel>& channel) -> Call {
    auto send = std::make_shared<chat::Request>();
    send->mutable_send()->set_url(urls.at(channel.get()));
    send->mutable_send()->set_text(std::string(64, 'x'));
    return [stream = streams.at(channel.get()), send] { return askChat(*stream, *send); };
  };
}

// The bare server's process: this program again, with kBareFolder naming a folder that holds
// the profile its GetPlayer answers with. It serves every bare service on loopback under
// certificates of the stand-in's kind, writes its authority's certificate and then its port
// there, and serves until it is stopped or this program's first process ends.
constexpr const char* kBareFolder = "JOLLIVO_BARE_SERVER_FOLDER";

void BareServerProcess(benchmark::State& state) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const std::filesystem::path folder = std::getenv(kBareFolder);
  api::GetPlayerReply profile;
  {
    std::ifstream given(folder / "profile", std::ios::binary);
    profile.ParseFromIstream(&given);
  }
  BarePlayers players(profile);
  BareHealth health;
  BareRooms rooms;
  BareChat chat;
  CertificateResult ca = makeCertificateAuthority("bench CA");
  CertificateResult certificate = makeServerCertificate(ca.value);
  grpc::SslServerCredentialsOptions credentials;
  credentials.pem_key_cert_pairs.push_back({certificate.value.keyPem, certificate.value.certPem});
  int port = 0;
  grpc::ServerBuilder builder;
  builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(credentials), &port);
  for (grpc::Service* service : std::initializer_list<grpc::Service*>{&players, &health, &rooms, &chat})
    builder.RegisterService(service);
  std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
  std::ofstream(folder / "ca.pem") << ca.value.certPem;
  std::ofstream(folder / "port.partial") << port;
  std::filesystem::rename(folder / "port.partial", folder / "port");
  for (auto _ : state) pause();
}
[[maybe_unused]] const bool kBareServerProcess =
    std::getenv(kBareFolder) && benchmark::RegisterBenchmark("BareServerProcess", BareServerProcess)->Iterations(1);

// The bare server in a process of its own, as the stand-in is, so it shares neither this
// process's gRPC threads nor its scheduling with the clients; a channel of its own to it each
// time one is asked for.
class BareServer {
 public:
  explicit BareServer(const api::GetPlayerReply& profile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "jollivo-bare-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    {
      std::ofstream written(folder_ / "profile", std::ios::binary);
      profile.SerializeToOstream(&written);
    }
    setenv(kBareFolder, folder_.c_str(), 1);  // the child's, read once it runs
    process_.emplace(std::vector<std::string>{"--benchmark_filter=^BareServerProcess/"}, folder_ / "log", 0,
                     "/proc/self/exe");
    unsetenv(kBareFolder);
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         port_ == 0 && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream(folder_ / "port") >> port_;
    }
    std::ifstream ca(folder_ / "ca.pem");
    caPem_.assign(std::istreambuf_iterator<char>(ca), std::istreambuf_iterator<char>());
  }
  ~BareServer() {
    process_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  BareServer(const BareServer&) = delete;
  BareServer& operator=(const BareServer&) = delete;

  bool serving() const { return port_ > 0; }
  long threads() const { return process_->threads(); }
  std::shared_ptr<grpc::Channel> newChannel() const {
    grpc::SslCredentialsOptions trust;
    trust.pem_root_certs = caPem_;
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return grpc::CreateCustomChannel("localhost:" + std::to_string(port_), grpc::SslCredentials(trust), arguments);
  }

 private:
  std::filesystem::path folder_;
  std::optional<testing::DevserverProcess> process_;
  int port_ = 0;
  std::string caPem_;
};

// One call's load on each side: how a client makes it on the stand-in and on the bare server.
struct SideBySide {
  std::string name;
  CallOn standIn, bare;
};

// The calls' rounds on both sides and their report, with the threads the stand-in ran.
void loadSideBySide(benchmark::State& state, testing::RunningDevserver& devserver,
                    const std::vector<std::shared_ptr<grpc::Channel>>& standInClients, const BareServer& bareServer,
                    const std::vector<std::shared_ptr<grpc::Channel>>& bareClients,
                    const std::vector<SideBySide>& calls) {
  std::vector<Rounds> standIn(calls.size()), bare(calls.size());
  long threads = 0, bareThreads = 0;
  auto countThreads = [](long& most, auto threadsNow) {
    return [&most, threadsNow] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      most = std::max(most, threadsNow());
    };
  };
  const auto standInThreads = countThreads(threads, [&] { return devserver.process().threads(); });
  const auto bareServerThreads = countThreads(bareThreads, [&] { return bareServer.threads(); });
  for (auto _ : state)
    // Alternated in each round, so a busy moment of the machine falls on both alike.
    for (size_t k = 0; k < calls.size(); ++k) {
      standIn[k].add(load(standInClients, calls[k].standIn, standInThreads));
      bare[k].add(load(bareClients, calls[k].bare, bareServerThreads));
    }
  for (size_t k = 0; k < calls.size(); ++k) report(state, calls[k].name, standIn[k], bare[k]);
  state.counters["rounds"] = calls.empty() ? 0 : double(standIn.front().each.size());
  state.counters["stand_in_threads"] = double(threads);
  state.counters["bare_threads"] = double(bareThreads);
  state.counters["cores"] = double(std::thread::hardware_concurrency());
}

void UnaryCallsUnderTwoHundredClients(benchmark::State& state) {
  testing::RunningDevserver devserver;
  if (!devserver.serving()) {
    state.SkipWithError("jollivo-devserver did not start");
    return;
  }
  const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), "bench-device", "");
  if (player.session.empty()) {
    state.SkipWithError("no player registered");
    return;
  }
  // The bare server answers with the profile the stand-in holds.
  api::GetPlayerReply profile;
  {
    grpc::ClientContext context;
    context.AddMetadata("authorization", "Bearer " + player.session);
    api::GetPlayerRequest request;
    request.set_playerid(player.id);
    if (!api::Player::NewStub(devserver.channel())->GetPlayer(&context, request, &profile).ok()) {
      state.SkipWithError("the stand-in's GetPlayer failed");
      return;
    }
  }
  BareServer bare(profile);
  if (!bare.serving()) {
    state.SkipWithError("the bare server did not start");
    return;
  }

  const CallOn health = healthCheck(), players = getPlayer(player);
  const auto standInClients = clientsOf([&] { return devserver.newChannel(); }, health);
  const auto bareClients = clientsOf([&] { return bare.newChannel(); }, health);
  loadSideBySide(state, devserver, standInClients, bare, bareClients,
                 {{"health", health, health}, {"get_player", players, players}});
}
BENCHMARK(UnaryCallsUnderTwoHundredClients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The room service's ping and the chat hub's send, each client on a stream of its own: the
// room service's clients connected to one game, the chat hub's each sending in a channel of
// its own (so a send is the reply alone, as the bare server's is).
void StreamsUnderTwoHundredClients(benchmark::State& state) {
  testing::RunningDevserver devserver;
  if (!devserver.serving()) {
    state.SkipWithError("jollivo-devserver did not start");
    return;
  }
  std::vector<testing::DevicePlayer> players;
  for (int p = 0; p < kClients / kClientsPerPlayer; ++p) {
    players.push_back(testing::registerDevicePlayer(devserver.channel(), "bench-device-" + std::to_string(p), ""));
    if (players.back().session.empty()) {
      state.SkipWithError("no player registered");
      return;
    }
  }
  BareServer bare({});
  if (!bare.serving()) {
    state.SkipWithError("the bare server did not start");
    return;
  }

  const CallOn health = healthCheck();
  const auto standInClients = clientsOf([&] { return devserver.newChannel(); }, health);
  const auto bareClients = clientsOf([&] { return bare.newChannel(); }, health);
  std::string failure;
  const Streams<RoomStream> standInRooms = roomClients(standInClients, players, failure);
  const Streams<RoomStream> bareRoomStreams = roomClients(bareClients, players, failure);
  std::map<const grpc::Channel*, std::string> standInUrls, bareUrls;
  const Streams<ChatStream> standInChat = chatClients(standInClients, players, standInUrls, failure);
  const Streams<ChatStream> bareChatStreams = chatClients(bareClients, players, bareUrls, failure);
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  const CallOn standInPing = roomPing(standInRooms), barePing = roomPing(bareRoomStreams);
  const CallOn standInSend = chatSend(standInChat, standInUrls), bareSend = chatSend(bareChatStreams, bareUrls);
  loadSideBySide(state, devserver, standInClients, bare, bareClients,
                 {{"room_ping", standInPing, barePing}, {"chat_send", standInSend, bareSend}});
}
BENCHMARK(StreamsUnderTwoHundredClients)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace devserver
