#pragma once
// What the call manager's sources share: who I am, which statuses are ends, and its timers,
// which are jobs (a wait, then the action, unless the job was killed).
//
//   m_retryJob = AfterWait(engine::waitSeconds(15), [this] { ... });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "calls/QBAudioCallDetails.h"
#include "engine/Routine.h"
#include "framework/Job.h"

namespace quenbrook {

inline std::string MyId() { return PlayerProfile::Id().value_or(""); }

// The call is over for me or being left.
inline bool IsEnding(QBAudioCallStatus status) {
  return status == QBAudioCallStatus::Ended || status == QBAudioCallStatus::EndInProgress;
}

std::shared_ptr<vintor::Job> AfterWait(engine::Wait wait, std::function<void()> action);

}  // namespace quenbrook
