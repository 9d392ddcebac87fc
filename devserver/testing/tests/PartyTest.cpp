// Two players in lockstep against the backend stand-in: both start as new guests, reach the
// end of start-up and answer for their screens; a seed replays the run byte for byte.
#include <signal.h>

#include <gtest/gtest.h>
#include <grpcpp/support/server_interceptor.h>

#include <future>
#include <thread>

#include "devserver/ServerClock.h"
#include "devserver/testing/Party.h"
#include "framework/JsonText.h"

namespace devserver::testing {
namespace {

std::vector<std::string> guests(int index) { return {"--register-guest", "Guest" + std::to_string(index)}; }

bool logHas(Party& party, int index, const std::string& text) {
  auto reply = party.player(index).command(R"({"cmd":"log"})");
  for (const auto& line : *reply->at("lines").array())
    if (line.asString().find(text) != std::string::npos) return true;
  return false;
}

bool bothRegistered(Party& party) {
  for (int i = 0; i < party.size(); ++i)
    if (!logHas(party, i, "registered as Guest")) return false;
  return true;
}

// Both players' logs, masked, after the start-up road.
std::vector<std::string> startUpLogs(uint64_t seed) {
  Party party(seed, {.args = guests});
  EXPECT_TRUE(party.runUntil([&] { return bothRegistered(party); }, 600));
  std::vector<std::string> logs;
  for (int i = 0; i < party.size(); ++i) {
    auto reply = party.player(i).command(R"({"cmd":"log"})");
    std::string text;
    for (const auto& line : *reply->at("lines").array()) text += std::string(line.asString()) + "\n";
    logs.push_back(party.mask(text));
  }
  return logs;
}

TEST(Party, TwoGuestsReachTheEndOfStartUpAndAnswerForTheirScreens) {
  Party party(7, {.args = guests});
  ASSERT_TRUE(party.runUntil([&] { return bothRegistered(party); }, 600));
  for (int i = 0; i < party.size(); ++i) {
    party.dump(i);  // the first screen, whatever it holds, answers
    auto unknown = party.player(i).send(R"({"cmd":"text","path":"No/Such/Label"})");
    EXPECT_FALSE(unknown->at("ok").asBool());
    EXPECT_NE(unknown->at("error").asString().find("No/Such/Label"), std::string::npos);
  }
}

TEST(Party, TheAppRunsWithTheRecordingClientsOfTheServicesItsAnalyticsReach) {
  Party party(5, {.players = 1});
  for (const std::string sdk : {"analytics:Amplitude", "attribution", "social-login"}) {
    auto reply = party.player(0).command(R"({"cmd":"recorded","sdk":")" + sdk + R"("})");
    EXPECT_TRUE(reply->at("records").array()) << sdk;
  }
}

TEST(Party, ALongLockstepFrameMovesTheStandInsClockByItsLengthAndCountsAsOneFrame) {
  Party party(5, {.players = 1});
  const int64_t frame = party.frame(), millis = ServerClock::unixMillis();
  party.stepAll(2, 30.0);
  EXPECT_EQ(party.frame(), frame + 2);
  EXPECT_EQ(ServerClock::unixMillis(), millis + 60'000);
  party.stepAll(Party::kFramesPerSecond);
  EXPECT_EQ(ServerClock::unixMillis(), millis + 61'000) << "frames of the rate's go on from there";
}

TEST(Party, ASeedReplaysTheRunAndAnotherSeedGivesOtherIds) {
  std::vector<std::string> first = startUpLogs(11);
  EXPECT_EQ(first, startUpLogs(11));
  EXPECT_NE(first, startUpLogs(12));
}

// A game's trace whose start came a frame later (1.817 s against 1.833 s, each rounded to
// the millisecond) reads the same; what a line says, or an untimed line, still counts.
TEST(Party, ATraceReadsInFramesSinceItsFirstLineSoAnEarlierFrameShiftsNothing) {
  const std::string early = "1.817 info: started\n6.317 info: screen\n  untimed\n21.817 warning: over";
  const std::string late = "1.833 info: started\n6.333 info: screen\n  untimed\n21.833 warning: over";
  EXPECT_EQ(framesSinceFirstLine(early), "+0f info: started\n+270f info: screen\n  untimed\n+1200f warning: over");
  EXPECT_EQ(framesSinceFirstLine(late), framesSinceFirstLine(early));
  EXPECT_NE(framesSinceFirstLine("1.833 info: started\n6.350 info: screen"), framesSinceFirstLine(early));
  EXPECT_NE(framesSinceFirstLine("1.833 info: started\n6.333 info: screens"), framesSinceFirstLine(late));
}

TEST(Party, AProcessThatDiesIsReportedWithItsStatusAndOneThatIsStoppedQuits) {
  Party party(3, {});
  ASSERT_EQ(::kill(party.player(1).pid(), SIGKILL), 0);
  try {
    party.stepAll(1);
    FAIL() << "a step on a dead process went through";
  } catch (const AppProcessError& error) {
    EXPECT_NE(std::string(error.what()).find("player 1"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("signal 9"), std::string::npos) << error.what();
    // Player 0's step goes through; the frame's settle then asks player 1 for its network.
    EXPECT_NE(std::string(error.what()).find(R"(player 1: {"cmd":"net"}: )"), std::string::npos) << error.what();
  }
  // Waiting for a command, a process that is told to stop quits as the app does.
  party.player(0).command(R"({"cmd":"net"})");
  ASSERT_EQ(::kill(party.player(0).pid(), SIGTERM), 0);
  for (int i = 0; i < 500 && !party.player(0).ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(party.player(0).ended(), "exit 0");
}

// Holds every call of one method on the stand-in until released (10 s at most).
class Gate final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  Gate(std::string method, std::shared_future<void> open) : method_(std::move(method)), open_(std::move(open)) {}
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
    if (info->method() == method_) open_.wait_for(std::chrono::seconds(10));  // never a hang
    return nullptr;
  }

 private:
  std::string method_;
  std::shared_future<void> open_;
};

// The first call of start-up is the status ping; while the stand-in sits on it, a lockstep
// frame waits for it, and past the bound the step fails naming the counter.
TEST(Party, AReplyStillComingHoldsTheFrameUntilItComesOrTheBoundNamesTheCounter) {
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  Party party(5, {.players = 1, .beforeStart = [&](BackendServer& server) {
                    server.addInterceptor(std::make_unique<Gate>("/api.Config/GetStatus", open));
                  }});
  try {
    party.stepAll(120);
    FAIL() << "start-up went on with its status ping in flight";
  } catch (const AppProcessError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("did not settle within " + std::to_string(Party::kSettleMillis) + " ms: player 0: unary calls in flight: 1"),
              std::string::npos)
        << error.what();
  }
  {
    // Joined on the way out, so a step that fails fails this test and does not end the binary.
    std::jthread late([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      release.set_value();
    });
    party.stepAll(1);  // the reply comes 300 ms on: the step waits for it
  }
  auto net = party.player(0).command(R"({"cmd":"net"})");
  EXPECT_EQ(net->at("unary").asInteger(), 0);
  EXPECT_TRUE(party.runUntil([&] { return logHas(party, 0, "server status ok"); }, 5));
}

// Lockstep frames until start-up's status ping has its answer, the stand-in holding the reply
// `delay` frames.
int framesToStatus(int delay) {
  Party party(5, {.players = 1});
  party.backend().delayReplies("/api.Config/GetStatus", delay);
  const int64_t start = party.frame();
  EXPECT_TRUE(party.runUntil([&] { return logHas(party, 0, "server status ok"); }, 300));
  return static_cast<int>(party.frame() - start);
}

TEST(Party, AReplyHeldByTheLatencyControlIsSettledAndComesThatManyFramesLater) {
  const int prompt = framesToStatus(0);
  EXPECT_EQ(framesToStatus(4), prompt + 4);
}

}  // namespace
}  // namespace devserver::testing
