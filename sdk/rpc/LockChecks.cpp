/*
 * Turns off abseil's mutex deadlock detection, one setting for the whole process.
 */
#include "sdk/rpc/LockChecks.h"

#include <absl/synchronization/mutex.h>

namespace sdk::rpc {

void skipGrpcLockOrderChecks() { absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore); }

}  // namespace sdk::rpc
