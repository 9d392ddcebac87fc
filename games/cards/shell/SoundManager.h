#pragma once
// The friends-mode screens' sound player: a music source and one effects source with the
// card game's clips. An effect asked for while another plays is dropped (never cut off), and
// none plays while the player has switched sound effects off (ProfileManager::SFX).
//
// Guarantees: Instance() is the one that woke, none once it is gone; without one the screens'
// calls do nothing. FadeOut lowers a source to silence over `duration`, then stops it and puts
// its volume back as it was.
//
//   if (auto sounds = Tullimo::SoundManager::Instance()) sounds->PlaySound(sounds->deck_open);
//
// Main thread only.
#include <memory>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/SceneSingleton.h"

namespace jollivo::cards::Tullimo {

class SoundManager : public engine::Behaviour, public vintor::SceneSingleton<SoundManager> {
 public:
  static constexpr const char* kClipFolder = "Tullimo/Sounds/Friends/";
  static constexpr float kDingVolume = 0.5f;

  // --- set by the scene ---
  engine::Handle<engine::AudioSource> bg_source, sfx_source;
  std::shared_ptr<engine::AudioClip> button_click, deck_open, submit_answer, ding, countdown, correct, psyched, emote,
      player_joined, winner, main_menu, deck_closed, player_left, adult_slider, question_loop;

  // Every clip from kClipFolder by its field's name; a clip the resources lack stays none.
  void LoadClips();
  void SetBg(const std::shared_ptr<engine::AudioClip>& clip);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) { PlaySoundVol(clip, 1); }
  void PlaySoundVol(const std::shared_ptr<engine::AudioClip>& clip, float vol);
  void FadeOut(engine::Handle<engine::AudioSource> source, float duration);
  // The scene's effect by name, when the scene has a player: the screens' one way to it.
  static void Play(std::shared_ptr<engine::AudioClip> SoundManager::*clip, float vol = 1);

 protected:
  void Awake() override { RegisterInstance(); }

 private:
  static engine::Routine FadingOut(engine::Handle<engine::AudioSource> source, float duration);
};

}  // namespace jollivo::cards::Tullimo
