#pragma once
// The chat's scene component: on a kept object named after it, found or made on first use. Its
// frame pumps the hosted chat client's delivery queue once, so every answer and event of the
// service runs on the main thread in the update phase; it hands the app's pause, resume and
// quit to the chat manager.
//
//   engine::Handle<QBChatEventListener> listener = QBChatEventListener::Instance();
//   service.StartChatClient(listener->gameObject(), listener, onStartup, lookup);
//
// Main thread only.
#include <memory>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"
#include "sdk/chat/DeliveryQueue.h"

namespace quenbrook {

class QBChatEventListener : public engine::Behaviour, public vintor::SceneSingleton<QBChatEventListener> {
 public:
  static constexpr const char* kObjectName = "QBChatEventListener";

  // The queue this one pumps from now on.
  void Deliver(std::shared_ptr<sdk::chat::DeliveryQueue> queue) { queue_ = std::move(queue); }

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::shared_ptr<sdk::chat::DeliveryQueue> queue_;
};

}  // namespace quenbrook
