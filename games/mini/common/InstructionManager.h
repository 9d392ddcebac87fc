#pragma once
// The match shell every mini-game scene carries. It hears the game's ask for an opponent
// through the hub and shows the start overlay, plays the GO screen that opens each round (and
// closes the pause menu's resume), owns the pause button and menu with the music and effects
// switches, shows the result with its particles and the end overlay, and offers replay and
// home. It reports each match (JV_MatchEndAPI) and logs the round (JVAnalyticsEventManager).
// It never calls a game: everything goes through GamesCommonEventHandler.
//
// Guarantees beyond the plain sequence:
// - A backend match starts at the GO screen of a new round only; the GO screen after a pause
//   resumes the round and its open match (it logs "action_phase" again, nothing else).
// - One result per round: a second end of the game before the next GO screen is logged and
//   ignored, so no match is reported twice.
// - Its own tweens run on unscaled time, so they move while the pause menu holds the game's
//   time scale at 0; the particles' three seconds are game time.
// Every scene reference may be absent; a step that needs one skips it.
//
// Main thread only; a scene component.
#include <string>
#include <vector>

#include "base/catalogue/GameModes.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace quenbrook {
class QBAudioCallButton_EngineUI;
enum class PlayerType : int32_t;
}

namespace jollivo::common {

class SessionTimeHandler;

class InstructionManager : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kGoHoldSeconds = 0.9f;
  static constexpr float kOffScreenX = 2000;
  static constexpr float kParticleSeconds = 3;
  static constexpr float kParticleOffset = 950;
  static constexpr float kMusicPanelOpenSeconds = 0.3f, kMusicPanelCloseSeconds = 0.35f;
  static constexpr const char* kRoundDurationKey = "total_round_duration";
  // The games drawn with the engine's own UI, which get the floating call button.
  static inline const std::vector<std::string> kEngineUIGames = {"jv_scurrier", "jv_tobble", "jv_pennyvault",
                                                                  "jv_twinpeek", "jv_fusecheck"};

  engine::Handle<SessionTimeHandler> mSessionTimeHandler;
  engine::Handle<engine::GameObject> mGoScreenRoot;
  engine::Handle<engine::GameObject> mPlayerGoImage, mOpponentGoImage;
  engine::Handle<engine::GameObject> mPlayerGoOverlayImage, mOpponentGoOverlayImage;
  engine::Handle<engine::GameObject> mPauseScreen;
  engine::Handle<engine::ui::Button> mHomeButton_Pause, mReplayButton_Pause, mPauseButton, mSettingBtn;
  engine::Handle<engine::ui::Button> mBgMusicButton, mSFXSoundButton;
  engine::Handle<engine::GameObject> mBgMusicDisableIcon, mSFXDisableIcon;
  engine::Handle<engine::GameObject> mSettingBtnHolder;
  engine::Handle<engine::anim::ParticleSystem> mWinParticles;
  engine::Handle<quenbrook::QBAudioCallButton_EngineUI> mAudioCallButton;

  // The loaded game's code is in the engine-UI list; false without a loaded game.
  static bool IsGameBasedOnEngineUI();
  const SceneObjects& GetCurrentCanvas() const { return mOverLayCanvasDet; }
  bool CanEnableGamePlayControls() const { return mGameState == JVGameState::eGameInGamePlayScreen; }
  quenbrook::GameMode GetGameModeForMatchEnd() const;

  void ResumeGamePlay();
  void RestartAfterIntermediateScreen() { ShowGoScreen(true, false); }
  // The pause menu's and the pause button's taps, as the scene binds them.
  void OpenPauseMenu();
  void ReplayFromPauseMenu();
  void HomeFromPauseMenu();
  void ToggleMusicControls();
  void ToggleMusic();
  void ToggleSoundEffects();

  JVGameState State() const { return mGameState; }
  JVGamePlayMode Mode() const { return mGamePlayMode; }
  bool IsMusicUIOpen() const { return mIsMusicUIOpen; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnOpponentSelection(bool hasBotMode, const SceneObjects& canvases);
  void OnOpponentChosen(quenbrook::PlayerType opponent);
  void ShowGoScreen(bool isNewRound, bool isReplay);
  void EndGoScreen(bool isNewRound);
  void OnGameEnded(bool didPlayerWin, bool isATie, const GameAnalyticsData& analyticsData);
  static engine::Routine ParticlesThenResult(InstructionManager* self, bool didPlayerWin);
  void ShowResult(bool didPlayerWin, bool isATie);
  void OnEndOverlayHome();
  void OnEndOverlayReplay();
  void CloseMusicControlsAtOnce();
  void UpdateSwitchMarks();
  void SetPauseButton(bool shown, bool interactable);
  void PlayClick();

  JVGameState mGameState = JVGameState::eNone;
  JVGamePlayMode mGamePlayMode = JVGamePlayMode::eNone;
  bool mIsGameReplayed = false;
  bool mIsMusicUIOpen = false;
  bool resultTaken_ = false;  // this round's result is in; cleared by the next GO screen
  SceneObjects mOverLayCanvasDet;
  engine::Vector3 mInitialPauseScreenPos;
  HubSubscription<bool, const SceneObjects&> selection_;
  HubSubscription<> intermediateGo_;
  HubSubscription<bool, bool, const GameAnalyticsData&> ended_;
};

}  // namespace jollivo::common
