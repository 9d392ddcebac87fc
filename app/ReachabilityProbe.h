#pragma once
// The device's internet reachability as this machine can judge it: whether the ping host
// accepts a TCP connection within a second. The engine's reachability is set from the first
// check before the constructor returns, then again every 10 seconds from a thread of the
// probe's own, so the app's network watcher reads a fresh value at each of its checks, and at
// once whenever a call could not reach its server (engine/ReachabilityCheck.h),
// so the failure's words say what the player's device can reach. Each change is logged, a
// lost host with the system's reason (the player is told the app's words).
//
//   app::ReachabilityProbe probe(settings.pingHost, settings.pingPort);
//
// The object is made and destroyed on one thread; the engine's reachability may be set, and
// judged again, from any thread.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Application.h"

namespace app {

class ReachabilityProbe {
 public:
  static constexpr int kPeriodSeconds = 10;

  ReachabilityProbe(std::string host, int port);
  ~ReachabilityProbe();
  ReachabilityProbe(const ReachabilityProbe&) = delete;
  ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

  // Whether host:port accepts a connection within the time-out; when it does not and `why` is
  // given, the system's reason ("Connection refused", "timed out", the resolver's text).
  static bool Reaches(const std::string& host, int port, int timeoutMillis, std::string* why = nullptr);

  // From now on the device's reachability is this (a test's say), whatever the host answers.
  void Pin(engine::Reachability reachability);

 private:
  void Check();

  std::string host_;
  int port_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool pinned_ = false;
  std::optional<bool> reached_;  // the last check's answer, none before the first
  std::thread thread_;
};

}  // namespace app
