/*
 * Decides what the player sees once the main scene is up: onboarding, home, or the way out of a
 * game still running. Awake loads the settings and subscribes to app-wide events; the ready event
 * runs Initialize, which makes that choice, and the end of an onboarding game opens the
 * phone-profile form. Selecting and showing are separate steps: LoadSettings and
 * UpdateOnboardingSettings set _selectedVariation, and ShowOnboardingScreen builds its data from
 * whatever is selected when it is called.
 */
#include "ui/startup/QBUIManager.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/GameObject.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/ABTestSetting.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/onboarding/BaseSlidingCard.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::startup {
namespace {
using Actions = core::GameActionManager;
}  // namespace

void QBUIManager::Awake() {
  RegisterInstance();
  // Loaded before the ready handler is added, so Initialize cannot run ahead of the first
  // selection.
  LoadSettings();
  ready_ = Actions::GameScreenStateActions::OnScreenManagerReady.add([this] { Initialize(); });
  gameEnded_ = Actions::OnboardingActions::OnOnboardedGameEnded.add([this](const std::string&) {
    // The second argument is worked out when the event arrives, not when the handler is added: the
    // form counts as an app start only if no game is in play at that moment.
    ShowOnboardingScreen(OnboardingFormScreens::CreatePhoneProfile, !QBGameManager::IsInGame());
  });
  unloaded_ = Actions::DLCActions::OnGameUnLoaded.add([](const std::shared_ptr<GameItem>&) {
    if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance()) popups->ShowTransitionScreen(false);
  });
}

void QBUIManager::OnDestroy() {
  // The first two handlers capture this, so they must be removed before the manager is gone; a
  // later event would otherwise call into a destroyed object.
  Actions::GameScreenStateActions::OnScreenManagerReady.remove(ready_);
  Actions::OnboardingActions::OnOnboardedGameEnded.remove(gameEnded_);
  Actions::DLCActions::OnGameUnLoaded.remove(unloaded_);
}

void QBUIManager::LoadSettings() {
  // The wake and a settings update both load; the first one wins.
  if (loaded_) return;
  // Set before the work below because UpdateOnboardingSettings calls LoadSettings again: the
  // nested call returns at once instead of recursing. It also means that a read which gave nothing
  // is not repeated.
  loaded_ = true;
  _onboardingSettings = OnboardingSettings::Read();
  if (!_onboardingSettings) return;
  auto variations = _onboardingSettings->Variations();
  // With no variations the selection stays null, and ShowOnboardingScreen then uses default screen
  // data.
  _selectedVariation = variations.empty() ? nullptr : variations.front();
  // The onboarding test's variation outlives the main scene: loaded again after a game, the
  // scene's manager selects it again, so an onboarded guest comes back to that variation's card.
  if (std::shared_ptr<ABTest> test = ABTestManager::Test(); test && test->IsActive && test->SelectedSetting)
    UpdateOnboardingSettings(test->SelectedSetting->OnboardingVariation(), test->SelectedSetting->OnboardingChanges(),
                             nullptr);
}

bool QBUIManager::IsShowingRegisterForm() const {
  return m_jollivoOnboardScreen && m_jollivoOnboardScreen->gameObject().activeInHierarchy();
}

void QBUIManager::Initialize() {
  // Either gap is enough: a registered phone user without a profile still goes to onboarding. The
  // early return keeps the tutorial step and the home screen untouched until both are in place.
  if (!core::QBSDKManager::IsRegisteredPhoneUser() || !PlayerProfile::HasSetUpProfile()) {
    vintor::QBDebug::Log("main: onboarding");
    ShowOnboardingScreen(_selectedVariation ? _selectedVariation->StartScreenId() : "", true);
    return;
  }
  // Getting here means onboarding is behind the player, so a tutorial still standing on that step
  // is moved on. A tutorial at another step is left alone.
  if (engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
      tutorial && tutorial->CurrentStepScreen() == ScreenTypeName(ScreenType::Onboarding))
    tutorial->MarkCurrentStepAsComplete(true);
  if (QBGameManager::IsInGame()) {
    vintor::QBDebug::Log("main: back from a game still running; leaving it");
    // Home is not requested on this branch; only the unloading is started.
    GameLoader::UnloadGame(nullptr);
  } else {
    vintor::QBDebug::Log("main: home");
    quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Home, false, {}, true, false);
  }
}

void QBUIManager::ShowOnboardingScreen(const std::string& startScreenId, bool isAppStart) {
  JollivoOnboarding* screen = m_jollivoOnboardScreen.get();
  if (!screen) return vintor::QBDebug::LogError("main scene: no onboarding screen to show");
  auto data = _selectedVariation ? std::make_shared<OnboardingScreenData>(*_selectedVariation, startScreenId, isAppStart)
                                 : std::make_shared<OnboardingScreenData>();
  // Assigned after either constructor, so the data made without a variation also carries the
  // caller's start screen and app-start flag.
  data->StartScreenId = startScreenId;
  data->IsAppStart = isAppStart;
  data->immediateLoad = false;
  screen->Show(true, data);
}

void QBUIManager::UpdateOnboardingSettings(const std::string& variationId, const vintor::JsonObjectPtr& screenChanges,
                                           const vintor::JsonObjectPtr& forcedOnboardingChanges) {
  // A caller may come before Awake has loaded the settings, so they are loaded here if needed.
  // When LoadSettings itself is the caller, this returns at once.
  LoadSettings();
  if (!_onboardingSettings) return;
  std::string id = variationId;
  // Changes without an id go to the first variation, not to the selected one: with A and B listed
  // and B selected, they are applied to A and A becomes the selection. With neither an id nor
  // changes there is nothing to do.
  if (id.empty()) {
    if (!screenChanges) return;
    auto variations = _onboardingSettings->Variations();
    if (variations.empty()) return;
    id = variations.front()->VariationId();
  }
  std::shared_ptr<OnboardingVariation> variation = _onboardingSettings->Variation(id);
  if (!variation) return vintor::QBDebug::LogError("onboarding: no variation \"" + id + "\"; the selection stays");
  _selectedVariation = variation;
  // Forced changes are passed on only together with screen changes; an id alone just switches the
  // selection.
  if (screenChanges) variation->UpdateScreenProperties(screenChanges, forcedOnboardingChanges);
}

void QBUIManager::ShowGuestRegisterPopup(const std::string& message) {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups) return;
  // The alert's answer may come after the manager is gone, so the callback holds a handle and
  // tests it. Cancel does nothing.
  auto self = engine::handleOf(*this);
  popups->ShowAlert(AlertTitle::Alert(), message, "", ButtonTitle::RegisterGuest(), ButtonTitle::Cancel(),
                    [self](bool registerTapped) {
                      if (registerTapped && self) self->ShowOnboardingScreen(OnboardingFormScreens::CreatePhoneProfile, false);
                    },
                    false, false);
}

void QBUIManager::ShowGroupJoinedPopup(std::shared_ptr<QBChatConversation> group,
                                       const vintor::JsonObjectPtr& deepLinkData) {
  if (m_groupJoinedPopup) m_groupJoinedPopup->Populate(std::move(group), deepLinkData);
}

}  // namespace quenbrook::startup
