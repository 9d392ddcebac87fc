#pragma once
// The quiz's sound player as the gameplay uses it: two clips from the scene and a set of audio
// sources. The screen flow implements the rest of it and registers in its Awake; none is up
// until then.
//
// Guarantees: PlaySoundFX plays, while the sound-effects setting is on, on the first idle
// source at volume 0.5; nothing when the setting is off or no source is idle.
//
//   if (auto sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Falling, false);
// Main thread only.
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"

namespace jollivo::bekora {

class KR_GameManager : public engine::Behaviour, public vintor::SceneSingleton<KR_GameManager> {
 public:
  void Awake() override { RegisterInstance(); }

  std::shared_ptr<engine::AudioClip> ac_Falling;  // a runner falls
  std::shared_ptr<engine::AudioClip> ac_Cactus;   // a runner is squashed
  std::vector<engine::Handle<engine::AudioSource>> sources;

  void PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
};

}  // namespace jollivo::bekora
