#pragma once
// The push manager the app installs (PushnotificationManager::SetInstance), over the push
// client of the live QBFirebaseManager: its start, the device's token, the local
// notifications cancelled when the app comes and goes, the tray cleared, and the player's
// push tags ("pid" the player id, "var" the A/B variant, "abg" its group, "lg" the last game)
// with the player id as the external user id. Without a live QBFirebaseManager each does
// nothing.
//
// Main thread only.
#include "social/PushnotificationManager.h"

namespace quenbrook {

class SocialPushnotificationManager final : public PushnotificationManager {
 public:
  void Init() override;
  void FetchPushToken() override;
  void ScheduleLocalNotifications() override;
  void CancelAllNotifications() override;
  void ClearAllDisplayedNotifications() override;
  void SendPushTags() override;
};

}  // namespace quenbrook
