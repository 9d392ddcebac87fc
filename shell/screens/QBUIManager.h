#pragma once
// The main-scene UI coordinator as the catalogues and the back key reach it: the onboarding
// variation and its screen changes that the A/B test chose, and whether the onboarding screen
// is up, and the pop-up that greets a player who joined a group by its link. The coordinator
// itself is ui/startup/QBUIManager.h, which registers as this when it wakes; Instance() is
// none while none is up.
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Behaviour.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class QBUIManager : public engine::Behaviour, public vintor::SceneSingleton<QBUIManager> {
 public:
  // Selects the onboarding variation of that id (the first one for an empty id when there
  // are screen changes) and applies the screen changes, screen id to a table of property to
  // value, and the forced onboarding's changes.
  virtual void UpdateOnboardingSettings(const std::string& variationId, const vintor::JsonObjectPtr& screenChanges,
                                        const vintor::JsonObjectPtr& forcedOnboardingChanges) = 0;
  // The onboarding screen is up.
  virtual bool IsShowingRegisterForm() const { return false; }
  // Fills and shows the group-joined pop-up with the group (may be none) and the link's data
  // (may be none); nothing when the scene has no such pop-up.
  virtual void ShowGroupJoinedPopup(std::shared_ptr<QBChatConversation> /*group*/,
                                    const vintor::JsonObjectPtr& /*deepLinkData*/) {}
};

}  // namespace quenbrook
