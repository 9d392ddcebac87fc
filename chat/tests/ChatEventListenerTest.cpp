// The chat's listener: one kept object of its name, whose frame pumps the queue it was given
// once, and which hands the app's pause and resume to the chat manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/ChatTestRun.h"
#include "chat/QBChatEventListener.h"
#include "platform/chat/QBChatManager.h"
#include "engine/GameObject.h"

namespace quenbrook {
namespace {

struct PauseRecorder : QBChatManager {
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
  std::vector<std::string> heard;
};

class ChatEventListener : public ::testing::Test, public testing::ChatTestRun {
 protected:
  ChatEventListener() { QBChatManager::SetInstance(&chat); }
  ~ChatEventListener() override { QBChatManager::SetInstance(nullptr); }
  PauseRecorder chat;
};

TEST_F(ChatEventListener, ItsFramePumpsTheQueueOnceAndThePauseReachesTheManager) {
  engine::Handle<QBChatEventListener> listener = QBChatEventListener::Instance();
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->gameObject().name(), "QBChatEventListener");
  EXPECT_EQ(QBChatEventListener::Instance(), listener);

  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  listener->Deliver(queue);
  std::vector<int> ran;
  queue->post([&] {
    ran.push_back(1);
    queue->post([&] { ran.push_back(2); });  // waits for the next frame
  });
  engine.step(0.0);
  EXPECT_EQ(ran, std::vector<int>{1});
  engine.step(0.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));

  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  EXPECT_EQ(chat.heard, (std::vector<std::string>{"paused", "resumed"}));
}

}  // namespace
}  // namespace quenbrook
