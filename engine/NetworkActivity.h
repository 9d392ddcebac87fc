#pragma once
// What the network is still doing on this process's behalf, so that a test stepping frames can
// wait until every reply that is coming has reached the main thread before the next frame: a
// frame then sees the same replies on every run.
//
// Counters (any thread):
// - unary calls in flight: started, and their reply (or failure) not yet posted to the main
//   thread (a connection being made or ended counts as one);
// - messages received and not yet posted to the main thread;
// - per stream, the sequence numbers of the last message sent and of the last one received
//   and handed on to the main thread.
// This process is settled when no unary call is in flight and no received message waits to
// be posted. A stream is settled when its far end has processed all it was sent and sent
// nothing that has not been received: only someone who sees both ends can tell, so the
// lockstep harness judges streams against the stand-ins' per-client reports (their last
// processed and last sent sequence numbers), matched by the stream's name, which ends with
// the connection's local address ("zone-room 127.0.0.1:40112").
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
  static void streamReceived(StreamId id, int64_t sequence);
  static void closeStream(StreamId id);

  struct Stream {
    std::string name;
    int64_t sent = 0, received = 0;
  };
  struct Snapshot {
    int64_t unaryInFlight = 0;
    int64_t receivedNotPosted = 0;
    std::vector<Stream> streams;  // in the order they were opened
  };
  static Snapshot snapshot();

  // "" when settled, else the first counter that is not, named with its value
  // ("unary calls in flight: 1").
  static std::string unsettled();
  // Waits in real time until settled or `timeoutMillis` pass; what unsettled() said last.
  static std::string waitSettled(int64_t timeoutMillis);
};

}  // namespace engine
