#pragma once
// The push-messaging component, kept across scene loads: it holds the app's push client
// (sdk/push), gives it the main thread's turn each frame and tells it when the app goes to
// the background and back. Init registers the device with the push hub and subscribes to
// its messages and token: the token goes to PushnotificationManager and OnPushTokenReceived,
// a push in the foreground to the log and OnMessageReceived, and a push opened from the tray
// to the deep-link manager. Messaging is ready once the device holds a token.
//
//   auto firebase = engine::GameObject::create("QBFirebaseManager")->addComponent<QBFirebaseManager>();
//   firebase->Attach(&push, alive.Watch());
//   firebase->Init();
//
// Main thread only.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "framework/WeakReceiver.h"
#include "sdk/push/PushClient.h"

namespace quenbrook {

class QBFirebaseManager : public engine::Behaviour {
 public:
  // The live one; none before one wakes.
  static QBFirebaseManager* Instance() { return instance_; }
  static inline engine::Event<const sdk::push::PushMessage&> OnMessageReceived;

  // The client and the probe of its owner; the component does nothing once the owner is gone.
  void Attach(sdk::push::PushClient* push, vintor::WeakReceiver::Probe alive);
  // Once; empty when messaging is ready, else why not.
  std::string Init();
  bool IsMessagingReady() const { return ready_; }
  sdk::push::PushClient* Client() const { return Live() ? push_ : nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool Live() const { return push_ && alive_ && !alive_->Gone(); }

  static inline QBFirebaseManager* instance_ = nullptr;
  sdk::push::PushClient* push_ = nullptr;
  std::optional<vintor::WeakReceiver::Probe> alive_;
  bool initialised_ = false, ready_ = false;
};

}  // namespace quenbrook
