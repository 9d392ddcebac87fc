#include "app/ReachabilityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "engine/Application.h"

namespace app {
namespace {

constexpr int kTimeoutMillis = 1000;

bool connects(const addrinfo& address, int timeoutMillis) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return false;
  bool ok = false;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    if (::poll(&waiting, 1, timeoutMillis) == 1) {
      int error = 0;
      socklen_t size = sizeof error;
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool ReachabilityProbe::Reaches(const std::string& host, int port, int timeoutMillis) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* address = found; address && !ok; address = address->ai_next) ok = connects(*address, timeoutMillis);
  ::freeaddrinfo(found);
  return ok;
}

ReachabilityProbe::ReachabilityProbe(std::string host, int port) : host_(std::move(host)), port_(port) {
  Check();
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(kPeriodSeconds), [this] { return stopping_; })) {
      lock.unlock();
      Check();
      lock.lock();
    }
  });
}

ReachabilityProbe::~ReachabilityProbe() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ReachabilityProbe::Check() {
  bool reaches = Reaches(host_, port_, kTimeoutMillis);
  std::lock_guard lock(mutex_);
  if (pinned_) return;
  engine::Application::setInternetReachability(reaches ? engine::Reachability::ViaLocalNetwork
                                                       : engine::Reachability::NotReachable);
}

void ReachabilityProbe::Pin(engine::Reachability reachability) {
  std::lock_guard lock(mutex_);
  pinned_ = true;
  engine::Application::setInternetReachability(reachability);
}

}  // namespace app
