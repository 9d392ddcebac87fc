// The quiz content clients against the stand-in's content service on loopback TLS: what a
// call carries, how each kind of end answers, and the time-out on the engine's clock.

#include "backend/clients/QBContentClient.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/api/ContentService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quenbrook::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ContentClient : public StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    content = std::make_unique<QBContentClient>(
        CreateBackendChannel({.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()}), env);
  }
  void TearDown() override {
    content.reset();
    StandIn::TearDown();
  }

  ContentAnswer<api::BkrDecksReply> Solo() {
    return Await<ContentAnswer<api::BkrDecksReply>>(
        [&](auto done) { content->GetBkrDecks(api::BkrDecksRequest(), std::move(done)); });
  }

  std::unique_ptr<QBContentClient> content;
};

std::vector<std::string> DeckIds(const api::BkrDecksReply& reply) {
  std::vector<std::string> ids;
  for (const auto& deck : reply.decks()) ids.push_back(deck.deckid());
  return ids;
}

TEST_F(ContentClient, TheQuickPlayListGoesWithAnEmptyBodyAndNoHeaderOfTheMainApi) {
  QBPlayerClient::SetToken("a-session-token");
  const auto answer = Solo();
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_THAT(DeckIds(answer.reply), ElementsAre("d1", "d2"));

  const auto seen = api.content->Calls();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "/api.Content/GetBkrDecks");
  EXPECT_EQ(seen[0].bodyBytes, 0u);
  EXPECT_THAT(seen[0].customMetadata, IsEmpty());
  EXPECT_THAT(calls->Paths(), ElementsAre("/api.Content/GetBkrDecks"));
}

TEST_F(ContentClient, QuestionsComeInTheirOrderForThePlayerAsked) {
  api::BkrQuestionsRequest request;
  request.set_deckid("d1");
  request.set_count(6);
  request.add_playerids("p1");
  const auto answer = Await<ContentAnswer<api::BkrQuestionsReply>>(
      [&](auto done) { content->GetBkrQuestions(request, std::move(done)); });
  ASSERT_TRUE(answer.ok) << answer.error;
  ASSERT_EQ(answer.reply.questions_size(), 6);
  EXPECT_EQ(answer.reply.questions(0).questionid(), "d1-q1");
  EXPECT_EQ(answer.reply.questions(5).questionid(), "d1-q6");
  EXPECT_THAT(api.content->Calls().back().playerIds, ElementsAre("p1"));

  request.set_deckid("nope");
  const auto unknown = Await<ContentAnswer<api::BkrQuestionsReply>>(
      [&](auto done) { content->GetBkrQuestions(request, std::move(done)); });
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.code, api::CONTENT_BKR_INVALID_DECK);
}

TEST_F(ContentClient, EveryCodeButSuccessAndAReplyWithoutItsStatusFail) {
  for (int code : {1, 101, 102, 103, 77}) {
    api.content->AnswerCode(code);
    const auto answer = Solo();
    EXPECT_FALSE(answer.ok) << code;
    EXPECT_EQ(answer.code, code);
  }
  api.content->AnswerCode(0);
  api.content->OmitStatus(true);
  const auto bare = Solo();
  EXPECT_FALSE(bare.ok);
  EXPECT_EQ(bare.code, api::CONTENT_UNKNOWN_ERROR);
  EXPECT_THAT(bare.error, ::testing::HasSubstr("status"));
}

TEST_F(ContentClient, ASilentServerIsCancelledAtTheTimeOutAndAnsweredOnce) {
  api.content->HoldReplies(true);
  std::vector<ContentAnswer<api::BkrDecksReply>> answers;
  content->GetBkrDecks({}, [&](auto answer) { answers.push_back(std::move(answer)); });
  ASSERT_TRUE(Pump([&] { return !api.content->Calls().empty(); }));

  clock.advanceMillis(QBConstants::RPC_TIMEOUT - 1);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(answers.empty()) << "not before the time-out";

  clock.advanceMillis(1);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  api.content->HoldReplies(false);
  Pump([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(sessionFailures, 0) << "the content service knows no session";
}

TEST_F(ContentClient, AnUnreachableHostFailsOnceWithoutRetrying) {
  devserver::BackendServer gone;
  ASSERT_EQ(gone.start(), "");
  const int port = gone.port();
  gone.stop();
  content = std::make_unique<QBContentClient>(
      CreateBackendChannel({.host = "localhost", .port = port, .caCertPem = server.caCertPem()}));

  std::vector<ContentAnswer<api::BkrDecksReply>> answers;
  content->GetBkrDecks({}, [&](auto answer) { answers.push_back(std::move(answer)); });
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  Pump([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_THAT(answers[0].error, StartsWith("gRPC 14"));
}

TEST_F(ContentClient, ACallAfterDisposeFailsAtOnceOnTheMainThread) {
  content->Dispose();
  EXPECT_FALSE(content->IsInitialized());
  std::vector<ContentAnswer<api::BkrDecksReply>> answers;
  content->GetBkrDecks({}, [&](auto answer) { answers.push_back(std::move(answer)); });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  EXPECT_FALSE(answers[0].ok);
  EXPECT_THAT(api.content->Calls(), IsEmpty());
}

}  // namespace
}  // namespace quenbrook::testing
