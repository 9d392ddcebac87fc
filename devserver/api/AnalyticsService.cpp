/*
 * Takes a publish call onto the pool, has the session's player worked out there, and lets
 * EventStore decide whether the events are logged.
 */
#include "devserver/api/AnalyticsService.h"

#include "devserver/api/SessionCalls.h"

namespace devserver {

api::ErrorCode EventStore::Publish(const std::string& caller, const api::PublishEventsRequest& request) {
  // Refused before Add, so the log holds accepted requests only.
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  events_.Add(request);
  return api::SUCCESS;
}

grpc::ServerUnaryReactor* AnalyticsService::PublishEvents(grpc::CallbackServerContext* c,
                                                          const api::PublishEventsRequest* request,
                                                          api::PublishEventsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return store_->Publish(caller, *request); });
  });
}

}  // namespace devserver
