/*
 * Wraps a routine in a second one, DoWork, which JobManager's runner drives. Each way of starting
 * ends in StartWork, which sets the running flag and hands DoWork over. DoWork steps the wrapped
 * routine, runs the children and raises OnJobComplete. Pause and kill reach it only through the
 * atomic flags, read at each turn of its loop.
 */
#include "framework/Job.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/Threads.h"
#include "framework/JobManager.h"

namespace vintor {

namespace {

// In single precision, as the delay is given, so 0.0015 s is 1.5 ms and truncates to 1.
int32_t delayMilliseconds(float delayInSeconds) {
  const float ms = delayInSeconds * 1000.0f;
  // The negated test also catches NaN, for which every comparison is false.
  if (!(ms > 0)) return 0;
  // The limit 2147483647 rounds to 2147483648 as a float, so equality must be clamped too:
  // converting that value would overflow.
  if (ms >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(ms);
}

}  // namespace

Job::Job(Private, engine::Routine routine) : routine_(std::move(routine)) {}

std::shared_ptr<Job> Job::Create(engine::Routine routine, bool shouldStart) {
  auto job = std::make_shared<Job>(Private{}, std::move(routine));
  if (shouldStart) job->Start();
  return job;
}

engine::Routine Job::CreateAsRoutine(engine::Routine routine) {
  return Create(std::move(routine), false)->StartAsRoutine();
}

void Job::Start() {
  StartWork();
}

engine::Routine Job::StartAsRoutine() {
  return RunAsRoutine(shared_from_this());
}

// Static, with the job passed by value: the coroutine frame then owns a reference and keeps the
// job alive while suspended.
engine::Routine Job::RunAsRoutine(std::shared_ptr<Job> self) {
  co_await self->StartWork();
}

engine::RoutineHandle Job::StartWork() {
  engine::assertMainThread("Job::Start");
  // Set before DoWork first runs, so a kill during the one-frame wait is not overwritten and the
  // routine never takes a step.
  isRunning_ = true;
  return JobManager::Instance()->startRoutine(DoWork(shared_from_this()), "Job");
}

engine::Routine Job::DoWork(std::shared_ptr<Job> self) {
  // However this routine ends (its end, KillAllJobs, the engine's teardown), the job's
  // routine goes with it, so what its frames hold (a request, say) is freed now.
  struct DropOnExit {
    Job& job;
    ~DropOnExit() { job.DropRoutine(); }
  } dropOnExit{*self};

  co_await engine::nextFrame();
  std::exception_ptr failure;
  for (;;) {
    if (!self->isRunning_) break;
    if (self->isPaused_) {
      co_await engine::nextFrame();
      continue;
    }
    engine::Routine::Step step = engine::Routine::Step::Finished;
    try {
      if (self->routine_.valid()) step = self->routine_.step();
    } catch (...) {
      failure = std::current_exception();
      self->SetKilled();
      break;
    }
    if (step == engine::Routine::Step::Waiting) {
      co_await self->routine_.wait();
      continue;
    }
    // A kill seen at the top of the loop leaves before this line, so the children of such a job
    // never start.
    if (!self->childJobStack_.empty()) co_await RunChildJobs(self);
    self->isRunning_ = false;
    break;
  }
  self->DropRoutine();
  self->OnJobComplete.raise(self->isKilled_);
  // Rethrown last, so the completion handlers have run before the failure leaves.
  if (failure) std::rethrow_exception(failure);
}

engine::Routine Job::RunChildJobs(std::shared_ptr<Job> self) {
  // The stack is read again after each child, so one added meanwhile is taken up in turn.
  while (!self->childJobStack_.empty()) {
    // Taken off the stack before the wait, as the vector may change while the child runs.
    std::shared_ptr<Job> child = std::move(self->childJobStack_.back());
    self->childJobStack_.pop_back();
    co_await child->StartAsRoutine();
  }
}

std::shared_ptr<Job> Job::CreateAndAddChildJob(engine::Routine routine) {
  std::shared_ptr<Job> child = Create(std::move(routine), false);
  AddChildJob(child);
  return child;
}

void Job::AddChildJob(std::shared_ptr<Job> childJob) {
  childJobStack_.push_back(std::move(childJob));
}

void Job::RemoveChildJob(const std::shared_ptr<Job>& childJob) {
  std::erase(childJobStack_, childJob);
}

void Job::Kill() {
  SetKilled();
}

void Job::Kill(float delayInSeconds) {
  engine::timers().schedule(delayMilliseconds(delayInSeconds), [weak = weak_from_this()] {
    if (std::shared_ptr<Job> job = weak.lock()) {
      std::lock_guard lock(job->lock_);
      job->SetKilled();
    }
  });
}

void Job::SetKilled() {
  // Set before isRunning_ is cleared: DoWork may run on another thread, and once it sees the job
  // stopped it must also find it killed.
  isKilled_ = true;
  isRunning_ = false;
  isPaused_ = false;
}

void Job::DropRoutine() {
  engine::Routine finished = std::move(routine_);
}

std::string Job::ToString() const {
  auto text = [](bool flag) { return flag ? "True" : "False"; };
  return std::string("[Job: IsRunning=") + text(isRunning_) + ", IsPaused=" + text(isPaused_) + "]";
}

}  // namespace vintor
