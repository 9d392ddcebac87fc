#pragma once
// The wizard's voice, on the wizard's figure: a count clip at the start of every countdown
// phase, a look clip at every turn. The draw of the count clip also decides how the phase
// runs (a count of the clip's length, or a sudden look without one) and times the bot.
//
// Guarantees:
// - PlaySound draws r in 0..100: 0-19 group 2, 21-49 group 1, 51-79 group 0; 20, 50 and
//   80-100 take the sudden-look branch, which gives group 3 (silent) twice and then, with the
//   counter back at 0, a uniform count group. The counter lives as long as the component.
// - A count group g plays clip g or g + 1 with equal chance, but PickSoundLength is always
//   clip g's length; the clips play only while sound effects are on.
// - OnPause keeps the source's position in samples and stops it; OnUnPause plays on from that
//   position when it is not 0, whatever the effects switch says then.
// Draws come from the engine's one random source unless `draw` is set. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace jollivo::halteron {

class HTWizardSound : public engine::Behaviour {
 public:
  static constexpr int kSuddenLook = 3;
  static constexpr int kSuddenLooksInARow = 2;

  std::vector<std::shared_ptr<engine::AudioClip>> CountDownSoundClips;  // at least 4
  std::vector<std::shared_ptr<engine::AudioClip>> HalteronSoundClip;
  engine::Handle<engine::AudioSource> HalteronSource;
  int soundGroupID = 0;
  int SoundNumber = -1;
  int HalteronCount = 0;
  int playback_timeSample = 0;
  // The uniform integer draws (from inclusive, to exclusive); none: the engine's random source.
  std::function<int(int, int)> draw;

  void PlaySound();
  // Seconds of the group's own clip; 0 (logged) when the list lacks it.
  float PickSoundLength() const;
  void PlayHalteronSound();
  void StopSound();
  void OnPause();
  void OnUnPause();
  // An animation speed by the whole seconds of the group's clip; other lengths keep the last.
  float PickSoundSpeed();

 protected:
  void Awake() override;

 private:
  int Draw(int from, int to) const;
  float speed_ = 0;
};

}  // namespace jollivo::halteron
