#pragma once
// The voice engine wrapper, as far as the home screen uses it: voice chat switched on or off
// by the remote setting. No voice engine is built in, so the wrapper keeps the switch and
// logs each change; the calls subsystem drives the engine from it.
//
//   QBAudioSDKWrapper::Instance()->CheckAndEnableAudioChat(settings->EnableAudioChat());
//
// The voice engine it is to drive comes from the factory the app sets (SetEngineFactory: the
// engine over the voice hub of --voice-host); none is set where nothing makes calls.
//
// Main thread only; a scene component, one for the app: Instance() is the loaded scenes' one,
// else a new one on an object of its own kept across scene loads.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "framework/SceneSingleton.h"
#include "framework/QBDebug.h"
#include "sdk/voice/VoiceEngine.h"

namespace quenbrook {

class QBAudioSDKWrapper : public engine::Behaviour, public vintor::SceneSingleton<QBAudioSDKWrapper> {
 public:
  static constexpr const char* kObjectName = "QBAudioSDKWrapper";

  void CheckAndEnableAudioChat(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    vintor::QBDebug::Log(enabled ? "voice: chat enabled" : "voice: chat disabled");
  }
  bool IsAudioChatEnabled() const { return enabled_; }

  static void SetEngineFactory(std::shared_ptr<sdk::voice::IEngineFactory> factory) { factory_ = std::move(factory); }
  static const std::shared_ptr<sdk::voice::IEngineFactory>& EngineFactory() { return factory_; }

 private:
  bool enabled_ = false;
  inline static std::shared_ptr<sdk::voice::IEngineFactory> factory_;
};

}  // namespace quenbrook
