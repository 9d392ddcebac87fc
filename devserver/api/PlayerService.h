#pragma once
// The stand-in's Player service. It has no behaviour of its own yet: every call
// answers UNIMPLEMENTED with an empty detail, as the generated base does, so a
// client sees the backend's paths served but no call carried out.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/player.grpc.pb.h"

namespace devserver {

class PlayerService final : public api::Player::Service {};

}  // namespace devserver
