#pragma once
// How many of something (passwords asked for, players made, links made) each caller made
// lately, so that one caller can't fill a table that serves everyone. A caller is named by
// quotaCallerOf: the session's player, else the address the call came from without its port, so a
// fresh connection is no fresh quota (a device id is the caller's own claim, a fresh one each
// call for a flood: it names no caller). Each
// caller may take `perCaller` in any `window`; at most kMaxCallers callers are remembered,
// and the one seen longest ago is forgotten first, so the quota's own memory is bounded too.
//
//   CallerQuota passwords(20, std::chrono::minutes(10));
//   if (!passwords.Take(peer, now)) return tableFull("...");
//
// Not locked: its owner calls it under its own lock.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace devserver {

// The caller a quota counts: "player <id>" of a session, else "address <host>" of gRPC's peer
// ("ipv4:127.0.0.1:40112", "ipv6:[::1]:40112") without its port.
inline std::string quotaCallerOf(const std::optional<std::string>& player, const std::string& peer) {
  if (player) return "player " + *player;
  std::string address = peer;
  for (const char* scheme : {"ipv4:", "ipv6:"})
    if (address.starts_with(scheme)) address.erase(0, 5);
  if (address.starts_with("[")) {
    if (size_t close = address.find(']'); close != std::string::npos) address.erase(close + 1);
  } else if (size_t colon = address.rfind(':'); colon != std::string::npos) {
    address.erase(colon);
  }
  return "address " + address;
}

class CallerQuota {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kMaxCallers = 10000;

  CallerQuota(size_t perCaller, Clock::duration window) : perCaller_(perCaller), window_(window) {}

  // Whether the caller has some of its quota left.
  bool Left(const std::string& caller, Clock::time_point now) const {
    auto found = counts_.find(caller);
    return found == counts_.end() || now - found->second.since >= window_ || found->second.used < perCaller_;
  }

  // Counts one for the caller; false, counting nothing, when it has used its quota.
  bool Take(const std::string& caller, Clock::time_point now) {
    auto found = counts_.find(caller);
    if (found != counts_.end() && now - found->second.since >= window_) found->second = {0, now};
    if (found == counts_.end()) {
      if (counts_.size() >= kMaxCallers) ForgetOldest();
      found = counts_.emplace(caller, Count{0, now}).first;
    }
    if (found->second.used >= perCaller_) return false;
    ++found->second.used;
    return true;
  }

 private:
  struct Count {
    size_t used = 0;
    Clock::time_point since;
  };
  void ForgetOldest() {
    auto oldest = counts_.begin();
    for (auto it = counts_.begin(); it != counts_.end(); ++it)
      if (it->second.since < oldest->second.since) oldest = it;
    counts_.erase(oldest);
  }

  size_t perCaller_;
  Clock::duration window_;
  std::map<std::string, Count> counts_;
};

}  // namespace devserver
