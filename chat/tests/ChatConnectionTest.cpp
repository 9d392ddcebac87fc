// The hosted chat client's connection in virtual time: connect retries, reconnects as the
// remote settings say, the handlers' registration, and one client per process. The stand-in
// refuses connects when told to, so every failure is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "platform/events/QBEventManager.h"
#include "sdk/chat/GrpcChatClient.h"

namespace quenbrook {
namespace {

using core::QBEventManager;

// Fixture that scripts connects and records the resulting events in order. Unlike a fixture that
// connects in SetUp, it leaves the start to each test, because refusals and settings have to be in
// place first.
class ChatConnection : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    QBEventManager& bus = QBEventManager::Instance();
    loginStart_ = bus.OnChatLoginStart.add([this] { heard.push_back("login start"); });
    // Only a successful login with A's own user is written as "me"; a failure, a null user or
    // another player becomes "?", so counting "login end me" counts complete logins only.
    loginEnd_ = bus.OnChatLoginEnd.add([this](bool ok, const std::string&, auto user) {
      heard.push_back(std::string("login end ") + (ok && user && user->playerId() == a_.id ? "me" : "?"));
    });
    service_->OnReconnectStarted().add([this] { heard.push_back("reconnect started"); });
    service_->OnReconnectEnded().add([this](bool ok) { heard.push_back(ok ? "reconnected" : "reconnect failed"); });
  }
  // The bus is shared by the whole process and its handlers point to this fixture, so they must be
  // removed before it goes away, or a later test's events would reach a dead object.
  void TearDown() override {
    QBEventManager::Instance().OnChatLoginStart.remove(loginStart_);
    QBEventManager::Instance().OnChatLoginEnd.remove(loginEnd_);
    HostedChatRun::TearDown();
  }
  // Counts exact matches, so "reconnected" and "reconnect failed" are kept apart although they
  // begin alike.
  size_t Count(const std::string& what) const { return std::count(heard.begin(), heard.end(), what); }
  // The stand-in refuses A's next connect.
  void RefuseNext() { api_.chat->dropConnections(a_.id, false); }
  // Drops A's stream; the client's own reconnect is refused, and the failure heard.
  void DropAndFailReconnect() {
    // The count is taken before the drop and the wait is for one more, so the helper also works
    // when failures were already heard.
    const size_t failed = Count("reconnect failed");
    RefuseNext();
    FramesUntil([&] { return Count("reconnect failed") == failed + 1; });
  }

  std::vector<std::string> heard;
  uint64_t loginStart_ = 0, loginEnd_ = 0;
};

TEST_F(ChatConnection, AFailedConnectAnswersOnceThenRetriesEveryFifteenSecondsUntilOneSucceeds) {
  // Must come before Start, since the refusal applies to the next connect that reaches the server.
  RefuseNext();
  std::vector<bool> answers;
  Start([&](bool ok, const std::string& error, IQBChatService::UserPtr user) {
    answers.push_back(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(user, nullptr);
  });
  FramesUntil([&] { return answers.size() == 1; });
  EXPECT_EQ(answers, std::vector<bool>{false});
  // A failed connect raises the start but no login end on the bus; the failure goes to the caller
  // alone.
  EXPECT_EQ(heard, std::vector<std::string>{"login start"});

  // The next attempt comes 15 s after the last began, and is refused too.
  RefuseNext();
  // Half a second short of the interval; the extra step gives a retry that was due too early a
  // frame to show itself.
  Advance(14.5);
  engine.step(0.0);
  EXPECT_EQ(Count("login start"), 1u);
  Advance(0.5);
  EXPECT_EQ(Count("login start"), 2u);
  // Lets the second attempt be refused before time moves on, so that the refusal is used up and
  // the third attempt finds none.
  FramesUntil([&] { return service_->IsConnectionClosed(); });

  // The third one succeeds: the bus hears it a frame after the client's answer, the first
  // caller never again.
  Advance(15.0);
  EXPECT_EQ(Count("login start"), 3u);
  FramesUntil([&] { return service_->IsConnected(); });
  EXPECT_EQ(Count("login end me"), 0u);
  engine.step(0.0);
  EXPECT_EQ(Count("login end me"), 1u);
  EXPECT_EQ(answers.size(), 1u);
  // Four more intervals without a login start: the success has ended the retries.
  Advance(60.0);
  EXPECT_EQ(Count("login start"), 3u);
}

TEST_F(ChatConnection, AConnectWhileOneIsUnderWayHearsThatAttemptsAnswer) {
  std::vector<std::string> answers;
  Start([&](bool ok, const std::string&, IQBChatService::UserPtr) { answers.push_back(ok ? "first ok" : "first failed"); });
  // Called before the first attempt has been answered, so it joins that attempt. Both callers are
  // answered in the order they asked, and the single login start shows there was only one connect.
  service_->Connect([&](bool ok, const std::string&, IQBChatService::UserPtr) {
    answers.push_back(ok ? "second ok" : "second failed");
  });
  FramesUntil([&] { return answers.size() == 2; });
  EXPECT_EQ(answers, (std::vector<std::string>{"first ok", "second ok"}));
  EXPECT_EQ(Count("login start"), 1u);
}

// One row of the reconnect table: the remote settings, and how many reconnects, at what distance
// in seconds, must follow from them.
struct ReconnectCase {
  const char* settings;
  int reconnects;  // scheduled by the app after the client's own failed
  double wait;
};

class ChatReconnect : public ChatConnection, public ::testing::WithParamInterface<ReconnectCase> {};

TEST_P(ChatReconnect, FailuresScheduleReconnectsAsTheSettingsSay) {
  const ReconnectCase& c = GetParam();
  Settings(c.settings);
  StartConnected();
  DropAndFailReconnect();
  for (int i = 0; i < c.reconnects; ++i) {
    RefuseNext();
    // Taken before the clock moves, so the checks around the due time compare with this round's
    // start.
    const size_t started = Count("reconnect started");
    Advance(c.wait - 0.5);
    engine.step(0.0);
    EXPECT_EQ(Count("reconnect started"), started) << "too early, reconnect " << i + 1;
    Advance(0.5);
    // The client's own failure counts as the first, so round i ends at i + 2 failures: 2 in the
    // first round, 3 in the second.
    FramesUntil([&] { return Count("reconnect failed") == static_cast<size_t>(i) + 2; });
    EXPECT_EQ(Count("reconnect started"), started + 1);
  }
  // Nothing more is scheduled.
  Advance(c.wait + 60.0);
  for (int i = 0; i < 5; ++i) engine.step(0.0);
  // The client's own reconnect after the drop is announced as well, hence the one on top of the
  // scheduled ones.
  EXPECT_EQ(Count("reconnect started"), static_cast<size_t>(c.reconnects) + 1);
  EXPECT_EQ(Count("reconnect failed"), static_cast<size_t>(c.reconnects) + 1);
}

// "retry" counts the client's own attempt too: with 2, only one reconnect is scheduled after it,
// and without it four are, as a value of 5 would give. "retrydur" sets the wait in place of 15 s.
// Without "reconn" nothing is scheduled, and the wait serves only the closing check.
INSTANTIATE_TEST_SUITE_P(Settings, ChatReconnect,
                         ::testing::Values(ReconnectCase{R"({"reconn": true})", 4, 15.0},
                                           ReconnectCase{R"({"reconn": true, "retrydur": 40})", 4, 40.0},
                                           ReconnectCase{R"({"reconn": true, "retry": 2})", 1, 15.0},
                                           ReconnectCase{R"({})", 0, 15.0}));

TEST_F(ChatConnection, AReconnectSuccessResetsTheCount) {
  Settings(R"({"reconn": true})");
  StartConnected();
  DropAndFailReconnect();
  RefuseNext();
  Advance(15.0);
  FramesUntil([&] { return Count("reconnect failed") == 2; });
  // Two failures so far: the client's own reconnect and the first scheduled one.
  EXPECT_EQ(service_->RetryCount(), 2);
  Advance(15.0);  // this one is let through
  FramesUntil([&] { return Count("reconnected") == 1; });
  EXPECT_EQ(service_->RetryCount(), 0);
}

TEST_F(ChatConnection, ADisconnectFromTheBackgroundKeepsTheHandlersAndAnotherRegistersThemAnew) {
  StartConnected();
  // Copies of the ids, to compare with after each disconnect.
  const std::string connection = service_->ConnectionHandlerId(), channel = service_->ChannelHandlerId();
  ASSERT_FALSE(connection.empty());
  bool done = false;
  // The second argument marks a disconnect from the background, after which the handlers stay
  // registered and the next connect uses the same ids.
  service_->Disconnect([&](bool ok, const std::string&) { done = ok; }, true);
  FramesUntil([&] { return done; });
  EXPECT_EQ(service_->ConnectionHandlerId(), connection);

  bool connected = false;
  service_->Connect([&](bool ok, const std::string&, IQBChatService::UserPtr) { connected = ok; });
  FramesUntil([&] { return connected; });
  EXPECT_EQ(service_->ChannelHandlerId(), channel);

  done = false;
  service_->Disconnect([&](bool ok, const std::string&) { done = ok; }, false);
  FramesUntil([&] { return done; });
  // An ordinary disconnect empties the ids, so the next connect has to register again and receives
  // different ones.
  EXPECT_EQ(service_->ConnectionHandlerId(), "");
  connected = false;
  service_->Connect([&](bool ok, const std::string&, IQBChatService::UserPtr) { connected = ok; });
  FramesUntil([&] { return connected; });
  EXPECT_FALSE(service_->ConnectionHandlerId().empty());
  EXPECT_NE(service_->ConnectionHandlerId(), connection);
  EXPECT_NE(service_->ChannelHandlerId(), channel);
}

TEST_F(ChatConnection, ASecondClientOfTheProcessDoesNothingWhenStarted) {
  StartConnected();
  // A full client of its own on the same server, so only the rule of one client per process can
  // keep it from starting.
  sdk::chat::GrpcChatClient other(devserver::testing::trustingChannel(*server_));
  QBService second(other, {.applicationId = "app-1", .accessToken = [this] { return a_.session; }, .pushToken = {}});
  // Removes the first client's login entries, so the empty list below speaks for the second client
  // alone.
  heard.clear();
  second.StartChatClient(engine::handleOf(listener_->gameObject()), listener_,
                         [](bool, const std::string&, IQBChatService::UserPtr) { ADD_FAILURE() << "called back"; },
                         nullptr);
  for (int i = 0; i < 5; ++i) engine.step(0.0);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(second.IsInitalized());
  // The process-wide client is still the first one; the second start must not replace it.
  EXPECT_EQ(QBService::Client(), client_.get());
}

}  // namespace
}  // namespace quenbrook
