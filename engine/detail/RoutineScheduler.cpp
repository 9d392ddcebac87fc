/*
 * Runs coroutines owned by behaviours: start takes a slot and steps the routine at once, and
 * registerWait records what it then waits for. The routines phase walks the slots in start order
 * and resumes those whose wait is due; end-of-frame waits and waits on another routine have their
 * own paths. Outside teardown, a routine's end goes through end, which destroys the coroutine and
 * then resumes or queues its waiters. Routine code may call back into the scheduler, so slots are
 * freed only after the walk.
 */
#include "engine/detail/RoutineScheduler.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine::detail {

namespace {

// Skips 0 when the counter wraps, since live and find take generation 0 as a handle to nothing.
uint32_t nextGeneration() {
  static uint32_t last = 0;  // main thread only, shared by every engine of the process
  if (++last == 0) ++last;
  return last;
}

// Routine code is game code: destroyImmediate must refuse inside it.
struct InGameCode {
  int& depth;
  explicit InGameCode(int& d) : depth(d) { ++depth; }
  ~InGameCode() { --depth; }
};

}  // namespace

// Null for a routine that has ended as well as for a stale handle; find still returns ended ones
// until their slot is reused.
RoutineScheduler::Record* RoutineScheduler::live(const RoutineHandle& handle) {
  if (handle.generation_ == 0 || handle.index_ >= records_.size()) return nullptr;
  Record& r = records_[handle.index_];
  return r.generation == handle.generation_ && (r.state == State::Running || r.state == State::Waiting) ? &r : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::find(const RoutineHandle& handle) const {
  if (handle.generation_ == 0 || handle.index_ >= records_.size()) return nullptr;
  const Record& r = records_[handle.index_];
  return r.generation == handle.generation_ ? &r : nullptr;
}

bool RoutineScheduler::done(const RoutineHandle& handle) const {
  const Record* r = find(handle);
  return !r || r->state == State::Ended;
}

// True only while the record lasts: once the slot is reused, find returns null and this turns
// false, while done stays true.
bool RoutineScheduler::stopped(const RoutineHandle& handle) const {
  const Record* r = find(handle);
  return r && r->state == State::Ended && r->wasStopped;
}

// The first step runs before this returns, so the handle may already be done. An invalid routine
// gives an empty handle without a log line.
RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
    logError("routine \"" + name + "\" not started: " + World::describe(owner) +
             (owner.destroyed() ? " is destroyed" : " is not active in a loaded scene"));
    return {};
  }
  uint32_t index;
  // free_ is read from freeHead_ on and emptied once used up: with {4, 9} the next starts take 4,
  // then 9, then a new slot.
  if (freeHead_ < free_.size()) {
    index = free_[freeHead_++];
    if (freeHead_ == free_.size()) free_.clear(), freeHead_ = 0;
  } else {
    index = uint32_t(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  r.routine = std::move(routine);
  r.owner = &owner;
  r.name = std::move(name);
  r.waiters.clear();
  r.condition = nullptr;
  r.generation = nextGeneration();
  r.state = State::Running;
  r.stopRequested = r.wasStopped = r.readyNow = false;
  ++owner.routines_;
  ++running_;
  order_.push_back(index);
  const RoutineHandle handle(index, r.generation);
  resume(index);
  return handle;
}

template <class Run>
bool RoutineScheduler::attempt(uint32_t index, Run run) {
  // The scope sits inside the try, so the depth is back down before fail runs.
  try {
    InGameCode scope(world_.callbackDepth);
    run();
    return true;
  } catch (const std::exception& e) {
    fail(index, e.what());
  } catch (...) {
    fail(index, "an exception that is not a std::exception");
  }
  return false;
}

void RoutineScheduler::resume(Record& r, uint32_t index) {
  // r lives in a deque: it stays put while the routine starts others.
  for (;;) {
    r.state = State::Running;
    r.readyNow = false;
    Routine::Step step = Routine::Step::Finished;
    if (!attempt(index, [&] { step = r.routine.step(); })) return;
    // A stop requested during the step wins even if the routine also finished in it: it then
    // counts as stopped.
    if (r.stopRequested || step == Routine::Step::Finished) {
      end(index, r.stopRequested, true);
      return;
    }
    registerWait(r, index);
    // A wait on a routine that has already ended (given as a Wait, not awaited directly).
    if (r.state != State::Waiting || r.kind != Wait::Kind::Routine || !done(r.target)) return;
  }
}

// The condition is pointed to, not copied, so the pointer is good only until the routine steps on
// or is destroyed.
void RoutineScheduler::registerWait(Record& r, uint32_t index) {
  const Wait& wait = r.routine.wait();
  const TimeState& time = world_.time;
  r.state = State::Waiting;
  r.kind = wait.kind;
  r.frame = time.frameCount;
  switch (wait.kind) {
    case Wait::Kind::NextFrame: break;
    case Wait::Kind::Seconds: r.due = time.time + wait.seconds; break;
    case Wait::Kind::UnscaledSeconds: r.due = time.unscaledTime + wait.seconds; break;
    case Wait::Kind::RealSeconds: r.due = time.realtime + wait.seconds; break;
    // due holds a frame number here, not a time: 7 when awaited in frame 7 before the phase, 8
    // when awaited during it, so a routine looping on this wait is not resumed twice in one phase.
    case Wait::Kind::EndOfFrame:
      // Awaited in or after the end-of-frame phase: the next frame's.
      r.due = double(time.frameCount + (world_.phase >= FramePhase::EndOfFrame ? 1 : 0));
      endOfFrame_.push_back(RoutineHandle(index, r.generation));
      break;
    case Wait::Kind::Until:
    case Wait::Kind::While: r.condition = &wait.condition; break;
    case Wait::Kind::Routine:
      r.target = wait.routine;
      if (r.target == RoutineHandle(index, r.generation)) {
        fail(index, "it waits for itself");
      } else if (Record* target = live(r.target)) {
        target->waiters.push_back(RoutineHandle(index, r.generation));
      }
      break;
  }
}

bool RoutineScheduler::due(Record& r) {
  // Comes before the frame test, so a waiter released by a stop can go on in the same frame it
  // began to wait.
  if (r.readyNow) return true;
  const TimeState& time = world_.time;
  if (time.frameCount <= r.frame) return false;  // a wait made in frame N ends in N+1 at the earliest
  switch (r.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Seconds: return time.time + kWaitEpsilon >= r.due;
    case Wait::Kind::UnscaledSeconds: return time.unscaledTime + kWaitEpsilon >= r.due;
    case Wait::Kind::RealSeconds: return time.realtime + kWaitEpsilon >= r.due;
    // An empty condition counts as met, here and for While, so such a wait ends in the next frame.
    case Wait::Kind::Until: return !*r.condition || (*r.condition)();
    case Wait::Kind::While: return !*r.condition || !(*r.condition)();
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Routine: return false;  // resumed by their own phase or by the routine's end
  }
  return false;
}

void RoutineScheduler::runFrame() {
  const size_t count = order_.size();  // routines started during the walk have run their first step
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order_[i];
    Record& r = records_[index];
    if (r.state != State::Waiting) continue;
    bool ready = false;
    if (attempt(index, [&] { ready = due(r); }) && ready) resume(r, index);
  }
  // Waiters of routines that other code stopped after their turn in the walk.
  while (!ready_.empty()) {
    // The exchange empties ready_ first, so stops made by these routines form the next batch.
    // readyNow is checked because the walk may already have resumed the waiter, which clears it.
    for (const RoutineHandle& h : std::exchange(ready_, {}))
      if (Record* r = live(h); r && r->state == State::Waiting && r->readyNow) resume(h.index_);
  }
  if (anyEnded_) {
    anyEnded_ = false;
    // Freed slots keep their state and generation, so old handles still find them until reuse.
    std::erase_if(order_, [&](uint32_t index) {
      if (records_[index].state != State::Ended) return false;
      free_.push_back(index);
      return true;
    });
  }
}

void RoutineScheduler::runEndOfFrame() {
  const int64_t frame = world_.time.frameCount;
  // Taken out first, so waits made during the phase land in a fresh list, along with those kept
  // for a later frame.
  for (const RoutineHandle& h : std::exchange(endOfFrame_, {})) {
    Record* r = live(h);
    if (!r || r->state != State::Waiting || r->kind != Wait::Kind::EndOfFrame) continue;
    if (r->due <= double(frame))
      resume(h.index_);
    else
      endOfFrame_.push_back(h);
  }
}

// Reads the owner before end clears it. A failure is recorded as a stop, so stopped answers true,
// and waiters go on at once.
void RoutineScheduler::fail(uint32_t index, const char* what) {
  Record& r = records_[index];
  ++world_.failures;
  logApp(LogLevel::Error, "routine \"" + r.name + "\" of " + World::describe(*r.owner) + " failed and ended: " + what);
  end(index, true, true);
}

void RoutineScheduler::end(uint32_t index, bool stopped, bool resumeWaitersNow) {
  Record& r = records_[index];
  if (r.state == State::Ended || r.state == State::Free) return;
  // Set before the coroutine is destroyed, so a local's destructor that stops this same routine
  // finds it already over.
  r.state = State::Ended;
  r.wasStopped = stopped;
  --r.owner->routines_;
  r.owner = nullptr;
  --running_;
  anyEnded_ = true;
  std::vector<RoutineHandle> waiters = std::move(r.waiters);
  r.waiters.clear();
  {
    InGameCode scope(world_.callbackDepth);  // the frames' locals clean up now
    Routine finished = std::move(r.routine);
  }
  const RoutineHandle self(index, r.generation);
  // A waiter may have ended or moved on to another wait, hence the checks. After a normal end or a
  // failure it resumes here; after an outside stop it is only marked, so stop does not run waiters
  // inside its caller.
  for (const RoutineHandle& w : waiters) {
    Record* waiter = live(w);
    if (!waiter || waiter->state != State::Waiting || waiter->kind != Wait::Kind::Routine || !(waiter->target == self))
      continue;
    if (resumeWaitersNow) {
      resume(w.index_);
    } else {
      waiter->readyNow = true;
      ready_.push_back(w);
    }
  }
}

void RoutineScheduler::requestStop(uint32_t index) {
  Record& r = records_[index];
  if (r.state == State::Running)
    r.stopRequested = true;  // it is on the stack: it ends at its next wait
  else if (r.state == State::Waiting)
    end(index, true, false);
}

// False only for a live routine of another owner.
bool RoutineScheduler::stop(const Behaviour& owner, const RoutineHandle& handle) {
  Record* r = live(handle);
  if (!r) return true;  // already over: nothing to do
  if (r->owner != &owner) return false;
  requestStop(handle.index_);
  return true;
}

template <class Match>
void RoutineScheduler::stopWhere(const Behaviour& owner, Match match) {
  if (owner.routines_ == 0) return;
  // Ending a routine marks its record but leaves order_ alone, so the indexes hold during the
  // loop.
  const size_t count = order_.size();
  for (size_t i = 0; i < count && owner.routines_ > 0; ++i) {
    const uint32_t index = order_[i];
    Record& r = records_[index];
    if (r.owner == &owner && !r.stopRequested && (r.state == State::Running || r.state == State::Waiting) && match(r))
      requestStop(index);
  }
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
  stopWhere(owner, [&](const Record& r) { return r.name == name; });
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  stopWhere(owner, [](const Record&) { return true; });
}

// Records keep their generation, so handles to routines cut short here read as done and stopped.
void RoutineScheduler::clear() {
  for (Record& r : records_) {
    if (r.state == State::Running || r.state == State::Waiting) {
      r.state = State::Ended;
      r.wasStopped = true;
      Routine finished = std::move(r.routine);
    }
    r.waiters.clear();
  }
  order_.clear();
  endOfFrame_.clear();
  ready_.clear();
  running_ = 0;
}

}  // namespace engine::detail
