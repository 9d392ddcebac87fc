#include "games/quiz/screens/KR_GameManager.h"

#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

void KR_GameManager::PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  engine::assertMainThread("KR_GameManager::PlaySoundFX");
  if (!PlayerProfile::SoundFX()) return;
  for (const engine::Handle<engine::AudioSource>& source : sources) {
    if (!source || source->isPlaying()) continue;
    source->setClip(clip);
    source->setLoop(loop);
    source->setVolume(0.5f);
    source->play();
    return;
  }
}

}  // namespace jollivo::bekora
