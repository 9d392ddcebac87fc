#pragma once
// The game's own sound component: two clips on two channels. The match plays its sounds
// through the shell's sound manager instead; this one stays for scenes that call it.
// Main thread only.
#include <memory>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace jollivo::twinpeek {

class SoundManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SoundManager> instance;

  std::shared_ptr<engine::AudioClip> CorrectTap, WrongTap;
  engine::Handle<engine::AudioSource> Clip, Clip2;

  void PlayCorrectTapSound(bool play) { Play(play, Clip, CorrectTap); }
  void PlayWrongTapSound(bool play) { Play(play, Clip2, WrongTap); }

 protected:
  void Awake() override { instance = engine::Handle<SoundManager>(this); }
  void OnDestroy() override {
    if (instance.get() == this) instance = {};
  }

 private:
  static void Play(bool play, const engine::Handle<engine::AudioSource>& source,
                   const std::shared_ptr<engine::AudioClip>& clip) {
    if (!play || !source) return;
    source->setClip(clip);
    source->play();
  }
};

}  // namespace jollivo::twinpeek
