#pragma once
// The stand-in's Request service over the shared SocialGraph: send, answer and list the
// requests players send each other. Every call needs a session, whose player is the actor.
//
// Runs on gRPC's threads; the graph locks.
#include <memory>

#include "backend/proto/Protos/request.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/SocialGraph.h"

namespace devserver {

class RequestService final : public api::Request::CallbackService {
 public:
  RequestService(std::shared_ptr<PlayerStore> players, std::shared_ptr<SocialGraph> graph)
      : players_(std::move(players)), graph_(std::move(graph)) {}

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* Send(Context*, const api::SendRequest*, api::SendReply*) override;
  grpc::ServerUnaryReactor* Respond(Context*, const api::RespondRequest*, api::RespondReply*) override;
  grpc::ServerUnaryReactor* PendingRequests(Context*, const api::PendingRequestsRequest*,
                                            api::PendingRequestsReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<SocialGraph> graph_;
};

}  // namespace devserver
