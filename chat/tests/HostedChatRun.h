#pragma once
// One app run against the chat service's stand-in in this process: the backend server with its
// hub on loopback TLS, two registered players (A is the local player, B acts only through the
// hub's controls), a chat manager over the app's QBService on A's own connection, the chat's
// listener and the dispatcher. Frames run with no game time unless a test advances it, so
// every wait of the client is the test's to step through. Its set-up and tear-down are compiled
// once, in chat/testing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/QBProxyService.h"
#include "base/tests/ChatTestRun.h"
#include "chat/ChatCoreLookup.h"
#include "chat/ChatCoreManager.h"
#include "chat/QBChatEventListener.h"
#include "chat/QBService.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Application.h"
#include "framework/QBDispatcher.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "platform/social/PushnotificationManager.h"

namespace devserver {
class BackendServer;
}  // namespace devserver

namespace sdk::chat {
class GrpcChatClient;
}  // namespace sdk::chat

namespace quenbrook::testing {

// The chat manager of the run, recording what the conversations ask of it; with `recording`
// off, the manager's own routing answers.
struct RecordingChat : ChatCoreManager {
  using ChatCoreManager::ChatCoreManager;
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) override;
  void DeleteChat(const std::string& convName, const std::string& channelUrl, TextDone callback) override;
  void LoadRecentConversations(bool shouldClearCachedGroups, ListDone callback) override;
  std::vector<std::string> asked;
  bool recording = true;
  int recentLoads = 0;
  int updatesAnswered = 0;  // message updates answered, with recording off
};

class HostedChatRun : public ::testing::Test, public ChatTestRun {
 protected:
  static constexpr int64_t kStartMs = 1'704'067'200'000;

  HostedChatRun();
  ~HostedChatRun() override;
  void SetUp() override;
  void TearDown() override;

  // The remote settings as the backend would give them.
  void Settings(const std::string& json) {
    std::filesystem::create_directories(SettingsCopy().parent_path());
    std::ofstream(SettingsCopy()) << R"({"gamesettings":[)" << json << "]}";
    GameSettingsManager::Instance()->Clear();
  }
  static std::filesystem::path SettingsCopy() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / "Quenbrook" / "jsons" / "gamesettings";
  }

  // Frames with no game time until `done` holds, bounded in real time.
  template <class Done>
  void FramesUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      engine.step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }
  // Game time moves on by `seconds` in one frame.
  void Advance(double seconds) { engine.step(seconds); }

  void Start(IQBChatService::ConnectDone done) {
    service_->StartChatClient(engine::handleOf(listener_->gameObject()), listener_, std::move(done),
                              [this](const std::string& id) { return chat_->GetChatConversation(id); });
  }
  void StartConnected();

  PushnotificationManager pushes_;  // the device's push token, none until a test gives one
  std::unique_ptr<devserver::BackendServer> server_;  // devserver/BackendServer.h
  devserver::BackendApi api_;
  devserver::testing::DevicePlayer a_, b_;
  std::unique_ptr<sdk::chat::GrpcChatClient> client_;  // sdk/chat/GrpcChatClient.h
  QBService* service_ = nullptr;
  std::unique_ptr<RecordingChat> chat_;
  ChatCoreLookup lookup_;
  engine::Handle<QBChatEventListener> listener_;
};

}  // namespace quenbrook::testing
