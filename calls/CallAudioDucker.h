#pragma once
// The ducker that lowers a hosted game's sound while I am in a voice call (the face:
// shell/game/QBAudioDucker.h). A game's audio sources are routed to the mixer's "Master" group,
// whose level the mixer document's exposed parameter ("MixerVolume") moves between 0 dB and
// -40 dB; the sources the shell excludes (its own interface sounds) are never routed or muted.
//
// Rules it keeps:
// - Only my own join and leave move the level; another member's change nothing.
// - A game loaded, or a source added, while I am in a call ducks at once; a game unloaded
//   detaches every source and leaves the level as it is.
// - Without the mixer document every level change does nothing.
//
//   CallAudioDucker ducker;  QBAudioDucker::SetInstance(&ducker);
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/game/QBAudioDucker.h"
#include "engine/Audio.h"
#include "engine/WeakReceiver.h"

namespace quenbrook {

class CallAudioDucker : public QBAudioDucker {
 public:
  static constexpr const char* kMixerPath = "Quenbrook/Audio/QBAudioMixer";
  static constexpr const char* kVolumeParameter = "MixerVolume";
  static constexpr float kNormalVolume = 0, kDuckedVolume = -40;

  // Loads the mixer document and hears the games' and the call manager's events.
  CallAudioDucker();
  ~CallAudioDucker() override;
  CallAudioDucker(const CallAudioDucker&) = delete;
  CallAudioDucker& operator=(const CallAudioDucker&) = delete;

  // The engine sends every new source to "Master": the excluded ones are taken out of the
  // mixer here, so that ducking never reaches them.
  void Init(std::vector<engine::Handle<engine::AudioSource>> ignoredSources) override;

  void AddMixerToAllAudioSources();
  void RemoveMixerFromAllAudioSources();
  void SetMixerVolume(float volume);
  void ReduceGameVolume() { SetMixerVolume(kDuckedVolume); }
  void IncreaseGameVolume() { SetMixerVolume(kNormalVolume); }
  // Speech below 0.4 brings the game back; louder ducks it.
  void AdjustMixerVolume(float audioEnergy) { SetMixerVolume(audioEnergy < 0.4f ? kNormalVolume : kDuckedVolume); }
  void MuteAllAudioSources(bool value);
  bool ShouldExclude(const engine::Handle<engine::AudioSource>& source) const;
  bool HasMixer() const { return group_.has_value(); }

 private:
  static std::vector<engine::Handle<engine::AudioSource>> SourcesOfLoadedScenes();
  void OnGameLoaded();

  std::optional<std::string> group_;  // the group the exposed parameter moves, when there is a mixer
  std::vector<std::function<void()>> removals_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
