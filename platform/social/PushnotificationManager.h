#pragma once
// The push service's side of the app, as far as start-up and the chat use it: the device's
// push token and the request for one, and the chat's push to a conversation's members. The app's push client hands the token over when it registers
// (app/SocialClients.h); without a push service it stays empty.
//
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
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

  // (sent, the service's answer)
  using PushDone = vintor::OnceCallback<void(bool sent, const std::string& answer)>;
  // The chat's push to the members of a conversation after a message went out. The chat
  // service already notifies them, so nothing is sent.
  void SendPushNotification(const std::string& /*title*/, const std::string& /*subTitle*/,
                            const std::string& /*message*/, const vintor::JsonObjectPtr& /*additionalData*/,
                            const std::optional<std::vector<std::string>>& /*receivers*/, PushDone callback) {
    // Nothing is sent, so there is nothing to answer: the caller ignores the completion.
    std::move(callback).Abandon();
  }

 private:
  std::string token_;
};

}  // namespace quenbrook
