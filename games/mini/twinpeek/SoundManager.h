#pragma once
// The game's own sound component: two clips on two channels.
// Main thread only.
#include "games/mini/common/GameSoundManager.h"

namespace jollivo::twinpeek {

class SoundManager : public common::GameSoundManager<SoundManager> {
 public:
  std::shared_ptr<engine::AudioClip> CorrectTap, WrongTap;

  void PlayCorrectTapSound(bool play) { Play(play, Clip, CorrectTap); }
  void PlayWrongTapSound(bool play) { Play(play, Clip2, WrongTap); }
};

}  // namespace jollivo::twinpeek
