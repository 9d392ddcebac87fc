/*
 * Plays short effects and looping music by clip name: a config gives each name a file, the clip is
 * loaded when first asked for, and it is then put on one of three audio sources. Init fills the
 * name map and Awake makes the sources, so both have to run before a sound can be heard. Effects
 * and music share one clip lookup, which keeps a loaded clip only when the caller asks for it.
 */
#include "platform/sound/QBSoundManager.h"

#include "base/profile/PlayerProfile.h"
#include "engine/GameObject.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"

namespace quenbrook::core {

// The music's source and the two effect sources live on the manager's own object.
void QBSoundManager::Awake() {
  _backgroundMusicAudioSource = gameObject().addComponent<engine::AudioSource>();
  _audioScource_1 = gameObject().addComponent<engine::AudioSource>();
  _audioScource_2 = gameObject().addComponent<engine::AudioSource>();
}

void QBSoundManager::Init(const std::string& soundConfigPath, const std::string& soundFileLocation,
                          std::optional<std::string> backgroundMusic) {
  _soundConfigFilePath = soundConfigPath;
  _soundFileLocation = soundFileLocation;
  _backgroundMusic = std::move(backgroundMusic);
  // The map is not cleared first, so a second Init adds its names to those of the first until it
  // meets one already there.
  LoadConfig();
}

void QBSoundManager::LoadConfig() {
  if (_soundConfigFilePath.empty()) return;
  auto text = vintor::Util::ReadConfigFromFileOrResource(_soundConfigFilePath);
  if (!text) return;
  auto document = vintor::TryParseJson(*text);
  if (!document || !document->isObject()) return;
  // A repeated clip name ends the load; what came before it stays.
  for (const auto& [name, value] : *document->object()) {
    if (_audioDetailDict.count(name)) return;
    _audioDetailDict.emplace(name, QBSoundDetail{nullptr, vintor::ValueText(value), name});
  }
}

std::vector<engine::Handle<engine::AudioSource>> QBSoundManager::GetAudioSources() const {
  return {_backgroundMusicAudioSource, _audioScource_1, _audioScource_2};
}

std::shared_ptr<engine::AudioClip> QBSoundManager::GetAudioClip(const std::string& audioClipName,
                                                                bool shouldCacheAudioClip) {
  auto it = _audioDetailDict.find(audioClipName);
  if (it == _audioDetailDict.end()) return nullptr;
  QBSoundDetail& detail = it->second;
  if (detail.AudioClip) return detail.AudioClip;
  // Folder and file name are joined as they stand, so the folder must end in a slash:
  // "Quenbrook/Sounds/" and "ring" give "Quenbrook/Sounds/ring".
  auto clip = engine::AudioClip::load(_soundFileLocation + detail.AudioFileName);
  if (shouldCacheAudioClip) detail.AudioClip = clip;
  return clip;
}

void QBSoundManager::PlaySoundFX(const std::string& audioClipName, bool shouldUseSecondAudioSource,
                                 bool shouldCacheAudioClip) {
  if (!PlayerProfile::IsSoundFXOn()) return;
  auto source = EffectSource(shouldUseSecondAudioSource);
  if (!source) return;
  source->setClip(GetAudioClip(audioClipName, shouldCacheAudioClip));
  source->setVolume(kVolume);
  source->play();
}

// The effects switch is not asked here, so a sound begun before the player turned effects off can
// still be stopped.
void QBSoundManager::StopSoundFX(bool shouldUseSecondAudioSource) {
  auto source = EffectSource(shouldUseSecondAudioSource);
  if (!source) return;
  source->stop();
  source->setClip(nullptr);
}

void QBSoundManager::PlayBackgroundMusic(bool shouldCacheAudioClip) {
  auto source = _backgroundMusicAudioSource;
  if (!source) return;
  if (!PlayerProfile::IsSoundOn() || !_backgroundMusic) {
    source->stop();
    return;
  }
  source->setClip(GetAudioClip(*_backgroundMusic, shouldCacheAudioClip));
  // Each start goes back to 0.5, so a level set through SetBackgroundMusicVolume lasts only until
  // the next start.
  source->setVolume(kVolume);
  source->setLoop(true);
  source->play();
}

void QBSoundManager::SetBackgroundMusicVolume(float volume) {
  if (PlayerProfile::IsSoundOn() && _backgroundMusicAudioSource) _backgroundMusicAudioSource->setVolume(volume);
}

}  // namespace quenbrook::core
