#pragma once
// The stand-ins' own time: the system's, or, under a test's control (the lockstep harness of
// devserver/testing), a manual UTC time and a lockstep frame number that move only when the
// test moves them. Every time a stand-in reads (the server time of replies, timestamps, what
// has ended) comes from here, and its "delay by k frames" latency controls count these frames.
// Without a test's control a frame is 1/60 s of the system's steady time.
//
//   ServerClock::setManual(0, startMillis);          // before the stand-ins serve
//   ServerClock::setManual(1, startMillis + 16);     // after each lockstep frame
//   ServerClock::useSystem();                        // when the test is over
//
// FrameHolds keeps threads (the replies of a latency control) until a frame; a move of the
// manual clock releases what falls due before setManual returns, so a test that reads held()
// after moving the clock never counts a released reply as still held.
//
// Any thread. Frame listeners run on the thread that moves the clock, outside its lock; they
// must not subscribe or unsubscribe.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace devserver {

class ServerClock {
 public:
  static constexpr int kSystemFramesPerSecond = 60;

  static int64_t unixMillis();
  static int64_t unixSeconds() { return unixMillis() / 1000; }
  static int64_t frame();
  static bool isManual();
  // The frame from which what a latency control holds for `frames` frames is let go: a reply
  // that would reach its caller in the next frame reaches it `frames` frames later.
  static int64_t releaseFrame(int frames) { return frame() + 1 + frames; }

  static void setManual(int64_t frame, int64_t unixMillis);
  static void useSystem();

  // Calls `onFrame(frame)` after each setManual until destroyed.
  class Listener {
   public:
    explicit Listener(std::function<void(int64_t)> onFrame);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

   private:
    uint64_t id_;
  };
};

class FrameHolds {
 public:
  FrameHolds();
  ~FrameHolds() { releaseAll(); }  // the owner makes sure no thread is still inside holdUntil
  FrameHolds(const FrameHolds&) = delete;
  FrameHolds& operator=(const FrameHolds&) = delete;

  // Blocks the calling thread until the clock reaches `frame` (at once when it has) or
  // releaseAll is called.
  void holdUntil(int64_t frame);
  int64_t held() const;
  // Lets every held thread go, and holds none from then on (a server that stops).
  void releaseAll();

 private:
  void release(int64_t frame);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<uint64_t, int64_t> waiting_;  // the release frame of each held thread
  uint64_t nextId_ = 0;
  bool open_ = true;
  ServerClock::Listener listener_;
};

}  // namespace devserver
