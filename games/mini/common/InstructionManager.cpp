/*
 * Runs a match from the choice of opponent to the end overlay as a chain of hub events, tweens and
 * overlay callbacks, with mGameState recording the present stage. Choosing an opponent leads to
 * ShowGoScreen, whose last tween reaches EndGoScreen, and that either starts the round or resumes
 * it. The game's end event goes to OnGameEnded, which reports first and shows the result
 * afterwards. Pause stops the time scale, and resume, replay and home each leave the pause by
 * their own path. Replay passes through mIsGameReplayed, which must stay set until the next new
 * round has been logged.
 */
#include "games/mini/common/InstructionManager.h"

#include <algorithm>

#include "base/profile/PlayerProfile.h"
#include "calls/QBAudioCallButton_EngineUI.h"
#include "engine/ui/Canvas.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Tween.h"
#include "framework/BehaviourExtensions.h"
#include "framework/QBDebug.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/MatchReporting.h"
#include "games/mini/common/SessionTimeHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "ui/home/GameEndDisplay.h"
#include "ui/home/GameStartDisplay.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::common {

using engine::anim::moveLocalX;
using quenbrook::PlayerProfile;
using quenbrook::ui::PopupManager;

using vintor::BehaviourExtensions;

namespace {

void SetLocalX(const engine::Handle<engine::GameObject>& object, float x) {
  if (!object) return;
  engine::Vector3 at = object->transform().localPosition();
  object->transform().setLocalPosition({x, at.y, at.z});
}

// An unscaled slide of the object's local x; none (and no callbacks) without the object.
engine::anim::Tween Slide(const engine::Handle<engine::GameObject>& object, float x, float seconds) {
  // An empty tween never calls back, so callers that hang their next step on it test the result
  // and take that step directly.
  if (!object) return {};
  return moveLocalX(object->transform(), x, seconds).setUnscaled();
}

}  // namespace

bool InstructionManager::IsGameBasedOnEngineUI() {
  const auto& item = quenbrook::GameLoader::LoadedItem();
  if (!item) return false;
  const std::string code = item->GameCode();
  return !code.empty() && std::find(kEngineUIGames.begin(), kEngineUIGames.end(), code) != kEngineUIGames.end();
}

quenbrook::GameMode InstructionManager::GetGameModeForMatchEnd() const {
  return JV_MatchEndAPI::GameModeFor(mGamePlayMode);
}

void InstructionManager::Awake() { JVAnalyticsEventManager::Instance().StartTrackingAnalyticsEvents(); }

// The handlers capture this, so OnDisable has to take them off the hub, which outlives the scene.
void InstructionManager::OnEnable() {
  UpdateSwitchMarks();
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  selection_.Add(hub.ShowOpponentSelectionScreen,
                 [this](bool hasBot, const SceneObjects& canvases) { OnOpponentSelection(hasBot, canvases); });
  intermediateGo_.Add(hub.IntermediateGOEvent, [this] { ShowGoScreen(true, false); });
  ended_.Add(hub.EndTheGameEvent,
             [this](bool won, bool tie, const GameAnalyticsData& data) {
               // The menu call button takes the call back as the game ends, and shows over the
               // end overlay in this one's stead: this one stands on the game's overlays, which
               // the end overlay hides. A new round shows it again.
               if (mAudioCallButton) {
                 mAudioCallButton->TransferAudioControlToToolkitButton();
                 mAudioCallButton->gameObject().setActive(false);
               }
               OnGameEnded(won, tie, data);
             });
}

void InstructionManager::OnDisable() {
  selection_.Remove();
  intermediateGo_.Remove();
  ended_.Remove();
}

void InstructionManager::Start() {
  auto bind = [this](const engine::Handle<engine::ui::Button>& button, void (InstructionManager::*tap)()) {
    if (button) button->onClick.add([this, tap] { (this->*tap)(); });
  };
  bind(mHomeButton_Pause, &InstructionManager::HomeFromPauseMenu);
  bind(mReplayButton_Pause, &InstructionManager::ReplayFromPauseMenu);
  bind(mPauseButton, &InstructionManager::OpenPauseMenu);
  bind(mBgMusicButton, &InstructionManager::ToggleMusic);
  bind(mSFXSoundButton, &InstructionManager::ToggleSoundEffects);
  bind(mSettingBtn, &InstructionManager::ToggleMusicControls);
  // Resume has no button handle above; it is reached through this name, so the string must stay as
  // its callers know it.
  registerOperation("ResumeGamePlay", &InstructionManager::ResumeGamePlay);
}

void InstructionManager::UpdateSwitchMarks() {
  // The icons mark a switch that is off, hence the negation: with sound on, the icon is hidden.
  BehaviourExtensions::SetActive(mBgMusicDisableIcon, !PlayerProfile::IsSoundOn());
  BehaviourExtensions::SetActive(mSFXDisableIcon, !PlayerProfile::IsSoundFXOn());
}

// Visibility and enabling are separate: the pause menu hides the button, while the end of a round
// leaves it visible but disabled. The GO screen restores both.
void InstructionManager::SetPauseButton(bool shown, bool interactable) {
  if (!mPauseButton) return;
  mPauseButton->gameObject().setActive(shown);
  mPauseButton->setIsEnabled(interactable);
}

void InstructionManager::PlayClick() {
  JVSoundManager& sounds = JVSoundManager::Instance();
  sounds.PlayAudioClip(sounds.mButtonClickClip);
}

// --- the opponent and the GO screen ---

void InstructionManager::OnOpponentSelection(bool hasBotMode, const SceneObjects& canvases) {
  JV_MatchEndAPI::Instance().RegisterOrRestorePlayerGame();
  // Kept beyond this call, because the end overlay and the call button's ShowOverlays use the same
  // canvases.
  mOverLayCanvasDet = canvases;
  PopupManager::ShowGameStart(
      hasBotMode, mOverLayCanvasDet, [this](quenbrook::PlayerType opponent) { OnOpponentChosen(opponent); }, false);
  BehaviourExtensions::SetActive(mGoScreenRoot, false);
  BehaviourExtensions::SetActive(mPauseScreen, false);
}

void InstructionManager::OnOpponentChosen(quenbrook::PlayerType opponent) {
  if (mPauseButton) mPauseButton->setIsEnabled(true);
  // Set before either path below, since the intermediate event carries the mode and StartMatch is
  // given one derived from it. Any opponent other than AI counts as player against player.
  mGamePlayMode =
      opponent == quenbrook::PlayerType::AI ? JVGamePlayMode::ePlayerVsBot : JVGamePlayMode::ePlayerVsPlayer;
  // A landscape game runs its own intro first and answers with IntermediateGOEvent.
  if (quenbrook::GameLoader::IsLoadedGameLandscape())
    return GamesCommonEventHandler::Instance().TriggerIntermediateScreen(mGamePlayMode);
  ShowGoScreen(true, false);
}

// Called with (true, false) for a new round, (true, true) for a direct replay and (false, false)
// for a resume. isReplay only reaches the call button; the analytics read mIsGameReplayed instead,
// because a landscape replay comes back through IntermediateGOEvent with isReplay false and must
// still be logged as a replay.
void InstructionManager::ShowGoScreen(bool isNewRound, bool isReplay) {
  resultTaken_ = false;
  if (isNewRound) {
    JV_MatchEndAPI::Instance().StartMatch(GetGameModeForMatchEnd(), false);
    if (mAudioCallButton) {
      const bool engineUI = IsGameBasedOnEngineUI();
      mAudioCallButton->gameObject().setActive(engineUI);
      // Reads mOverLayCanvasDet when it is called, so it acts on the latest selection's canvases.
      // It switches the Canvas component and leaves the objects active.
      mAudioCallButton->ShowOverlays = [this](bool on) {
        for (const engine::Handle<engine::GameObject>& overlay : mOverLayCanvasDet)
          if (overlay)
            if (engine::Handle<engine::ui::Canvas> canvas = overlay->getComponent<engine::ui::Canvas>()) canvas->setEnabled(on);
      };
      mAudioCallButton->IsGameBasedOnEngineUI = &InstructionManager::IsGameBasedOnEngineUI;
      // The two hooks above are in place before the button is initialised.
      if (engineUI) mAudioCallButton->InitializeAudioCallButton(isReplay);
    }
    GamesCommonEventHandler::Instance().TriggerUpdateParticipantAvatars();
    JVSoundManager::Instance().PlayBackgroundMusic();
    JVAnalyticsEventManager::Instance().SendRoundStartedEventData(
        mGamePlayMode, mIsGameReplayed ? JVRoundStartBy::eReplayRound : JVRoundStartBy::eNewRound);
    // Cleared only after the log has used it, so the next round counts as new unless a replay sets
    // it again.
    mIsGameReplayed = false;
  }
  SetPauseButton(true, true);
  JVAnalyticsEventManager::Instance().SendUIOpenEvents(JVGameScreen::eGOScreen);
  // Until EndGoScreen changes this state, CanEnableGamePlayControls answers false.
  mGameState = JVGameState::eGameInGOScreen;

  // Shown as the banners start: a tween stands still while its object is inactive.
  BehaviourExtensions::SetActive(mGoScreenRoot, true);
  engine::anim::Tween banner = Slide(mPlayerGoImage, 0, kSlideSeconds);
  // Without the player's banner nothing would ever complete, so the screen ends at once and the
  // round still starts or resumes. The two checks below do the same for the overlays.
  if (!banner) return EndGoScreen(isNewRound);
  Slide(mOpponentGoImage, 0, kSlideSeconds);
  banner.onComplete([this, isNewRound] {
    // With the slide in, the hold and the slide out, the screen takes about 0.2 + 0.9 + 0.2 = 1.3
    // seconds.
    engine::anim::Tween out = Slide(mPlayerGoOverlayImage, -kOffScreenX, kSlideSeconds);
    if (!out) return EndGoScreen(isNewRound);
    out.setDelay(kGoHoldSeconds).onStart([this, isNewRound] {
      engine::anim::Tween other = Slide(mOpponentGoOverlayImage, kOffScreenX, kSlideSeconds);
      if (!other) return EndGoScreen(isNewRound);
      // The end hangs on the opponent's overlay alone, so each showing ends once although two
      // overlays move.
      other.onComplete([this, isNewRound] { EndGoScreen(isNewRound); });
    });
  });
}

void InstructionManager::EndGoScreen(bool isNewRound) {
  // Hidden before the pieces jump back to their starting places: overlays at 0, the player's
  // banner at 2000 and the opponent's at -2000, ready for the next slide in.
  BehaviourExtensions::SetActive(mGoScreenRoot, false);
  SetLocalX(mPlayerGoOverlayImage, 0);
  SetLocalX(mOpponentGoOverlayImage, 0);
  SetLocalX(mPlayerGoImage, kOffScreenX);
  SetLocalX(mOpponentGoImage, -kOffScreenX);
  mGameState = JVGameState::eGameInGamePlayScreen;
  // A new round leaves the time scale alone, which is why both replay paths set it to 1
  // themselves.
  if (isNewRound) return GamesCommonEventHandler::Instance().TriggerStartTheGameEvent(mGamePlayMode);
  // Time has stood still since the pause menu arrived; it runs again before the resume handlers
  // are called.
  engine::Time::setTimeScale(1);
  GamesCommonEventHandler::Instance().ResumeGameEvent();
}

// --- pause ---

void InstructionManager::OnApplicationPause(bool /*paused*/) { OpenPauseMenu(); }

void InstructionManager::OpenPauseMenu() {
  // OnApplicationPause ignores its flag and may call this again while the menu is open. A second
  // pass would save the on-screen position as the menu's resting place, and resume would then have
  // nowhere to slide it.
  if (mGameState == JVGameState::eGamePaused || mGameState == JVGameState::eGameOver) return;
  GamesCommonEventHandler::Instance().TriggerOnPauseButtonClickedEvent();
  if (mPauseButton) mPauseButton->gameObject().setActive(false);
  JVAnalyticsEventManager::Instance().SendUIOpenEvents(JVGameScreen::ePauseScreen);
  mGameState = JVGameState::eGamePaused;
  PlayClick();
  // Without a menu there is no slide to wait for, so time stops at once.
  if (!mPauseScreen) return engine::Time::setTimeScale(0);
  mInitialPauseScreenPos = mPauseScreen->transform().localPosition();
  mPauseScreen->setActive(true);  // shown as it starts to move
  // Game time runs on for the 0.2 seconds of the slide; the pause event above is the game's
  // earlier signal.
  Slide(mPauseScreen, 0, kSlideSeconds).onComplete([] { engine::Time::setTimeScale(0); });
}

// Only brings the menu back to its saved place and then plays the GO screen. The time scale stays
// at 0 throughout, until EndGoScreen sets it to 1.
void InstructionManager::ResumeGamePlay() {
  if (mPauseButton) mPauseButton->gameObject().setActive(true);
  CloseMusicControlsAtOnce();
  if (!mPauseScreen) return ShowGoScreen(false, false);
  engine::anim::moveLocal(mPauseScreen->transform(), mInitialPauseScreenPos, kSlideSeconds)
      .setUnscaled()
      .onComplete([this] {
        BehaviourExtensions::SetActive(mPauseScreen, false);
        ShowGoScreen(false, false);
      });
}

void InstructionManager::ReplayFromPauseMenu() {
  mIsGameReplayed = true;
  CloseMusicControlsAtOnce();
  PlayClick();
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  hub.TriggerReplyButtonClickEvent();
  engine::Time::setTimeScale(1);
  auto arrived = [this] {
    // Stops every tween, the game's own included, so it must come before ShowGoScreen or it would
    // kill the new banner as well.
    engine::anim::killAll();
    BehaviourExtensions::SetActive(mPauseScreen, false);
    // A landscape game starts its next round itself.
    if (!quenbrook::GameLoader::IsLoadedGameLandscape()) ShowGoScreen(true, true);
  };
  engine::anim::Tween away = Slide(mPauseScreen, kOffScreenX, kSlideSeconds);
  // With no menu to slide, the timer event and the arrival step run directly, in the same order as
  // the callbacks below.
  if (!away) {
    hub.TriggerStopTimerOnReplay();
    return arrived();
  }
  away.onStart([] { GamesCommonEventHandler::Instance().TriggerStopTimerOnReplay(); }).onComplete(arrived);
}

void InstructionManager::HomeFromPauseMenu() {
  // Shares the end overlay's cleanup, then unloads the game itself, which that cleanup does not
  // do.
  OnEndOverlayHome();
  quenbrook::GameLoader::UnloadGame(nullptr);
}

// --- music and effects ---

void InstructionManager::ToggleMusicControls() {
  PlayClick();
  if (!mSettingBtnHolder) return;
  engine::Transform& panel = mSettingBtnHolder->transform();
  if (mIsMusicUIOpen) {
    // The flag follows the tap and not the end of the animation, so a tap during the closing
    // already means open.
    mIsMusicUIOpen = false;
    engine::anim::scale(panel, 0.0f, kMusicPanelCloseSeconds).setUnscaled();
    return;
  }
  panel.setLocalScale(engine::Vector3::zero());
  mIsMusicUIOpen = true;
  engine::anim::scale(panel, 1.0f, kMusicPanelOpenSeconds).setUnscaled();
}

void InstructionManager::CloseMusicControlsAtOnce() {
  if (mSettingBtnHolder) {
    // A scaling still under way would overwrite the zero set below, so it is killed first.
    engine::anim::killByTarget(*mSettingBtnHolder);
    mSettingBtnHolder->transform().setLocalScale(engine::Vector3::zero());
  }
  mIsMusicUIOpen = false;
}

void InstructionManager::ToggleMusic() {
  PlayerProfile::SetIsSoundOn(!PlayerProfile::IsSoundOn());
  UpdateSwitchMarks();
  PlayClick();
  // Called whichever way the switch went, and only after the new setting has been stored.
  JVSoundManager::Instance().PlayBackgroundMusic();
}

// The click first, so it follows the old setting.
void InstructionManager::ToggleSoundEffects() {
  PlayClick();
  PlayerProfile::SetIsSoundFXOn(!PlayerProfile::IsSoundFXOn());
  UpdateSwitchMarks();
}

// --- the result ---

void InstructionManager::OnGameEnded(bool didPlayerWin, bool isATie, const GameAnalyticsData& analyticsData) {
  if (resultTaken_) {
    vintor::QBDebug::LogError("[InstructionManager] a second end of the same round is ignored");
    return;
  }
  // Set before anything is sent, so an end raised again while this one is being handled is turned
  // away too.
  resultTaken_ = true;
  mGameState = JVGameState::eGameOver;
  JV_MatchEndAPI::Instance().SendMatchEndResults(didPlayerWin, isATie);

  // The game may pass no data. Where it does, the duration is written into the game's own object,
  // so later handlers of the event see it.
  GameAnalyticsData data = analyticsData ? analyticsData : vintor::JsonObject::make();
  const int32_t played = mSessionTimeHandler ? mSessionTimeHandler->GetPlayedDurationOfTheGame() : 0;
  data->set(kRoundDurationKey, played);
  JVAnalyticsEventManager& analytics = JVAnalyticsEventManager::Instance();
  // A tie is tested first and outweighs didPlayerWin: (true, true) is logged as a tie. ShowResult
  // decides in the same order.
  analytics.SendRoundEndEventData(isATie          ? JVGameEndResult::eGameTie
                                  : didPlayerWin ? JVGameEndResult::eGameWin
                                                 : JVGameEndResult::eGameLost,
                                  data);
  analytics.SendUIOpenEvents(JVGameScreen::eWinLoseTieScreen);
  quenbrook::GameAnalyticsEventTracker::Instance().LogCohortForGamePlayed();
  if (mPauseButton) mPauseButton->setIsEnabled(false);

  // A tie has no side to celebrate, so it goes straight to the overlay, as does a scene without
  // particles.
  if (isATie || !mWinParticles) return ShowResult(didPlayerWin, isATie);
  JVSoundManager& sounds = JVSoundManager::Instance();
  // Played for either winner; only the particles' place tells whose win it is.
  sounds.PlayAudioClip(sounds.mWinClip);
  engine::Transform& particles = mWinParticles->transform();
  if (quenbrook::GameLoader::IsLoadedGameLandscape()) {
    // Sides are left and right here: on a screen 1080 high, a win puts the particles at (950,
    // -540) and a loss at (-950, -540).
    particles.setLocalPosition(
        {didPlayerWin ? kParticleOffset : -kParticleOffset, -float(engine::Application::screenHeight() / 2), 0});
  } else {
    // In portrait the sides are bottom and top: a win stands at y -950 upright, a loss at y 950
    // turned by 180 degrees to face the other player.
    particles.setLocalPosition({0, didPlayerWin ? -kParticleOffset : kParticleOffset, 0});
    particles.setLocalRotation(didPlayerWin ? engine::Quaternion::identity()
                                            : engine::Quaternion::euler({0, 0, 180}));
  }
  mWinParticles->gameObject().setActive(true);
  mWinParticles->play();
  startRoutine(ParticlesThenResult(this, didPlayerWin));
}

engine::Routine InstructionManager::ParticlesThenResult(InstructionManager* self, bool didPlayerWin) {
  co_await engine::waitSeconds(kParticleSeconds);
  // The handle is tested again because the particle system may have gone during the wait.
  if (self->mWinParticles) {
    self->mWinParticles->stop();
    self->mWinParticles->gameObject().setActive(false);
  }
  // Ties never reach this routine, so the flag is always false.
  self->ShowResult(didPlayerWin, false);
}

void InstructionManager::ShowResult(bool didPlayerWin, bool isATie) {
  const quenbrook::home::GameResult result = isATie         ? quenbrook::home::GameResult::Tie
                                             : didPlayerWin ? quenbrook::home::GameResult::Win
                                                            : quenbrook::home::GameResult::Lose;
  PopupManager::ShowGameEnd(result, mOverLayCanvasDet, [this] { OnEndOverlayHome(); },
                            [this] { OnEndOverlayReplay(); });
}

void InstructionManager::OnEndOverlayHome() {
  // Home drops the match API's instance, while replay keeps it and starts the next match on it.
  JV_MatchEndAPI::DestroyInstance();
  PlayClick();
  engine::anim::killAll();
}

void InstructionManager::OnEndOverlayReplay() {
  mIsGameReplayed = true;
  PlayClick();
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  hub.TriggerReplyButtonClickEvent();
  engine::Time::setTimeScale(1);
  hub.TriggerStopTimerOnReplay();
  // Old tweens go before the GO screen creates its own. A landscape game gets no GO screen here;
  // it asks for one through the hub or RestartAfterIntermediateScreen.
  engine::anim::killAll();
  if (!quenbrook::GameLoader::IsLoadedGameLandscape()) ShowGoScreen(true, true);
}

}  // namespace jollivo::common
