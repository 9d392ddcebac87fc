#pragma once
// The stand-in's quiz content service (api.Content) on the backend's port: the quick-play
// deck list, a deck's questions in their order and the seen-question reports, over the
// quiz's decks (its own fixture until it is given the game server's). It asks for no
// session: the service knows its callers only by the ids they send.
//
//   api.content->HoldReplies(true);            // test controls: calls wait unanswered,
//   api.content->AnswerCode(101);              // every reply carries that code,
//   api.content->Calls();                      // what each call brought
//
// Runs on gRPC's threads; the store locks.
#include <grpcpp/server_context.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/proto/Protos/content.grpc.pb.h"
#include "devserver/quiz/QuizContent.h"

namespace devserver {

class ContentStore {
 public:
  ContentStore() : content_(Fixture()) {}

  // Two decks of six questions, "d1" and "d2", each in its own category.
  static quiz::QuizContent Fixture();
  void SetContent(quiz::QuizContent content);
  quiz::QuizContent Content() const;

  struct Call {
    std::string method;  // the full path
    size_t bodyBytes = 0;
    std::vector<std::string> customMetadata = {};  // the keys a caller added to gRPC's own
    std::string deckId = {};  // of a questions call
    std::vector<std::string> playerIds = {};  // of a questions or seen call
  };
  std::vector<Call> Calls() const;
  void Record(Call call);

  // While held, calls wait before they answer, until released or given up by their caller.
  void HoldReplies(bool hold);
  // Waits while replies are held; false when the caller gave up meanwhile.
  bool WaitWhileHeld(const grpc::ServerContext& context);
  // Every reply carries this code and nothing else; 0 answers normally again.
  void AnswerCode(int code);
  int Code() const;
  // Replies go out without their status.
  void OmitStatus(bool omit);
  bool OmitsStatus() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  quiz::QuizContent content_;
  std::vector<Call> calls_;
  bool held_ = false;
  int code_ = 0;
  bool omitStatus_ = false;
};

class ContentService final : public api::Content::Service {
 public:
  ContentService() : store_(std::make_shared<ContentStore>()) {}
  const std::shared_ptr<ContentStore>& store() const { return store_; }

  grpc::Status GetBkrDecks(grpc::ServerContext* context, const api::BkrDecksRequest* request,
                           api::BkrDecksReply* reply) override;
  grpc::Status GetBkrQuestions(grpc::ServerContext* context, const api::BkrQuestionsRequest* request,
                               api::BkrQuestionsReply* reply) override;
  grpc::Status GetBkrPrompt(grpc::ServerContext* context, const api::BkrPromptRequest* request,
                            api::BkrPromptReply* reply) override;
  grpc::Status MarkBkrQuestionsAsSeen(grpc::ServerContext* context, const api::BkrQuestionSeenRequest* request,
                                      api::BkrQuestionSeenReply* reply) override;

 private:
  // Records the call and waits out a hold; false when the caller gave up. `answer` fills the
  // reply unless a code or a missing status is asked for.
  template <class Reply, class Answer>
  grpc::Status Serve(grpc::ServerContext& context, const google::protobuf::Message& request, ContentStore::Call call,
                     Reply& reply, Answer answer);

  std::shared_ptr<ContentStore> store_;
};

}  // namespace devserver
