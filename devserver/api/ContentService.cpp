#include "devserver/api/ContentService.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>

namespace devserver {

namespace {

quiz::QuizDeck fixtureDeck(const std::string& id, const std::string& name) {
  quiz::QuizDeck deck;
  deck.id = id;
  deck.name = name;
  for (int i = 1; i <= 6; ++i)
    deck.questions.push_back({.id = id + "-q" + std::to_string(i),
                              .question = name + " question " + std::to_string(i) + "?",
                              .trivia = "A fact about " + name + ".",
                              .level = (i - 1) % 3,
                              .answer = i % 2 ? "YEVO" : "QUIB"});
  return deck;
}

}  // namespace

void fillBkrQuestion(const quiz::QuizQuestion& question, api::BkrQuestion& out) {
  out.set_questionid(question.id);
  out.set_question(question.question);
  out.set_answer(question.answer == "YEVO" ? api::YEVO : api::QUIB);
  out.set_level(static_cast<api::BkrLevel>(question.level));
  out.set_trivia(question.trivia);
}

quiz::QuizContent ContentStore::Fixture() {
  quiz::QuizContent content;
  content.decks = {fixtureDeck("d1", "Animals"), fixtureDeck("d2", "Planets")};
  content.categories = {{.id = "c1", .name = "Nature", .color = "#33AA55", .deckIds = {"d1"}},
                        {.id = "c2", .name = "Space", .color = "#3355AA", .deckIds = {"d2"}}};
  return content;
}

void ContentStore::SetContent(quiz::QuizContent content) {
  std::lock_guard lock(mutex_);
  content_ = std::move(content);
}

quiz::QuizContent ContentStore::Content() const {
  std::lock_guard lock(mutex_);
  return content_;
}

std::vector<ContentStore::Call> ContentStore::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void ContentStore::Record(Call call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void ContentStore::HoldReplies(bool hold) {
  {
    std::lock_guard lock(mutex_);
    held_ = hold;
  }
  released_.notify_all();
}

bool ContentStore::WaitWhileHeld(const grpc::ServerContextBase& context) {
  std::unique_lock lock(mutex_);
  while (held_) {
    if (context.IsCancelled()) return false;
    released_.wait_for(lock, std::chrono::milliseconds(5));
  }
  return !context.IsCancelled();
}

void ContentStore::AnswerCode(int code) {
  std::lock_guard lock(mutex_);
  code_ = code;
}

int ContentStore::Code() const {
  std::lock_guard lock(mutex_);
  return code_;
}

void ContentStore::OmitStatus(bool omit) {
  std::lock_guard lock(mutex_);
  omitStatus_ = omit;
}

bool ContentStore::OmitsStatus() const {
  std::lock_guard lock(mutex_);
  return omitStatus_;
}

bool ContentStore::AddChallenge(StoredChallenge challenge) {
  std::lock_guard lock(mutex_);
  if (challenges_.size() >= kMaxChallenges) return false;
  challenges_.push_back(std::move(challenge));
  return true;
}

std::optional<ContentStore::StoredChallenge> ContentStore::Challenge(const std::string& code) const {
  std::lock_guard lock(mutex_);
  auto found = std::ranges::find(challenges_, code, &StoredChallenge::code);
  if (found == challenges_.end()) return std::nullopt;
  return *found;
}

std::optional<ContentStore::StoredChallenge::Tackle> ContentStore::Tackle(const std::string& code,
                                                                          StoredChallenge::Tackle tackle) {
  std::lock_guard lock(mutex_);
  auto found = std::ranges::find(challenges_, code, &StoredChallenge::code);
  if (found == challenges_.end()) return std::nullopt;
  // A tie goes to the one who took the challenge up, as the game shows it.
  tackle.won = tackle.score >= found->challengerScore;
  auto earlier = std::ranges::find(found->tackles, tackle.playerId, &StoredChallenge::Tackle::playerId);
  if (earlier != found->tackles.end()) found->tackles.erase(earlier);
  found->tackles.push_back(tackle);
  return tackle;
}

std::vector<ContentStore::StoredChallenge> ContentStore::Challenges() const {
  std::lock_guard lock(mutex_);
  return challenges_;
}

grpc::ServerUnaryReactor* ContentService::GetBkrDecks(grpc::CallbackServerContext* context,
                                                      const api::BkrDecksRequest* request, api::BkrDecksReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveContent(*store_, *context, *request, {.method = "/api.Content/GetBkrDecks"}, *reply, [&] {
      const quiz::QuizContent content = store_->Content();
      for (const quiz::QuizDeck& deck : content.decks) {
        api::BkrDeck& out = *reply->add_decks();
        out.set_deckid(deck.id);
        out.set_name(deck.name);
        out.set_unlocklevel(deck.unlockLvl);
        out.set_iconurl(deck.icon);
        out.set_description(deck.desc);
        out.set_label(deck.label);
        for (const std::string& tag : deck.searchTags) out.add_searchtags(tag);
      }
      if (!request->includecategories()) return;
      for (const quiz::QuizCategory& category : content.categories) {
        api::BkrCategory& out = *reply->add_categories();
        out.set_id(category.id);
        out.set_name(category.name);
        out.set_color(category.color);
        for (const std::string& id : category.deckIds) out.add_deckids(id);
      }
    });
  });
}

grpc::ServerUnaryReactor* ContentService::GetBkrQuestions(grpc::CallbackServerContext* context,
                                                          const api::BkrQuestionsRequest* request,
                                                          api::BkrQuestionsReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    ContentStore::Call call{.method = "/api.Content/GetBkrQuestions",
                            .deckId = request->deckid(),
                            .playerIds = {request->playerids().begin(), request->playerids().end()}};
    return serveContent(*store_, *context, *request, std::move(call), *reply, [&] {
      const quiz::QuizContent content = store_->Content();
      const quiz::QuizDeck* deck = content.deck(request->deckid());
      if (!deck) return reply->mutable_status()->set_code(api::CONTENT_BKR_INVALID_DECK);
      if (request->count() <= 0) return reply->mutable_status()->set_code(api::CONTENT_BKR_INVALID_COUNT);
      const size_t count = std::min(deck->questions.size(), static_cast<size_t>(request->count()));
      for (size_t i = 0; i < count; ++i) {
        fillBkrQuestion(deck->questions[i], *reply->add_questions());
      }
    });
  });
}

grpc::ServerUnaryReactor* ContentService::GetBkrPrompt(grpc::CallbackServerContext* context,
                                                       const api::BkrPromptRequest* request,
                                                       api::BkrPromptReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveContent(*store_, *context, *request, {.method = "/api.Content/GetBkrPrompt"}, *reply, [] {});
  });
}

grpc::ServerUnaryReactor* ContentService::MarkBkrQuestionsAsSeen(grpc::CallbackServerContext* context,
                                                                 const api::BkrQuestionSeenRequest* request,
                                                                 api::BkrQuestionSeenReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    ContentStore::Call call{.method = "/api.Content/MarkBkrQuestionsAsSeen"};
    for (const api::BkrQuestionSeen& seen : request->questionseens()) call.playerIds.push_back(seen.playerid());
    return serveContent(*store_, *context, *request, std::move(call), *reply, [] {});
  });
}

}  // namespace devserver
