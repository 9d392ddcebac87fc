#pragma once
// The main scene's coordinator between the screen framework and onboarding. Once the main
// scene is ready (the HUD started, the screen manager reported ready) it routes the player to
// the onboarding screen (no phone identity, guests included, or no profile set up) or to the
// home screen, or out of a hosted game still running. It keeps the onboarding settings read
// once and the selected variation, which the A/B test and forced onboarding change, and shows
// the guest-register alert and the group-joined popup (m_groupJoinedPopup) for the rest of the app.
//
// Guarantees:
// - Settings are read when the manager wakes (a copy in the data folder that does not parse
//   gives way to the shipped one); the first variation is selected, or the running onboarding
//   test's, so the main scene loaded again after a game keeps the test's variation.
// - A variation id that matches none leaves the selection as it was.
// - Showing onboarding does not change the screen manager's current screen.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/onboarding/JollivoOnboarding.h"
#include "ui/onboarding/OnboardingSettings.h"
#include "ui/startup/GroupJoinedPopup.h"
#include "shell/screens/QBUIManager.h"

namespace quenbrook::startup {

class QBUIManager : public quenbrook::QBUIManager {
 public:
  static constexpr const char* OnboardingScreenId = "onboarding";

  // Scene settings.
  engine::Handle<JollivoOnboarding> m_jollivoOnboardScreen;
  engine::Handle<GroupJoinedPopup> m_groupJoinedPopup;  // none when the scene has no such pop-up

  // The face's instance, none when that is not this coordinator.
  static engine::Handle<QBUIManager> Instance() {
    return engine::handleCast<QBUIManager>(quenbrook::QBUIManager::Instance());
  }

  bool IsShowingRegisterForm() const override;
  void Initialize();
  void ShowOnboardingScreen(const std::string& startScreenId, bool isAppStart);
  void UpdateOnboardingSettings(const std::string& variationId, const vintor::JsonObjectPtr& screenChanges,
                                const vintor::JsonObjectPtr& forcedOnboardingChanges) override;
  void ShowGuestRegisterPopup(const std::string& message);
  void ShowGroupJoinedPopup(std::shared_ptr<QBChatConversation> group, const vintor::JsonObjectPtr& deepLinkData) override;

  std::shared_ptr<OnboardingSettings> Settings() const { return _onboardingSettings; }
  std::shared_ptr<OnboardingVariation> SelectedVariation() const { return _selectedVariation; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadSettings();

  std::shared_ptr<OnboardingSettings> _onboardingSettings;
  std::shared_ptr<OnboardingVariation> _selectedVariation;
  bool loaded_ = false;
  engine::Event<>::Id ready_ = 0, gameEnded_ = 0, unloaded_ = 0;
};

}  // namespace quenbrook::startup
