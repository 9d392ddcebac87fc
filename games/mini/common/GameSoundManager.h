#pragma once
// The shape of a game's own sound component: the one live instance of `Derived` and two
// channels, each clip played on its channel only when asked to. The match plays its sounds
// through the shell's sound manager instead; these stay for scenes that call them.
// Main thread only.
#include <memory>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace jollivo::common {

template <class Derived>
class GameSoundManager : public engine::Behaviour {
 public:
  static inline engine::Handle<Derived> instance;

  engine::Handle<engine::AudioSource> Clip, Clip2;

 protected:
  void Awake() override { instance = engine::Handle<Derived>(static_cast<Derived*>(this)); }
  void OnDestroy() override {
    if (instance.get() == static_cast<Derived*>(this)) instance = {};
  }

  static void Play(bool play, const engine::Handle<engine::AudioSource>& source,
                   const std::shared_ptr<engine::AudioClip>& clip) {
    if (!play || !source) return;
    source->setClip(clip);
    source->play();
  }
};

}  // namespace jollivo::common
