#pragma once
// The quiz content service's two clients (api.Content and content.challenge.Challenge) on
// one channel of their own, and the one shape of their calls: no metadata (no session or
// clock header of the main API), no deadline, each call's own RPC_TIMEOUT cancellation on
// the engine's timers, the answer on the main thread, never retried. The challenge calls
// alone carry the main API's `Authorization` and `ClientTime` once a session is held: they
// change and reveal players' scores, and the service takes the player from the session.
//
// Guarantees: every call answers exactly once, unless the client is disposed or destroyed
// first (then its answer is dropped); `ok` only for a reply with its status and that status
// SUCCESS: a missing status, any other code, a transport failure or the time-out all fail.
//
//   QBContentClient content(CreateBackendChannel({.host = host, .port = 5001, .caCertPem = pem}));
//   api::BkrDecksRequest solo;                      // SOLO, the quick-play list
//   content.GetBkrDecks(solo, [](ContentAnswer<api::BkrDecksReply> a) { if (a.ok) ...; });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <string>

#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/challenge.pb.h"
#include "backend/proto/Protos/content.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Content;  // the generated service: its header is included by the source file only
}
namespace content::challenge {
class Challenge;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

template <class Reply>
struct ContentAnswer {
  bool ok = false;
  // The reply's code, or CONTENT_UNKNOWN_ERROR when the call itself failed.
  api::ContentErrorCode code = api::CONTENT_UNKNOWN_ERROR;
  Reply reply;        // as it came; empty when the call itself failed
  std::string error;  // for the log: the transport's text, the time-out, or the missing status
};

template <class Reply>
using ContentDone = OnceCallback<void(ContentAnswer<Reply>)>;

class QBContentClient : public GRPCClientBase {
 public:
  explicit QBContentClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBContentClient() override;

  // The error text of an answer whose call was cancelled at its time-out.
  static constexpr const char* kCancelled = "cancelled";

  bool IsInitialized() const { return content_.IsOpen(); }
  std::shared_ptr<grpc::Channel> ClientChannel() const { return channel_; }
  // Drops both clients and lets the channel go; answers still in flight are dropped, and a
  // call made after it fails at once.
  void Dispose();

  void GetBkrDecks(api::BkrDecksRequest request, ContentDone<api::BkrDecksReply> done);
  void GetBkrQuestions(api::BkrQuestionsRequest request, ContentDone<api::BkrQuestionsReply> done);
  void MarkBkrQuestionsAsSeen(api::BkrQuestionSeenRequest request, ContentDone<api::BkrQuestionSeenReply> done);
  void GetChallenge(content::challenge::GetChallengeRequest request,
                    ContentDone<content::challenge::GetChallengeReply> done);
  void CreateChallenge(content::challenge::CreateChallengeRequest request,
                       ContentDone<content::challenge::CreateChallengeReply> done);
  void TackleChallenge(content::challenge::TackleChallengeRequest request,
                       ContentDone<content::challenge::TackleChallengeReply> done);

 private:
  template <class Reply, class Request, class Start>
  void Call(Request request, bool started, Start start, ContentDone<Reply> done, bool withSession = false);

  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::Content> content_;
  sdk::ServiceStub<content::challenge::Challenge> challenge_;
};

}  // namespace quenbrook
