// Match reporting's failures, against the stand-in over real gRPC and TLS: a failed end held
// while the session is invalid and run once after the next one, the texts of each operation
// when its call cannot be made or has no status, and the alert that makes a game leave.
#include <gtest/gtest.h>

#include "backend/clients/tests/MatchReporting.h"
#include "devserver/api/MatchService.h"
#include "engine/tests/foundation_support.h"

namespace quenbrook::testing {
namespace {

// Drives the fixture's game-match manager, and in the second test a bare QBMatchEndClient, into
// failures and checks what the caller's callback hears. Answers arrive later through callbacks, so
// the tests pump until a local variable has been filled, and those locals must outlive the pumping
// that writes them. The fixture's env, sessionValid, online and failure counter steer the runs.
// Because Reporter() builds its manager on first use, the last test drops it before changing the
// environment for its next case.
TEST_F(MatchReporting, AFailedEndIsHeldWhileTheSessionIsInvalidAndRunsOnceAfterTheNextSuccessfulSession) {
  RegisterRecord(me);
  ASSERT_TRUE(StartMatch(1).IsSuccess());
  Reporter().AddRoundStat("r1", {{"score", int32_t{20}}, {"won", true}});

  std::vector<Ended> answers;
  // The token and the flag change after the start has succeeded, so the end alone is refused, and
  // its failure meets an invalid session.
  QBPlayerClient::SetToken("stale-token");
  sessionValid = false;
  // This callback runs twice, for the refusal and for the repeat, so it appends to the list
  // instead of overwriting one answer.
  Reporter().EndMatch(kGame, me, 1, false, [&](bool ok, const std::string& message, auto u, auto r, auto e) {
    answers.push_back(Ended{ok, message, u, r, e});
  });
  ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(sessionFailures, 1);
  EXPECT_TRUE(Reporter().HasHeldRetry());

  RaiseSessionResponse(api::PLAYER_CREATESESSION_PLAYER_COOLDOWN);
  // A predicate that stays false keeps the pump going for the full 50 ms, which gives an unwanted
  // resend time to show up before the count is checked.
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(CallsTo("EndMatch"), 1u) << "a failed session creation leaves it held";
  EXPECT_TRUE(Reporter().HasHeldRetry());

  // Both must be restored before the response is raised, since that response sets off the repeat,
  // which needs a working session.
  ActAs(me);
  sessionValid = true;
  RaiseSessionResponse(api::SUCCESS);
  ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
  EXPECT_TRUE(answers[1].ok) << "the same callback hears the repeat: " << answers[1].message;
  EXPECT_FALSE(Reporter().HasHeldRetry());
  // Nothing is held by now, so the second success must not send: the total stays at 2, one refused
  // end and one repeat.
  RaiseSessionResponse(api::SUCCESS);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(CallsTo("EndMatch"), 2u) << "once";
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(MatchReporting, EachOperationAnswersItsOwnTextsWhenTheCallCannotBeMadeOrHasNoStatus) {
  RegisterRecord(me);
  const int port = engine::testing::closedLoopbackPort();
  struct Case {
    const char* name;
    // A factory, not a ready client, so the third row's OmitStatus switch is thrown when its own
    // case runs and not while the table is being built.
    std::function<std::unique_ptr<QBMatchEndClient>()> make;
    std::pair<api::ErrorCode, std::string> start;
    std::pair<bool, std::string> check;
    std::pair<api::ErrorCode, std::string> end;
  };
  const std::string generic = env.Messages.GENERIC_ERROR_MESSAGE;
  const std::vector<Case> cases = {
      {"an unreachable server",
       [&] {
         return std::make_unique<QBMatchEndClient>(
             BackendChannelSettings{.host = "localhost", .port = port, .caCertPem = server.caCertPem()}, env);
       },
       {api::UNKNOWN_ERROR, "Cancelled"}, {false, "Failed"}, {api::UNKNOWN_ERROR, generic}},
      {"a disposed client",
       [&] {
         auto client = std::make_unique<QBMatchEndClient>(channel, env);
         client->Dispose();
         return client;
       },
       {api::UNKNOWN_ERROR, "Failed"}, {false, "Failed"}, {api::UNKNOWN_ERROR, generic}},
      {"replies without their Status",
       [&] {
         api.matches->OmitStatus(true);
         return std::make_unique<QBMatchEndClient>(channel, env);
       },
       {api::UNKNOWN_ERROR, generic}, {false, generic}, {api::UNKNOWN_ERROR, generic}},
  };
  // The round has an id and no stats, which is enough because no case gets as far as a judged
  // match.
  auto round = std::make_shared<core::models::QBProtoRoundStats>("r1");
  for (const Case& c : cases) {
    std::unique_ptr<QBMatchEndClient> client = c.make();
    auto start = Await<QBAPIResponse<std::optional<api::StartMatchReply>>>(
        [&](auto done) { client->StartMatch(kGame, me, 1, std::move(done)); });
    EXPECT_EQ(std::make_pair(start.Status(), start.StatusMessage()), c.start) << c.name;
    EXPECT_FALSE(start.Response()) << c.name;

    std::optional<std::pair<bool, std::string>> check;
    client->ValidateMatch(kGame, me, *round, [&](bool ok, std::string m) { check.emplace(ok, m); });
    ASSERT_TRUE(Pump([&] { return check.has_value(); })) << c.name;
    EXPECT_EQ(*check, c.check) << c.name;

    std::optional<api::Status> end;
    // Starts as true so that the callback has to clear it, which happens when the three lists are
    // all absent.
    bool lists = true;
    client->EndMatch(kGame, me, "m-1", {round}, [&](api::Status s, auto u, auto r, auto e) {
      end = s;
      lists = u || r || e;
    });
    ASSERT_TRUE(Pump([&] { return end.has_value(); })) << c.name;
    EXPECT_EQ(std::make_pair(end->code(), end->message()), c.end) << c.name;
    EXPECT_FALSE(lists) << c.name;
    api.matches->OmitStatus(false);
  }
  // Three cases with three operations make nine failures, and the count is still 0.
  EXPECT_EQ(sessionFailures, 0) << "an unreachable server is no session failure";
}

TEST_F(MatchReporting, WithoutARecordTheGameGetsTheErrorAlertWhoseAnswerLeavesTheGame) {
  std::vector<DefaultAlert> alerts;
  int unloads = 0;
  // The alert is stored, not answered, so the test can look at the state before and after the
  // player's tap.
  env.ShowDefaultAlert = [&](DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [&] { ++unloads; };
  struct Case {
    const char* name;
    std::string gameCode;
    bool online, offlineGame;
    std::string message;
  };
  // The first and third rows differ in offlineGame alone and expect the same text, so that flag
  // does not change the alert. The second is online and fails for its empty game code.
  for (const Case& c : {Case{"offline, in an offline game", kGame, false, true, env.Messages.NO_INTERNET},
                        Case{"no game loaded", "", true, false, env.Messages.GENERIC_ERROR_MESSAGE},
                        Case{"the facade finds no internet", kGame, false, false, env.Messages.NO_INTERNET}}) {
    alerts.clear();
    unloads = 0;
    // A manager kept from the previous case would carry its state along; the next Reporter() call
    // builds a fresh one.
    reporter.reset();
    online = c.online;
    // The lambda stays in env after this iteration, so it owns a copy of the code and does not
    // refer to c.
    env.GameCode = [code = c.gameCode] { return code; };
    std::vector<QBPlayerGamePtr> heard;
    Reporter().RegisterOrRestorePlayerGame([&](QBPlayerGamePtr record) { heard.push_back(record); }, c.offlineGame);
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); })) << c.name;
    EXPECT_EQ(alerts[0].title, "Error") << c.name;
    EXPECT_EQ(alerts[0].message, c.message) << c.name;
    EXPECT_EQ(alerts[0].positiveButtonText, "OK") << c.name;
    EXPECT_FALSE(alerts[0].negativeButtonText) << c.name;
    EXPECT_TRUE(alerts[0].closeOnTap) << c.name;
    EXPECT_TRUE(heard.empty()) << c.name;
    // Answers as the player would. The caller hears its single null record now, not when the alert
    // was shown.
    alerts[0].callback(true);
    EXPECT_EQ(heard, (std::vector<QBPlayerGamePtr>{nullptr})) << c.name;
    EXPECT_EQ(unloads, 1) << c.name;
  }
}

}  // namespace
}  // namespace quenbrook::testing
