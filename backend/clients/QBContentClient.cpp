/*
 * Sends the quiz content and challenge requests over one shared channel and turns each outcome
 * into a ContentAnswer. The public methods only pick the stub and the RPC; Call does the rest,
 * from the check for a closed client to the mapping of replies and failures. The challenge methods
 * ask Call for session headers, the content methods do not. Dispose closes both stubs, after which
 * Call answers with an error instead of sending.
 */
#include "backend/clients/QBContentClient.h"

#include <grpcpp/channel.h>
#include <utility>

#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/challenge.grpc.pb.h"
#include "backend/proto/Protos/content.grpc.pb.h"

namespace quenbrook {

// The stubs are built from the member channel_, since the parameter has been moved from by then.
// This relies on channel_ being declared before them in the class.
QBContentClient::QBContentClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(std::move(channel)),
      content_(channel_), challenge_(channel_) {}

QBContentClient::~QBContentClient() = default;

// Both stubs close together, which lets IsInitialized() look at the content stub alone.
void QBContentClient::Dispose() {
  content_.Close();
  challenge_.Close();
  channel_.reset();
}

// The one path of all requests. `started` receives the caller's async pointer as a bool: null
// means the stub is closed, and `start`, which would use that pointer, is then never run.
template <class Reply, class Request, class Start>
void QBContentClient::Call(Request request, bool started, Start start, ContentDone<Reply> done, bool withSession) {
  // Shared because the reply and failure handlers both need the callback, which can run only once.
  auto shared = std::make_shared<ContentDone<Reply>>(std::move(done));
  auto fail = [shared](std::string error) {
    // ok and code keep their defaults here, false and CONTENT_UNKNOWN_ERROR, so only the text
    // tells one failed call from another.
    ContentAnswer<Reply> answer;
    answer.error = std::move(error);
    std::move(*shared).Run(std::move(answer));
  };
  if (!started) {
    Post([fail] { fail("the content client is disposed"); });
    return;
  }
  // A failure here says nothing of the main API's session, even on a call that carried it.
  Send<Reply>(
      std::move(request), std::move(start),
      {.headers = withSession && !QBPlayerClient::Token().empty(), .raiseSessionEvent = false},
      [shared](const Reply& reply) {
        ContentAnswer<Reply> answer;
        answer.code = reply.status().code();
        answer.ok = answer.code == api::CONTENT_SUCCESS;
        // Copied for failing codes as well, so a caller can read the details of a refusal.
        answer.reply = reply;
        std::move(*shared).Run(std::move(answer));
      },
      [fail](const RpcFailure& failure) {
        switch (failure.kind) {
          case RpcFailure::Kind::NoStatus: return fail("a reply without its status");
          case RpcFailure::Kind::Cancelled: return fail(kCancelled);
          case RpcFailure::Kind::Transport:
            // Only the call's own time-out cancels it.
            if (failure.code == grpc::StatusCode::CANCELLED) return fail(kCancelled);
            // The number is gRPC's own status code, so an unavailable server (14) reads "gRPC 14:
            // " followed by the transport's message.
            return fail("gRPC " + std::to_string(static_cast<int>(failure.code)) + ": " + failure.message);
        }
      });
}

void QBContentClient::GetBkrDecks(api::BkrDecksRequest request, ContentDone<api::BkrDecksReply> done) {
  // async() is asked for only while the stub is open. A closed one gives null, which Call takes as
  // not started; the other methods follow the same pattern.
  auto* async = content_.IsOpen() ? content_->async() : nullptr;
  Call<api::BkrDecksReply>(
      std::move(request), async, [async](auto... call) { async->GetBkrDecks(call...); }, std::move(done));
}

void QBContentClient::GetBkrQuestions(api::BkrQuestionsRequest request, ContentDone<api::BkrQuestionsReply> done) {
  auto* async = content_.IsOpen() ? content_->async() : nullptr;
  Call<api::BkrQuestionsReply>(
      std::move(request), async, [async](auto... call) { async->GetBkrQuestions(call...); }, std::move(done));
}

void QBContentClient::MarkBkrQuestionsAsSeen(api::BkrQuestionSeenRequest request,
                                             ContentDone<api::BkrQuestionSeenReply> done) {
  auto* async = content_.IsOpen() ? content_->async() : nullptr;
  Call<api::BkrQuestionSeenReply>(
      std::move(request), async, [async](auto... call) { async->MarkBkrQuestionsAsSeen(call...); }, std::move(done));
}

void QBContentClient::GetChallenge(content::challenge::GetChallengeRequest request,
                                   ContentDone<content::challenge::GetChallengeReply> done) {
  auto* async = challenge_.IsOpen() ? challenge_->async() : nullptr;
  // The final true asks Call for the session headers, as in the two challenge methods below.
  Call<content::challenge::GetChallengeReply>(
      std::move(request), async, [async](auto... call) { async->GetChallenge(call...); }, std::move(done),
      true);
}

void QBContentClient::CreateChallenge(content::challenge::CreateChallengeRequest request,
                                      ContentDone<content::challenge::CreateChallengeReply> done) {
  auto* async = challenge_.IsOpen() ? challenge_->async() : nullptr;
  Call<content::challenge::CreateChallengeReply>(
      std::move(request), async, [async](auto... call) { async->CreateChallenge(call...); }, std::move(done),
      true);
}

void QBContentClient::TackleChallenge(content::challenge::TackleChallengeRequest request,
                                      ContentDone<content::challenge::TackleChallengeReply> done) {
  auto* async = challenge_.IsOpen() ? challenge_->async() : nullptr;
  Call<content::challenge::TackleChallengeReply>(
      std::move(request), async, [async](auto... call) { async->TackleChallenge(call...); }, std::move(done),
      true);
}

}  // namespace quenbrook
