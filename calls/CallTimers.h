#pragma once
// The call manager's timers are jobs: a wait, then the action, unless the job was killed.
//
//   m_retryJob = AfterWait(engine::waitSeconds(15), [this] { ... });
//
// Main thread only.
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "framework/Job.h"

namespace quenbrook {

std::shared_ptr<vintor::Job> AfterWait(engine::Wait wait, std::function<void()> action);

}  // namespace quenbrook
