#pragma once
// One app run against the chat service's stand-in in this process: the backend server with its
// hub on loopback TLS, two registered players (A is the local player, B acts only through the
// hub's controls), a chat manager over the app's QBService on A's own connection, the chat's
// listener and the dispatcher. Frames run with no game time unless a test advances it, so
// every wait of the client is the test's to step through.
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
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Application.h"
#include "framework/QBDispatcher.h"
#include "sdk/chat/GrpcChatClient.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook::testing {

// The chat manager of the run, recording what the conversations ask of it.
// The chat manager of the run, recording what the conversations ask of it; with `recording`
// off, the manager's own routing answers.
struct RecordingChat : ChatCoreManager {
  using ChatCoreManager::ChatCoreManager;
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) override {
    if (!recording)
      return ChatCoreManager::UpdateMessage(
          std::move(message), newMessage, newCustomData, newCustomType, std::move(conversation),
          [this, callback = std::move(callback)](bool ok, MessagePtr m) mutable {
            ++updatesAnswered;
            std::move(callback).Run(ok, std::move(m));
          });
    asked.push_back("update " + message->Id() + " " + newCustomData);
    std::move(callback).Run(true, std::move(message));
  }
  void DeleteChat(const std::string& convName, const std::string& channelUrl, TextDone callback) override {
    if (!recording) return ChatCoreManager::DeleteChat(convName, channelUrl, std::move(callback));
    asked.push_back("delete " + convName + " " + channelUrl);
    std::move(callback).Run(true, channelUrl);
  }
  void LoadRecentConversations(bool shouldClearCachedGroups, ListDone callback) override {
    ++recentLoads;
    ChatCoreManager::LoadRecentConversations(shouldClearCachedGroups, std::move(callback));
  }
  std::vector<std::string> asked;
  bool recording = true;
  int recentLoads = 0;
  int updatesAnswered = 0;  // message updates answered, with recording off
};

class HostedChatRun : public ::testing::Test, public ChatTestRun {
 protected:
  static constexpr int64_t kStartMs = 1'704'067'200'000;

  void SetUp() override {
    devserver::ServerClock::setManual(0, kStartMs);
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    auto channel = devserver::testing::trustingChannel(server_);
    for (auto* player : {&a_, &b_}) {
      devserver::testing::DevicePlayer signedIn =
          devserver::testing::registerDevicePlayer(channel, player == &a_ ? "device-a" : "device-b", "");
      ASSERT_FALSE(signedIn.id.empty());
      *player = signedIn;
    }
    PlayerProfile::SetId(a_.id);
    PushnotificationManager::SetInstance(&pushes_);
    vintor::QBDispatcher::Initialize();
    client_ = std::make_unique<sdk::chat::GrpcChatClient>(devserver::testing::trustingChannel(server_));
    auto service = std::make_unique<QBService>(
        *client_, QBService::Settings{.applicationId = "app-1",
                                      .accessToken = [this] { return a_.session; },
                                      .pushToken = [] { return PushnotificationManager::Instance().PushToken(); }});
    service_ = service.get();
    QBPlayerClient::SetToken(a_.session);
    chat_ = std::make_unique<RecordingChat>(
        std::move(service), std::make_unique<QBProxyService>(devserver::testing::trustingChannel(server_)));
    QBChatManager::SetInstance(chat_.get());
    ChatModelLookup::SetInstance(&lookup_);
    listener_ = QBChatEventListener::Instance();
  }
  void TearDown() override {
    PushnotificationManager::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
    ChatModelLookup::SetInstance(nullptr);
    chat_.reset();
    client_.reset();
    QBPlayerClient::SetToken("");
    QBService::ResetForTests();
    server_.stop();
    devserver::ServerClock::useSystem();
    std::filesystem::remove(SettingsCopy());
    GameSettingsManager::Instance()->Clear();
  }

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
  void StartConnected() {
    bool connected = false;
    Start([&](bool ok, const std::string&, IQBChatService::UserPtr) { connected = ok; });
    FramesUntil([&] { return connected; });
  }

  PushnotificationManager pushes_;  // the device's push token, none until a test gives one
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  devserver::testing::DevicePlayer a_, b_;
  std::unique_ptr<sdk::chat::GrpcChatClient> client_;
  QBService* service_ = nullptr;
  std::unique_ptr<RecordingChat> chat_;
  ChatCoreLookup lookup_;
  engine::Handle<QBChatEventListener> listener_;
};

}  // namespace quenbrook::testing
