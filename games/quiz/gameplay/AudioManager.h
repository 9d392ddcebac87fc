#pragma once
// The quiz scene's sound player: one music source, looping sources and one-shot effect sources
// from the scene, sound names resolved per theme through the sounds document (resource
// "Bekora/sounds", array "sounds"; "default" is the default set), each clip loaded once.
//
// Guarantees:
// - Nothing plays before the game's managers are initialised (OnManagersInitComplete).
// - An effect takes the first idle effect source; a loop the first idle loop source. Both play
//   at the record's volume while effects are on and at 0 while they are off, so a switch back
//   on is heard at once. Every source busy: the request is dropped.
// - One loop per key: a key whose source still plays starts nothing; a stopped one moves on to
//   the free source. The round over for the player (QuestionOver with isOver) or effects off
//   stop every loop and forget the keys.
// - A name or theme the tables lack, or a clip that is not a resource, is logged and plays
//   nothing; a missing clip is remembered for its sound id.
//
//   AudioManager::Instance()->PlayLoop("roll", "obstacle");
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/BaseModel.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::bekora {

class SoundConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;
  static constexpr const char* JSONFileName = "sounds";
  static constexpr const char* RootKey = "sounds";
  static constexpr const char* kFileName = "filename";
  static constexpr const char* kName = "name";
  static constexpr const char* kTheme = "theme";
  static constexpr const char* kType = "type";
  static constexpr const char* kVolume = "vol";

  std::string FileName() const { return GetAsString(kFileName); }
  std::string Name() const { return GetAsString(kName); }
  std::string Theme() const { return GetAsString(kTheme); }
  std::string Type() const { return GetAsString(kType); }
  float Volume() const { return GetFloat(kVolume); }
};

class SoundConfigManager : public quenbrook::Catalogue<SoundConfigManager, SoundConfig> {
 public:
  static constexpr const char* DefaultTheme = "default";
  std::string ResourceName() const override;
  std::string RootKey() const override { return SoundConfig::RootKey; }

  static std::vector<std::shared_ptr<SoundConfig>> AllConfigs() { return Entries(); }
  static std::shared_ptr<SoundConfig> GetConfig(const std::string& id);
  static std::vector<std::shared_ptr<SoundConfig>> GetConfigForTheme(const std::string& theme);
};

class AudioManager : public engine::Behaviour, public vintor::SceneSingleton<AudioManager> {
 public:
  static constexpr float MUSIC_DEFAULT_VOLUME = 0.5f;
  static constexpr float SOUND_DEFAULT_VOLUME = 1.0f;

  engine::Handle<engine::AudioSource> BGSource;
  std::vector<engine::Handle<engine::AudioSource>> loopSources;
  std::vector<engine::Handle<engine::AudioSource>> sfxSources;

  void Awake() override { RegisterInstance(); }
  void OnEnable() override;
  void OnDisable() override;

  void OnInit();
  void LoadAudioData(const std::string& theme);
  void PlaySFX(const std::string& name, const std::string& theme = {});
  void PlaySFX(const std::vector<std::string>& names, const std::string& theme = {});
  void PlayLoop(const std::string& name, const std::string& key, const std::string& theme = {});
  void PlayLoop(const std::vector<std::string>& variations, const std::string& key, const std::string& theme = {});
  void StopLoop(const std::string& key) { StopLoopingSource(key); }

  std::shared_ptr<engine::AudioClip> GetAudioClip(const SoundConfig& config);
  void PlayOnSFXSource(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  void PlayOnLoopSource(const std::shared_ptr<engine::AudioClip>& clip, float volume, const std::string& key);
  void StopLoopingSource(const std::string& key);

  void OnQuestionOver(int number, bool isOver, bool didWin);
  void OnSFXPlay(const std::string& name) { PlaySFX(name); }
  void OnSoundSettingChange(bool on);
  void OnMusicSettingChange(bool on);

 private:
  // The record of a name in a loaded table, or none (logged).
  std::shared_ptr<SoundConfig> Find(const std::string& name, const std::string& theme) const;
  void ForgetLoops();

  bool initialised_ = false;
  std::map<std::string, std::map<std::string, std::shared_ptr<SoundConfig>>> audioData;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> loadedAudioClips;
  std::map<std::string, engine::Handle<engine::AudioSource>> loopingSounds;

  common::HubSubscription<> init_;
  common::HubSubscription<const std::string&> sfxPlay_;
  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<bool> sfxSetting_, musicSetting_;
};

}  // namespace jollivo::bekora
