#pragma once
// The local stand-in of the backend: one gRPC server that speaks TLS only.
//
// It serves the standard health check (grpc.health.v1.Health/Check: SERVING for the server
// as a whole, the empty service name) and every service handed to addService() before
// start(). The backend's services join it that way, each a callback grpc::Service holding its
// state in memory, whose unary calls run on the call pool:
//
//   devserver::BackendServer server({.certDir = dir});    // port 0: the system picks one
//   server.addService(std::make_unique<PlayerService>());
//   if (std::string error = server.start(); !error.empty()) { ... }
//   grpc::SslCredentialsOptions trust;                    // this authority and no other
//   trust.pem_root_certs = server.caCertPem();
//   auto channel = grpc::CreateChannel("127.0.0.1:" + std::to_string(server.port()),
//                                      grpc::SslCredentials(trust));
//
// Certificates: when certDir holds ca.pem, server.pem and server.key they are used as they
// are; otherwise a throwaway authority and a server certificate signed by it (covering
// localhost, 127.0.0.1 and the host) are made and written there, the authority's key staying
// in memory only. ca.pem is the file clients are pointed at. With no certDir the certificates
// live in memory only and caFile() is empty.
//
// Latency (a test control): delayReplies(method, k) holds the replies of a method, once its
// handler has run, by k lockstep frames of the stand-ins' clock (ServerClock.h): a reply that
// would reach its caller in the next frame reaches it k frames later. heldReplies() counts
// what is held, which a test stepping frames counts as settled.
//
// Bounds: a connection must finish its TLS handshake within 5 s and is closed after 10
// minutes idle, with at most 100 calls at once. The backend's unary calls run on the call pool
// (CallPool.h) of at most maxThreads() threads (twice the cores): a call beyond that waits its
// turn, neither given a thread of its own nor refused. A synchronous service added here (a
// test's) shares at most maxThreads() threads of gRPC's own, beyond which a call is refused
// with RESOURCE_EXHAUSTED.
//
// Out of descriptors: gRPC's listener stops for good at the first accept the process has no
// descriptor for, while every open connection goes on. A watchdog looks at the port's queue of
// connections waiting to be accepted; once one has waited kStalledAfter and descriptors are
// free again, it serves anew on the same port (the services and their state stay; calls still
// open on the old server end and their clients call again).
//
// Lives on the thread that owns it: addService, start and stop are called there; the latency
// controls from any thread. Services run on gRPC's own threads, the watchdog on its own.

#include <grpcpp/impl/service_type.h>
#include <grpcpp/server.h>
#include <grpcpp/support/server_interceptor.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

struct BackendServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port, read it back with port()
  std::filesystem::path certDir = {};
};

class BackendServer {
 public:
  using Options = BackendServerOptions;

  explicit BackendServer(Options options = {});
  ~BackendServer();  // stops the server if it runs

  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Only before start(); the server owns the service from then on.
  void addService(std::unique_ptr<grpc::Service> service);

  // Only before start(). The interceptor sees every call, with the path of the method that
  // took it, before that method's service does; tests use it to tell where a call landed.
  void addInterceptor(std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface> interceptor);

  // Makes or loads the certificates, binds and serves. Returns empty once serving, otherwise
  // what stopped it (certificates that could not be made or read, an address in use, ...).
  // A server starts once: a stopped one is not started again.
  [[nodiscard]] std::string start();

  // Lets calls in flight finish for a moment, then cancels the rest. Safe to call twice.
  void stop();

  // k = 0 lets the method's replies go at once again; k is at most kMaxLatencyFrames. `method`
  // is the full path ("/api.Config/GetStatus").
  static constexpr int kMaxLatencyFrames = 600;
  void delayReplies(const std::string& method, int frames);
  int64_t heldReplies() const;

  int port() const { return port_; }
  static int maxThreads();
  static constexpr std::chrono::seconds kStalledAfter{2};
  const std::string& caCertPem() const { return caCertPem_; }
  std::filesystem::path caFile() const;  // certDir/ca.pem, or empty when there is no certDir

 private:
  struct Latency;
  std::string prepareCertificates(std::string& serverCertPem, std::string& serverKeyPem);
  // A server on the port (0: any), serving every service; none when it could not bind.
  std::unique_ptr<grpc::Server> build(int port, int& boundPort);
  void watchAccepting();

  Options options_;
  std::vector<std::unique_ptr<grpc::Service>> services_;  // outlive server_, which refers to them
  // Kept here, not handed to a server: each server made on the port is given forwarders.
  std::vector<std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface>> interceptors_;
  std::shared_ptr<Latency> latency_;
  std::string certPem_, keyPem_;
  std::unique_ptr<grpc::Server> server_;  // replaced by the watchdog only while it runs

  std::thread watchdog_;
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool watchStopping_ = false;

  bool started_ = false;
  int port_ = 0;
  std::string caCertPem_;
};

}  // namespace devserver
