#pragma once
// The stand-in's Friend service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/friend.grpc.pb.h"

namespace devserver {

class FriendService final : public api::Friend::Service {};

}  // namespace devserver
