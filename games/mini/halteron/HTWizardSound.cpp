/*
 * Drives the wizard's one audio source and keeps the group drawn for the current countdown phase.
 * PlaySound has to run first in a phase, because PickSoundLength and PickSoundSpeed read the group
 * it leaves in soundGroupID. Count and look clips share the source, so starting one replaces the
 * other's clip.
 */
#include "games/mini/halteron/HTWizardSound.h"

#include "base/profile/PlayerProfile.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/QBDebug.h"

namespace jollivo::halteron {

void HTWizardSound::Awake() {
  if (!HalteronSource) HalteronSource = getComponent<engine::AudioSource>();
}

int HTWizardSound::Draw(int from, int to) const { return draw ? draw(from, to) : engine::Random::range(from, to); }

void HTWizardSound::PlaySound() {
  if (HalteronSource) HalteronSource->setTimeSamples(0);
  const int r = Draw(0, 101);
  if (r < 20) {
    soundGroupID = 2;
  } else if (r > 20 && r < 50) {
    soundGroupID = 1;
  } else if (r > 50 && r < 80) {
    soundGroupID = 0;
  } else {
    // The other branches leave the counter alone, so the two sudden looks may have counts between
    // them. A third hit draws from 0 to 2, never the silent group.
    if (HalteronCount < kSuddenLooksInARow) {
      ++HalteronCount;
      soundGroupID = kSuddenLook;
      return;
    }
    HalteronCount = 0;
    soundGroupID = Draw(0, 3);
  }
  // Group 2 with a draw of 1 gives clip 3, the highest index used here.
  const int index = soundGroupID + Draw(0, 2);
  SoundNumber = index;
  if (index >= int(CountDownSoundClips.size()) || !HalteronSource) {
    vintor::QBDebug::LogError("Halteron: no count clip " + std::to_string(index));
    return;
  }
  HalteronSource->setClip(CountDownSoundClips[size_t(index)]);
  if (quenbrook::PlayerProfile::IsSoundFXOn()) HalteronSource->play();
}

float HTWizardSound::PickSoundLength() const {
  if (soundGroupID < 0 || soundGroupID >= int(CountDownSoundClips.size()) || !CountDownSoundClips[size_t(soundGroupID)]) {
    vintor::QBDebug::LogError("Halteron: no count clip " + std::to_string(soundGroupID) + " to time the count by");
    return 0;
  }
  return float(CountDownSoundClips[size_t(soundGroupID)]->length());
}

float HTWizardSound::PickSoundSpeed() {
  // The cast drops the fraction: 1.8 s counts as 1 and gives 3.0, while 0.9 s becomes 0 and keeps
  // the previous speed, which is 0 before any match.
  switch (int(PickSoundLength())) {
    case 1: speed_ = 3.0f; break;
    case 2: speed_ = 1.66f; break;
    case 3: speed_ = 1.0f; break;
    case 4: speed_ = 1.33f; break;
    default: break;
  }
  return speed_;
}

void HTWizardSound::PlayHalteronSound() {
  if (!HalteronSource) return;
  HalteronSource->setTimeSamples(0);
  if (HalteronSoundClip.empty()) return;
  HalteronSource->setClip(HalteronSoundClip[size_t(Draw(0, int(HalteronSoundClip.size())))]);
  if (quenbrook::PlayerProfile::IsSoundFXOn()) HalteronSource->play();
}

void HTWizardSound::StopSound() {
  if (HalteronSource) HalteronSource->stop();
}

void HTWizardSound::OnPause() {
  if (!HalteronSource) return;
  playback_timeSample = HalteronSource->timeSamples();
  HalteronSource->stop();
}

void HTWizardSound::OnUnPause() {
  if (!HalteronSource || playback_timeSample == 0) return;
  HalteronSource->play();
  HalteronSource->setTimeSamples(playback_timeSample);
}

}  // namespace jollivo::halteron
