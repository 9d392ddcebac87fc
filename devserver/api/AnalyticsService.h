#pragma once
// The stand-in's Analytics service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/anaytics.grpc.pb.h"

namespace devserver {

class AnalyticsService final : public api::Analytics::Service {};

}  // namespace devserver
