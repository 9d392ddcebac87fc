// An extension request's round trip through the zone-and-room stand-in over TLS on loopback
// (the request decoded, handed to the zone's module, its response queued, applied and sent),
// beside a bare TLS echo of the same frame over the same Connection class: what the stand-in
// adds to the bytes' own trip.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Certificates.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "sdk/zoneroom/Connection.h"

namespace devserver {
namespace {

using sdk::zoneroom::Connection;
using sdk::zoneroom::Message;
using sdk::zoneroom::Payload;
using sdk::zoneroom::TlsContext;

// The request both sides carry: a quiz's answer, as an extension request names it.
Message request() {
  Payload params;
  params.putUtfString("questionId", "q-17").putInt("answer", 1).putLong("answeredAt", 1'700'000'000'123);
  return {"extension", Payload().putUtfString("cmd", "ANSWER").putObject("params", params)};
}

// Serves until the stream brings `count` messages (or fails); each is one more in `into`.
std::string serveUntil(Connection& connection, std::vector<Message>& into, size_t count) {
  while (into.size() < count) {
    pollfd watched{connection.fd(), connection.pollEvents(), 0};
    if (!connection.hasBufferedInput() && ::poll(&watched, 1, 5000) <= 0) return "no answer within 5 s";
    if (std::string error = connection.service(watched.revents, into); !error.empty()) return error;
  }
  return {};
}

std::unique_ptr<Connection> securedTo(int port, const std::string& caPem) {
  std::string error;
  std::unique_ptr<Connection> connection = Connection::dial("127.0.0.1", port, 5000, error);
  std::shared_ptr<TlsContext> trust = connection ? TlsContext::client(caPem, error) : nullptr;
  if (!trust || !(error = connection->startTlsClient(trust, "127.0.0.1")).empty()) throw std::runtime_error(error);
  return connection;
}

class Echo : public GuestZone {
  void onRequest(ZoneApi& api, const ExtensionCall& call) override { api.respond(call.user, call.command, call.params); }
};

void ExtensionRoundTripThroughTheStandIn(benchmark::State& state) {
  ZoneRoomServer server({.encrypted = true, .logCap = 0});
  server.addZone("Quiz", std::make_shared<Echo>());
  if (std::string error = server.start(); !error.empty()) return state.SkipWithError(error.c_str());
  std::unique_ptr<Connection> client = securedTo(server.port(), server.caCertPem());
  std::vector<Message> incoming;
  client->send({"login", Payload().putUtfString("user", "bench").putUtfString("zone", "Quiz").putObject("params", {})});
  if (std::string error = serveUntil(*client, incoming, 1); !error.empty()) return state.SkipWithError(error.c_str());
  const Message asked = request();
  for (auto _ : state) {
    incoming.clear();
    client->send(asked);
    if (std::string error = serveUntil(*client, incoming, 1); !error.empty()) return state.SkipWithError(error.c_str());
  }
}

void BareTlsEchoOfTheSameFrame(benchmark::State& state) {
  CertificateResult ca = makeCertificateAuthority("bench CA");
  CertificateResult leaf = ca.ok() ? makeServerCertificate(ca.value) : CertificateResult{};
  std::string error;
  std::shared_ptr<TlsContext> serving = leaf.ok() ? TlsContext::server(leaf.value.certPem, leaf.value.keyPem, error) : nullptr;
  if (!serving) return state.SkipWithError("no certificate");
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::atomic<bool> done{false};
  std::thread echo([&] {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    Connection peer(fd);
    if (!peer.startTlsServer(serving).empty()) return;
    std::vector<Message> got;
    while (!done && serveUntil(peer, got, 1).empty()) {
      for (const Message& message : got) peer.send(message);
      got.clear();
    }
  });
  {
    std::unique_ptr<Connection> client = securedTo(ntohs(address.sin_port), ca.value.certPem);
    const Message asked = request();
    std::vector<Message> incoming;
    for (auto _ : state) {
      incoming.clear();
      client->send(asked);
      if (std::string why = serveUntil(*client, incoming, 1); !why.empty()) {
        state.SkipWithError(why.c_str());
        break;
      }
    }
    done = true;
  }  // the client's close ends the echo's stream
  echo.join();
  ::close(listener);
}

BENCHMARK(ExtensionRoundTripThroughTheStandIn)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareTlsEchoOfTheSameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace devserver
