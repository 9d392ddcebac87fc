#pragma once
// One app run against the backend stand-in: a test-mode engine (frames of 1/60 s, virtual
// time), fresh data folders, the stand-in on loopback TLS with the facade pointed at it, and
// recording stand-ins of the subsystems not built yet, each noting its calls in `steps`. Its
// set-up and tear-down are compiled once, in platform/testing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/PlayerStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/LocalStorage.h"
#include "framework/UtilDevice.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/calls/QBAudioCallManager.h"
#include "platform/chat/QBChatManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/ContactsManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBFriendManager.h"
#include "shell/FacadeParts.h"

namespace quenbrook::core::testing {

using Steps = std::vector<std::string>;

struct RecordingPush : PushnotificationManager {
  explicit RecordingPush(Steps& s) : steps(s) {}
  std::string PushToken() override { return token; }
  void FetchPushToken() override { steps.push_back("push.FetchPushToken"); }
  Steps& steps;
  std::string token;
};
struct RecordingChat : QBChatManager {
  explicit RecordingChat(Steps& s) : steps(s) {}
  void SetUp() override { steps.push_back("chat.SetUp"); }
  void UpdateUserInfo(const std::string& name, const std::string& url, UserInfoDone) override;
  Steps& steps;
};
struct RecordingTracker : GameAnalyticsEventTracker {
  explicit RecordingTracker(Steps& s) : steps(s) {}
  void SetUserId(const std::string& id) override { steps.push_back("analytics.SetUserId " + id); }
  void StartTracking(const std::string& app, const std::string& code, ParameterConverter) override;
  Steps& steps;
};
struct RecordingFriends : QBFriendManager {
  explicit RecordingFriends(Steps& s) : steps(s) {}
  void Refresh(const std::string& gameId, RefreshDone, bool force) override;
  Steps& steps;
};
struct RecordingContacts : ContactsManager {
  explicit RecordingContacts(Steps& s) : steps(s) {}
  void FetchContacts(FetchDone, bool manual) override { steps.push_back(manual ? "contacts.Fetch manual" : "contacts.Fetch"); }
  void Init() override { steps.push_back("contacts.Init"); }
  Steps& steps;
};
struct RecordingCalls : QBAudioCallManager {
  explicit RecordingCalls(Steps& s) : steps(s) {}
  void SetUpVoiceChat() override { steps.push_back("calls.SetUpVoiceChat"); }
  Steps& steps;
};

// The method paths the stand-in served, in arrival order.
class Landings final : public grpc::experimental::ServerInterceptorFactoryInterface {
 public:
  grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override;
  std::vector<std::string> Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // The paths of one service, "/api.Config/" say.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> of;
    for (const std::string& path : Seen())
      if (path.rfind(prefix, 0) == 0) of.push_back(path);
    return of;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> seen_;
};

class PlatformTest : public ::testing::Test {
 protected:
  static constexpr const char* kDevice = "device-a";
  static constexpr const char* kPhone = "+15550100";

  PlatformTest();
  ~PlatformTest() override;

  void SetUp() override;

  // Frames of 1/60 s until `done` holds; replies come over real sockets, so each frame also
  // gives them a millisecond of real time. Virtual time moves only with the frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      engine.step(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Frames until `seconds` of virtual time have passed, letting replies land meanwhile.
  void RunFor(double seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
      engine.step(1.0 / 60);
      if (frame % 60 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Frames for `wall` of real time: long enough for a call that should not happen to reach
  // the stand-in if it was sent.
  void RunForRealTime(std::chrono::milliseconds wall) {
    auto end = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < end) {
      engine.step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // A player the stand-in knows, registered from this device with a phone number.
  std::string RegisterPlayer(const std::string& phone = kPhone, const std::string& userName = "zed",
                             const std::string& displayName = "Zed", const std::string& device = kDevice);

  // The device store as an earlier sign-in left it.
  void StoreSignedIn(const std::string& playerId, const std::string& userName = "zed",
                     const std::string& displayName = "Zed") {
    vintor::LocalStorage::Instance()->SetString(
        "PlayerObjectKey",
        R"({"playerId":")" + playerId + R"(","username":")" + userName + R"(","displayname":")" + displayName + R"("})");
  }

  // Init with recording callbacks; `answer` holds the one answer.
  void Start();
  // A registered player through start-up, signed in.
  std::string StartSignedIn();

  // How many calls of a Player method the stand-in saw ("CreateSession", "ValidateSession").
  size_t Count(const std::string& method) const {
    size_t n = 0;
    for (const devserver::SeenCall& call : api.player->SeenCalls()) n += call.method == method;
    return n;
  }

  // The Player calls the stand-in saw, with whether each carried a session token.
  std::vector<std::string> PlayerCalls() const {
    std::vector<std::string> calls;
    for (const devserver::SeenCall& call : api.player->SeenCalls())
      calls.push_back(call.method + (call.authorization ? " +auth" : ""));
    return calls;
  }

  std::filesystem::path root;
  engine::Engine engine;
  devserver::BackendServer server;
  devserver::BackendApi api;
  Landings* landings = nullptr;
  Steps steps;
  RecordingPush push{steps};
  RecordingChat chat{steps};
  RecordingTracker tracker{steps};
  RecordingFriends friends{steps};
  RecordingContacts contacts{steps};
  RecordingCalls calls{steps};
  std::optional<ShellFacade> made;  // the facade with the environments it answers
  QBSDKManager* facade = nullptr;
  std::optional<QBProfileResponse> answer;
  int answers = 0;
  int64_t answerFrame = -1, fullFrame = -2;
  std::vector<float> progress;
};

}  // namespace quenbrook::core::testing
