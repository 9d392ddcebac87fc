/*
 * Samples reachability in a job and raises the app-wide network actions, comparing each sample
 * with the remembered status. Samples of lost, lost, found, found raise OnDisconnected twice and
 * OnReconnected once.
 */
#include "platform/status/QBNetworkStatusManager.h"

#include "engine/Threads.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook {

using core::GameActionManager;
using engine::Reachability;

// Each start begins a new series, whose first check that finds the internet is a return.
void QBNetworkStatusManager::StartStatusCheck() {
  _OldStatus = Reachability::NotReachable;
  m_Job = vintor::Job::Create(Poll(this));
}

void QBNetworkStatusManager::StopStatusCheck() {
  engine::assertMainThread("QBNetworkStatusManager::StopStatusCheck");
  if (m_Job) m_Job->Kill();
  m_Job = nullptr;
}

engine::Routine QBNetworkStatusManager::Poll(QBNetworkStatusManager* self) {
  while (self->m_Job) {
    // The wait comes before the sample, so nothing is announced in the first 10 seconds after a
    // start.
    co_await engine::waitSeconds(StatusCheckDelay);
    self->ReachabilityStatus = engine::Application::internetReachability();
    if (self->ReachabilityStatus == Reachability::NotReachable) {
      self->_OldStatus = Reachability::NotReachable;
      GameActionManager::NetworkStatusActions::OnDisconnected.raise();
    } else if (self->_OldStatus == Reachability::NotReachable) {
      // Remembered before the event is raised, so the following checks stay quiet until the
      // connection is lost again.
      self->_OldStatus = self->ReachabilityStatus;
      GameActionManager::NetworkStatusActions::OnReconnected.raise();
    }
  }
}

}  // namespace quenbrook
