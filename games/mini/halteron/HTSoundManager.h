#pragma once
// The zap of a catch, on its own source. Main thread only.
#include <memory>

#include "engine/Audio.h"
#include "games/mini/common/GameSoundManager.h"

namespace jollivo::halteron {

class HTSoundManager : public common::GameSoundManager<HTSoundManager> {
 public:
  engine::Handle<engine::AudioSource> SoundSource;  // the source on the same object
  std::shared_ptr<engine::AudioClip> ZapSound;

  void PlayZapSound();
  void StopZapSound();

 protected:
  void OnEnable() override;
};

}  // namespace jollivo::halteron
