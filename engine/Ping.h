#pragma once
// The platform's ping: one ICMP echo to an IPv4 address, started when the Ping is made,
// done when the reply came. Callers poll isDone(); a ping that gets no reply (no route, no
// permission for ICMP sockets, a host that drops echoes) is simply never done.
//
// Guarantees: a Ping never blocks its caller; the echo runs on the engine's worker pool and
// waits at most kReplyWaitMillis for its reply. The pinger is injectable like the clock:
// tests install one whose probes they complete themselves. isDone and time may be read
// from any thread.
//
//   engine::Ping ping("127.0.0.1");
//   co_await engine::waitUntil([&] { return ping.isDone(); });
#include <atomic>
#include <memory>
#include <string>

namespace engine {

// What a pinger completes and a Ping reads.
class PingProbe {
 public:
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Round trip in milliseconds; -1 until done.
  int time() const { return isDone() ? millis_.load(std::memory_order_relaxed) : -1; }
  // Any thread; the first completion wins.
  void complete(int millis);

 private:
  std::atomic<int> millis_{-1};
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};
};

class Pinger {
 public:
  virtual ~Pinger();
  // Starts an echo to the address and completes the probe when the reply comes. Must
  // return at once.
  virtual void start(const std::string& address, std::shared_ptr<PingProbe> probe) = 0;
};

// ICMP datagram sockets where the system allows them to everyone, raw sockets otherwise.
class SystemPinger final : public Pinger {
 public:
  static constexpr int kReplyWaitMillis = 10'000;
  void start(const std::string& address, std::shared_ptr<PingProbe> probe) override;
};

// The process pinger; a SystemPinger until setPinger is given another. setPinger(nullptr)
// restores it. The caller keeps the installed pinger alive while it is installed.
Pinger& pinger();
void setPinger(Pinger* pinger);

class Ping {
 public:
  explicit Ping(std::string address);
  const std::string& address() const { return address_; }
  bool isDone() const { return probe_->isDone(); }
  int time() const { return probe_->time(); }

 private:
  std::string address_;
  std::shared_ptr<PingProbe> probe_;
};

}  // namespace engine
