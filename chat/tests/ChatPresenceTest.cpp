// The presence refresh over the wire: after its wait it pages the tracked players on a worker
// and tells the bus each one's state on the main thread; a refresh while one is still paging
// stops at once and asks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/CancellationSource.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "sdk/chat/GrpcChatClient.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

using core::QBEventManager;
using core::models::OnlineStatus;

class ChatPresence : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    StartConnected();
    online_ = QBEventManager::Instance().OnUpdateOnlineState.add(
        [this](const std::string& id, OnlineStatus status, int64_t lastSeen) {
          heard.push_back(id + " " + std::to_string(static_cast<int>(status)) + " " + std::to_string(lastSeen));
        });
  }
  void TearDown() override {
    QBEventManager::Instance().OnUpdateOnlineState.remove(online_);
    HostedChatRun::TearDown();
  }
  void Refresh() { listener_->startRoutine(service_->RefreshStatus({a_.id, b_.id}, source_.Token())); }

  CancellationSource source_;
  std::vector<std::string> heard;
  uint64_t online_ = 0;
};

TEST_F(ChatPresence, APageTellsEachPlayersStateAfterTheWait) {
  Refresh();
  Advance(9.5);
  for (int i = 0; i < 5; ++i) engine.step(0.0);
  EXPECT_TRUE(heard.empty()) << "before the wait ended";
  Advance(0.5);
  FramesUntil([&] { return heard.size() == 2; });
  EXPECT_EQ(heard, (std::vector<std::string>{a_.id + " 3 0", b_.id + " 0 0"}));
}

TEST_F(ChatPresence, ASecondRefreshWhileOneIsPagingStopsAtOnce) {
  api_.chat->setLatency(5);  // the first page stays loading until the stand-in's frames move on
  auto held = [&] { return api_.chat->holdsMessages(); };
  Refresh();
  Advance(10.0);
  FramesUntil(held);
  Refresh();
  Advance(10.0);
  for (int i = 0; i < 20; ++i) engine.step(0.0);
  // The stand-in's frames move on until the page is heard: what it held first may have been a
  // reply to the connection's own asks, and the page's reply then comes due frames later.
  FramesUntil([&] {
    devserver::ServerClock::setManual(devserver::ServerClock::frame() + 10, devserver::ServerClock::unixMillis());
    return heard.size() >= 2;
  });
  // Whatever the stand-in still holds goes out before the count: a second page would show in it.
  FramesUntil([&] { return !held(); });
  for (int i = 0; i < 20; ++i) engine.step(0.0);
  EXPECT_EQ(heard.size(), 2u) << "one query, one page";
}

TEST_F(ChatPresence, ALastSeenTimeIsWholeSecondsWithTheMillisecondsDropped) {
  // B is online a while and leaves 999 ms into a second.
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  sdk::chat::GrpcChatClient other(devserver::testing::trustingChannel(*server_));
  other.init("app-1", queue);
  std::optional<bool> connected, disconnected;
  other.connect(b_.id, b_.session, [&](const sdk::chat::Result& r, const sdk::chat::User&) { connected = r.ok(); });
  FramesUntil([&] {
    queue->pump();
    return connected.has_value();
  });
  ASSERT_TRUE(*connected);
  devserver::ServerClock::setManual(devserver::ServerClock::frame(), kStartMs + 999);
  other.disconnect([&](const sdk::chat::Result& r) { disconnected = r.ok(); });
  FramesUntil([&] {
    queue->pump();
    return disconnected.has_value();
  });
  // The stand-in marks B offline when its stream has ended; a refresh then reads it.
  const std::string offline = b_.id + " 0 " + std::to_string(kStartMs / 1000);
  bool read = false;
  FramesUntil([&] {
    if (read) return true;
    heard.clear();
    Refresh();
    Advance(10.0);
    for (int i = 0; i < 50 && heard.size() < 2; ++i) engine.step(0.0);
    read = std::find(heard.begin(), heard.end(), offline) != heard.end();
    return read;
  });
}

}  // namespace
}  // namespace quenbrook
