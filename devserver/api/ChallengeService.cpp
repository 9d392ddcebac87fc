#include "devserver/api/ChallengeService.h"

#include <optional>
#include <string>
#include <utility>

#include "devserver/api/RandomText.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace cc = content::challenge;

template <class Reply, class Answer>
grpc::Status ChallengeService::Serve(grpc::ServerContextBase& context, const google::protobuf::Message& request,
                                     const char* method, const std::string& claimedId, Reply& reply, Answer answer) {
  std::optional<std::string> caller;
  if (!callerOf(*players_, context, caller) || !caller)
    return {grpc::StatusCode::UNAUTHENTICATED, "session token refused"};
  if (!claimedId.empty() && claimedId != *caller)
    return {grpc::StatusCode::PERMISSION_DENIED, "a challenge call acts for its own player only"};
  return serveContent(*store_, context, request, {.method = method, .playerIds = {*caller}}, reply,
                      [&] { answer(*caller); });
}

namespace {

void fillScore(cc::ChallengeScore& out, const std::string& id, const std::string& name, int score) {
  out.set_userid(id);
  out.set_username(name);
  out.set_score(score);
}

}  // namespace

grpc::ServerUnaryReactor* ChallengeService::CreateChallenge(grpc::CallbackServerContext* context,
                                                            const cc::CreateChallengeRequest* request,
                                                            cc::CreateChallengeReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return Serve(*context, *request, "/content.challenge.Challenge/CreateChallenge",
                 request->challengerscore().userid(), *reply, [&](const std::string& caller) {
                   const quiz::QuizContent content = store_->Content();
                   if (!content.deck(request->deckid()))
                     return reply->mutable_status()->set_code(api::CONTENT_CHALLENGE_INVALID);
                   ContentStore::StoredChallenge challenge{
                       .code = randomText(kCodeLength, kReadableAlphabet),
                       .deckId = request->deckid(),
                       .challengerId = caller,
                       .challengerName = request->challengerscore().username(),
                       .challengerScore = request->challengerscore().score(),
                       .questionIds = {request->questionids().begin(), request->questionids().end()}};
                   const std::string code = challenge.code;
                   if (!store_->AddChallenge(std::move(challenge)))
                     return reply->mutable_status()->set_code(api::CONTENT_UNKNOWN_ERROR);
                   reply->set_challengecode(code);
                 });
  });
}

grpc::ServerUnaryReactor* ChallengeService::GetChallenge(grpc::CallbackServerContext* context,
                                                         const cc::GetChallengeRequest* request,
                                                         cc::GetChallengeReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return Serve(*context, *request, "/content.challenge.Challenge/GetChallenge", request->tacklerid(), *reply,
                 [&](const std::string&) {
                   std::optional<ContentStore::StoredChallenge> challenge = store_->Challenge(request->challengecode());
                   const quiz::QuizContent content = store_->Content();
                   const quiz::QuizDeck* deck = challenge ? content.deck(challenge->deckId) : nullptr;
                   if (!deck) return reply->mutable_status()->set_code(api::CONTENT_CHALLENGE_INVALID);
                   reply->set_challengecode(challenge->code);
                   reply->mutable_deck()->set_deckid(deck->id);
                   reply->mutable_deck()->set_name(deck->name);
                   fillScore(*reply->mutable_challengerscore(), challenge->challengerId, challenge->challengerName,
                             challenge->challengerScore);
                   for (const std::string& id : challenge->questionIds)
                     for (const quiz::QuizQuestion& question : deck->questions)
                       if (question.id == id) fillBkrQuestion(question, *reply->add_questions());
                   if (!challenge->tackles.empty()) {
                     const ContentStore::StoredChallenge::Tackle& last = challenge->tackles.back();
                     fillScore(*reply->mutable_tacklerscore(), last.playerId, last.playerName, last.score);
                   }
                 });
  });
}

grpc::ServerUnaryReactor* ChallengeService::TackleChallenge(grpc::CallbackServerContext* context,
                                                            const cc::TackleChallengeRequest* request,
                                                            cc::TackleChallengeReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return Serve(*context, *request, "/content.challenge.Challenge/TackleChallenge", request->tacklerscore().userid(),
                 *reply, [&](const std::string& caller) {
                   std::optional<ContentStore::StoredChallenge::Tackle> tackle =
                       store_->Tackle(request->challengecode(), {.playerId = caller,
                                                                 .playerName = request->tacklerscore().username(),
                                                                 .score = request->tacklerscore().score()});
                   if (!tackle) return reply->mutable_status()->set_code(api::CONTENT_CHALLENGE_INVALID);
                   reply->set_challengewon(tackle->won);
                 });
  });
}

}  // namespace devserver
