#pragma once
// What the network is still doing on this process's behalf, so that a test stepping frames can
// wait until every reply that is coming has reached the main thread before the next frame: a
// frame then sees the same replies on every run.
//
// Counters (any thread):
// - unary calls in flight: started, and their reply (or failure) not yet posted to the main
//   thread;
// - messages received and not yet posted to the main thread;
// - per stream, the sequence number of the last message sent and of the last one the far end
//   has reported processed.
// The network is settled when no unary call is in flight, no received message waits to be
// posted, and every stream's far end has processed what was sent.
//
//   engine::NetworkActivity::unaryStarted();   // before the call leaves
//   ... engine::mainThreadQueue().post(reply); engine::NetworkActivity::unaryPosted();
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NetworkActivity {
 public:
  using StreamId = uint64_t;  // 0 is never an id

  static void unaryStarted();
  static void unaryPosted();
  static void messageReceived();
  static void messagePosted();

  static StreamId openStream(std::string name);
  static void streamSent(StreamId id, int64_t sequence);
  static void streamProcessed(StreamId id, int64_t sequence);
  static void closeStream(StreamId id);

  struct Stream {
    std::string name;
    int64_t sent = 0, processed = 0;
  };
  struct Snapshot {
    int64_t unaryInFlight = 0;
    int64_t receivedNotPosted = 0;
    std::vector<Stream> streams;  // in the order they were opened
  };
  static Snapshot snapshot();

  // "" when settled, else the first counter that is not, named with its value
  // ("unary calls in flight: 1", "stream zone-room: sent 4, processed 3").
  static std::string unsettled();
  // Waits in real time until settled or `timeoutMillis` pass; what unsettled() said last.
  static std::string waitSettled(int64_t timeoutMillis);
};

}  // namespace engine
