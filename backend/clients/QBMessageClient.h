#pragma once
// The wrapper of the backend Message service's template pushes: the server builds a push
// notification from a template it knows (for example "REQUEST-MSG") and the given fields,
// and sends it to the listed players.
//
// Unlike the other wrappers it answers every failure alike, code 2 with the generic text,
// and raises no session event; after Dispose() it answers that at once and sends nothing.
//
//   QBMessageClient messages(channel, env);
//   messages.SendPush("platform", me, {friendId}, "REQUEST-MSG", R"({"title":"Play?"})", done);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/message.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Message;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

class QBMessageClient final : public GRPCClientBase {
 public:
  QBMessageClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBMessageClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // An empty JSON text is not sent.
  void SendPush(const std::string& gameId, const std::string& playerId, const std::vector<std::string>& receiverIds,
                const std::string& templateId, const std::string& dataAsJson, Done<bool> callback);

 private:
  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::Message> stub_;
};

}  // namespace quenbrook
