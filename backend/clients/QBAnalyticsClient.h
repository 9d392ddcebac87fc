#pragma once
// The wrapper of the backend Analytics service: one app event at a time, an event type and
// one JSON text for a player and a game.
//
// Publishing returns nothing; the optional completion hears the outcome once. Every failure
// it hears carries the text "Cancelled" (the code is the base's mapping: 10702 when the
// server refused the credentials, else 2); after Dispose() it answers code 2, "Failed", at
// once and sends nothing. A failed event is not retried.
//
//   QBAnalyticsClient analytics(channel, env);
//   analytics.PublishEvents("", playerId, "audio-activity", json);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <string>

#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/anaytics.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Analytics;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

class QBAnalyticsClient final : public GRPCClientBase {
 public:
  QBAnalyticsClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBAnalyticsClient() override;

  bool IsInitialized() const { return analyticsClient_.IsOpen(); }
  void Dispose();

  // The JSON text travels as the request's one event, even when it is empty.
  void PublishEvents(const std::string& gameId, const std::string& playerId, const std::string& eventType,
                     const std::string& dataAsJson, Done<bool> callback = {});

 private:
  std::shared_ptr<grpc::Channel> clientChannel_;
  sdk::ServiceStub<api::Analytics> analyticsClient_;
};

}  // namespace quenbrook
