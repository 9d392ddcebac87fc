// Bytes a zone-and-room server sends the app's client: events, or the connection lost with
// its reason; never a crash. Each input is one connection's whole stream.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Log.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

using namespace sdk::zoneroom;

namespace {

int listener(int& port) {
  static int fd = -1;
  static int bound = 0;
  if (fd < 0) {
    engine::setLogEnabled(false);
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    bound = ntohs(address.sin_port);
  }
  port = bound;
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int port = 0;
  const int fd = listener(port);
  TcpZoneRoomClient client;
  bool lost = false;
  client.addEventListener(EventType::ConnectionLost, [&](const ZoneRoomEvent&) { lost = true; });
  client.addEventListener(EventType::Connection, [&](const ZoneRoomEvent& event) {
    if (!event.flag("success")) lost = true;
  });
  client.connect({.host = "127.0.0.1", .port = port, .zone = "Quiz"});
  int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) std::abort();
  for (size_t sent = 0; sent < size;) {
    ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the client gave up on the stream
    sent += size_t(n);
  }
  ::close(peer);
  // The stream's end always reaches the client as one event; one that never comes is a fault.
  // A stream that signed in is tried again once: the server closes that one at once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!lost) {
    if (std::chrono::steady_clock::now() > end) std::abort();
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) == 1)
      if (int again = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); again >= 0) ::close(again);
    client.processEvents();
  }
  return 0;
}
