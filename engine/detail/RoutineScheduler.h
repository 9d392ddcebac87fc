#pragma once
// Inside the engine: the routines of one world and the rules of Routine.h.
//
// Records live in slots reused oldest-free-first; each start takes a new generation from one
// process-wide counter, so a handle never matches a later routine, even of a later engine.
// Ended records stay in the walk order until the routines phase tidies up, so a slot is never
// in that order twice.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class Behaviour;
}

namespace engine::detail {

class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}

  RoutineHandle start(Behaviour& owner, Routine routine, std::string name);
  bool stop(const Behaviour& owner, const RoutineHandle& handle);
  void stop(const Behaviour& owner, std::string_view name);
  void stopAll(const Behaviour& owner);
  bool done(const RoutineHandle& handle) const;
  bool stopped(const RoutineHandle& handle) const;

  void runFrame();       // the routines phase
  void runEndOfFrame();  // the end-of-frame phase
  void clear();          // teardown: every routine ends, no waiter resumes
  size_t running() const { return running_; }

 private:
  enum class State : uint8_t { Free, Running, Waiting, Ended };
  struct Record {
    Routine routine;
    Behaviour* owner = nullptr;
    std::string name;
    std::vector<RoutineHandle> waiters;
    const std::function<bool()>* condition = nullptr;  // inside the routine's promise
    RoutineHandle target;                               // for Wait::Kind::Routine
    double due = 0;
    int64_t frame = 0;  // when the current wait was made
    uint32_t generation = 0;
    State state = State::Free;
    Wait::Kind kind = Wait::Kind::NextFrame;
    bool stopRequested = false;  // stopped while running: ends at its next wait
    bool wasStopped = false;
    bool readyNow = false;  // the routine it waited on was stopped from outside
  };

  Record* live(const RoutineHandle& handle);
  const Record* find(const RoutineHandle& handle) const;
  bool due(Record& record);
  // Steps the routine until it waits or ends; ends inside resume resume their waiters here.
  void resume(uint32_t index) { resume(records_[index], index); }
  void resume(Record& record, uint32_t index);
  void registerWait(Record& record, uint32_t index);
  void end(uint32_t index, bool stopped, bool resumeWaitersNow);
  void fail(uint32_t index, const char* what);
  // Runs game code for the routine; a throw fails the routine and answers false.
  template <class Run>
  bool attempt(uint32_t index, Run run);
  void requestStop(uint32_t index);
  template <class Match>
  void stopWhere(const Behaviour& owner, Match match);

  World& world_;
  std::deque<Record> records_;  // a deque: a record stays put while its routine starts others
  std::vector<uint32_t> order_;  // live records in start order
  std::vector<uint32_t> free_;   // oldest first
  size_t freeHead_ = 0;
  std::vector<RoutineHandle> endOfFrame_;
  std::vector<RoutineHandle> ready_;
  size_t running_ = 0;
  bool anyEnded_ = false;
};

}  // namespace engine::detail
