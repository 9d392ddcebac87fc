/*
 * Prepares the guided first round, shows the player's runner before it, and routes the taps on the
 * screens at either end of it. On the start screen ShowScreen writes the onboarding mode into Game
 * and the profile, and the end of the entrance brings in the runner and the Skip key. Each screen
 * registers its keys once in Start, and its OnClick then tells them apart by the tapped object. On
 * the end screen every key first goes through LeaveOnboarding, which announces the departure, and
 * only then picks a destination.
 */
#include "games/quiz/screens/BKROnboardingScreen.h"

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/ui/FigureWidget.h"
#include "framework/ScenePool.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void Log(const std::string& event, const std::string& key = {}, const std::string& value = {}) {
  BKR_AnalyticsEventManager::LogOnboardEvent(event, key, value);
}

}  // namespace

void BKROnboardingScreen::Start() {
  // The object is copied into each callback, because the loop's key pointer moves on to the next
  // key while the callbacks live as long as the taps.
  for (const ButtonScreenMap* key : {&_StartKey, &_SkipKey, &_BackKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  _BackKey.SetActive(false);
}

void BKROnboardingScreen::ShowScreen() {
  // Skip is hidden before the show step: a show without an entrance completes inside it, and
  // its completion shows Skip again.
  _StartKey.SetEnabled(true);
  _SkipKey.SetEnabled(true);
  _SkipKey.SetActive(false);
  GenericScreen::ShowScreen();
  Log("start_screen_loaded");
  _BackKey.SetActive(true);
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  // The solo flag and the mode are set before OnGameCreated goes out, so its listeners find the
  // onboarding round in place. The event is raised even when there is no Game.
  if (engine::Handle<Game> game = Game::Instance()) {
    game->pIsSinglePlayer = true;
    game->pCurrentRoundMode = RoundMode::OnBoarding;
    PlayerProfile::SetQuestionState("onboarding");
    PlayerProfile::set_round_mode("onboarding");
    game->SetOnboardingData();
  }
  Hub::Game::OnGameCreated.raise(true);
}

// With no entrance to play this runs inside ShowScreen's base call, before the round is set up
// there, so nothing here may depend on Game's mode.
void BKROnboardingScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  LoadCharacter();
  _SkipKey.SetActive(true);
  _StartKey.SetActive(true);
}

void BKROnboardingScreen::LoadCharacter() {
  if (mCharacterAnim) vintor::ScenePool::Recycle(mCharacterAnim);
  // Cleared before the checks below, so that an early return leaves no handle to a runner already
  // given back to the pool.
  mCharacterAnim = nullptr;
  std::shared_ptr<CharacterAvatar> avatar = AvatarManager::CurrentAvatar();
  if (!avatar || !CharacterParent) return;
  mCharacterAnim = vintor::ScenePool::Spawn(avatar->TemplateName(), avatar->TemplateFullPath(), &CharacterParent->transform());
  if (!mCharacterAnim) return;
  mCharacterAnim->transform().setLocalScale({30, 30, 1});
  mCharacterAnim->setName(kRunnerName);
  if (engine::Handle<engine::ui::FigureWidget> figure = mCharacterAnim->getComponentInChildren<engine::ui::FigureWidget>(true))
    figure->setDepth(CharacterDepth);
  // The avatar display's own look is not drawn yet: the runner wears the stored skin.
  if (engine::Handle<CharacterAnimation> animation = mCharacterAnim->getComponentInChildren<CharacterAnimation>()) {
    animation->SetSkin(PlayerProfile::SkinName());
    animation->PlayAnimation(CharacterAnimState::Lobby, true, true, avatar->Type() != AvatarTypes::Girl, "");
  }
}

// The runner is only switched off and put back under its parent, not recycled; mCharacterAnim
// keeps it, and the next LoadCharacter returns it to the pool.
void BKROnboardingScreen::HideScreen() {
  GenericScreen::HideScreen();
  if (mCharacterAnim) {
    mCharacterAnim->transform().setParent(CharacterParent ? &CharacterParent->transform() : nullptr);
    mCharacterAnim->setActive(false);
  }
  _BackKey.SetActive(false);
}

void BKROnboardingScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("BKROnboardingScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_SkipKey, tapped)) {
    PlayerProfile::SetPauseState("skip_onboarding");
    Log("skip_button_tapped");
    // The pop-up's object may be inactive, so it is switched on before the hub is asked to show
    // the message. Skip disables no key, so the player can come back from the pop-up and still
    // press Start.
    if (_BackKey.Screen) _BackKey.Screen->gameObject().setActive(true);
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    if (hub && hub->_QuitScreen)
      hub->_QuitScreen->ShowPauseMessage(PauseMenuHeaderType::QuitOnboardingTutorial, RoundMode::OnBoarding);
  } else if (IsKey(_BackKey, tapped)) {
    // The place logged is the stored question state, which ShowScreen set to "onboarding".
    Log("back_button_tapped", "where", PlayerProfile::QuestionState());
  } else if (IsKey(_StartKey, tapped)) {
    Log("start_button_tapped");
    FillFrom(_StartKey);
    // Both keys go off before the screen change, so neither a second Start nor a Skip can cut in
    // while it runs; ShowScreen turns them on again.
    _StartKey.SetEnabled(false);
    _SkipKey.SetEnabled(false);
    // The flag falls when the round is started, not when it is finished, so a player who quits
    // halfway no longer counts as new.
    if (PlayerProfile::IsFirstTime()) PlayerProfile::SetIsFirstTime(false);
    ChangeTo(_StartKey);
  }
}

void BKROnboardingEndScreen::Start() {
  for (const ButtonScreenMap* key : {&_PlatformKey, &_PlayMoreKey, &_HomeKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  _HomeKey.SetActive(false);
}

void BKROnboardingEndScreen::ShowScreen() {
  for (const ButtonScreenMap* key : {&_PlatformKey, &_PlayMoreKey, &_HomeKey}) key->SetEnabled(true);
  _HomeKey.SetActive(true);
  Log("whatnext_screen_shown");
  GenericScreen::ShowScreen();
}

void BKROnboardingEndScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  _HomeKey.SetActive(true);
}

void BKROnboardingEndScreen::HideScreen() {
  GenericScreen::HideScreen();
  _HomeKey.SetActive(false);
}

// Shared by all three keys and called before any screen change: first the game is announced as
// left, then the home as loading. The fill comes from the home key whichever key was tapped.
void BKROnboardingEndScreen::LeaveOnboarding() {
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  FillFrom(_HomeKey);
}

void BKROnboardingEndScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("BKROnboardingEndScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_PlayMoreKey, tapped)) {
    LeaveOnboarding();
    // Only this test group goes on to the topic choice, which is opened only with a connection;
    // offline the alert is raised and no screen change is asked for. Other groups go to the quiz's
    // home with no connection check.
    if (quenbrook::ABTestManager::ABTestGroup() == static_cast<int>(ABTestVar::var_Bkr_Play)) {
      Log("whatnext_BKR_tapped", "to", "play_by_topic");
      if (engine::Application::internetReachability() != engine::Reachability::NotReachable) ChangeTo(_PlayMoreKey);
      else Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
    } else {
      Log("whatnext_BKR_tapped", "to", "BKR_home");
      ChangeTo(_HomeKey);
    }
  } else if (IsKey(_HomeKey, tapped)) {
    LeaveOnboarding();
    ChangeTo(_HomeKey);
  } else if (IsKey(_PlatformKey, tapped)) {
    Log("whatnext_other_games_tapped");
    LeaveOnboarding();
    // The hub closes the game before the loader unloads it; without a hub the unload still goes
    // ahead.
    if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(true, true);
    quenbrook::GameLoader::UnloadGame(nullptr);
  }
}

}  // namespace jollivo::bekora
