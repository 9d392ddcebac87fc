#pragma once
// The stand-in's Config service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/config.grpc.pb.h"

namespace devserver {

class ConfigService final : public api::Config::Service {};

}  // namespace devserver
