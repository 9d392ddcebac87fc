#pragma once
// The platform's own short sounds (the voice calls' ring, join, hang-up and leave) and an
// optional looping background track, on three audio sources of one object that survives
// scene loads: music, effects 1, effects 2. Clip names map to sound files through a JSON
// config; the player's two sound switches are read at every call.
//
//   QBSoundManager::Instance()->PlaySoundFX("call_ring", true);
//
// Guarantees: no operation reports an error; an unknown clip name plays nothing; a missing or
// broken config leaves what was loaded before it. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"

namespace quenbrook::core {

struct QBSoundDetail {
  std::shared_ptr<engine::AudioClip> AudioClip;
  std::string AudioFileName;
  std::string AudioClipName;
};

class QBSoundManager : public engine::Behaviour, public vintor::SceneSingleton<QBSoundManager> {
 public:
  static constexpr const char* kObjectName = "QBSoundManager";
  static constexpr const char* kDefaultConfigPath = "Quenbrook/jsons/sounds";
  static constexpr const char* kDefaultSoundFolder = "Quenbrook/Sounds/";
  static constexpr float kVolume = 0.5f;

  void Init(const std::string& soundConfigPath, const std::string& soundFileLocation,
            std::optional<std::string> backgroundMusic);
  void SetUpSoundLocation(const std::string& soundConfigPath, const std::string& soundFileLocation,
                          std::optional<std::string> backgroundMusic) {
    Init(soundConfigPath, soundFileLocation, std::move(backgroundMusic));
  }

  std::vector<engine::Handle<engine::AudioSource>> GetAudioSources() const;
  std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& audioClipName, bool shouldCacheAudioClip);
  void PlaySoundFX(const std::string& audioClipName, bool shouldCacheAudioClip) {
    PlaySoundFX(audioClipName, false, shouldCacheAudioClip);
  }
  void PlaySoundFX(const std::string& audioClipName, bool shouldUseSecondAudioSource, bool shouldCacheAudioClip);
  void StopSoundFX(bool shouldUseSecondAudioSource);
  void PlayBackgroundMusic(bool shouldCacheAudioClip);
  void SetBackgroundMusicVolume(float volume);

  const std::map<std::string, QBSoundDetail>& AudioDetails() const { return _audioDetailDict; }

 protected:
  void Awake() override;

 private:
  void LoadConfig();
  engine::Handle<engine::AudioSource> EffectSource(bool second) const {
    return second ? _audioScource_2 : _audioScource_1;
  }

  engine::Handle<engine::AudioSource> _backgroundMusicAudioSource, _audioScource_1, _audioScource_2;
  std::map<std::string, QBSoundDetail> _audioDetailDict;
  std::string _soundFileLocation = kDefaultSoundFolder;
  std::optional<std::string> _backgroundMusic;
  std::string _soundConfigFilePath = kDefaultConfigPath;
};

}  // namespace quenbrook::core
