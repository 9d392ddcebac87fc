#pragma once
// The voice engine wrapper, as far as the home screen uses it: voice chat switched on or off
// by the remote setting. No voice engine is built in, so the wrapper keeps the switch and
// logs each change; the calls subsystem drives the engine from it.
//
//   QBAudioSDKWrapper::Instance()->CheckAndEnableAudioChat(settings->EnableAudioChat());
//
// Main thread only; a scene component.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace quenbrook {

class QBAudioSDKWrapper : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "QBAudioSDKWrapper";

  // The scene's wrapper, made on an object of its own when there is none.
  static engine::Handle<QBAudioSDKWrapper> Instance() {
    if (engine::Handle<QBAudioSDKWrapper> found = engine::GameObject::findObjectOfType<QBAudioSDKWrapper>(true))
      return found;
    return engine::GameObject::create(kObjectName)->addComponent<QBAudioSDKWrapper>();
  }

  void CheckAndEnableAudioChat(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    engine::logInfo(enabled ? "voice: chat enabled" : "voice: chat disabled");
  }
  bool IsAudioChatEnabled() const { return enabled_; }

 private:
  bool enabled_ = false;
};

}  // namespace quenbrook
