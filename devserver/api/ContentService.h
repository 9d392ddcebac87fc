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

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/proto/Protos/content.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/quiz/QuizContent.h"

namespace devserver {

// gRPC's own headers, and the transport's pseudo-headers; whatever else a caller sends is its own.
inline bool isTransportHeader(std::string_view key) {
  return key.starts_with(":") || key.starts_with("grpc-") || key == "user-agent" || key == "te" ||
         key == "content-type";
}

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
    std::vector<std::string> playerIds = {};  // of a questions or seen call, or a challenge call's caller
  };
  std::vector<Call> Calls() const;
  void Record(Call call);

  // While held, calls wait before they answer, until released or given up by their caller.
  void HoldReplies(bool hold);
  // Waits while replies are held; false when the caller gave up meanwhile.
  bool WaitWhileHeld(const grpc::ServerContextBase& context);
  // Every reply carries this code and nothing else; 0 answers normally again.
  void AnswerCode(int code);
  int Code() const;
  // Replies go out without their status.
  void OmitStatus(bool omit);
  bool OmitsStatus() const;

  // One async challenge as the challenge service keeps it.
  struct StoredChallenge {
    std::string code = {}, deckId = {}, challengerId = {}, challengerName = {};
    int challengerScore = 0;
    std::vector<std::string> questionIds = {};
    struct Tackle {
      std::string playerId = {}, playerName = {};
      int score = 0;
      bool won = false;
    };
    std::vector<Tackle> tackles = {};  // one per player, the latest score kept
  };
  static constexpr size_t kMaxChallenges = 10000;
  // False when the store is full.
  bool AddChallenge(StoredChallenge challenge);
  std::optional<StoredChallenge> Challenge(const std::string& code) const;
  // The tackle recorded; none for an unknown code.
  std::optional<StoredChallenge::Tackle> Tackle(const std::string& code, StoredChallenge::Tackle tackle);
  std::vector<StoredChallenge> Challenges() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  quiz::QuizContent content_;
  std::vector<Call> calls_;
  bool held_ = false;
  int code_ = 0;
  bool omitStatus_ = false;
  std::vector<StoredChallenge> challenges_;
};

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
