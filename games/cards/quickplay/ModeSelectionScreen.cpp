/*
 * Turns a press on the mode screen, or the invite that opened the game, into a game type, an exit
 * slide and the next screen. Quick-play presses go through InitializeGame and the friends press
 * through its own handler; both write the shared current type before PlayExit, and
 * OnExitAnimFinished reads it back to choose what follows. SearchStarted is asked at the press and
 * again when the slide ends, so its inputs have to hold still in between for the two answers to
 * agree.
 */
#include "games/cards/quickplay/ModeSelectionScreen.h"

#include "engine/ui/Button.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using Tullimo::GameType;

namespace {

// A button missing from the scene, or one without a Button component, is skipped. The listener
// holds a handle and tests it, so a click that arrives after the screen is gone does nothing.
void Bind(const engine::Handle<engine::GameObject>& button, ModeSelectionScreen& screen,
          void (ModeSelectionScreen::*handler)()) {
  if (!button) return;
  if (auto clickable = button->getComponent<engine::ui::Button>())
    clickable->onClick.add([self = engine::Handle<ModeSelectionScreen>(&screen), handler] {
      if (self) (self.get()->*handler)();
    });
}

// With no game manager this gives None, which OnExitAnimFinished handles like any type other than
// QuickPlay.
GameType CurrentType() {
  auto state = Tullimo::GameManager::Instance();
  return state ? state->pCurrGameType : GameType::None;
}

void SetCurrentType(GameType type) {
  if (auto state = Tullimo::GameManager::Instance()) state->pCurrGameType = type;
}

void ShowHome(bool shown) {
  if (GameController::instance) GameController::instance->EnableHomeBtn(shown);
}

}  // namespace

void ModeSelectionScreen::Awake() {
  registerOperation("OnAnimationComplete", &ModeSelectionScreen::OnAnimationComplete);
  registerOperation("OnExitAnimFinished", &ModeSelectionScreen::OnExitAnimFinished);
}

void ModeSelectionScreen::OnEnable() {
  ShowHome(true);
  if (mQuickPlayDialog) mQuickPlayDialog->setActive(false);
  // Without a tutorial manager the previous value stands. It starts as false, so a quick-play
  // press then leads to the tutorial unless an invite opened the game.
  if (auto marks = TutorialManager::Instance()) mIsOnBoardTutorialDone = marks->IsTutorialComplete(TutorialManager::kOnBoarding);
}

void ModeSelectionScreen::Start() {
  started_ = true;
  Bind(mBtnQuickPlay, *this, &ModeSelectionScreen::OnQuickPlayPressed);
  Bind(mBtnQuickPlayTN, *this, &ModeSelectionScreen::OnTerribleNamesPressed);
  Bind(mBtnQuickPlayFIB, *this, &ModeSelectionScreen::OnFillInTheBlankPressed);
  Bind(mBtnFriendsMode, *this, &ModeSelectionScreen::OnFriendsModePressed);
  Bind(mBtnBluffGame, *this, &ModeSelectionScreen::OnBluffGamePressed);
  Bind(mBtnFunniestGame, *this, &ModeSelectionScreen::OnFunniestGamePressed);
  auto sounds = QPSoundManager::Instance();
  if (sounds) sounds->PlayHomeScreenSound();
  ShowHome(true);
  if (auto state = Tullimo::GameManager::Instance()) state->SetCurrentScreen(Tullimo::Screen::ModeSelection);
  if (sounds && sounds->BGEnabled) sounds->PlayBackgroundMusic();
  engine::Handle<GameController> controller = GameController::instance;
  // The invite is acted on last, after the buttons are bound and the sounds started, because its
  // handler can run the whole exit at once and deactivate this screen.
  if (controller && controller->pIsInvitedGame) {
    if (controller->pInvitedGameType == GameType::Normal)
      OnFriendsModePressed();
    else if (controller->pInvitedGameType == GameType::QuickPlay)
      OnQuickPlayPressed();
    // Only the type is cleared here. SearchStarted still reads pIsInvitedGame when the slide ends.
    controller->pInvitedGameType = GameType::None;
  }
}

void ModeSelectionScreen::OnDestroy() {
  if (!QPRoomManager::Exists()) return;
  QPRoomManager::Instance().Disconnect();
  QPRoomManager::DestroyInstance();
}

bool ModeSelectionScreen::SearchStarted() const {
  return mIsOnBoardTutorialDone || (GameController::instance && GameController::instance->pIsInvitedGame);
}

void ModeSelectionScreen::InitializeGame(QPConstants::QPGameType type) {
  // Stored before JoinToQuickPlayZone so that the chosen type is in place when the search begins.
  QPRoomManager::Instance().pGameType = type;
  if (SearchStarted()) {
    QPRoomManager::Instance().JoinToQuickPlayZone();
  } else {
    if (GameController::instance)
      GameController::instance->SwitchToQPTutorial(engine::Handle<engine::GameObject>(&gameObject()), true, "Init");
    if (mBtnFriendsMode)
      if (auto tint = mBtnFriendsMode->getComponent<engine::ui::ButtonColor>()) {
        tint->defaultColor.a = 1;
        tint->hover.a = 1;
        tint->pressed.a = 1;
      }
  }
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayCardTappedSound();
  // Has to come before PlayExit: with no exit tween OnExitAnimFinished runs inside that call and
  // would act on the previous type.
  SetCurrentType(GameType::QuickPlay);
  ShowHome(false);
  PlayExit();
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_quickplay_tile_tapped");
}

void ModeSelectionScreen::OnFriendsModePressed() {
  if (QPRoomManager::Exists()) {
    QPRoomManager::Instance().Disconnect();
    QPRoomManager::DestroyInstance();
  }
  SetCurrentType(GameType::Normal);
  ShowHome(false);
  PlayExit();
}

void ModeSelectionScreen::OnBluffGamePressed() { GameSplitter::openTullimo(); }

void ModeSelectionScreen::OnFunniestGamePressed() { GameSplitter::openDrollix(); }

// With a tween the exit ends later, from the finish callback; without one it ends before this call
// returns.
void ModeSelectionScreen::PlayExit() {
  if (!mExitTween) {
    OnExitAnimFinished();
    return;
  }
  mExitTween->setOnFinished([self = engine::Handle<ModeSelectionScreen>(this)] {
    if (self) self->OnExitAnimFinished();
  });
  // Rewound and sampled at 0, so a repeated exit starts from the slide's first position and not
  // from where the last one stopped.
  mExitTween->resetToBeginning();
  mExitTween->sample(0, false);
  mExitTween->playForward();
}

void ModeSelectionScreen::OnAnimationComplete() {
  if (mAnimator) mAnimator->setEnabled(false);
}

// Leaves the screen ready for its next showing (hidden, back at local position 0, tween off)
// before another screen is opened.
void ModeSelectionScreen::OnExitAnimFinished() {
  gameObject().setActive(false);
  gameObject().transform().setLocalPosition({0, 0, 0});
  if (mExitTween) mExitTween->setEnabled(false);
  if (mScreenContainer && mScreenContainer->isAnchored()) mScreenContainer->updateAnchors();
  engine::Handle<GameController> controller = GameController::instance;
  if (!controller) return;
  // Quick play without a started search opens nothing here, since InitializeGame has already
  // switched to the tutorial.
  if (CurrentType() != GameType::QuickPlay)
    controller->SwitchToFullBCJoinUI({}, true);
  else if (SearchStarted())
    controller->SwitchToQuickPlayJoinUI({}, true, "Init");
}

}  // namespace jollivo::cards
