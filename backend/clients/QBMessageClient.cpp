/*
 * Sends one push message from a player to a list of receivers and reports whether the server
 * accepted it. A closed stub and a failed call share one answer, while a reply answers with its
 * own status.
 */
#include "backend/clients/QBMessageClient.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/message.grpc.pb.h"

namespace quenbrook {

QBMessageClient::QBMessageClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(channel), stub_(channel) {}

QBMessageClient::~QBMessageClient() = default;

void QBMessageClient::Dispose() { stub_.Close(); }

void QBMessageClient::SendPush(const std::string& gameId, const std::string& playerId,
                               const std::vector<std::string>& receiverIds, const std::string& templateId,
                               const std::string& dataAsJson, Done<bool> callback) {
  engine::assertMainThread("QBMessageClient::SendPush");
  auto done = std::make_shared<Done<bool>>(std::move(callback));
  // The kind of failure is not looked at: each gives UNKNOWN_ERROR and the generic text.
  auto failed = [this, done] {
    std::move(*done).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, Environment().Messages.GENERIC_ERROR_MESSAGE, false));
  };
  if (!IsInitialized()) {
    Post(failed);
    return;
  }
  api::SendPushRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_templateid(templateId);
  for (const std::string& id : receiverIds) request.add_toplayerids(id);
  // Empty data leaves the field unset instead of sending an empty string.
  if (!dataAsJson.empty()) request.set_dataasjson(dataAsJson);
  Send<api::SendPushReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->SendPush(call...); },
      {.raiseSessionEvent = false},
      [this, done](const api::SendPushReply& reply) {
        // The value is true only for SUCCESS, so it agrees with the code beside it.
        std::move(*done).Run(FromStatus(reply.status(), reply.status().code() == api::SUCCESS));
      },
      [failed](const RpcFailure&) { failed(); });
}

}  // namespace quenbrook
