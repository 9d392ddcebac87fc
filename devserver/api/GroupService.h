#pragma once
// The stand-in's Group service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/group.grpc.pb.h"

namespace devserver {

class GroupService final : public api::Group::CallbackService {};

}  // namespace devserver
