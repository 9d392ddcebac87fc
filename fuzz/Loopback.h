#pragma once
// A listening socket on loopback that a fuzz target makes once per process and plays a
// server on: its port, and the connections that reach it.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>

#include "engine/Log.h"

namespace fuzzing {

// The process's listener (logging switched off with it), and its port in `port`.
inline int loopbackListener(int& port) {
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

// The next connection within `waitMs`, or -1.
inline int acceptWithin(int listener, int waitMs) {
  pollfd waiting{listener, POLLIN, 0};
  if (::poll(&waiting, 1, waitMs) != 1) return -1;
  return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace fuzzing
