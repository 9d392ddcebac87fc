#pragma once
// The lane battle's host object: the one object of the game that lives from its first scene
// until the game is left. It registers the game as the running hosted game, starts its
// analytics, owns its sounds, saves its store when the app quits and drops the game's caches
// when it goes.
//
// Guarantees: PlaySoundFX uses the first N - 1 sources of an effect bank of N and drops a
// sound that finds them all busy; StopAllSoundFX silences all N. StopeTimerBuzzer only mutes.
// StartMenuMusic plays once until StopMenuMusic. With effects or music off they do nothing.
//
//   if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
//
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "framework/SceneSingleton.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::lane {

class MyGameManager : public quenbrook::core::JollivoGameBehaviour, public vintor::SceneSingleton<MyGameManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  // What other code finds it by.
  static constexpr const char* kGameManagerName = "HC_GameManager";
  static constexpr const char* kProductCode = "hcz";

  std::vector<engine::Handle<engine::AudioSource>> m_AudioSource;
  engine::Handle<engine::AudioSource> m_AudioSource_Timer_buzzer;
  engine::Handle<engine::AudioSource> m_AudioSource_UFO;
  float m_FXVolume = 0.4f;
  float m_MusicVolume = 0.4f;
  bool isComeingFromIngame = false;
  bool m_bIsMenuMusicPlaying = false;

  Clip MenuSound, ButtonTapSound, card_Select, bull_Collide, bull_Collide_Heavy, HealthyDemageSound,
      spawn_heavyBulls_1, spawn_heavyBulls_2, spawn_heavyBulls_3, spawn_heavyBulls_4, spawn_heavyBulls_6,
      BullDeploy, StartTheGameSound, CountDown, OneSecondSFX, Timer_buzzer, Crown_Collect, TowerDestory,
      boostPup_deploySfx, boostPup_buffSfx, FreezePotion, Meteorite, Rocket, UFO, UFO_Zap, Barrier, Rage,
      CardUnlock, VectorySound, VictoryCheers, LossSound, LossCheers;

  void PlaySoundFX(const Clip& clip, bool isLoop);
  // The button-tap sound on the running host, none without one.
  static void PlayButtonTap();
  void StopAllSoundFX();
  void PlayUFOSoundFX();
  void StopUFOSoundFX();
  void PlayTimerBuzzer();
  void StopeTimerBuzzer();
  void PauseTimerBuzzer();
  void UnPauseTimerBuzzer();
  void StartMenuMusic();
  void StopMenuMusic();

  // The chat invite the game was opened from: whether this player made it, and its lobby's id.
  struct Invite {
    bool created = false;
    std::string lobbyId;
  };
  // None outside an invite. A test stands in for the facade's invite with `inviteForTests`
  // (cleared with the profile's run).
  static std::optional<Invite> GameInvite();
  static inline std::optional<Invite> inviteForTests;
  static bool IsLoadedFromGameInvite();
  // The realtime room this player is in, handed to the running host's StartInvitedGame (which
  // passes it on to the invite lobby when this player made the invite); nothing without a
  // host or the platform's facade.
  static void HandRoomToInvite(const std::string& roomName);
  // The voice channel named after the realtime room; the facade's operations.
  static void JoinAudioChat(const std::string& roomName);
  static void LeaveAudioChat(const std::string& roomName);

  // Every clip from "Hornclash/Sounds/<field name>".
  void LoadClips();

  // The social-login SDK told of the app's activation, initialised first when it is not.
  static void ActivateSocialLogin();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  int buzzerPausedAt_ = -1;
};

}  // namespace jollivo::lane
