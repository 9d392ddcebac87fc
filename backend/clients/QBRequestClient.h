#pragma once
// The wrapper of the backend Request service: requests one player sends another, the answer
// to one, and the requests still pending for a player. A request is named everywhere by its
// signature, which the wrapper makes when it sends.
//
// Operations have the shape of GRPCClientBase. A send answers with the request it
// described, whatever the outcome, so the caller can tell which one failed. A friend request
// always asks the server for a push; any other only when it comes with a push message.
// After Dispose() nothing is sent and nobody is answered.
//
//   requests.SendRequest(me, friendId, "platform", QBRequestType::FRIEND, done);
//   requests.RespondRequest("platform", signature, QBRequestType::FRIEND, me, "accept", done);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBRequest.h"
#include "backend/proto/Protos/request.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Request;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using QBRequestPtr = std::shared_ptr<core::models::QBRequest>;
// By signature.
using QBRequestMap = std::optional<std::map<std::string, QBRequestPtr>>;

class QBRequestClient final : public GRPCClientBase {
 public:
  QBRequestClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBRequestClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // Without JSON data the request carries its own text ({"playerId":..,"type":..}); an
  // expiry of 0 or less is not sent.
  void SendRequest(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                   core::models::QBRequestType requestType, Done<QBRequestPtr> callback,
                   const std::string& jsonData = {}, int64_t expiryTime = 0, bool sendPush = false,
                   const std::string& pushMsg = {});
  void RespondRequest(const std::string& gameId, const std::string& signature,
                      core::models::QBRequestType requestType, const std::string& actorId,
                      const std::string& action, Done<bool> callback);
  // Code 0: every pending request by signature (a later one with the same signature
  // replaces the earlier); any other code: none.
  void GetPendingRequests(const std::string& receiverId, const std::string& gameId,
                          core::models::QBRequestType type, Done<QBRequestMap> callback);

 private:
  sdk::ServiceStub<api::Request> stub_;
};

}  // namespace quenbrook
