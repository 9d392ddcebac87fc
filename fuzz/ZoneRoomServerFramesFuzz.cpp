// Bytes a client sends the zone-and-room stand-in: the server answers or drops that peer,
// and goes on serving. Each input is one connection's whole stream.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Log.h"

namespace {

// Lets anyone in, so every request is reached, and answers each extension request with its
// own parameters.
class Echo : public devserver::GuestZone {
  void onRequest(devserver::ZoneApi& api, const devserver::ExtensionCall& call) override {
    api.respond(call.user, call.command, call.params, call.room);
  }
};

devserver::ZoneRoomServer& server() {
  static devserver::ZoneRoomServer* running = [] {
    engine::setLogEnabled(false);
    auto* made = new devserver::ZoneRoomServer({.seed = 1});
    made->addZone("Quiz", std::make_shared<Echo>());
    made->addRoom("Quiz", "The Lobby");
    if (!made->start().empty()) std::abort();
    return made;
  }();
  return *running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int port = server().port();
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  timeval limit{.tv_sec = 5, .tv_usec = 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  for (size_t sent = 0; sent < size;) {
    ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server dropped the peer
    sent += size_t(n);
  }
  ::shutdown(fd, SHUT_WR);
  // The server has read the whole stream once it ends the session; a server that never does
  // is the fault the time limit shows.
  char reply[4096];
  for (;;) {
    ssize_t n = ::recv(fd, reply, sizeof reply, 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) std::abort();
      break;
    }
  }
  ::close(fd);
  return 0;
}
