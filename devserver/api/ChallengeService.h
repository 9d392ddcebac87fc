#pragma once
// The stand-in's async challenge service (content.challenge.Challenge) beside the content
// service, on the backend's port, keeping its challenges in the content store and obeying its
// controls (hold, code, missing status, the call log).
//
// A challenge changes and reveals players' scores, so each call acts for the player of the
// session its "authorization: Bearer <token>" names (a call without one, or with a token that
// is no session's, is refused UNAUTHENTICATED); an id in the request that is not that player's
// (the challenger's or the tackler's) is refused PERMISSION_DENIED. A challenge's code is drawn
// from the stand-in's random source; an unknown code answers CONTENT_CHALLENGE_INVALID, as does
// a deck the content does not hold. A tackle wins with a score at least the challenger's.
//
//   server.addService(std::make_unique<ChallengeService>(api.player, api.content));
//   api.content->Challenges();                 // what was created and tackled
//
// Runs on gRPC's threads; the stores lock.
#include <grpcpp/server_context.h>

#include <memory>

#include "backend/proto/Protos/challenge.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/ContentService.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

class ChallengeService final : public content::challenge::Challenge::CallbackService {
 public:
  ChallengeService(std::shared_ptr<PlayerStore> players, std::shared_ptr<ContentStore> store)
      : players_(std::move(players)), store_(std::move(store)) {}

  static constexpr size_t kCodeLength = 10;

  grpc::ServerUnaryReactor* GetChallenge(grpc::CallbackServerContext* context,
                                         const content::challenge::GetChallengeRequest* request,
                                         content::challenge::GetChallengeReply* reply) override;
  grpc::ServerUnaryReactor* CreateChallenge(grpc::CallbackServerContext* context,
                                            const content::challenge::CreateChallengeRequest* request,
                                            content::challenge::CreateChallengeReply* reply) override;
  grpc::ServerUnaryReactor* TackleChallenge(grpc::CallbackServerContext* context,
                                            const content::challenge::TackleChallengeRequest* request,
                                            content::challenge::TackleChallengeReply* reply) override;

 private:
  // Serves the call as the session's player, `answer(caller)` filling the reply, once the id
  // the request claims (empty claims nothing) is found to be that player's.
  template <class Reply, class Answer>
  grpc::Status Serve(grpc::ServerContextBase& context, const google::protobuf::Message& request, const char* method,
                     const std::string& claimedId, Reply& reply, Answer answer);

  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<ContentStore> store_;
};

}  // namespace devserver
