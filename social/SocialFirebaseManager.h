#pragma once
// The push messaging the app installs (QBFirebaseManager::SetInstance), over the app's push
// client (sdk/push): Attach puts a component on an object kept across scene loads that gives
// the client the main thread's turn each frame and tells it when the app goes to the
// background and back. Init (once) registers the device with the push hub and subscribes to
// its messages and token: the token goes to PushnotificationManager and OnPushTokenReceived,
// a push in the foreground to the log and OnMessageReceived, and a push opened from the tray
// to the deep-link manager and OnNotificationOpened. Messaging is ready once the device holds a
// token. The first start names the push service's application id (the app's, unless a
// stand-alone game starts it first with its own); later starts answer as the first did.
//
//   quenbrook::SocialFirebaseManager firebase;
//   firebase.Attach(&push);
//   quenbrook::QBFirebaseManager::SetInstance(&firebase);
//
// Main thread only.
#include <string>

#include "engine/Event.h"
#include "framework/WeakReceiver.h"
#include "sdk/push/PushClient.h"
#include "social/QBFirebaseManager.h"

namespace quenbrook {

class SocialFirebaseManager final : public QBFirebaseManager {
 public:
  static inline engine::Event<const sdk::push::PushMessage&> OnMessageReceived;
  // A push opened from the tray: its data, as the push carried it (another player's text).
  static inline engine::Event<const std::string&> OnNotificationOpened;

  ~SocialFirebaseManager() override { alive_.Revoke(); }

  // The client stays the caller's and must outlive this manager.
  void Attach(sdk::push::PushClient* push);
  void Init() override { (void)Start(); }
  // Init, answering empty when messaging is ready, else why not.
  std::string Start();
  std::string Start(const std::string& appId);
  bool IsMessagingReady() const { return ready_; }
  sdk::push::PushClient* Client() const { return push_; }

 private:
  sdk::push::PushClient* push_ = nullptr;
  bool initialised_ = false, ready_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
