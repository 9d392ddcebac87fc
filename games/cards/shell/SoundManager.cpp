/*
 * Plays the card game's music and effects through two scene-given sources. Screens reach it
 * through the static Play, which finds the live instance and hands the chosen clip to
 * PlaySoundVol, where the profile's switch is checked. LoadClips has to run before a clip field
 * holds a loaded sound. Fades run as routines, one frame at a time.
 */
#include "games/cards/shell/SoundManager.h"

#include <string>
#include <utility>

#include "engine/Time.h"
#include "games/cards/shell/ProfileManager.h"

namespace jollivo::cards::Tullimo {

void SoundManager::LoadClips() {
  // Pairs a resource name with a pointer to the member it fills, so a new clip needs its field and
  // a row here.
  const std::pair<const char*, std::shared_ptr<engine::AudioClip> SoundManager::*> clips[] = {
      {"button_click", &SoundManager::button_click},   {"deck_open", &SoundManager::deck_open},
      {"submit_answer", &SoundManager::submit_answer}, {"ding", &SoundManager::ding},
      {"countdown", &SoundManager::countdown},         {"correct", &SoundManager::correct},
      {"psyched", &SoundManager::psyched},             {"emote", &SoundManager::emote},
      {"player_joined", &SoundManager::player_joined}, {"winner", &SoundManager::winner},
      {"main_menu", &SoundManager::main_menu},         {"deck_closed", &SoundManager::deck_closed},
      {"player_left", &SoundManager::player_left},     {"adult_slider", &SoundManager::adult_slider},
      {"question_loop", &SoundManager::question_loop},
  };
  for (const auto& [name, field] : clips) this->*field = engine::AudioClip::load(std::string(kClipFolder) + name);
}

void SoundManager::SetBg(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!bg_source) return;
  bg_source->stop();
  bg_source->setLoop(true);
  bg_source->setClip(clip);
  bg_source->play();
}

void SoundManager::PlaySoundVol(const std::shared_ptr<engine::AudioClip>& clip, float vol) {
  if (!sfx_source || sfx_source->isPlaying()) return;
  engine::Handle<ProfileManager> profile = ProfileManager::Instance();
  // Only a profile that says no silences effects; with no profile they still play.
  if (profile && !profile->SFX()) return;
  sfx_source->setVolume(vol);
  sfx_source->setClip(clip);
  sfx_source->play();
}

void SoundManager::Play(std::shared_ptr<engine::AudioClip> SoundManager::*clip, float vol) {
  if (engine::Handle<SoundManager> sounds = Instance()) sounds->PlaySoundVol((*sounds).*clip, vol);
}

void SoundManager::FadeOut(engine::Handle<engine::AudioSource> source, float duration) {
  if (source) startRoutine(FadingOut(std::move(source), duration));
}

engine::Routine SoundManager::FadingOut(engine::Handle<engine::AudioSource> source, float duration) {
  const float start = source->volume();
  // The step is a share of the starting volume, so the fade is linear: from 0.8 over 2 s, a frame
  // of 0.1 s takes off 0.04. The source is tested again after each frame because it may be
  // destroyed during the wait.
  while (source && source->volume() > 0) {
    // A fade of no length silences at once.
    const float step = duration > 0 ? start * engine::Time::deltaTime() / duration : start;
    if (source->volume() - step <= 0) break;
    source->setVolume(source->volume() - step);
    co_await engine::nextFrame();
  }
  if (!source) co_return;
  source->stop();
  // Restored only after the stop, so the old volume is not heard again.
  source->setVolume(start);
}

}  // namespace jollivo::cards::Tullimo
