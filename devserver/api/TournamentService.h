#pragma once
// The stand-in's Tournament service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/tournament.grpc.pb.h"

namespace devserver {

class TournamentService final : public api::Tournament::Service {};

}  // namespace devserver
