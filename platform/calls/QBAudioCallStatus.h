#pragma once
// Where a voice call stands: the call manager's face and the call record both read it.
#include <cstdint>

namespace quenbrook {

// Who moves a call from one status to the next is the call manager's (QBAudioCallManager.h).
enum class QBAudioCallStatus : int32_t {
  None = 0,
  Init = 1,
  Waiting = 2,       // open; its admin waits for someone else to join
  IncomingCall = 3,  // ringing at the local player
  InProgress = 4,    // at least two people are in it
  EndInProgress = 5,  // the local player is leaving a call that goes on for others
  Ended = 6,
  Cancelled = 7,  // nothing sets it; counted as an end like Ended
};

}  // namespace quenbrook
