/*
 * Turns one app event into a PublishEvents call and its outcome into a single run of the caller's
 * completion. Once Dispose has closed the stub, nothing is sent and the completion is posted with
 * a failure. Otherwise the request goes through the base's Send, and either the reply handler or
 * the failure handler answers.
 */
#include "backend/clients/QBAnalyticsClient.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/anaytics.grpc.pb.h"

namespace quenbrook {

namespace {
const std::string kCancelled = "Cancelled";
}

QBAnalyticsClient::QBAnalyticsClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), clientChannel_(channel), analyticsClient_(channel) {}

// Defined here because api::Analytics is complete only where the generated service header is
// included; the class header merely forward-declares it.
QBAnalyticsClient::~QBAnalyticsClient() = default;

void QBAnalyticsClient::Dispose() { analyticsClient_.Close(); }

void QBAnalyticsClient::PublishEvents(const std::string& gameId, const std::string& playerId,
                                      const std::string& eventType, const std::string& dataAsJson,
                                      Done<bool> callback) {
  engine::assertMainThread("QBAnalyticsClient::PublishEvents");
  // The completion is move-only, so both handlers below share one; whichever runs uses it up.
  auto done = std::make_shared<Done<bool>>(std::move(callback));
  if (!IsInitialized()) {
    Post([done] { std::move(*done).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, "Failed", false)); });
    return;
  }
  api::PublishEventsRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_eventtype(eventType);
  request.add_eventasjson(dataAsJson);
  Send<api::PublishEventsReply>(
      std::move(request), [async = analyticsClient_->async()](auto... call) { async->PublishEvents(call...); }, {},
      [this, done](const api::PublishEventsReply& reply) {
        // The server clock moves with a success whether or not anyone listens.
        std::move(*done).Run(FromStatus(reply.status(), reply.status().code() == api::SUCCESS));
      },
      [this, done](const RpcFailure& failure) {
        // A reply without its status is no cancellation: it keeps the generic text.
        const std::string* text = failure.kind == RpcFailure::Kind::NoStatus ? nullptr : &kCancelled;
        std::move(*done).Run(Failed<bool>(failure, false, text));
      });
}

}  // namespace quenbrook
