#pragma once
// The push manager the app installs (PushnotificationManager::SetInstance), over the push
// client of the app's push messaging (SocialFirebaseManager.h): its start, the device's token, the local
// notifications cancelled when the app comes and goes, the tray cleared, and the player's
// push tags ("pid" the player id, "var" the A/B variant, "abg" its group, "lg" the last game)
// with the player id as the external user id. Without a push client each does nothing.
//
// Main thread only.
#include "sdk/push/PushClient.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {

class SocialFirebaseManager;

class SocialPushnotificationManager final : public PushnotificationManager {
 public:
  // The messaging must outlive this manager.
  explicit SocialPushnotificationManager(SocialFirebaseManager& firebase) : firebase_(firebase) {}

  void Init() override;
  void FetchPushToken() override;
  void ScheduleLocalNotifications() override;
  void CancelAllNotifications() override;
  void ClearAllDisplayedNotifications() override;
  void SendPushTags() override;

 private:
  sdk::push::PushClient* Push() const;

  SocialFirebaseManager& firebase_;
};

}  // namespace quenbrook
