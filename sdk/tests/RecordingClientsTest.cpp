/*
 * Drives the recording social login, analytics and attribution clients and reads back what they
 * kept. Calls land in a client's list of records, which toText turns into text for comparing; app
 * ids, API keys and push tokens appear there as "set" or "not set". Social and attribution
 * callbacks come in a later engine frame, so those tests use a fixture with an engine and step it
 * between the call and the check. Answers are scripted on the client before the call that is to
 * receive them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/tests/foundation_support.h"
#include "sdk/analytics/RecordingAnalyticsService.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/social/RecordingSocialLogin.h"

namespace sdk {
namespace {

using recording::Properties;
using recording::Record;
using recording::Value;
using social::LoginResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Joins the text of all records, so that a search for a secret covers each call and not just the
// one a test has in mind.
std::string everything(const recording::Recorder& client) {
  std::string text;
  for (const Record& record : client.recorded()) text += toText(record) + "\n";
  return text;
}

// A new engine for each test, so frames count from 0. It is built before the test's body runs and
// so outlives the clients made there. The aliases of this struct give each subject a suite name of
// its own.
struct Frames : ::testing::Test {
  engine::Engine engine{engine::Engine::Mode::Test};
};

using SocialLogin = Frames;

TEST_F(SocialLogin, CallersDuringInitAreAllToldOnceInALaterFrameAndLaterCallersToo) {
  social::RecordingSocialLogin login;
  std::vector<std::string> told;
  login.init("847302619480273", [&] { told.push_back("first"); });
  // Comes while the first init is still waiting: it joins that one, and both callers are told in
  // the same frame, in the order they called.
  login.init("847302619480273", [&] { told.push_back("second"); });
  EXPECT_TRUE(told.empty()) << "never inside the call";
  EXPECT_FALSE(login.isInitialized());

  engine.step();
  EXPECT_THAT(told, ElementsAre("first", "second"));
  EXPECT_TRUE(login.isInitialized());

  // Already initialised, yet the answer still comes through a frame. Three frames are run to show
  // that nobody is told twice.
  login.init("847302619480273", [&] { told.push_back("after"); });
  engine.runFrames(3);
  EXPECT_THAT(told, ElementsAre("first", "second", "after"));
}

TEST_F(SocialLogin, AClientGoneBeforeItsAnswersTellsNobodyAndEndsQuietly) {
  std::vector<std::string> told;
  {
    // The block ends the client's life with two answers outstanding. The list they would write to
    // lives outside it, so a late answer would be seen there.
    social::RecordingSocialLogin login;
    login.init("847302619480273", [&] { told.push_back("init"); });  // waiting for the init
    login.fetchDeferredAppLink([&](const social::AppLink&) { told.push_back("link"); });  // on the queue
  }
  engine.runFrames(3);
  EXPECT_TRUE(told.empty());
}

TEST_F(SocialLogin, ALoginAnswersWhatWasScriptedAndCancelledOtherwise) {
  social::RecordingSocialLogin login;
  std::vector<LoginResult> answers;
  auto keep = [&](const LoginResult& result) { answers.push_back(result); };

  // Answered with an error, as no init has come before it. The answer arrives with the first step,
  // ahead of the three logins below, and so becomes answers[0].
  login.login({"public_profile"}, keep);  // before init
  login.init("847302619480273", nullptr);
  engine.step();
  // Scripted answers are used up in order: of the three logins below, the first is logged in, the
  // second gets the error, and the third finds none left and is cancelled.
  login.loginAnswers.push_back({LoginResult::Outcome::LoggedIn, "1029384756", "EAAG-token", "", ""});
  login.loginAnswers.push_back({LoginResult::Outcome::Error, "", "", "network down", ""});
  for (int i = 0; i < 3; ++i) login.login({"public_profile", "user_friends"}, keep);
  EXPECT_FALSE(login.isLoggedIn()) << "logged in only once the answer comes";
  engine.step();

  // One login before init and three after it.
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0].outcome, LoginResult::Outcome::Error);
  EXPECT_EQ(answers[1].outcome, LoginResult::Outcome::LoggedIn);
  EXPECT_EQ(answers[1].userId, "1029384756");
  EXPECT_EQ(answers[2].outcome, LoginResult::Outcome::Error);
  EXPECT_EQ(answers[2].error, "network down");
  EXPECT_EQ(answers[3].outcome, LoginResult::Outcome::Cancelled);
  EXPECT_TRUE(login.isLoggedIn()) << "a later cancelled login keeps the user";

  login.logout();
  EXPECT_FALSE(login.isLoggedIn());
  // Record 0 is the login before init, which is kept although it was refused, and record 1 is the
  // init, so 2 is the first of the three later logins.
  EXPECT_EQ(toText(login.recorded()[2]), R"(login(["public_profile", "user_friends"]))");
}

TEST_F(SocialLogin, AppEventsAndPurchasesAreRecordedAsSentAndTheAppIdOnlyAsSet) {
  social::RecordingSocialLogin login;
  login.init("847302619480273", nullptr);
  login.logAppEvent("game_start", {{"game", Value(std::string("quiz"))}});
  login.logPurchase(4.99, "USD", {{"iap_pkgnm", Value(std::string("gems_100"))}});

  const Record& purchase = login.recorded().back();
  EXPECT_EQ(purchase.call, "logPurchase");
  EXPECT_EQ(toText(purchase), R"(logPurchase(4.99, "USD", {iap_pkgnm: "gems_100"}))");
  // The amount is kept as a double and not just as text, so a test can compare the number itself.
  EXPECT_EQ(std::get<double>(std::get<Value>(purchase.arguments[0])), 4.99);
  EXPECT_EQ(toText(login.recorded()[0]), R"(init("set"))");
  // The id was passed to init, but no record may contain it, whichever call it belongs to.
  EXPECT_THAT(everything(login), Not(HasSubstr("847302619480273")));
}

TEST_F(SocialLogin, TheDeferredLinkAndTheShareAnswerAsScripted) {
  social::RecordingSocialLogin login;
  login.deferredAppLink.url = "jollivo://view?game=quiz";
  login.shareAnswer.outcome = social::ShareResult::Outcome::Shared;
  std::string link;
  bool shared = false;
  // Neither this call nor the share needs an init first: none is made in this test.
  login.fetchDeferredAppLink([&](const social::AppLink& answer) { link = answer.url; });
  login.shareLink({"Jollivo", "https://jollivo.example/i/42", "", "Play with me"},
                  [&](const social::ShareResult& answer) { shared = answer.outcome == social::ShareResult::Outcome::Shared; });
  engine.step();
  EXPECT_EQ(link, "jollivo://view?game=quiz");
  EXPECT_TRUE(shared);
}

TEST(AnalyticsService, EachProviderInstanceKeepsWhatItReceivedInOrder) {
  analytics::RecordingAnalyticsService amplitude("Amplitude"), other("Other");
  amplitude.setAutomaticSessionEvents(true);
  ASSERT_TRUE(amplitude.init("b7e1d04a9c63f28e5a0d4c7b91f6e3a2").ok());
  // Sent without an init and in between the calls to the first service, to show that the two keep
  // separate records.
  other.event("early", {});
  amplitude.setUserProperties({{"age", Value(std::int64_t(27))}});
  amplitude.event("game_start", {{"game", Value(std::string("quiz"))}});
  amplitude.startSession();
  amplitude.setUserId("p-77");
  amplitude.endSession();

  EXPECT_THAT(amplitude.recordedCalls(), ElementsAre("setAutomaticSessionEvents", "init", "setUserProperties",
                                                     "event", "startSession", "setUserId", "endSession"));
  EXPECT_EQ(toText(amplitude.recorded()[3]), R"(event("game_start", {game: "quiz"}))");
  EXPECT_THAT(other.recordedCalls(), ElementsAre("event")) << "an event before init is still what it received";
  EXPECT_FALSE(other.isInitialized());
  EXPECT_EQ(amplitude.sdk(), "analytics:Amplitude");
  EXPECT_EQ(toText(amplitude.recorded()[1]), R"(init("set"))");
  // The beginning of the key is enough to look for, as it would also give away a copy that was cut
  // short.
  EXPECT_THAT(everything(amplitude), Not(HasSubstr("b7e1d04a")));
}

TEST(AnalyticsService, AScriptedInitFailureAnswersItsErrorAndLeavesTheServiceUninitialised) {
  analytics::RecordingAnalyticsService amplitude("Amplitude");
  // Makes init fail with this text. The answer is what init returns, not a callback, so no engine
  // frame is needed.
  amplitude.initFailure = "invalid API key";
  analytics::InitAnswer answer = amplitude.init("b7e1d04a9c63f28e5a0d4c7b91f6e3a2");
  EXPECT_FALSE(answer.ok());
  EXPECT_EQ(answer.error, "invalid API key");
  EXPECT_FALSE(amplitude.isInitialized());
}

using Attribution = Frames;

TEST_F(Attribution, LinksReachTheStartHandlersInALaterFrameAndNothingBeforeStart) {
  attribution::RecordingAttribution singular;
  std::vector<std::string> passthroughs, deferred;
  // There is no handler to give this link to yet. It is not held back for later either: after the
  // step the handler has seen "game_quiz" alone.
  singular.resolveLink({"", "refer_before_start", false});
  singular.start({"847302619480273",
                  [&](const attribution::ResolvedLink& link) { passthroughs.push_back(link.passthrough); },
                  [&](const std::string& link) { deferred.push_back(link); }});
  singular.resolveLink({"", "game_quiz", false});
  singular.deferLink("jollivo://home");
  EXPECT_TRUE(passthroughs.empty());
  engine.step();
  EXPECT_THAT(passthroughs, ElementsAre("game_quiz"));
  EXPECT_THAT(deferred, ElementsAre("jollivo://home"));

  singular.setPushToken("fcm:APA91b-device-token");
  // An empty token is recorded as "not set", which keeps clearing the token apart from setting it
  // without showing its value.
  singular.setPushToken("");
  // Events come in two forms, with a plain list of values or with named properties; the list is
  // written in brackets.
  singular.event("round_end", std::vector<Value>{Value(std::int64_t(3))});
  singular.event("purchase", Properties{{"sku", Value(std::string("gems_100"))}});
  singular.revenue({"USD", 1.99, "gems_100", "gems_100", "", 1, 1.99});
  // The two flags tell whether a handler was given for resolved and for deferred links. That start
  // is record 0 shows that resolveLink leaves no record, not even the one called before it.
  EXPECT_EQ(toText(singular.recorded()[0]), R"(start("set", true, true))");
  EXPECT_EQ(toText(singular.recorded()[1]), R"(setPushToken("set"))");
  EXPECT_EQ(toText(singular.recorded()[2]), R"(setPushToken("not set"))");
  EXPECT_EQ(toText(singular.recorded()[3]), R"(event("round_end", [3]))");
  // Record 5 follows the start, two push tokens and two events.
  EXPECT_EQ(toText(singular.recorded()[5]), R"(revenue("USD", 1.99, "gems_100", "gems_100", "", 1, 1.99))");
  EXPECT_THAT(everything(singular), Not(HasSubstr("APA91b")));
}

using Recording = Frames;

TEST_F(Recording, RecordsCarryTheirFrameAndTheOldestGoOnceTheBoundIsReached) {
  analytics::RecordingAnalyticsService service("Amplitude");
  service.event("first", {});
  engine.runFrames(2);
  service.event("second", {});
  // Recorded before a frame has run, hence 0; two frames later the next record carries 2.
  EXPECT_EQ(service.recorded()[0].frame, 0);
  EXPECT_EQ(service.recorded()[1].frame, 2);

  // With the two events above this makes kMaxRecords + 2 calls, so exactly those two are dropped
  // and the oldest one left is a startSession.
  for (std::size_t i = 0; i < recording::Recorder::kMaxRecords; ++i) service.startSession();
  EXPECT_EQ(service.recorded().size(), recording::Recorder::kMaxRecords);
  EXPECT_EQ(service.droppedRecords(), 2);
  EXPECT_EQ(service.recorded().front().call, "startSession");
}

TEST_F(Recording, AnEchoingClientWritesEachCallToTheLogWithItsSecretsOnlyAsSet) {
  engine::testing::LogCapture log;
  attribution::RecordingAttribution service;
  // Called before the echo is switched on, so it must not appear among the lines: earlier records
  // are not written out afterwards.
  service.setPushToken("fcm-before-echo");
  service.echoToLog(true);
  // Without handlers both flags read false in the echoed line.
  service.start({.socialAppId = "847302619480273", .onResolvedLink = nullptr, .onDeferredLink = nullptr});
  service.setPushToken("fcm-3f9a");
  service.event("first_launch", Properties{{"age", std::int64_t(1)}});
  std::vector<std::string> lines;
  for (const auto& [level, text] : log.lines()) lines.push_back(text);
  // An exact match: one line for each of the three calls made while echoing, in order, with the
  // client's name in front.
  EXPECT_THAT(lines, ElementsAre(R"([attribution] start("set", false, false))", R"([attribution] setPushToken("set"))",
                                 R"([attribution] event("first_launch", {age: 1}))"));
}

}  // namespace
}  // namespace sdk
