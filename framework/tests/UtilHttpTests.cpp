/*
 * Runs the HTTP and ping commands as jobs, against a test server and a scripted pinger, and checks
 * what their callbacks receive. A request test starts its job, keeps the engine running until the
 * callback has set a flag, and only then asserts on the results copied into an `Answer`. Ping
 * tests step the engine by set spans instead and complete the probes by hand. The retry helper
 * needs no engine, since its attempts finish inside the call. Reachability, the installed pinger
 * and the job manager are shared between tests, so the ping fixture puts them back when it ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "NetworkTest.h"
#include "engine/Ping.h"
#include "framework/Job.h"
#include "framework/JobManager.h"
#include "framework/UtilHash.h"
#include "framework/UtilHttp.h"

namespace vintor {
namespace {

// What a callback saw of the finished request, copied out while it lived.
struct Answer {
  // Two flags, because a callback can run without a request: an offline GET sets `called` but
  // leaves `gotRequest` false.
  bool called = false, gotRequest = false;
  std::string error, status, body, contentType;
  long code = 0;
  // Takes a pointer to serve both callback forms: GET callbacks pass theirs on as it is, null
  // included, while POST callbacks receive a reference and pass its address.
  void take(const HttpRequest* request) {
    called = true;
    if (!request) return;
    gotRequest = true;
    error = request->error();
    status = request->responseHeader("status");
    body = request->text();
    contentType = request->responseHeader("content-type");
    code = request->responseCode();
  }
};

class HttpCommands : public testing::NetworkTest {};

TEST_F(HttpCommands, OfflineAGetAnswersAtOnceWithoutReachingTheServerWhileAPostStillGoes) {
  // The address would answer 200, so a GET without a request can only come from the reachability
  // flag.
  server.serve("/config", 200, "{}");
  Util::SetInternetReachable(false);
  Answer get, post;
  auto job = Job::Create(Util::ExecuteGetCommand(server.url("/config"), [&](const HttpRequest* r) { get.take(r); }));
  engine.runFrames(2);  // its first step, one frame after the start
  EXPECT_TRUE(get.called);
  EXPECT_FALSE(get.gotRequest);
  EXPECT_FALSE(job->IsRunning());

  Job::Create(Util::ExecutePostCommand(server.url("/config"), "{}", [&](const HttpRequest& r) { post.take(&r); }));
  ASSERT_TRUE(runUntilReal([&] { return post.called; }));
  EXPECT_EQ(post.code, 200);
  // Had the GET gone out as well, the count would be 2.
  ASSERT_EQ(server.count(), 1u);
  EXPECT_EQ(server.seen()[0].method, "POST");
}

TEST_F(HttpCommands, APostSendsItsBodyWithExactlyOneContentType) {
  server.serve("/api", 200, R"({"error":0})", "application/json");
  Answer plain, withAuth;
  Job::Create(Util::ExecutePostCommand(server.url("/api"), R"({"key":"k","payload":"p%20q"})",
                                       [&](const HttpRequest& r) { plain.take(&r); }));
  Job::Create(Util::ExecutePostCommandWithBasicAuth(server.url("/api"), "ops", "s3cret:x", "[1]",
                                                    [&](const HttpRequest& r) { withAuth.take(&r); }));
  ASSERT_TRUE(runUntilReal([&] { return plain.called && withAuth.called; }));
  EXPECT_EQ(plain.body, R"({"error":0})");
  EXPECT_EQ(plain.contentType, "application/json");
  EXPECT_EQ(plain.error, "");

  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 2u);
  // Both jobs are started before either is waited for, so the requests may arrive in either order.
  // They are told apart by body: if `seen[0]` holds "[1]" it is the JSON request and `seen[1]` the
  // form, otherwise the reverse.
  const testing::SeenRequest& form = seen[0].body == "[1]" ? seen[1] : seen[0];
  const testing::SeenRequest& json = seen[0].body == "[1]" ? seen[0] : seen[1];
  EXPECT_EQ(form.body, R"({"key":"k","payload":"p%20q"})");
  EXPECT_EQ(form.headerCount("Content-Type"), 1u);
  EXPECT_EQ(form.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(form.headerCount("Authorization"), 0u);
  EXPECT_EQ(json.headerCount("Content-Type"), 1u);
  EXPECT_EQ(json.header("Content-Type"), "application/json");
  // The password has a colon of its own. Basic authentication splits user from password at the
  // first colon, so "ops:s3cret:x" still means user "ops" and password "s3cret:x".
  EXPECT_EQ(json.header("Authorization"), "Basic " + Util::Base64Encode("ops:s3cret:x"));
}

TEST_F(HttpCommands, AnErrorStatusShowsItsStatusLineInTheErrorText) {
  server.serve("/missing", 404, "no such thing", "text/plain");
  server.serve("/broken", 500, "", "text/plain");
  Answer missing, broken, refused;
  Job::Create(Util::ExecuteGetCommand(server.url("/missing"), [&](const HttpRequest* r) { missing.take(r); }));
  Job::Create(Util::ExecuteGetCommand(server.url("/broken"), [&](const HttpRequest* r) { broken.take(r); }));
  // Nothing listens on port 1 of loopback.
  Job::Create(Util::ExecuteGetCommand("http://127.0.0.1:1/", [&](const HttpRequest* r) { refused.take(r); }));
  ASSERT_TRUE(runUntilReal([&] { return missing.called && broken.called && refused.called; }));

  EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing.status, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing.code, 404);
  EXPECT_EQ(missing.body, "no such thing");  // the error body is there to read, never as success
  EXPECT_EQ(broken.error, "HTTP/1.1 500 Internal Server Error");
  // A refused connection still hands over a request, unlike an offline GET, so a caller has to
  // look at the error text as well as for null. With no response received, the code stays 0 and
  // the status line empty.
  EXPECT_TRUE(refused.gotRequest);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(refused.code, 0);
  EXPECT_EQ(refused.status, "");
}

TEST_F(HttpCommands, OnlyHttpAndHttpsAreSpoken) {
  // The file exists and has content, so an error with an empty body shows that the scheme was
  // refused, not that the file was absent.
  folders.write(folders.cache / "secret.txt", "local file");
  Answer answer;
  Job::Create(Util::ExecuteGetCommand("file://" + (folders.cache / "secret.txt").string(),
                                      [&](const HttpRequest* r) { answer.take(r); }));
  ASSERT_TRUE(runUntilReal([&] { return answer.called; }));
  EXPECT_FALSE(answer.error.empty());
  EXPECT_EQ(answer.body, "");
}

TEST_F(HttpCommands, AKilledRequestNeverAnswers) {
  server.serve("/slow", 200, "late");
  // While closed, the server still counts requests that arrive but holds back the answers, which
  // keeps a request in flight for as long as the test needs.
  server.close();
  Answer killed, stopped;
  std::shared_ptr<Job> job =
      Job::Create(Util::ExecuteGetCommand(server.url("/slow"), [&](const HttpRequest* r) { killed.take(r); }));
  // Optional, so that "not completed yet" differs from "completed with false".
  std::optional<bool> completion;
  job->OnJobComplete.add([&](bool k) { completion = k; });
  // Waiting for the server to see the request makes sure the kill hits one in flight, not a job
  // that has yet to send anything.
  ASSERT_TRUE(runUntilReal([&] { return server.count() == 1; }));
  job->Kill();
  // Letting the held answer go gives the callback its chance to run; without this, its silence
  // would prove nothing.
  server.open();
  ASSERT_TRUE(runUntilReal([&] { return completion.has_value(); }));
  EXPECT_EQ(completion, true);
  EXPECT_FALSE(killed.called);

  // A routine stopped outright frees its request, which is never answered either.
  server.close();
  Job::Create(Util::ExecuteGetCommand(server.url("/slow"), [&](const HttpRequest* r) { stopped.take(r); }));
  ASSERT_TRUE(runUntilReal([&] { return server.count() == 2; }));
  JobManager::Instance()->KillAllJobs();
  server.open();
  // No completion callback is registered here to wait on, so a fixed span of real time is left for
  // a late answer to show up.
  runRealFor(0.3);
  EXPECT_FALSE(stopped.called);
}

TEST_F(HttpCommands, RequestNumbersCountUpAcrossThreads) {
  std::int32_t first = Util::GetRequestNumber();
  EXPECT_EQ(Util::GetRequestNumber(), first + 1);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([] {
      for (int k = 0; k < 1000; ++k) Util::GetRequestNumber();
    });
  for (auto& t : threads) t.join();
  // Numbers `first` and `first + 1` are taken above and the threads take 4 x 1000 more, up to
  // `first + 4001`. If two threads ever received the same number, this one would fall short of
  // `first + 4002`.
  EXPECT_EQ(Util::GetRequestNumber(), first + 4002);
}

// The number given to an attempt is how many remain after it, so 3 attempts see 2, 1, 0. In the
// third run `left < 2` fails at 2 and succeeds at 1, which leaves 0 untried.
TEST(Retries, TryApiCallStopsAtTheFirstSuccessOrWhenTheAttemptsAreUsedUp) {
  std::vector<std::int32_t> failing, succeeding, second;
  Util::TryApiCall(3, [&](std::int32_t left, std::function<void(bool)> done) {
    failing.push_back(left);
    done(false);
  });
  Util::TryApiCall(3, [&](std::int32_t left, std::function<void(bool)> done) {
    succeeding.push_back(left);
    done(true);
  });
  Util::TryApiCall(3, [&](std::int32_t left, std::function<void(bool)> done) {
    second.push_back(left);
    done(left < 2);
  });
  EXPECT_EQ(failing, (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_EQ(succeeding, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(second, (std::vector<std::int32_t>{2, 1}));
  int calls = 0;
  Util::TryApiCall(0, [&](std::int32_t, std::function<void(bool)>) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Sends nothing: it records each address and keeps a share of each probe, so a test decides when,
// or whether, a ping is answered.
class ScriptedPinger : public engine::Pinger {
 public:
  void start(const std::string& address, std::shared_ptr<engine::PingProbe> probe) override {
    addresses.push_back(address);
    probes.push_back(std::move(probe));
    // `probe` has been moved from by now, so it is reached through the vector. Completing here
    // means the answer is in before `start` returns.
    if (answerAtOnce) probes.back()->complete(3);
  }
  bool answerAtOnce = false;
  std::vector<std::string> addresses;
  std::vector<std::shared_ptr<engine::PingProbe>> probes;
};

class Pings : public testing::FrameworkEngineTest {
 protected:
  Pings() { engine::setPinger(&pinger); }
  // Jobs are killed first, as a running ping loop could still call the pinger; then the pinger is
  // uninstalled, before the member it points to is destroyed. The reachability flag and settings
  // outlive the fixture and are reset for later tests.
  ~Pings() override {
    JobManager::Instance()->KillAllJobs();
    engine::setPinger(nullptr);
    Util::SetInternetReachable(true);
    Util::ConfigureReachability({});
  }
  ScriptedPinger pinger;
};

TEST_F(Pings, APingIsLookedAtEveryTenthOfASecondUntilItsTimeOut) {
  std::vector<float> elapsed;
  auto record = [&](float e) { elapsed.push_back(e); };
  Job::Create(Util::ExecutePingCommand("192.0.2.1", 0.25f, record));  // never answered
  engine.runFor(1);
  ASSERT_EQ(elapsed.size(), 1u);
  // Looks fall at 0.1, 0.2 and 0.3 s; the first one past the 0.25 s limit ends the wait, so 0.3 is
  // reported rather than 0.25.
  EXPECT_NEAR(elapsed[0], 0.3f, 1e-5f);

  pinger.answerAtOnce = true;
  Job::Create(Util::ExecutePingCommand("192.0.2.1", 5, record));
  engine.runFrames(2);
  ASSERT_EQ(elapsed.size(), 2u);
  // The callback gets the time waited, not the 3 given to `complete`; an answer found at the first
  // look counts as 0.
  EXPECT_EQ(elapsed[1], 0);

  pinger.answerAtOnce = false;
  Job::Create(Util::ExecutePingCommand("192.0.2.1", 5, record));
  engine.runFor(0.35);
  pinger.probes.back()->complete(120);
  engine.runFor(0.2);
  ASSERT_EQ(elapsed.size(), 3u);
  // Completed at about 0.35 s, the probe is noticed at the next look, near 0.4 s. The tolerance
  // allows for one look either way.
  EXPECT_NEAR(elapsed[2], 0.4f, 0.11f);
}

TEST_F(Pings, TheReachabilityLoopPingsTheHostOfTheSettingsAndSetsTheFlag) {
  Util::ConfigureReachability({.pingHost = "203.0.113.7"});
  Util::StartInternetReachabilityCheck();
  Util::StartInternetReachabilityCheck();  // one loop is enough
  engine.runFor(0.5);
  ASSERT_EQ(pinger.addresses, std::vector<std::string>{"203.0.113.7"});

  // No answer within 5 s: unreachable, and the next ping 5 s later.
  engine.runFor(5);
  EXPECT_FALSE(Util::IsInternetReachable());
  engine.runFor(5.2);
  ASSERT_EQ(pinger.addresses.size(), 2u);

  // An answer: reachable, and the next ping only 20 s later.
  pinger.probes.back()->complete(30);
  engine.runFor(0.3);
  EXPECT_TRUE(Util::IsInternetReachable());
  engine.runFor(19);
  EXPECT_EQ(pinger.addresses.size(), 2u);
  // The answer is followed by 0.3 + 19 = 19.3 s without a new ping; these 1.5 s bring it to 20.8
  // s, past the 20 s pause.
  engine.runFor(1.5);
  EXPECT_EQ(pinger.addresses.size(), 3u);
}

}  // namespace
}  // namespace vintor
