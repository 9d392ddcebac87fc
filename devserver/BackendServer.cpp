#include "devserver/BackendServer.h"

#include <fcntl.h>
#include <grpcpp/resource_quota.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server_builder.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "devserver/Certificates.h"
#include "devserver/Files.h"
#include "devserver/ServerClock.h"
#include "devserver/proto/health.grpc.pb.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace devserver {
namespace {

constexpr auto kShutdownGrace = std::chrono::seconds(2);
constexpr int kCertificateDays = 30;
constexpr auto kHandshakeTimeout = std::chrono::milliseconds(5000);
constexpr auto kConnectionIdle = std::chrono::milliseconds(10 * 60 * 1000);
constexpr int kStreamsPerConnection = 100;
constexpr auto kWatchEvery = std::chrono::milliseconds(100);
constexpr int kSpareDescriptors = 16;  // what a server made anew needs to take connections

bool isWildcard(const std::string& host) { return host == "0.0.0.0" || host == "::" || host.empty(); }

std::string addressOf(const std::string& host, int port) {
  bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// gRPC's built-in health service cannot be the only service of a server, so the stand-in
// answers the protocol itself. It reports the server as a whole; named services are unknown.
// It answers on gRPC's own thread: it never blocks, so it needs no place in the call pool.
class HealthService final : public grpc::health::v1::Health::CallbackService {
  grpc::ServerUnaryReactor* Check(grpc::CallbackServerContext* context,
                                  const grpc::health::v1::HealthCheckRequest* request,
                                  grpc::health::v1::HealthCheckResponse* response) override {
    grpc::ServerUnaryReactor* reactor = context->DefaultReactor();
    if (!request->service().empty()) {
      reactor->Finish({grpc::StatusCode::NOT_FOUND, "unknown service"});
      return reactor;
    }
    response->set_status(grpc::health::v1::HealthCheckResponse::SERVING);
    reactor->Finish(grpc::Status::OK);
    return reactor;
  }
};

// Whether the descriptor is a socket of this process listening on the port.
bool isListenerOn(int fd, int port) {
  int listening = 0;
  socklen_t size = sizeof listening;
  if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) return false;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port) == port;
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port) == port;
  return false;
}

// gRPC does not say which descriptors its listener reads: they are found by their port. With
// no descriptor free to read the folder, none are found.
std::vector<int> listenersOn(int port) {
  std::vector<int> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    int fd = -1;
    auto [rest, failed] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (failed == std::errc() && rest == name.data() + name.size() && isListenerOn(fd, port)) found.push_back(fd);
  }
  return found;
}

// Connections the kernel has set up on a listening socket that nobody has accepted yet.
unsigned waitingToBeAccepted(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || info.tcpi_state != TCP_LISTEN) return 0;
  return info.tcpi_unacked;  // for a listening socket, the length of its accept queue
}

bool descriptorsFree() {
  int probes[kSpareDescriptors];
  int opened = 0;
  while (opened < kSpareDescriptors && (probes[opened] = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) ++opened;
  for (int i = 0; i < opened; ++i) ::close(probes[i]);
  return opened == kSpareDescriptors;
}

// The server's interceptors stay the BackendServer's: each server made on the port gets one
// of these in front of each.
class Forwarder final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  explicit Forwarder(grpc::experimental::ServerInterceptorFactoryInterface& factory) : factory_(factory) {}
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
    return factory_.CreateServerInterceptor(info);
  }

 private:
  grpc::experimental::ServerInterceptorFactoryInterface& factory_;
};

}  // namespace

int BackendServer::maxThreads() { return 2 * static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

struct BackendServer::Latency {
  mutable std::mutex mutex;
  std::map<std::string, int> frames;  // by method path
  FrameHolds holds;

  int framesFor(const std::string& method) const {
    std::lock_guard lock(mutex);
    auto it = frames.find(method);
    return it == frames.end() ? 0 : it->second;
  }
};

namespace {

// Holds a reply, once its handler has run, until the frame it is due: the handler's effects
// land in the frame the call came in, only the answer waits.
class HeldReply final : public grpc::experimental::Interceptor {
 public:
  HeldReply(FrameHolds& holds, int64_t releaseFrame) : holds_(holds), releaseFrame_(releaseFrame) {}
  void Intercept(grpc::experimental::InterceptorBatchMethods* methods) override {
    if (methods->QueryInterceptionHookPoint(grpc::experimental::InterceptionHookPoints::PRE_SEND_STATUS))
      holds_.holdUntil(releaseFrame_);
    methods->Proceed();
  }

 private:
  FrameHolds& holds_;
  int64_t releaseFrame_;
};

// A template only so that it can name the server's private Latency.
template <class Latency>
class LatencyControl final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  explicit LatencyControl(std::shared_ptr<Latency> latency) : latency_(std::move(latency)) {}
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
    int frames = latency_->framesFor(info->method());
    return frames > 0 ? new HeldReply(latency_->holds, ServerClock::releaseFrame(frames)) : nullptr;
  }

 private:
  std::shared_ptr<Latency> latency_;
};

}  // namespace

BackendServer::BackendServer(Options options) : options_(std::move(options)), latency_(std::make_shared<Latency>()) {
  services_.push_back(std::make_unique<HealthService>());
}

void BackendServer::delayReplies(const std::string& method, int frames) {
  std::lock_guard lock(latency_->mutex);
  if (frames > 0) latency_->frames[method] = std::min(frames, kMaxLatencyFrames);
  else latency_->frames.erase(method);
}

int64_t BackendServer::heldReplies() const { return latency_->holds.held(); }

BackendServer::~BackendServer() { stop(); }

void BackendServer::addService(std::unique_ptr<grpc::Service> service) {
  assert(!started_ && "services join before start()");
  services_.push_back(std::move(service));
}

void BackendServer::addInterceptor(std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface> interceptor) {
  assert(!started_ && "interceptors join before start()");
  interceptors_.push_back(std::move(interceptor));
}

std::filesystem::path BackendServer::caFile() const {
  return options_.certDir.empty() ? std::filesystem::path() : options_.certDir / "ca.pem";
}

std::string BackendServer::prepareCertificates(std::string& serverCertPem, std::string& serverKeyPem) {
  const std::filesystem::path& dir = options_.certDir;
  if (!dir.empty()) {
    auto ca = readFile(dir / "ca.pem");
    auto cert = readFile(dir / "server.pem");
    auto key = readFile(dir / "server.key");
    if (ca && cert && key) {
      if (std::string why = checkServerCertificate(*ca, {*cert, *key}); !why.empty()) {
        return "the certificates in " + dir.string() + " are unusable: " + why;
      }
      caCertPem_ = *ca;
      serverCertPem = *cert;
      serverKeyPem = *key;
      return {};
    }
  }

  std::vector<std::string> names = {"localhost", "127.0.0.1"};
  if (!isWildcard(options_.host) && options_.host != "localhost" && options_.host != "127.0.0.1") {
    names.push_back(options_.host);
  }
  CertificateResult ca = makeCertificateAuthority("Jollivo devserver CA", kCertificateDays);
  if (!ca.ok()) return "could not make the certificate authority: " + ca.error;
  CertificateResult server = makeServerCertificate(ca.value, names, kCertificateDays);
  if (!server.ok()) return "could not make the server certificate: " + server.error;
  caCertPem_ = ca.value.certPem;
  serverCertPem = server.value.certPem;
  serverKeyPem = server.value.keyPem;
  if (dir.empty()) return {};

  if (std::string error = engine::createOwnerOnlyFolders(dir); !error.empty()) return "could not create: " + error;
  // The authority's certificate goes last: its presence tells a reader the folder is complete.
  for (std::string why : {writeFileAtomically(dir / "server.key", serverKeyPem),
                          writeFileAtomically(dir / "server.pem", serverCertPem),
                          writeFileAtomically(dir / "ca.pem", caCertPem_)}) {
    if (!why.empty()) return why;
  }
  return {};
}

std::string BackendServer::start() {
  if (started_) return "the server was already started";
  started_ = true;

  if (std::string why = prepareCertificates(certPem_, keyPem_); !why.empty()) return why;
  interceptors_.push_back(std::make_unique<LatencyControl<Latency>>(latency_));
  int boundPort = 0;
  server_ = build(options_.port, boundPort);
  if (!server_) return "could not serve on " + addressOf(options_.host, options_.port) + " (is the address in use or not local?)";
  port_ = boundPort;
  watchdog_ = std::thread([this] { watchAccepting(); });
  return {};
}

std::unique_ptr<grpc::Server> BackendServer::build(int port, int& boundPort) {
  grpc::SslServerCredentialsOptions tls;
  tls.pem_key_cert_pairs.push_back({keyPem_, certPem_});

  grpc::ServerBuilder builder;
  // Without this a second server could bind the same port and take half its calls.
  builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
  // A connection that never finishes its handshake, or sits idle, gives its descriptor back.
  builder.AddChannelArgument(GRPC_ARG_SERVER_HANDSHAKE_TIMEOUT_MS, static_cast<int>(kHandshakeTimeout.count()));
  builder.AddChannelArgument(GRPC_ARG_MAX_CONNECTION_IDLE_MS, static_cast<int>(kConnectionIdle.count()));
  builder.AddChannelArgument(GRPC_ARG_MAX_CONCURRENT_STREAMS, kStreamsPerConnection);
  // However many clients call, a synchronous service runs on a bounded pool of threads; the
  // backend's own calls run on the call pool instead, and its streams hold none (PushHub.h).
  grpc::ResourceQuota quota("devserver");
  quota.SetMaxThreads(maxThreads());
  builder.SetResourceQuota(quota);
  builder.AddListeningPort(addressOf(options_.host, port), grpc::SslServerCredentials(tls), &boundPort);
  for (const auto& service : services_) builder.RegisterService(service.get());
  std::vector<std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface>> forwarders;
  for (const auto& interceptor : interceptors_) forwarders.push_back(std::make_unique<Forwarder>(*interceptor));
  builder.experimental().SetInterceptorCreators(std::move(forwarders));

  std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
  if (!server || boundPort == 0) return nullptr;
  return server;
}

// Accepting has stopped when a connection has waited kStalledAfter in the queue: gRPC's
// listener drains the queue whenever it is readable. A server made anew can take connections
// only once descriptors are free, so it waits for them.
void BackendServer::watchAccepting() {
  std::vector<int> listeners = listenersOn(port_);
  std::optional<std::chrono::steady_clock::time_point> waitingSince;
  std::unique_lock lock(watchMutex_);
  while (!watchWake_.wait_for(lock, kWatchEvery, [this] { return watchStopping_; })) {
    if (server_) {
      if (std::erase_if(listeners, [this](int fd) { return !isListenerOn(fd, port_); }) > 0 || listeners.empty())
        listeners = listenersOn(port_);
      if (std::none_of(listeners.begin(), listeners.end(), [](int fd) { return waitingToBeAccepted(fd) > 0; })) {
        waitingSince.reset();
        continue;
      }
      const auto now = std::chrono::steady_clock::now();
      if (!waitingSince) waitingSince = now;
      if (now - *waitingSince < kStalledAfter) continue;
    }
    if (!descriptorsFree()) continue;
    if (server_) {
      engine::logApp(engine::LogLevel::Warning, "devserver: port " + std::to_string(port_) +
                                                    " accepts no connection (it ran out of descriptors); serving it anew");
      server_->Shutdown(std::chrono::system_clock::now() + kShutdownGrace);
      server_->Wait();
      server_.reset();
    }
    int boundPort = 0;
    server_ = build(port_, boundPort);  // none while another took the port: tried again next time
    listeners = listenersOn(port_);
    waitingSince.reset();
  }
}

void BackendServer::stop() {
  if (watchdog_.joinable()) {
    {
      std::lock_guard lock(watchMutex_);
      watchStopping_ = true;
    }
    watchWake_.notify_all();
    watchdog_.join();
  }
  if (!server_) return;
  latency_->holds.releaseAll();  // a held reply goes now, so the shutdown does not wait for its frame
  server_->Shutdown(std::chrono::system_clock::now() + kShutdownGrace);
  server_->Wait();
  server_.reset();
}

}  // namespace devserver
