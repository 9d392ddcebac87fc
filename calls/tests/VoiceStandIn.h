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
//
// Declarations only: the stand-in's server, its services and gRPC are included by the source
// file (calls/testing/VoiceStandIn.cpp), compiled once. A test that reads a service's test
// controls through `api_` includes that service's header itself; one that drives Bob's engine
// includes sdk/voice/HubEngine.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/ChatTestRun.h"
#include "calls/QBAgoraWrapper.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Handle.h"

namespace sdk::voice {
class HubEngine;
}  // namespace sdk::voice

namespace quenbrook {
class QBAudioClientManager;
}  // namespace quenbrook

namespace quenbrook::calls_testing {

inline const std::string kAppId = "0f3a9c2e71b84d65a0c19e7f4b2d8a63";
inline constexpr int64_t kStartMs = 1'704'067'200'000;

class VoiceStandIn : public ::testing::Test {
 protected:
  VoiceStandIn();
  ~VoiceStandIn() override;

  void StartStandIn();
  // The Audio client on the stand-in, and the wrapper over engines of `factory`.
  void MakeWrapper(std::shared_ptr<sdk::voice::IEngineFactory> factory);
  void StopWrapper();
  void StopStandIn();

  // Frames of `dt` seconds until `done` holds, bounded in real time.
  bool FramesUntil(const std::function<bool()>& done, double dt = 0.0);
  // Voice on, registered: my uid is known.
  void Registered();
  // Bob in the voice channel on his own engine.
  void BobJoinsVoice(const devserver::testing::DevicePlayer& bob, const std::string& voiceChannel);

  // The chat group at the chat hub, made by the first member: a call's members are its group's.
  void HubGroup(const std::string& id, const std::vector<std::string>& members);
  // The voice hub's level of `account`'s voice in `voiceChannel`: whether it is in the channel.
  bool SetSpeaking(const std::string& voiceChannel, const std::string& account, int level);

  testing::ChatTestRun run_;
  std::unique_ptr<devserver::BackendServer> server_;
  devserver::BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::unique_ptr<QBAudioClientManager> audio_;
  engine::Handle<QBAgoraWrapper> wrapper_;
  std::unique_ptr<sdk::voice::HubEngine> bobEngine_;
};

}  // namespace quenbrook::calls_testing
