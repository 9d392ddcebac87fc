/*
 * Plays the quiz's effects, loops and music on sources taken from the scene. A request runs from a
 * sound name through Find to its record, then through the clip cache to the first idle source.
 * OnInit must have run before any name resolves, as it fills the default theme's table. Hub events
 * drive it while the component is enabled, and the player's stored settings decide the volumes.
 */
#include "games/quiz/gameplay/AudioManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/UtilJson.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/BKActionManager.h"

namespace jollivo::bekora {

std::string SoundConfigManager::ResourceName() const {
  return std::string(AvatarManager::kGameFolder) + "/" + SoundConfig::JSONFileName;
}

std::shared_ptr<SoundConfig> SoundConfigManager::GetConfig(const std::string& id) {
  // Id is optional, so a record without one matches no id, not even an empty one.
  for (const std::shared_ptr<SoundConfig>& config : Entries())
    if (config->Id() == id) return config;
  return nullptr;
}

std::vector<std::shared_ptr<SoundConfig>> SoundConfigManager::GetConfigForTheme(const std::string& theme) {
  std::vector<std::shared_ptr<SoundConfig>> configs;
  for (const std::shared_ptr<SoundConfig>& config : Entries())
    if (config->Theme() == theme) configs.push_back(config);
  return configs;
}

void AudioManager::OnEnable() {
  init_.Add(BKActionManager::GameInit::OnManagersInitComplete, [this] { OnInit(); });
  sfxPlay_.Add(BKActionManager::Audio::SFXPlay, [this](const std::string& name) { OnSFXPlay(name); });
  questionOver_.Add(BKActionManager::Game::QuestionOver,
                    [this](int number, bool isOver, bool didWin) { OnQuestionOver(number, isOver, didWin); });
  sfxSetting_.Add(BKActionManager::Audio::SFXSettingChange, [this](bool on) { OnSoundSettingChange(on); });
  musicSetting_.Add(BKActionManager::Audio::MusicSettingChange, [this](bool on) { OnMusicSettingChange(on); });
  // Applied at each enable, because a setting changed while the component was disabled reached no
  // handler here.
  OnSoundSettingChange(PlayerProfile::IsSoundFXOn());
  OnMusicSettingChange(PlayerProfile::IsSoundOn());
}

// The handlers capture this component, so they are taken off the longer-lived hub. Tables and
// clips stay for the next enable.
void AudioManager::OnDisable() {
  init_.Remove();
  sfxPlay_.Remove();
  questionOver_.Remove();
  sfxSetting_.Remove();
  musicSetting_.Remove();
}

void AudioManager::OnInit() {
  audioData.clear();
  loadedAudioClips.clear();
  loopingSounds.clear();
  // Has to be set before the load below, which returns at once while it is false.
  initialised_ = true;
  LoadAudioData(SoundConfigManager::DefaultTheme);
}

void AudioManager::LoadAudioData(const std::string& theme) {
  if (!initialised_ || audioData.contains(theme)) return;
  // Indexing creates the theme's table even if no record matches, so a theme is gathered once
  // until OnInit clears the tables. Records sharing a name overwrite each other, and the last one
  // stays.
  std::map<std::string, std::shared_ptr<SoundConfig>>& table = audioData[theme];
  for (const std::shared_ptr<SoundConfig>& config : SoundConfigManager::GetConfigForTheme(theme))
    table[config->Name()] = config;
}

// Searches loaded tables without loading any: a theme that LoadAudioData has not been given is
// logged as not configured. Before OnInit it answers null without logging.
std::shared_ptr<SoundConfig> AudioManager::Find(const std::string& name, const std::string& theme) const {
  if (!initialised_) return nullptr;
  const std::string set = theme.empty() ? SoundConfigManager::DefaultTheme : theme;
  const auto table = audioData.find(set);
  if (table != audioData.end()) {
    const auto record = table->second.find(name);
    if (record != table->second.end()) return record->second;
  }
  engine::logError("sound not configured : " + set + "/" + name);
  return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetAudioClip(const SoundConfig& config) {
  const std::string id = config.Id().value_or("");
  const auto cached = loadedAudioClips.find(id);
  if (cached != loadedAudioClips.end()) return cached->second;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::load(vintor::Util::StripExtensions(config.FileName()));
  if (!clip) engine::logError("sound clip not found : " + config.FileName());
  // A null clip is stored too, so a missing file is looked up and logged once per id, and later
  // requests get the null straight from the cache.
  loadedAudioClips[id] = clip;
  return clip;
}

void AudioManager::PlaySFX(const std::string& name, const std::string& theme) {
  if (const std::shared_ptr<SoundConfig> config = Find(name, theme))
    PlayOnSFXSource(GetAudioClip(*config), config->Volume());
}

void AudioManager::PlaySFX(const std::vector<std::string>& names, const std::string& theme) {
  // An empty list leaves no valid index to draw, so it is turned away before the random pick.
  if (names.empty()) return;
  PlaySFX(names[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(names.size())))], theme);
}

void AudioManager::PlayLoop(const std::string& name, const std::string& key, const std::string& theme) {
  if (const std::shared_ptr<SoundConfig> config = Find(name, theme))
    PlayOnLoopSource(GetAudioClip(*config), config->Volume(), key);
}

void AudioManager::PlayLoop(const std::vector<std::string>& variations, const std::string& key,
                            const std::string& theme) {
  if (variations.empty()) return;
  PlayLoop(variations[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(variations.size())))], key,
           theme);
}

void AudioManager::PlayOnSFXSource(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (!clip) return;
  for (const engine::Handle<engine::AudioSource>& source : sfxSources) {
    if (!source || source->isPlaying()) continue;
    // With effects off the clip still starts, at volume 0, so the source counts as busy until it
    // ends.
    source->setVolume(PlayerProfile::IsSoundFXOn() ? volume : 0);
    source->setClip(clip);
    source->play();
    return;
  }
}

void AudioManager::PlayOnLoopSource(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                    const std::string& key) {
  if (!clip) return;
  for (const engine::Handle<engine::AudioSource>& source : loopSources) {
    if (!source || source->isPlaying()) continue;
    const auto running = loopingSounds.find(key);
    // Checked before the key is assigned: a second PlayLoop("roll", "obstacle") while the first
    // still sounds finds that source playing and returns. Once it has stopped, the key is pointed
    // at the idle source found here.
    if (running != loopingSounds.end() && running->second && running->second->isPlaying()) return;
    loopingSounds[key] = source;
    source->setVolume(PlayerProfile::IsSoundFXOn() ? volume : 0);
    source->setClip(clip);
    source->play();
    return;
  }
}

void AudioManager::StopLoopingSource(const std::string& key) {
  const auto running = loopingSounds.find(key);
  // The key stays in the table after the stop. PlayOnLoopSource looks at whether the source is
  // playing, not at whether the key exists, so the same key can start again.
  if (running != loopingSounds.end() && running->second) running->second->stop();
}

// Stops the sources from the scene's list rather than the keyed ones, so a loop source playing
// without a key falls silent as well.
void AudioManager::ForgetLoops() {
  for (const engine::Handle<engine::AudioSource>& source : loopSources)
    if (source) source->stop();
  loopingSounds.clear();
}

void AudioManager::OnQuestionOver(int /*number*/, bool isOver, bool /*didWin*/) {
  // A question the player survives arrives with isOver false and leaves the loops running.
  if (isOver) ForgetLoops();
}

void AudioManager::OnSoundSettingChange(bool on) {
  // Loops are stopped and their keys dropped here, so the pass over the loop sources below only
  // has volumes left to set.
  if (!on) ForgetLoops();
  for (const engine::Handle<engine::AudioSource>& source : loopSources)
    if (source) source->setVolume(on ? SOUND_DEFAULT_VOLUME : 0);
  for (const engine::Handle<engine::AudioSource>& source : sfxSources) {
    if (!source) continue;
    if (on)
      source->setVolume(SOUND_DEFAULT_VOLUME);
    else
      source->stop();
  }
}

void AudioManager::OnMusicSettingChange(bool on) {
  // Changes the volume alone and never stops the source, so music that is playing runs on unheard
  // and is not restarted when switched back on.
  if (BGSource) BGSource->setVolume(on ? MUSIC_DEFAULT_VOLUME : 0);
}

}  // namespace jollivo::bekora
