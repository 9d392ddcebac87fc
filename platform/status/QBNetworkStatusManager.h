#pragma once
// Whether the device can reach the internet: checked every 10 seconds, the last value kept
// for anyone to read, and the app told when it is lost (at every check while it stays lost)
// and when it comes back (once). The first check that finds the internet counts as a
// return, so it is announced once at start-up too.
//
//   QBNetworkStatusManager::Init();
//   if (QBNetworkStatusManager::Instance().ReachabilityStatus == engine::Reachability::NotReachable) return;
//
// Main thread only; the checks are steps of a job.
#include <memory>

#include "engine/Application.h"
#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBNetworkStatusManager : public vintor::Replaceable<QBNetworkStatusManager> {
 public:
  static constexpr float StatusCheckDelay = 10.0f;

  static void Init() { Instance().StartStatusCheck(); }

  // A running check is not stopped first; the next check that finds the internet is told as
  // a return.
  void StartStatusCheck();
  void StopStatusCheck();
  void Dispose() { StopStatusCheck(); }
  ~QBNetworkStatusManager() { StopStatusCheck(); }

  engine::Reachability ReachabilityStatus = engine::Application::internetReachability();

 private:
  static engine::Routine Poll(QBNetworkStatusManager* self);
  engine::Reachability _OldStatus = engine::Reachability::NotReachable;
  std::shared_ptr<vintor::Job> m_Job;
};

}  // namespace quenbrook
