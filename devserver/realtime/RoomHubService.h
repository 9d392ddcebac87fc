#pragma once
// The realtime room service on the backend's port: each Play stream is one client of the hub
// (RoomHub.h). Operations are handed to the hub one at a time, in the order they arrive; the
// hub's events are written in the order it gave them, one write at a time. A stream the hub
// ends finishes with UNAVAILABLE and the hub's reason; so does one for which more than
// kMaxQueuedBytes of events wait (a client that does not read), as a drop.
//
// Runs on gRPC's threads.
#include <memory>

#include "devserver/realtime/RoomHub.h"
#include "sdk/realtime/proto/room_hub.grpc.pb.h"

namespace devserver {

class RoomHubService final : public jollivo::realtime::RoomHub::CallbackService {
 public:
  // Of events waiting for one client: well above what a late joiner of a full room is sent at
  // once (its kept calls, instantiations and properties).
  static constexpr size_t kMaxQueuedBytes = 8 << 20;

  explicit RoomHubService(std::shared_ptr<const PlayerStore> players)
      : hub_(std::make_shared<RoomHub>(std::move(players))) {}
  const std::shared_ptr<RoomHub>& hub() const { return hub_; }

  grpc::ServerBidiReactor<jollivo::realtime::Operation, jollivo::realtime::Event>* Play(
      grpc::CallbackServerContext* context) override;

 private:
  std::shared_ptr<RoomHub> hub_;
};

}  // namespace devserver
