#pragma once
// The stand-in's Analytics service: published events are accepted for the caller's own
// player only (another player's events are refused with INVALID_PLAYER) and the latest are
// kept as they came for tests (RecentLog.h).
//
// Runs on gRPC's threads; the store locks.
#include <memory>
#include <mutex>
#include <vector>

#include "backend/proto/Protos/anaytics.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/RecentLog.h"

namespace devserver {

class EventStore {
 public:
  api::ErrorCode Publish(const std::string& caller, const api::PublishEventsRequest& request);
  std::vector<api::PublishEventsRequest> Events() const { return events_.Entries(); }
  void LogCalls(size_t cap) { events_.SetCap(cap); }

 private:
  RecentLog<api::PublishEventsRequest> events_;
};

class AnalyticsService final : public api::Analytics::CallbackService {
 public:
  explicit AnalyticsService(std::shared_ptr<PlayerStore> players)
      : players_(std::move(players)), store_(std::make_shared<EventStore>()) {}
  const std::shared_ptr<EventStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* PublishEvents(grpc::CallbackServerContext*, const api::PublishEventsRequest*,
                                          api::PublishEventsReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<EventStore> store_;
};

}  // namespace devserver
