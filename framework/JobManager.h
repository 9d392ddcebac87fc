#pragma once
// The job runner: the kept scene component whose routines are the jobs' (Job.h).
//
// Guarantees: Instance() finds the runner in the loaded scenes or makes an object named
// "JobManager" with one, keeps it across scene loads, and then makes sure the dispatcher
// (QBDispatcher.h) is initialised, so the first job started also makes the dispatcher usable.
// A runner that was destroyed is replaced on the next Instance(). Main thread only.
//
//   JobManager::Instance()->KillAllJobs();
#include "engine/Behaviour.h"

namespace vintor {

class JobManager final : public engine::Behaviour {
 public:
  static engine::Handle<JobManager> Instance();

  // Stops every job's routine at once: no completion is raised and the jobs keep their flags.
  void KillAllJobs() { stopAllRoutines(); }

 protected:
  void OnApplicationQuit() override;

 private:
  static inline engine::Handle<JobManager> _Instance;
};

}  // namespace vintor
