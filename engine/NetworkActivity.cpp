/*
 * Keeps process-wide counts of network work in one shared State and lets a caller block until
 * nothing is owed to the main thread. Mutators go through change(), which edits that State under
 * its mutex and then wakes the waiters; readers take the same mutex. Streams are recorded for
 * snapshot() but have no part in the settled test, which looks at the two counters alone.
 */
#include "engine/NetworkActivity.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  int64_t unary = 0, received = 0;
  std::map<NetworkActivity::StreamId, NetworkActivity::Stream> streams;  // ids grow: open order
  NetworkActivity::StreamId nextId = 1;
};

State& state() {
  static State* s = new State;  // never destroyed: threads may report while the process ends
  return *s;
}

template <class F>
void change(F&& f) {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    f(s);
  }
  // Notified after the inner scope has released the mutex, so a woken waiter need not block on a
  // lock still held here.
  s.changed.notify_all();
}

// The caller must hold s.mutex. With unary 2 and received 1 only the unary count is reported.
std::string unsettledLocked(const State& s) {
  if (s.unary != 0) return "unary calls in flight: " + std::to_string(s.unary);
  if (s.received != 0) return "messages received and not posted: " + std::to_string(s.received);
  return "";
}

}  // namespace

void NetworkActivity::unaryStarted() { change([](State& s) { ++s.unary; }); }
// Must pair with an earlier unaryStarted(): the count is not clamped, and -1 reads as unsettled
// just as 1 does.
void NetworkActivity::unaryPosted() { change([](State& s) { --s.unary; }); }
void NetworkActivity::messageReceived() { change([](State& s) { ++s.received; }); }
void NetworkActivity::messagePosted() { change([](State& s) { --s.received; }); }

NetworkActivity::StreamId NetworkActivity::openStream(std::string name) {
  StreamId id = 0;
  change([&](State& s) {
    id = s.nextId++;
    s.streams[id].name = std::move(name);
  });
  return id;
}

void NetworkActivity::streamSent(StreamId id, int64_t sequence) {
  change([&](State& s) {
    // Sequences only move forward: with sent at 7, a late 5 changes nothing. find() keeps a closed
    // id from being created again.
    if (auto it = s.streams.find(id); it != s.streams.end() && sequence > it->second.sent) it->second.sent = sequence;
  });
}

void NetworkActivity::streamReceived(StreamId id, int64_t sequence) {
  change([&](State& s) {
    if (auto it = s.streams.find(id); it != s.streams.end() && sequence > it->second.received)
      it->second.received = sequence;
  });
}

void NetworkActivity::closeStream(StreamId id) { change([&](State& s) { s.streams.erase(id); }); }

NetworkActivity::Snapshot NetworkActivity::snapshot() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Snapshot snap{s.unary, s.received, {}};
  for (const auto& [id, stream] : s.streams) snap.streams.push_back(stream);
  return snap;
}

std::string NetworkActivity::unsettled() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return unsettledLocked(s);
}

std::string NetworkActivity::waitSettled(int64_t timeoutMillis) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  // The condition is tested before sleeping, so an already settled process returns at once, even
  // with a timeout of 0.
  s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [&] { return unsettledLocked(s).empty(); });
  return unsettledLocked(s);
}

}  // namespace engine
