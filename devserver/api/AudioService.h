#pragma once
// The stand-in's Audio service: no behaviour yet, so every call answers
// UNIMPLEMENTED with an empty detail, as the generated base does.
//
// Runs on gRPC's threads; holds no state.

#include "backend/proto/Protos/audio.grpc.pb.h"

namespace devserver {

class AudioService final : public api::Audio::Service {};

}  // namespace devserver
