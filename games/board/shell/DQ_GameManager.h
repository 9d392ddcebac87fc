#pragma once
// The board game's host object: made once by the first board-game scene's initializer and
// kept across scene loads, it registers the board game as the running hosted game, plays the
// buttons' and effects' sounds (honouring the sound switch, never on its last effect source),
// holds the taunt-playing flag and the invite's room name, and saves the game's store when
// the app quits.
//
//   if (auto host = DQ_GameManager::Instance()) host->PlaySoundFX(host->ButtonTap, false);
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "framework/SceneSingleton.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::dicequest {

class DQ_GameManager : public quenbrook::core::JollivoGameBehaviour, public vintor::SceneSingleton<DQ_GameManager> {
 public:
  // Later scenes find the host by this name and make no second one.
  static constexpr const char* kHostName = "DQ_GameManager";
  static constexpr const char* kMainScene = "DQ_Main";
  static constexpr const char* kMatchScene = "DQ_LudoInGame";
  static constexpr const char* kMenuScene = "DQ_MainMenu";

  DQ_GameManager();

  void PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop);
  // Clears the taunt flag after the clip's length.
  void TauntPlayingOff(float delay);
  void EndGame(const std::string& result);
  void LeaveGame(const std::string& reason);
  void JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) override;
  // The voice channel named after the online room, joined in a friends room and left with the
  // room; the platform opens no voice channel for a game, so neither call has an effect.
  void JoinAudioChatChannel(const std::string& roomName);
  void LeaveAudioChatChannel(const std::string& roomName);

  // The menu music on the host's own source (the last), when music is on and it is not
  // playing already.
  void StartMenuMusic();
  void StopMenuMusic();
  bool IsLoadedFromGameInvite() const;

  // The effect sources: the host object's own, in order (taken when it wakes).
  std::vector<engine::Handle<engine::AudioSource>> m_AudioSource;
  std::shared_ptr<engine::AudioClip> ButtonTap;
  std::shared_ptr<engine::AudioClip> MenuSound;
  bool m_bIsMenuMusicPlaying = false;
  bool IsTauntPlaying = false;
  std::string QBInviteRoomName;
  float fClipLength = 0;

 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void ClearTaunt() { IsTauntPlaying = false; }
};

// In each board-game scene: makes the host from its template unless one is up already.
class DQ_GameInitializer : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> m_GameManager;  // the host's template

 protected:
  void Awake() override { EnsureHost(); }
  void Start() override { EnsureHost(); }

 private:
  void EnsureHost();
};

}  // namespace jollivo::dicequest
