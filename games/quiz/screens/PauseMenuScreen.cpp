/*
 * Chooses the texts of the quit pop-up and carries out its two answers. Enabling the object wires
 * the taps, and the end of a show animation puts No on the back-key stack. No just closes the
 * pop-up; Yes raises the leaving events and then takes one of three ways out, chosen by the game
 * and its round mode. The online way runs a timer against the room's leave reply, and both end in
 * LeftTheRoom, where leaving_ lets one of them through.
 */
#include "games/quiz/screens/PauseMenuScreen.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "shell/game/GameLoader.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace jollivo::bekora {

namespace {

// With no game the mode is None, so the onboarding checks in both tap handlers come out false.
RoundMode CurrentRoundMode() {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

void PlayTap() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Tap, false);
}

void LogOnboarding(const std::string& event) {
  BKR_AnalyticsEventManager::LogOnboardEvent(event, "where", PlayerProfile::PauseState());
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void PauseMenuScreen::ShowPauseMessage(PauseMenuHeaderType type, RoundMode mode) {
  engine::assertMainThread("PauseMenuScreen::ShowPauseMessage");
  // The second set is the fallback; a shorter list falls back to what it has.
  static const bekora::PauseMenuMessages kNone;
  // An empty list points at kNone, so the pointer can be dereferenced whatever the list holds.
  // With three sets the fallback is index 1; with a single set it is that set itself.
  const bekora::PauseMenuMessages* fallback =
      _PauseMenuMessages.size() > 1 ? &_PauseMenuMessages[1] : _PauseMenuMessages.empty() ? &kNone : &_PauseMenuMessages.back();
  auto match = std::ranges::find_if(_PauseMenuMessages, [&](const bekora::PauseMenuMessages& set) {
    return set.HeaderTypes == type && set.Mode == mode;
  });
  // The end test must come first, since match cannot be dereferenced when nothing matched.
  const bekora::PauseMenuMessages& chosen = match == _PauseMenuMessages.end() || match->Header.empty() ? *fallback : *match;
  // Without a room manager the player counts as admin and gets the plain texts, even from a set
  // that has separate ones.
  const bool admin = !_RoomManager || _RoomManager->pAmIAdmin();
  const bool nonAdminTexts = chosen.isDifferentForNonAdmin && !admin;
  if (_HeaderLabel) _HeaderLabel->setText(nonAdminTexts ? chosen.NonAdminHeader : chosen.Header);
  if (_MessageLabel) _MessageLabel->setText(nonAdminTexts ? chosen.NonAdminMessage : chosen.Message);
}

void PauseMenuScreen::OnEnable() {
  GenericScreen::OnEnable();
  taps_.Clear();
  taps_.Add(_QuitYevoButton.sceneObject(), [this] { YevoButtonOnTap(); });
  taps_.Add(_QuitQuibButton.sceneObject(), [this] { QuibButtonOnTap(); });
  shown_.Add(BKActionManager::Game::OnShowScreenAnimationComplete, [this] { EnableQuibButtonForBackKey(); });
  _QuitQuibButton.SetActive(true);
}

void PauseMenuScreen::OnDisable() {
  // The onboarding log reads this state, so a tap handler has to log before it switches the object
  // off.
  PlayerProfile::SetPauseState("");
  taps_.Clear();
  shown_.Remove();
  _QuitQuibButton.SetActive(false);
  GenericScreen::OnDisable();
}

void PauseMenuScreen::EnableQuibButtonForBackKey() {
  engine::Handle<engine::GameObject> no = _QuitQuibButton.sceneObject();
  if (!no) return;
  // Any entry left by an earlier show goes first, so repeated shows do not pile up entries for the
  // same button.
  quenbrook::screens::AndroidBackKeyManager::RemoveStatesOf(*no);
  backKey_ = std::make_shared<quenbrook::screens::BackKeyStackItem>(quenbrook::screens::BackKeyStackItem{no, no});
  quenbrook::screens::AndroidBackKeyManager::AddState(backKey_);
}

void PauseMenuScreen::QuibButtonOnTap() {
  PlayTap();
  if (CurrentRoundMode() == RoundMode::OnBoarding) LogOnboarding("exit_quib");
  if (_InGameScreen) SetShown(_InGameScreen->PauseButton, true);
  _QuitQuibButton.SetActive(false);
  gameObject().setActive(false);
}

void PauseMenuScreen::YevoButtonOnTap() {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (hub) {
    hub->_CircleFillColor = _QuitYevoButton.FillColor;
    if (_QuitYevoButton.Button) hub->_CircleStartPosition = _QuitYevoButton.Button->transform().localPosition();
  }
  // Read once, before the events below go out: the way out then follows the mode the player quit
  // from, even if a handler changes it.
  const bool onboarding = CurrentRoundMode() == RoundMode::OnBoarding;
  if (onboarding) LogOnboarding("exit_yevo");
  PlayTap();
  if (_InGameScreen) SetShown(_InGameScreen->LoadingOverlay, false);
  if (_RoomManager) _RoomManager->HideRetryScreen();
  engine::Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;
  BKActionManager::Game::OnRoundEnd.raise(false);
  if (PlayerProfile::IsFirstTime()) PlayerProfile::SetIsFirstTime(false);
  BKActionManager::Controls::OnLeavingGame.raise();
  BKActionManager::Controls::OnHomeLoad.raise();
  if (hub) hub->LeaveJollivoGame(false, false);

  // Tested before onboarding, so a game that is not single player leaves its room whatever the
  // round mode. With no game at all, one of the two offline ways is taken.
  if (game && !game->pIsSinglePlayer) {
    // The flag and the timer are set before the request, so a reply that comes at once finds both
    // in place. Without a room manager the timer alone finishes the leave after 1.5 s.
    leaving_ = true;
    timer_ = startRoutine(LeaveTimer(), "leave timer");
    if (_RoomManager) {
      _RoomManager->LeaveRoom(
          [this, alive = alive_.Watch()](bool) {
            // The reply may come after this screen is destroyed, so the watch is checked before
            // any member is touched.
            if (alive.Gone()) return;
            if (timer_.running()) stopRoutine(timer_);
            LeftTheRoom();
          },
          false, false);
    }
  } else if (onboarding) {
    quenbrook::GameLoader::UnloadGame(nullptr);
  } else {
    gameObject().setActive(false);
    if (_QuitYevoButton.Screen) BKActionManager::Controls::OnScreenChange.raise(*_QuitYevoButton.Screen);
  }
}

engine::Routine PauseMenuScreen::LeaveTimer() {
  co_await engine::waitSeconds(kLeaveWait);
  LeftTheRoom();
}

void PauseMenuScreen::LeftTheRoom() {
  if (!leaving_) return;  // the other of the timer and the reply has done it
  leaving_ = false;
  gameObject().setActive(false);
  if (_RoomManager) _RoomManager->StopRoomConnection(true, true);
  if (_QuitYevoButton.Screen) BKActionManager::Controls::OnScreenChange.raise(*_QuitYevoButton.Screen);
}

}  // namespace jollivo::bekora
