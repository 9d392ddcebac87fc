/*
 * Judges reachability by opening TCP connections and hands the answer to the engine. A check runs
 * on the constructing thread, on the probe's own thread between timed waits, or on whichever
 * thread calls the hook set in the engine, and the mutex guards the state these share. Connecting
 * happens outside that mutex, so a slow host does not hold up Pin.
 */
#include "app/ReachabilityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ReachabilityCheck.h"

namespace app {
namespace {

constexpr int kTimeoutMillis = 1000;

// 0 when it connects within the time-out, else the error number (ETIMEDOUT when it did not
// answer in time).
int connects(const addrinfo& address, int timeoutMillis) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return errno;
  int error = 0;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd waiting{fd, POLLOUT, 0};
      // Stays in place when nothing happens in time. When the attempt ends, SO_ERROR replaces it:
      // 0 for a connection, the failure's number for a refusal, which wakes poll too.
      error = ETIMEDOUT;
      if (::poll(&waiting, 1, timeoutMillis) == 1) {
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      }
    }
  }
  ::close(fd);
  return error;
}

}  // namespace

bool ReachabilityProbe::Reaches(const std::string& host, int port, int timeoutMillis, std::string* why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int failed = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failed != 0) {
    if (why) *why = ::gai_strerror(failed);
    return false;
  }
  // Any non-zero start lets the loop run. It stops at the first address that connects, and each
  // one tried gets the full time-out: two silent addresses at 1000 ms take about 2000 ms.
  int error = ENOENT;
  for (addrinfo* address = found; address && error != 0; address = address->ai_next) error = connects(*address, timeoutMillis);
  ::freeaddrinfo(found);
  if (error != 0 && why) *why = std::strerror(error);
  return error == 0;
}

ReachabilityProbe::ReachabilityProbe(std::string host, int port) : host_(std::move(host)), port_(port) {
  Check();
  engine::setReachabilityCheck([this] { Check(); });
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(kPeriodSeconds), [this] { return stopping_; })) {
      // Check locks the same non-recursive mutex, so holding it here would deadlock.
      lock.unlock();
      Check();
      lock.lock();
    }
  });
}

ReachabilityProbe::~ReachabilityProbe() {
  engine::setReachabilityCheck(nullptr);
  {
    // Set under the mutex so the thread cannot miss it between testing the flag and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ReachabilityProbe::Check() {
  std::string why;
  bool reaches = Reaches(host_, port_, kTimeoutMillis, &why);
  std::lock_guard lock(mutex_);
  // Tested after the connection attempt, so a check already under way when Pin is called cannot
  // overwrite the pinned value.
  if (pinned_) return;
  const std::string where = host_ + ":" + std::to_string(port_);
  // An empty reached_ differs from false, so a failing first check warns while a succeeding first
  // one logs nothing.
  if (!reaches && reached_ != false) engine::logApp(engine::LogLevel::Warning, "reachability: " + where + " unreachable: " + why);
  if (reaches && reached_ == false) engine::logApp(engine::LogLevel::Info, "reachability: " + where + " reachable again");
  reached_ = reaches;
  engine::Application::setInternetReachability(reaches ? engine::Reachability::ViaLocalNetwork
                                                       : engine::Reachability::NotReachable);
}

void ReachabilityProbe::Pin(engine::Reachability reachability) {
  std::lock_guard lock(mutex_);
  pinned_ = true;
  engine::Application::setInternetReachability(reachability);
}

}  // namespace app
