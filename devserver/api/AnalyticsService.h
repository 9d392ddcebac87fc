#pragma once
// The stand-in's Analytics service: every published event is recorded as it came, for the
// caller's own player only (another player's events are refused with INVALID_PLAYER).
//
// Runs on gRPC's threads; the store locks.
#include <memory>
#include <mutex>
#include <vector>

#include "backend/proto/Protos/anaytics.grpc.pb.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

class EventStore {
 public:
  api::ErrorCode Publish(const std::string& caller, const api::PublishEventsRequest& request);
  std::vector<api::PublishEventsRequest> Events() const;

 private:
  mutable std::mutex mutex_;
  std::vector<api::PublishEventsRequest> events_;
};

class AnalyticsService final : public api::Analytics::Service {
 public:
  explicit AnalyticsService(std::shared_ptr<PlayerStore> players)
      : players_(std::move(players)), store_(std::make_shared<EventStore>()) {}
  const std::shared_ptr<EventStore>& store() const { return store_; }

  grpc::Status PublishEvents(grpc::ServerContext*, const api::PublishEventsRequest*, api::PublishEventsReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<EventStore> store_;
};

}  // namespace devserver
