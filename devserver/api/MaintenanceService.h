#pragma once
// The stand-in's Maintenance service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/maintenance.grpc.pb.h"

namespace devserver {

class MaintenanceService final : public api::Maintenance::Service {};

}  // namespace devserver
