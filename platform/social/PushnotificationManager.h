#pragma once
// The push service's side of the app, as far as start-up uses it: the device's push token
// and the request for one. The app's push client hands the token over when it registers
// (app/SocialClients.h); without a push service it stays empty.
//
// Main thread only.
#include <string>

#include "engine/Event.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class PushnotificationManager : public vintor::Replaceable<PushnotificationManager> {
 public:
  virtual ~PushnotificationManager() = default;

  // Once: the push service's handlers and the notification channels.
  virtual void Init() {}
  // Empty until the push service has handed one over.
  virtual std::string PushToken() { return token_; }
  // The push service's answer: the device's token; a new one is announced.
  void OnPushToken(std::string token) {
    if (token == token_) return;
    token_ = std::move(token);
    OnPushTokenReceived.raise(token_);
  }
  // Heard with each new token (the chat hands it to its service).
  engine::Event<std::string> OnPushTokenReceived;
  // Asks the push service for its ids; a token it hands over is kept in PushToken.
  virtual void FetchPushToken() {}
  // Going to the background: cancels every scheduled local notification, then schedules anew.
  virtual void ScheduleLocalNotifications() {}
  // Back in the foreground: the push service's notifications and every scheduled local one.
  virtual void CancelAllNotifications() {}
  // Every notification the app shows in the system tray.
  virtual void ClearAllDisplayedNotifications() {}
  // Sends the player's tags to the push service again (games played, age, last game, player
  // id, A/B variant, the largest friend and group counts); without a push service, nothing.
  virtual void SendPushTags() {}

 private:
  std::string token_;
};

}  // namespace quenbrook
