// The voice stand-in fixture's bodies, compiled once for every test that uses them: the only
// place of the calls tests that includes the stand-in's server, its services and gRPC.
#include "calls/tests/VoiceStandIn.h"

#include <chrono>
#include <thread>

#include "backend/clients/QBAudioClientManager.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/voice/VoiceHub.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook::calls_testing {

// Runs a backend server inside the test's process, on a clock set by hand, and connects the app's
// voice wrapper and a second voice engine for Bob to it. StartStandIn comes first, since the port,
// certificate and channel the rest use come from it; StopWrapper comes before StopStandIn. Replies
// arrive while FramesUntil steps the game and polls Bob's engine.
VoiceStandIn::VoiceStandIn() : server_(std::make_unique<devserver::BackendServer>()) {}
VoiceStandIn::~VoiceStandIn() = default;

void VoiceStandIn::StartStandIn() {
  devserver::ServerClock::setManual(0, kStartMs);
  api_ = devserver::addBackendApi(*server_);
  // The server answers with a text, empty when it started.
  ASSERT_EQ(server_->start(), "");
  channel_ = devserver::testing::trustingChannel(*server_);
}

// The wrapper gets a bare pointer to audio_, so the client has to outlive it: StopWrapper destroys
// the wrapper, and StopStandIn frees the client afterwards.
void VoiceStandIn::MakeWrapper(std::shared_ptr<sdk::voice::IEngineFactory> factory) {
  audio_ = std::make_unique<QBAudioClientManager>(
      QBAudioSettings{{.host = "localhost", .port = server_->port(), .caCertPem = server_->caCertPem()}, ""});
  QBAudioSDKWrapper::SetEngineFactory(std::move(factory));
  wrapper_ = engine::GameObject::create("QBAgoraWrapper")->addComponent<QBAgoraWrapper>();
  wrapper_->Configure({.appId = kAppId, .audio = audio_.get()});
}

void VoiceStandIn::StopWrapper() {
  bobEngine_.reset();
  if (wrapper_) engine::destroyImmediate(wrapper_->gameObject());
  QBAudioSDKWrapper::SetEngineFactory(nullptr);
}

void VoiceStandIn::StopStandIn() {
  audio_.reset();
  server_->stop();
  devserver::ServerClock::useSystem();
}

// The limit is real time, while dt is the game time of a frame: at 1/60, sixty rounds pass a game
// second in far less than a real one if frames are quick. The condition is read after the step, so
// a frame runs even when it already holds.
bool VoiceStandIn::FramesUntil(const std::function<bool()>& done, double dt) {
  const auto until = std::chrono::steady_clock::now() + devserver::testing::kCallLimit;
  while (std::chrono::steady_clock::now() < until) {
    run_.engine.step(dt);
    if (bobEngine_) bobEngine_->Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void VoiceStandIn::Registered() {
  wrapper_->EnableAudioChat(true);
  // The user id stays 0 until the registration is through.
  ASSERT_TRUE(FramesUntil([&] { return wrapper_->UserId() != 0; }));
}

void VoiceStandIn::BobJoinsVoice(const devserver::testing::DevicePlayer& bob, const std::string& voiceChannel) {
  // The session is copied into the callback, which may be called after the bob argument is gone.
  // Being stored in bobEngine_ is what gets the engine polled during the wait below.
  bobEngine_ = std::make_unique<sdk::voice::HubEngine>(
      sdk::voice::HubEngineOptions{.channel = channel_, .session = [session = bob.session] { return session; }}, kAppId);
  ASSERT_EQ(bobEngine_->RegisterAccount(kAppId, bob.id), sdk::voice::kOk);
  sdk::voice::UserInfo info;
  ASSERT_TRUE(FramesUntil([&] { return bobEngine_->UserByAccount(bob.id, info) == sdk::voice::kOk; }));
  ASSERT_EQ(bobEngine_->Join(devserver::testing::voiceTokenAs(channel_, bob, voiceChannel), voiceChannel, bob.id),
            sdk::voice::kOk);
}

void VoiceStandIn::HubGroup(const std::string& id, const std::vector<std::string>& members) {
  jollivo::chat::Request create;
  create.mutable_create()->set_url(id);
  for (size_t i = 1; i < members.size(); ++i) create.mutable_create()->add_userids(members[i]);
  const jollivo::chat::Code code = api_.chat->act(members.front(), create).code();
  ASSERT_TRUE(code == jollivo::chat::OK || code == jollivo::chat::TAKEN) << id;
}

bool VoiceStandIn::SetSpeaking(const std::string& voiceChannel, const std::string& account, int level) {
  return api_.voice->SetSpeaking(voiceChannel, account, level);
}

}  // namespace quenbrook::calls_testing
