#pragma once
// The stand-in's Request service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/request.grpc.pb.h"

namespace devserver {

class RequestService final : public api::Request::Service {};

}  // namespace devserver
