#pragma once
// The stand-in's quiz content service (api.Content) on the backend's port: the quick-play
// deck list, a deck's questions in their order and the seen-question reports, over the
// quiz's decks (its own fixture until it is given the game server's). It asks for no
// session: the service knows its callers only by the ids they send. The challenge service
// (ChallengeService.h) keeps its challenges in the same store and obeys the same controls.
//
//   api.content->HoldReplies(true);            // test controls: calls wait unanswered,
//   api.content->AnswerCode(101);              // every reply carries that code,
//   api.content->Calls();                      // what each call brought
//
// Runs on gRPC's threads; the store locks.
#include <grpcpp/server_context.h>

#include <memory>
#include <string_view>

#include "backend/proto/Protos/content.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/ContentStore.h"
#include "devserver/quiz/QuizContent.h"

namespace devserver {

// gRPC's own headers, and the transport's pseudo-headers; whatever else a caller sends is its own.
inline bool isTransportHeader(std::string_view key) {
  return key.starts_with(":") || key.starts_with("grpc-") || key == "user-agent" || key == "te" ||
         key == "content-type";
}

// How both content stand-ins serve a call: records it with the headers the caller added,
// waits out a hold, and answers the asked-for code or a missing status in place of `answer`,
// which fills the reply otherwise. Cancelled when the caller gave up meanwhile.
template <class Reply, class Answer>
grpc::Status serveContent(ContentStore& store, grpc::ServerContextBase& context,
                          const google::protobuf::Message& request, ContentStore::Call call, Reply& reply,
                          Answer answer) {
  call.bodyBytes = request.ByteSizeLong();
  for (const auto& [key, value] : context.client_metadata())
    if (!isTransportHeader(std::string_view(key.data(), key.size()))) call.customMetadata.emplace_back(key.data(), key.size());
  store.Record(std::move(call));
  if (!store.WaitWhileHeld(context)) return {grpc::StatusCode::CANCELLED, "the caller gave up"};
  if (int code = store.Code(); code != 0) {
    reply.mutable_status()->set_code(static_cast<api::ContentErrorCode>(code));
  } else {
    reply.mutable_status();
    answer();
  }
  if (store.OmitsStatus()) reply.clear_status();
  return grpc::Status::OK;
}

// A question of the quiz's decks as the content service's replies carry it.
void fillBkrQuestion(const quiz::QuizQuestion& question, api::BkrQuestion& out);

class ContentService final : public api::Content::CallbackService {
 public:
  ContentService() : store_(std::make_shared<ContentStore>()) {}
  const std::shared_ptr<ContentStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* GetBkrDecks(grpc::CallbackServerContext* context, const api::BkrDecksRequest* request,
                                        api::BkrDecksReply* reply) override;
  grpc::ServerUnaryReactor* GetBkrQuestions(grpc::CallbackServerContext* context,
                                            const api::BkrQuestionsRequest* request,
                                            api::BkrQuestionsReply* reply) override;
  grpc::ServerUnaryReactor* GetBkrPrompt(grpc::CallbackServerContext* context, const api::BkrPromptRequest* request,
                                         api::BkrPromptReply* reply) override;
  grpc::ServerUnaryReactor* MarkBkrQuestionsAsSeen(grpc::CallbackServerContext* context,
                                                   const api::BkrQuestionSeenRequest* request,
                                                   api::BkrQuestionSeenReply* reply) override;

 private:
  std::shared_ptr<ContentStore> store_;
};

}  // namespace devserver
