#pragma once
// The stand-in's Message service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/message.grpc.pb.h"

namespace devserver {

class MessageService final : public api::Message::Service {};

}  // namespace devserver
