#pragma once
// The stand-in's Match service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/match.grpc.pb.h"

namespace devserver {

class MatchService final : public api::Match::Service {};

}  // namespace devserver
