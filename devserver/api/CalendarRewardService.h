#pragma once
// The stand-in's CalendarReward service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/calendar_reward.grpc.pb.h"

namespace devserver {

class CalendarRewardService final : public api::CalendarReward::Service {};

}  // namespace devserver
