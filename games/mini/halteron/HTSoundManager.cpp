/*
 * Plays the zap by passing the effects switch, the clip and the object's own source to Play, and
 * silences that source on request.
 */
#include "games/mini/halteron/HTSoundManager.h"

#include "base/profile/PlayerProfile.h"

namespace jollivo::halteron {

void HTSoundManager::OnEnable() { SoundSource = getComponent<engine::AudioSource>(); }

void HTSoundManager::PlayZapSound() { Play(quenbrook::PlayerProfile::IsSoundFXOn(), SoundSource, ZapSound); }

void HTSoundManager::StopZapSound() {
  if (!SoundSource) return;
  SoundSource->setClip(nullptr);
  SoundSource->stop();
}

}  // namespace jollivo::halteron
