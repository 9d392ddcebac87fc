#pragma once
// A test control of the stand-in's services: the latest things a service saw (calls and
// their headers, requests), kept so a test can read them back, and never more than a cap,
// so a long run or a flood of calls can't grow the process. A cap of 0 keeps nothing: the
// binary runs that way; tests get kTestLogCap unless they ask otherwise.
//
// Any thread: every member locks.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

inline constexpr size_t kTestLogCap = 10000;

// What the server saw of one call: its method and the two headers tests read, nothing else.
struct SeenCall {
  std::string method;
  std::optional<std::string> authorization;  // the header's value, as sent
  std::optional<std::string> clientTime;
};

template <class Entry>
class RecentLog {
 public:
  // Drops the oldest entries beyond the new cap.
  void SetCap(size_t cap) {
    std::lock_guard lock(mutex_);
    cap_ = cap;
    while (entries_.size() > cap_) entries_.pop_front();
  }
  bool Keeps() const {
    std::lock_guard lock(mutex_);
    return cap_ > 0;
  }
  void Add(Entry entry) {
    std::lock_guard lock(mutex_);
    if (cap_ == 0) return;
    if (entries_.size() == cap_) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  // Oldest first.
  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return std::vector<Entry>(entries_.begin(), entries_.end());
  }

 private:
  mutable std::mutex mutex_;
  size_t cap_ = kTestLogCap;
  std::deque<Entry> entries_;
};

}  // namespace devserver
