#include "backend/clients/QBRequestClient.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/request.grpc.pb.h"
#include "engine/Log.h"
#include "framework/QBDebug.h"

namespace quenbrook {

using core::models::QBProtoRequest;
using core::models::QBRequestType;

QBRequestClient::QBRequestClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

QBRequestClient::~QBRequestClient() = default;

void QBRequestClient::Dispose() { stub_.Close(); }

void QBRequestClient::SendRequest(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                                  QBRequestType requestType, Done<QBRequestPtr> callback, const std::string& jsonData,
                                  int64_t expiryTime, bool sendPush, const std::string& pushMsg) {
  engine::assertMainThread("QBRequestClient::SendRequest");
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto data = std::make_shared<api::RequestData>();
  data->set_gameid(gameId);
  data->set_receiverid(friendId);
  data->set_senderid(playerId);
  data->set_type(static_cast<api::RequestType>(requestType));
  data->set_signature(core::models::QBRequest::GetSignature(playerId, friendId, requestType));
  if (!jsonData.empty()) data->set_dataasjson(jsonData);

  auto local = std::make_shared<QBProtoRequest>(data);
  local->playerId = playerId;
  local->gameId = gameId;
  if (data->dataasjson().empty()) data->set_dataasjson(local->ToString());

  api::SendRequest request;
  *request.mutable_data() = *data;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  if (requestType == QBRequestType::FRIEND) request.set_sendpush(true);
  if (expiryTime > 0) {
    request.set_expireat(expiryTime);
    local->expireAt = expiryTime;
  }
  if (sendPush && !pushMsg.empty()) {
    request.set_sendpush(true);
    request.set_pushmessage(pushMsg);
    local->sendPush = true;
    local->pushMessage = pushMsg;
  }

  auto done = std::make_shared<Done<QBRequestPtr>>(std::move(callback));
  Send<api::SendReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->Send(call...); }, {},
      [this, done, local](const api::SendReply& reply) {
        vintor::QBDebug::Log("[SendRequest] response  " + reply.ShortDebugString());
        std::move(*done).Run(FromStatus(reply.status(), QBRequestPtr(local)));
      },
      [this, done, local](const RpcFailure& failure) {
        std::move(*done).Run(Failed<QBRequestPtr>(failure, local));
      });
}

void QBRequestClient::RespondRequest(const std::string& gameId, const std::string& signature,
                                     QBRequestType requestType, const std::string& actorId,
                                     const std::string& action, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::RespondRequest request;
  request.set_signature(signature);
  request.set_actorid(actorId);
  request.set_gameid(gameId);
  request.set_action(action);
  request.set_type(static_cast<api::RequestType>(requestType));
  Answer<api::RespondReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->Respond(call...); }, {},
      std::move(callback), [this](const api::RespondReply& reply) {
        return FromStatus(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

void QBRequestClient::GetPendingRequests(const std::string& receiverId, const std::string& gameId,
                                         QBRequestType type, Done<QBRequestMap> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::PendingRequestsRequest request;
  request.set_requestingid(receiverId);
  request.set_gameid(gameId);
  request.set_type(static_cast<api::RequestType>(type));
  Answer<api::PendingRequestsReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->PendingRequests(call...); }, {},
      std::move(callback), [this](const api::PendingRequestsReply& reply) {
        QBRequestMap pending;
        if (reply.status().code() == api::SUCCESS) {
          pending.emplace();
          for (const api::RequestData& entry : reply.requests())
            (*pending)[entry.signature()] = std::make_shared<QBProtoRequest>(std::make_shared<api::RequestData>(entry));
        }
        return FromStatus(reply.status(), std::move(pending));
      });
}

}  // namespace quenbrook
