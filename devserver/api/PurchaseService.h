#pragma once
// The stand-in's Purchase service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/purchase.grpc.pb.h"

namespace devserver {

class PurchaseService final : public api::Purchase::Service {};

}  // namespace devserver
