#pragma once
// Jobs: a routine run frame by frame on the kept runner (JobManager), with running, paused
// and killed flags that any holder can read or change, an immediate or delayed kill, child
// jobs run one after another once the job's own routine has ended, and one completion event
// that says whether the job was killed.
//
// Guarantees:
// - A started job's routine takes its first step one frame after the start, never inside
//   Create: a completion handler added right after Create is always in time.
// - Each step runs the routine to its next wait and the job waits that same wait, so waits
//   keep their meaning (seconds of game time, end of frame, another routine...).
// - A kill only changes flags; the job sees it at its next resumption (a job inside a 10-s
//   wait notices it when the 10 s are over), steps its routine no more, destroys the routine's
//   frames and reports true. Kill(seconds) arms a one-shot timer of the engine's timer
//   service that sets the flags later under the job's lock, whatever the job is doing then.
// - OnJobComplete is raised once per start, when the work ends, handlers in the order added;
//   they may be added and removed from any thread.
// - Children run last added first, each after the one before it has completed; killing the
//   parent does not stop them. A child killed before its turn still runs and reports true.
// - A routine that throws ends its job as killed: the completion reports true, then the
//   failure goes to the engine, which logs it with the runner and counts it.
// - JobManager::KillAllJobs() stops every job at once without raising anything; a stopped
//   job keeps its flags and its routine's frames are destroyed.
// Thread: created, started, paused and stepped on the main thread; the flags, Kill, Kill with
// a delay and the completion handler list may be used from any thread.
//
//   std::shared_ptr<Job> job = Job::Create(fetchAvatar(url));
//   job->OnJobComplete.add([](bool killed) { if (killed) showError(); });
//   job->Kill(50.0f);   // a time-out guard
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/ConcurrentEvent.h"

namespace vintor {

class Job : public std::enable_shared_from_this<Job> {
  struct Private {};

 public:
  // Use Create: a job is always shared, since the runner's routines hold it while it runs.
  Job(Private, engine::Routine routine);
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // A job around the routine, started at once unless shouldStart is false.
  static std::shared_ptr<Job> Create(engine::Routine routine, bool shouldStart = true);
  // A job that is not started, as a routine: whoever runs it starts the job and goes on when
  // the job has completed.
  static engine::Routine CreateAsRoutine(engine::Routine routine);

  void Start();
  // Starts the job when run, and ends when the job has completed (first-frame wait, routine,
  // children and completion event included).
  engine::Routine StartAsRoutine();

  // A job around the routine, not started, pushed on top of the children.
  std::shared_ptr<Job> CreateAndAddChildJob(engine::Routine routine);
  void AddChildJob(std::shared_ptr<Job> childJob);
  // Drops every occurrence of the child, keeping the others in their order.
  void RemoveChildJob(const std::shared_ptr<Job>& childJob);

  void Pause() { isPaused_ = true; }
  void UnPause() { isPaused_ = false; }
  void Kill();
  // The delay becomes whole milliseconds, truncated toward zero (0.0015 s is 1 ms, 0.0004 s
  // is 0: at the timer's first chance); a negative or NaN delay counts as 0, one beyond the
  // 32-bit range of milliseconds as its end. The timer cannot be cancelled and does not keep
  // the job alive.
  void Kill(float delayInSeconds);

  bool IsRunning() const { return isRunning_; }
  bool IsPaused() const { return isPaused_; }
  bool IsKilled() const { return isKilled_; }

  // "[Job: IsRunning=True, IsPaused=False]"
  std::string ToString() const;

  // Raised once per start when the work ends; the argument is the killed flag.
  ConcurrentEvent<bool> OnJobComplete;

 private:
  static engine::Routine DoWork(std::shared_ptr<Job> self);
  static engine::Routine RunChildJobs(std::shared_ptr<Job> self);
  static engine::Routine RunAsRoutine(std::shared_ptr<Job> self);
  engine::RoutineHandle StartWork();
  void SetKilled();
  void DropRoutine();

  std::atomic<bool> isRunning_{false};
  std::atomic<bool> isPaused_{false};
  std::atomic<bool> isKilled_{false};
  std::mutex lock_;  // taken only by the delayed kill
  engine::Routine routine_;
  std::vector<std::shared_ptr<Job>> childJobStack_;  // the top is the back
};

}  // namespace vintor
