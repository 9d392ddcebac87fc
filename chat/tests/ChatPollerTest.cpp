// The online-status pollers in virtual time: a poller over a refresh function that holds each
// batch until the test lets it end, and the manager's backend poller over the wire after the
// player signs in to the hosted service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/QBOnlineStatusService.h"
#include "chat/tests/HostedChatRun.h"
#include "chat/tests/PlatformFriends.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

using core::QBEventManager;
using core::models::OnlineStatus;

// The friend cache once the friend list has been fetched.
struct FetchedFriends : testing::PlatformFriends {
  core::QBFriendList JollivoFriends() override { return list; }
  core::QBFriendList list = std::make_shared<std::vector<core::QBFriendPtr>>();
};

// What the refresh function was asked; each batch runs until released or cancelled.
struct Batches {
  std::vector<size_t> started;
  int ended = 0, cancelled = 0;
  bool release = false;
};

engine::Routine Batch(Batches* batches, std::vector<std::string> ids, CancellationToken token) {
  batches->started.push_back(ids.size());
  auto done = engine::waitUntil([batches, token] { return batches->release || token.IsCancellationRequested(); });
  co_await done;
  ++(token.IsCancellationRequested() ? batches->cancelled : batches->ended);
}

std::vector<std::string> Ids(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back("p-" + std::to_string(i));
  return ids;
}

class ChatPoller : public ::testing::Test, public testing::ChatTestRun {
 protected:
  ChatPoller() { QBFriendManager::SetInstance(&friends); }
  ~ChatPoller() override { QBFriendManager::SetInstance(nullptr); }

  std::unique_ptr<QBOnlineStatusService> Poller(bool shouldPoll) {
    return std::make_unique<QBOnlineStatusService>(
        [this](std::vector<std::string> batch, CancellationToken token) { return Batch(&batches, std::move(batch), token); },
        [this] {
          ++asks;
          return ids;
        },
        [this] { ++stops; }, shouldPoll);
  }
  void Advance(double seconds) { engine.step(seconds); }

  FetchedFriends friends;
  Batches batches;
  std::vector<std::string> ids;
  int asks = 0, stops = 0;
};

TEST_F(ChatPoller, WithNothingToAskBothKindsLookAgainEveryTenSecondsUntilStopped) {
  for (bool shouldPoll : {false, true}) {
    asks = 0;
    auto poller = Poller(shouldPoll);
    poller->StartService();
    engine.step(0.0);  // a pass runs from the next frame
    EXPECT_EQ(asks, 1);
    Advance(9.9);
    EXPECT_EQ(asks, 1);
    Advance(0.1);
    engine.step(0.0);
    EXPECT_EQ(asks, 2) << "polling " << shouldPoll;
    // A second start while the first waits: its wait cancels the first's, so one chain runs on.
    poller->StartService();
    engine.step(0.0);
    EXPECT_EQ(asks, 3);
    Advance(10.0);
    engine.step(0.0);
    EXPECT_EQ(asks, 4) << "one chain";
    poller->StopService();
    Advance(30.0);
    engine.step(0.0);
    EXPECT_EQ(asks, 4) << "stopped, every chain";
    EXPECT_TRUE(batches.started.empty());
  }
  // Before the friend list is fetched, ids wait too.
  friends.list = nullptr;
  ids = Ids(3);
  asks = 0;
  auto poller = Poller(true);
  poller->StartService();
  engine.step(0.0);
  EXPECT_EQ(asks, 1);
  EXPECT_TRUE(batches.started.empty());
  friends.list = std::make_shared<std::vector<core::QBFriendPtr>>();
  Advance(10.0);
  engine.step(0.0);
  EXPECT_EQ(batches.started, std::vector<size_t>{3});
}

TEST_F(ChatPoller, APassSendsItsBatchesOfAHundredTogetherAndPollsOnlyWhenTold) {
  ids = Ids(250);
  auto once = Poller(false);
  once->StartService();
  engine.step(0.0);
  engine.step(0.0);
  EXPECT_EQ(batches.started, (std::vector<size_t>{100, 100, 50})) << "all under way before any ends";
  EXPECT_EQ(batches.ended, 0);
  batches.release = true;
  Advance(1.0);
  engine.step(0.0);
  EXPECT_EQ(batches.ended, 3);
  Advance(60.0);
  engine.step(0.0);
  EXPECT_EQ(batches.started.size(), 3u) << "one pass";
  EXPECT_FALSE(once->IsRunning());

  batches = {};
  auto polling = Poller(true);
  polling->StartService();
  engine.step(0.0);
  engine.step(0.0);
  EXPECT_EQ(batches.started.size(), 3u);
  batches.release = true;
  for (int frame = 0; frame < 4; ++frame) engine.step(0.0);
  EXPECT_GE(batches.started.size(), 6u) << "the next pass once every batch ended";
  const int before = stops;
  polling->StopService(false);
  EXPECT_EQ(stops, before + 1) << "the stop callback runs";
  const size_t started = batches.started.size();
  for (int frame = 0; frame < 4; ++frame) engine.step(0.0);
  EXPECT_EQ(batches.started.size(), started);
}

// The manager's backend poller against the stand-in's online states.
class ChatBackendPoller : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    QBFriendManager::SetInstance(&friends);
    chat_->recording = false;
    online_ = QBEventManager::Instance().OnUpdateOnlineState.add(
        [this](const std::string& id, OnlineStatus status, int64_t lastSeen) {
          // The backend's answers are the ones without a last-seen time.
          if (lastSeen == -1) backend.insert(id + " " + std::to_string(static_cast<int>(status)));
          if (lastSeen == -1) ++backendEvents;
        });
    chat_->AddPlayerIdToTrack(a_.id);
    chat_->AddPlayerIdToTrack(b_.id);
    chat_->SetUp();
    FramesUntil([&] { return chat_->IsConnected() && chat_->MyUser(); });
    Begin();
  }
  // A pass starts on the next frame and its batches on the one after: their waits run from then.
  void Begin() {
    for (int frame = 0; frame < 3; ++frame) engine.step(0.0);
  }
  void TearDown() override {
    QBEventManager::Instance().OnUpdateOnlineState.remove(online_);
    HostedChatRun::TearDown();
    QBFriendManager::SetInstance(nullptr);
  }

  FetchedFriends friends;
  std::set<std::string> backend;
  int backendEvents = 0;
  uint64_t online_ = 0;
};

TEST_F(ChatBackendPoller, AfterSignInItMakesOnePassAfterFiveSecondsAndAStopInTheWaitAsksNothing) {
  Advance(4.9);
  engine.step(0.0);
  EXPECT_EQ(backendEvents, 0) << "the five-second wait";
  Advance(0.1);
  FramesUntil([&] { return backendEvents == 2; });
  EXPECT_EQ(backend, (std::set<std::string>{a_.id + " 3", b_.id + " 0"})) << "A is online; B, offline, reads 0";
  for (int i = 0; i < 4; ++i) Advance(5.0);
  EXPECT_EQ(backendEvents, 2) << "one pass";

  chat_->BackendPoller()->StartService();
  Begin();
  Advance(2.0);
  chat_->BackendPoller()->StopService(false);
  Advance(10.0);
  // A pass started afterwards answers alone: the stopped one asked nothing.
  chat_->BackendPoller()->StartService();
  Begin();
  Advance(5.0);
  FramesUntil([&] { return backendEvents >= 4; });
  for (int i = 0; i < 5; ++i) engine.step(0.0);
  EXPECT_EQ(backendEvents, 4);
}

}  // namespace
}  // namespace quenbrook
