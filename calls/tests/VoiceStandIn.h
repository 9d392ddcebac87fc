#pragma once
// What the calls tests share of the voice stand-in: the backend stand-in (its Audio service and
// voice hub) on loopback TLS under the stand-ins' manual clock, the real voice wrapper over the
// engines a test's factory makes, Bob's own bare engine for the other side of a call, and
// frames of the engine's virtual time bounded in real time. A fixture starts the stand-in,
// registers its players, then makes the wrapper; it stops them in the reverse order.
//
//   StartStandIn();  me_ = registerDevicePlayer(channel_, "device-me", "");  MakeWrapper(factory);
//   ...
//   StopWrapper();  StopStandIn();
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/clients/QBAudioClientManager.h"
#include "base/tests/ChatTestRun.h"
#include "calls/QBAgoraWrapper.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook::calls_testing {

inline const std::string kAppId = "0f3a9c2e71b84d65a0c19e7f4b2d8a63";
inline constexpr int64_t kStartMs = 1'704'067'200'000;

class VoiceStandIn : public ::testing::Test {
 protected:
  void StartStandIn() {
    devserver::ServerClock::setManual(0, kStartMs);
    api_ = devserver::addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    channel_ = devserver::testing::trustingChannel(server_);
  }
  // The Audio client on the stand-in, and the wrapper over engines of `factory`.
  void MakeWrapper(std::shared_ptr<sdk::voice::IEngineFactory> factory) {
    audio_ = std::make_unique<QBAudioClientManager>(
        QBAudioSettings{{.host = "localhost", .port = server_.port(), .caCertPem = server_.caCertPem()}, ""});
    QBAudioSDKWrapper::SetEngineFactory(std::move(factory));
    wrapper_ = engine::GameObject::create("QBAgoraWrapper")->addComponent<QBAgoraWrapper>();
    wrapper_->Configure({.appId = kAppId, .audio = audio_.get()});
  }
  void StopWrapper() {
    bobEngine_.reset();
    if (wrapper_) engine::destroyImmediate(wrapper_->gameObject());
    QBAudioSDKWrapper::SetEngineFactory(nullptr);
  }
  void StopStandIn() {
    audio_.reset();
    server_.stop();
    devserver::ServerClock::useSystem();
  }

  // Frames of `dt` seconds until `done` holds, bounded in real time.
  bool FramesUntil(const std::function<bool()>& done, double dt = 0.0) {
    const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
    while (std::chrono::steady_clock::now() < until) {
      run_.engine.step(dt);
      if (bobEngine_) bobEngine_->Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Voice on, registered: my uid is known.
  void Registered() {
    wrapper_->EnableAudioChat(true);
    ASSERT_TRUE(FramesUntil([&] { return wrapper_->UserId() != 0; }));
  }
  // Bob in the voice channel on his own engine.
  void BobJoinsVoice(const devserver::testing::DevicePlayer& bob, const std::string& voiceChannel) {
    bobEngine_ = std::make_unique<sdk::voice::HubEngine>(
        sdk::voice::HubEngineOptions{.channel = channel_, .session = [session = bob.session] { return session; }}, kAppId);
    ASSERT_EQ(bobEngine_->RegisterAccount(kAppId, bob.id), sdk::voice::kOk);
    sdk::voice::UserInfo info;
    ASSERT_TRUE(FramesUntil([&] { return bobEngine_->UserByAccount(bob.id, info) == sdk::voice::kOk; }));
    ASSERT_EQ(bobEngine_->Join(devserver::testing::voiceTokenAs(channel_, bob, voiceChannel), voiceChannel, bob.id),
              sdk::voice::kOk);
  }

  // The chat group at the chat hub, made by the first member: a call's members are its group's.
  void HubGroup(const std::string& id, const std::vector<std::string>& members) {
    jollivo::chat::Request create;
    create.mutable_create()->set_url(id);
    for (size_t i = 1; i < members.size(); ++i) create.mutable_create()->add_userids(members[i]);
    const jollivo::chat::Code code = api_.chat->act(members.front(), create).code();
    ASSERT_TRUE(code == jollivo::chat::OK || code == jollivo::chat::TAKEN) << id;
  }

  testing::ChatTestRun run_;
  devserver::BackendServer server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::unique_ptr<QBAudioClientManager> audio_;
  engine::Handle<QBAgoraWrapper> wrapper_;
  std::unique_ptr<sdk::voice::HubEngine> bobEngine_;
};

}  // namespace quenbrook::calls_testing
