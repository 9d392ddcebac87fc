/*
 * Forwards the app's push calls to the client that the messaging manager holds, asking for it
 * again on each call instead of keeping the pointer. A null client therefore ends only the call at
 * hand, and a later call uses whatever client is there by then.
 */
#include "social/SocialPushnotificationManager.h"

#include "base/profile/PlayerProfile.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/game/GameLoader.h"
#include "social/SocialFirebaseManager.h"

namespace quenbrook {

sdk::push::PushClient* SocialPushnotificationManager::Push() const { return firebase_.Client(); }

void SocialPushnotificationManager::Init() { firebase_.Init(); }

void SocialPushnotificationManager::FetchPushToken() {
  // An empty token is held back, so OnPushToken hears only non-empty text from here.
  if (sdk::push::PushClient* push = Push(); push && !push->token().empty()) OnPushToken(push->token());
}

// Nothing is scheduled yet beyond what the app schedules itself; leaving cancels what was.
void SocialPushnotificationManager::ScheduleLocalNotifications() {
  if (sdk::push::PushClient* push = Push()) push->cancelAll();
}

void SocialPushnotificationManager::CancelAllNotifications() {
  if (sdk::push::PushClient* push = Push()) {
    push->cancelAll();
    push->clearDisplayed();
  }
}

void SocialPushnotificationManager::ClearAllDisplayedNotifications() {
  if (sdk::push::PushClient* push = Push()) push->clearDisplayed();
}

void SocialPushnotificationManager::SendPushTags() {
  sdk::push::PushClient* push = Push();
  const std::string player = PlayerProfile::Id().value_or("");
  // An absent id and an empty one are treated alike: neither tags nor external id go out without a
  // player to tie them to.
  if (!push || player.empty()) return;
  push->sendTags({{"pid", player},
                  {"var", ABTestManager::VariantName()},
                  {"abg", std::to_string(ABTestManager::ABTestGroup())},
                  {"lg", GameLoader::GameCode()}});
  push->setExternalUserId(player);
}

}  // namespace quenbrook
