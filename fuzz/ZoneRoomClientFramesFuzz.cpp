// Bytes a zone-and-room server sends the app's client: events, or the connection lost with
// its reason; never a crash. Each input is one connection's whole stream.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/Loopback.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

using namespace sdk::zoneroom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int port = 0;
  const int fd = fuzzing::loopbackListener(port);
  TcpZoneRoomClient client;
  bool lost = false;
  client.addEventListener(EventType::ConnectionLost, [&](const ZoneRoomEvent&) { lost = true; });
  client.addEventListener(EventType::Connection, [&](const ZoneRoomEvent& event) {
    if (!event.flag("success")) lost = true;
  });
  client.connect({.host = "127.0.0.1", .port = port, .zone = "Quiz"});
  int peer = fuzzing::acceptWithin(fd, 5000);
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
    if (int again = fuzzing::acceptWithin(fd, 0); again >= 0) ::close(again);
    client.processEvents();
  }
  return 0;
}
