/*
 * Keeps the app's state in step with the scene that is up, and runs the chores tied to start-up,
 * polling and moving between foreground and background. Scene loads raise OnGameStateChanged, and
 * the handler added in Awake writes the new state, so a change raised elsewhere takes the same
 * path. Awake must run before scene events can be heard, and OnDestroy undoes its subscriptions.
 * Repeated and delayed work goes through operations registered by name in the constructor.
 */
#include "shell/game/QBGameManager.h"

#include "backend/clients/ClientConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "platform/calls/QBAudioCallManager.h"
#include "shell/game/QBAudioDucker.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/sound/QBSoundManager.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/game/GameLoader.h"
#include "shell/social/DeeplinkManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBRequestManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "framework/QBDebug.h"

namespace quenbrook {

using core::GameActionManager;

namespace {
// These names tie registerOperation to the invoke and cancelInvoke calls below; using the
// constants keeps both sides the same.
constexpr const char* kRefreshRequests = "RefreshRequests";
constexpr const char* kClearDisplayedNotifications = "ClearDisplayedNotifications";
}  // namespace

// The state lives in a function static, not in the manager, so static callers can read it without
// an instance. Awake sets it back to Splash.
QBGameState& QBGameManager::state() {
  static QBGameState current = QBGameState::Splash;
  return current;
}

QBGameManager::QBGameManager() {
  registerOperation(kRefreshRequests, &QBGameManager::RefreshRequests);
  registerOperation(kClearDisplayedNotifications, &QBGameManager::ClearDisplayedNotifications);
}

// Without a manager in the scene the answer is false, the same as for a human opponent.
bool QBGameManager::IsPlayingAgainstBot() {
  auto manager = engine::GameObject::findObjectOfType<QBGameManager>();
  return manager && manager->_opponentType == PlayerType::AI;
}

// GameLoader keeps its item after the game is left, so the in-game check is what makes this null
// back in the app.
std::shared_ptr<GameItem> QBGameManager::CurrentGame() { return IsInGame() ? GameLoader::LoadedItem() : nullptr; }

std::string QBGameManager::CurrentGameCode() {
  return IsInGame() && GameLoader::LoadedItem() ? GameLoader::LoadedItem()->GameCode() : QBConstants::AppDisplayName;
}

// Writes the state without raising OnGameStateChanged, so listeners hear nothing; raise the event
// when they need to know.
void QBGameManager::ChangeGameState(QBGameState newState) { state() = newState; }

void QBGameManager::TriggerAppInForeground(bool isInForeground) {
  auto manager = Instance();
  if (isInForeground) manager->ComeBack();
  else manager->GoToBackground();
}

void QBGameManager::Awake() {
  state() = QBGameState::Splash;
  // Each id is kept for OnDestroy. The handlers that capture this would be called on a destroyed
  // manager if they stayed subscribed.
  sceneLoadedId_ = engine::SceneManager::sceneLoaded().add(
      [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
  sceneUnloadedId_ = engine::SceneManager::sceneUnloaded().add([this](engine::Scene scene) { OnSceneUnloaded(scene); });
  pushTokenId_ = GameActionManager::SDKActions::OnPushTokenReceived.add(
      [](const std::string&) { core::QBSDKManager::SendPushToken(); });
  // This closes the loop with OnSceneLoaded, which raises the event and does not set the state
  // itself.
  gameStateId_ = GameActionManager::GameStateActions::OnGameStateChanged.add([](QBGameState s) { state() = s; });
  screenId_ = GameActionManager::GameStateActions::OnScreenChanged.add(
      [this](ScreenType screen, const std::shared_ptr<ScreenInputData>&) { _currentScreen = screen; });
  DefaultAvatarTex = engine::Resources::loadTexture(QBConstants::Default_Avatar_path);
  Default_Invite_Avatar1 = engine::Resources::loadTexture(QBConstants::Default_Invite_Avatar1_path);
  Default_Invite_Avatar2 = engine::Resources::loadTexture(QBConstants::Default_Invite_Avatar2_path);
}

void QBGameManager::OnDestroy() {
  engine::SceneManager::sceneLoaded().remove(sceneLoadedId_);
  engine::SceneManager::sceneUnloaded().remove(sceneUnloadedId_);
  GameActionManager::SDKActions::OnPushTokenReceived.remove(pushTokenId_);
  GameActionManager::GameStateActions::OnGameStateChanged.remove(gameStateId_);
  GameActionManager::GameStateActions::OnScreenChanged.remove(screenId_);
}

void QBGameManager::Init() {
  engine::assertMainThread("QBGameManager::Init");
  InitHomeTileLayout();
  InitOnboarding();
  auto sounds = core::QBSoundManager::Instance();
  sounds->Init(core::QBSoundManager::kDefaultConfigPath, core::QBSoundManager::kDefaultSoundFolder, std::nullopt);
  // The ducker gets the sound manager's sources after that manager's Init, so the list it is told
  // to leave alone is the one that exists once sounds are set up.
  QBAudioDucker::Instance().Init(sounds->GetAudioSources());
}

void QBGameManager::InitHomeTileLayout() {
  // A cached game id is needed here; a cached onboarding type alone, which is enough for
  // InitOnboarding, does not change the layout.
  if (DeeplinkManager::Instance().HasCachedForceOnboardedGameId()) LayoutConfigManager::SetupForCampaign();
}

// Chooses one of three outcomes in order: a config that forces single onboarding ends the method,
// a game or type cached from a deep link forces its own setting, and otherwise the A/B test
// decides. The config may be null, which counts as not forcing.
void QBGameManager::InitOnboarding() {
  engine::assertMainThread("QBGameManager::InitOnboarding");
  if (GameSettingsManager::ConfigDetails() && GameSettingsManager::ConfigDetails()->ForceSingleOnboarding()) return;
  DeeplinkManager& links = DeeplinkManager::Instance();
  if (links.HasCachedForceOnboardedGameId() || links.HasCachedForceOnboardedType()) {
    GameItemOnboardSettings::Instance().ForceOnboardingSetting(links.ForcedOnboardedGame());
  } else {
    ABTestManager::InitOnboardingTest(-1);
  }
}

std::string QBGameManager::GetCurrentScreen() const {
  switch (_currentScreen) {
    case ScreenType::Contacts: return "friends";
    case ScreenType::ConversationList: return "chatgrp";
    case ScreenType::Conversation: return "chat";
    case ScreenType::ChatGroupSettingScreen: return "group_settings";
    case ScreenType::PlayerSearchScreen: return "search_username";
    // Screens without a name of their own are reported as "home", so a new ScreenType falls in
    // here until it gets a case.
    default: return "home";
  }
}

// Sorts scenes by name: splash and main are the app's own, and every other name sets InGame. The
// main scene gives Home or Login depending on whether the player is logged in at that moment.
void QBGameManager::OnSceneLoaded(const engine::Scene& scene) {
  const std::string& name = scene.name();
  if (name == QBConstants::SplashScene) {
    GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::Splash);
  } else if (name == QBConstants::MainScene) {
    GameActionManager::GameStateActions::OnGameStateChanged.raise(PlayerProfile::IsLoggedIn() ? QBGameState::Home
                                                                                              : QBGameState::Login);
    PollRequests();
  } else {
    GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::InGame);
    // The loading scene already counts as in game, but OnGameLoaded waits for the scene that
    // follows it.
    if (name != QBConstants::GameLoading) GameActionManager::DLCActions::OnGameLoaded.raise(GameLoader::LoadedItem());
  }
}

void QBGameManager::OnSceneUnloaded(const engine::Scene& scene) {
  const std::string& name = scene.name();
  if (name == QBConstants::GameLoading || name == QBConstants::MainScene || name == QBConstants::SplashScene) return;
  // The engine's empty start scene goes when the splash comes up; it was never a game.
  if (name == engine::SceneManager::kStartScene) return;
  // The item is still there to pass on because GameLoader does not clear it on leaving. The state
  // is not touched here; the next scene load sets it.
  GameActionManager::DLCActions::OnGameUnLoaded.raise(GameLoader::LoadedItem());
}

void QBGameManager::PollRequests() {
  // Both the main scene's load and ComeBack call this. Cancelling first keeps one repeating call
  // instead of stacking a second, and starts the first delay again.
  if (isPolling) CancelPollRequests();
  isPolling = true;
  invokeRepeating(kRefreshRequests, kFirstPollDelay, kPollPeriod);
}

void QBGameManager::CancelPollRequests() {
  isPolling = false;
  cancelInvoke(kRefreshRequests);
}

// Sends two requests per round, FRIEND and then CONTACT, with no callback, so nothing here waits
// for the answers. A player without an id is sent as the empty string.
void QBGameManager::RefreshRequests() {
  // A contact request that waits for its receiver is the friend request they get from a
  // contact: it is fetched beside the others.
  for (QBRequestType type : {QBRequestType::FRIEND, QBRequestType::CONTACT})
    QBRequestManager::Instance().GetRequests(type, PlayerProfile::Id().value_or(""),
                                             std::string(QBConstants::platformGameId), nullptr);
}

void QBGameManager::ClearDisplayedNotifications() {
  vintor::QBDebug::LogError("ClearDisplayedNotifications");
  PushnotificationManager::Instance().ClearAllDisplayedNotifications();
}

void QBGameManager::OnLowMemory() { engine::Resources::unloadUnusedAssets(); }

void QBGameManager::OnApplicationPause(bool paused) {
  if (paused) GoToBackground();
  else ComeBack();
}

// Polling is not cancelled here; ComeBack restarts it. A clear still waiting from the last return
// is cancelled, so it does not run once the app has been left again.
void QBGameManager::GoToBackground() {
  PushnotificationManager::Instance().ScheduleLocalNotifications();
  cancelInvoke(kClearDisplayedNotifications);
}

void QBGameManager::ComeBack() {
  // Before start-up has made the facade there is nothing to sync with.
  if (core::QBSDKManager::HasInstance()) core::QBSDKManager::Instance().SyncPlatformConfigs(nullptr, nullptr);
  PushnotificationManager& push = PushnotificationManager::Instance();
  // Takes back what GoToBackground scheduled, since the player has returned.
  push.CancelAllNotifications();
  PollRequests();
  // Cancelling before invoking leaves one pending clear, counted from the latest return, even if
  // ComeBack runs twice in a row.
  cancelInvoke(kClearDisplayedNotifications);
  invoke(kClearDisplayedNotifications, kClearNotificationsDelay);
  if (push.PushToken().empty()) push.FetchPushToken();
}

// Drives the audio call manager from the frame loop, passing the frame's time while it says it can
// be updated.
void QBGameManager::Update() {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  if (calls.CanUpdate()) calls.Update(engine::Time::deltaTime());
}

}  // namespace quenbrook
