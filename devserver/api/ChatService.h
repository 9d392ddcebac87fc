#pragma once
// The stand-in's Chat service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/chat.grpc.pb.h"

namespace devserver {

class ChatService final : public api::Chat::Service {};

}  // namespace devserver
