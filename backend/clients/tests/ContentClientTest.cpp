// The quiz content clients against the stand-in's content and challenge services on loopback
// TLS: what a call carries, how each kind of end answers, and the time-out on the engine's clock.

#include "backend/clients/QBContentClient.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/api/ChallengeService.h"
#include "devserver/api/ContentService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quenbrook::testing {
namespace {

using ::testing::Contains;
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
    // The client is released before the base stops the server it is connected to.
    content.reset();
    StandIn::TearDown();
  }

  // The simplest call there is, for tests that look at how a call ends and not at what it asks.
  ContentAnswer<api::BkrDecksReply> Solo() {
    return Await<ContentAnswer<api::BkrDecksReply>>(
        [&](auto done) { content->GetBkrDecks(api::BkrDecksRequest(), std::move(done)); });
  }

  std::unique_ptr<QBContentClient> content;
};

// Keeps the order of the reply, so a comparison with ElementsAre checks the order of the decks
// too.
std::vector<std::string> DeckIds(const api::BkrDecksReply& reply) {
  std::vector<std::string> ids;
  for (const auto& deck : reply.decks()) ids.push_back(deck.deckid());
  return ids;
}

TEST_F(ContentClient, TheQuickPlayListGoesWithAnEmptyBodyAndNoHeaderOfTheMainApi) {
  // A session is set on purpose: without one, the absence of an authorization header would prove
  // nothing.
  QBPlayerClient::SetToken("a-session-token");
  const auto answer = Solo();
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_THAT(DeckIds(answer.reply), ElementsAre("d1", "d2"));

  const auto seen = api.content->Calls();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "/api.Content/GetBkrDecks");
  // A protobuf message with no field set serialises to zero bytes.
  EXPECT_EQ(seen[0].bodyBytes, 0u);
  EXPECT_THAT(seen[0].customMetadata, IsEmpty());
  EXPECT_THAT(calls->Paths(), ElementsAre("/api.Content/GetBkrDecks"));
}

TEST_F(ContentClient, QuestionsComeInTheirOrderForThePlayerAsked) {
  api::BkrQuestionsRequest request;
  request.set_deckid("d1");
  // The count takes in d1-q1 to d1-q6, so checking the first and the last question against their
  // numbers shows both the order and the length.
  request.set_count(6);
  request.add_playerids("p1");
  const auto answer = Await<ContentAnswer<api::BkrQuestionsReply>>(
      [&](auto done) { content->GetBkrQuestions(request, std::move(done)); });
  ASSERT_TRUE(answer.ok) << answer.error;
  ASSERT_EQ(answer.reply.questions_size(), 6);
  EXPECT_EQ(answer.reply.questions(0).questionid(), "d1-q1");
  EXPECT_EQ(answer.reply.questions(5).questionid(), "d1-q6");
  EXPECT_THAT(api.content->Calls().back().playerIds, ElementsAre("p1"));

  // The rest of the request stays as it was, so the deck alone causes the failure. It comes back
  // as a code in the reply and not as a transport error.
  request.set_deckid("nope");
  const auto unknown = Await<ContentAnswer<api::BkrQuestionsReply>>(
      [&](auto done) { content->GetBkrQuestions(request, std::move(done)); });
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.code, api::CONTENT_BKR_INVALID_DECK);
}

TEST_F(ContentClient, EveryCodeButSuccessAndAReplyWithoutItsStatusFail) {
  // Each code has to reach the caller unchanged, so that it can tell the failures apart.
  for (int code : {1, 101, 102, 103, 77}) {
    api.content->AnswerCode(code);
    const auto answer = Solo();
    EXPECT_FALSE(answer.ok) << code;
    EXPECT_EQ(answer.code, code);
  }
  // The code goes back to 0 first, so that only the missing status can make the next call fail. A
  // reply without one must not pass for success just because an unset code reads as 0.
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
  // The call has to be at the server before the clock moves, so that the time-out meets a call
  // that is really in progress.
  ASSERT_TRUE(Pump([&] { return !api.content->Calls().empty(); }));

  // The time-out runs on the test's own clock, which moves only when told to. One millisecond
  // short of the limit nothing may happen, and the 50 ms of real pumping would bring out an answer
  // given too early.
  clock.advanceMillis(QBConstants::RPC_TIMEOUT - 1);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_TRUE(answers.empty()) << "not before the time-out";

  clock.advanceMillis(1);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  // Letting the held reply go after the time-out gives it a chance to arrive late; the 200 ms that
  // follow would show it as a second answer.
  api.content->HoldReplies(false);
  Pump([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(sessionFailures, 0) << "the content service knows no session";
}

TEST_F(ContentClient, AnUnreachableHostFailsOnceWithoutRetrying) {
  devserver::BackendServer gone;
  // An empty string means the server started.
  ASSERT_EQ(gone.start(), "");
  const int port = gone.port();
  // Starting and stopping a server yields a port that was free a moment ago and now has no
  // listener, which is surer than picking a number.
  gone.stop();
  content = std::make_unique<QBContentClient>(
      CreateBackendChannel({.host = "localhost", .port = port, .caCertPem = server.caCertPem()}));

  std::vector<ContentAnswer<api::BkrDecksReply>> answers;
  content->GetBkrDecks({}, [&](auto answer) { answers.push_back(std::move(answer)); });
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  // A retry that led to another answer would show up during this wait.
  Pump([] { return false; }, std::chrono::milliseconds(200));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  // gRPC status 14 is UNAVAILABLE, the code for a server that cannot be reached.
  EXPECT_THAT(answers[0].error, StartsWith("gRPC 14"));
}

TEST_F(ContentClient, ACallAfterDisposeFailsAtOnceOnTheMainThread) {
  content->Dispose();
  EXPECT_FALSE(content->IsInitialized());
  std::vector<ContentAnswer<api::BkrDecksReply>> answers;
  content->GetBkrDecks({}, [&](auto answer) { answers.push_back(std::move(answer)); });
  // Checked before any pumping: a caller may count on its own code after the call running before
  // the callback does.
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  EXPECT_FALSE(answers[0].ok);
  // The failure is decided in the client, and nothing was sent to the server.
  EXPECT_THAT(api.content->Calls(), IsEmpty());
}

namespace cc = content::challenge;

// Uses the same client as the tests above, but these calls carry the session, so who is signed in
// decides how they end.
class ChallengeCalls : public ContentClient {
 protected:
  // A guest with a session of its own, which the client then carries.
  std::string SignIn(const std::string& device) {
    QBRegisterResponse guest = RegisterGuest(device);
    EXPECT_TRUE(guest.isSuccess) << guest.errMsg;
    // The token is static and shared by the clients, so a second sign-in changes the player for
    // the calls after it, and the first guest is no longer the one acting.
    QBPlayerClient::SetToken(guest.Token);
    return guest.profile ? guest.profile->playerId() : std::string();
  }

  // The id is what the request claims, apart from the session that is signed in. Passing someone
  // else's id is how the tests pose as another player.
  ContentAnswer<cc::CreateChallengeReply> Create(const std::string& asId, int score) {
    cc::CreateChallengeRequest request;
    request.mutable_challengerscore()->set_userid(asId);
    request.mutable_challengerscore()->set_username("Ana");
    request.mutable_challengerscore()->set_score(score);
    request.set_deckid("d1");
    // Deliberately not in rising order, so that a service which sorted the questions by id would
    // be noticed.
    for (const char* id : {"d1-q4", "d1-q2", "d1-q6"}) request.add_questionids(id);
    return Await<ContentAnswer<cc::CreateChallengeReply>>(
        [&](auto done) { content->CreateChallenge(request, std::move(done)); });
  }
  ContentAnswer<cc::GetChallengeReply> Get(const std::string& code, const std::string& asId) {
    cc::GetChallengeRequest request;
    request.set_challengecode(code);
    request.set_tacklerid(asId);
    return Await<ContentAnswer<cc::GetChallengeReply>>(
        [&](auto done) { content->GetChallenge(request, std::move(done)); });
  }
  ContentAnswer<cc::TackleChallengeReply> Tackle(const std::string& code, const std::string& asId, int score) {
    cc::TackleChallengeRequest request;
    request.set_challengecode(code);
    request.mutable_tacklerscore()->set_userid(asId);
    request.mutable_tacklerscore()->set_username("Bo");
    request.mutable_tacklerscore()->set_score(score);
    return Await<ContentAnswer<cc::TackleChallengeReply>>(
        [&](auto done) { content->TackleChallenge(request, std::move(done)); });
  }
};

TEST_F(ChallengeCalls, GoWithTheSessionAndTheServiceActsForThatPlayerOnly) {
  // gRPC 16 is UNAUTHENTICATED. The call itself fails here, so the check reads the error text and
  // not a code from a reply.
  EXPECT_THAT(Create("", 40).error, StartsWith("gRPC 16")) << "no session, no challenge";

  const std::string ana = SignIn("device-a");
  const auto created = Create(ana, 40);
  ASSERT_TRUE(created.ok) << created.error;
  const std::string code = created.reply.challengecode();
  EXPECT_EQ(code.size(), devserver::ChallengeService::kCodeLength);
  // Read before the refused attempt below, so the last call seen is the one that created the
  // challenge.
  const auto seen = api.content->Calls();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().method, "/content.challenge.Challenge/CreateChallenge");
  EXPECT_THAT(seen.back().customMetadata, Contains("authorization"));
  EXPECT_THAT(seen.back().customMetadata, Contains("clienttime"));
  EXPECT_THAT(Create("somebody-else", 99).error, StartsWith("gRPC 7")) << "another player's id is refused";

  const std::string bo = SignIn("device-b");
  // The checks that follow pose as Ana while Bo is signed in, and they would mean nothing if both
  // had the same id.
  ASSERT_NE(bo, ana);
  // gRPC 7 is PERMISSION_DENIED: there is a session, but it belongs to another player.
  EXPECT_THAT(Get(code, ana).error, StartsWith("gRPC 7"));
  const auto loaded = Get(code, bo);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(loaded.reply.challengerscore().userid(), ana);
  EXPECT_EQ(loaded.reply.challengerscore().score(), 40);
  EXPECT_EQ(loaded.reply.deck().name(), "Animals");
  std::vector<std::string> ids;
  for (const auto& question : loaded.reply.questions()) ids.push_back(question.questionid());
  EXPECT_THAT(ids, ElementsAre("d1-q4", "d1-q2", "d1-q6")) << "the challenge's questions, in its order";
  // No one has taken the challenge up yet; after the two tackles below the same request does bring
  // a score.
  EXPECT_FALSE(loaded.reply.has_tacklerscore());

  EXPECT_THAT(Tackle(code, ana, 100).error, StartsWith("gRPC 7"));
  // The score to beat is 40, so 40 wins and the 39 tried next loses.
  const auto tie = Tackle(code, bo, 40);
  ASSERT_TRUE(tie.ok) << tie.error;
  EXPECT_TRUE(tie.reply.challengewon()) << "a tie goes to the one who took it up";
  const auto lower = Tackle(code, bo, 39);
  ASSERT_TRUE(lower.ok);
  EXPECT_FALSE(lower.reply.challengewon());
  EXPECT_TRUE(Get(code, bo).reply.has_tacklerscore());

  const auto stored = api.content->Challenges();
  // The attempts without a session and under a stranger's id have left nothing behind, and neither
  // has the refused score of 100 in Ana's name.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].challengerId, ana);
  ASSERT_EQ(stored[0].tackles.size(), 1u) << "one score per player, the latest";
  EXPECT_EQ(stored[0].tackles[0].playerId, bo);
  // The later 39 has replaced the 40 although it is lower, so the score kept is not the best one.
  EXPECT_EQ(stored[0].tackles[0].score, 39);

  // An unknown challenge is answered with a code in the reply, unlike the refusals above, which
  // end the call with a gRPC status.
  EXPECT_EQ(Get("no-such-code", bo).code, api::CONTENT_CHALLENGE_INVALID);
  EXPECT_EQ(Tackle("no-such-code", bo, 1).code, api::CONTENT_CHALLENGE_INVALID);
}

}  // namespace
}  // namespace quenbrook::testing
