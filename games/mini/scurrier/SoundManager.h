#pragma once
// The game's own sound component: three clips on two channels.
// Main thread only.
#include "games/mini/common/GameSoundManager.h"

namespace jollivo::scurrier {

class SoundManager : public common::GameSoundManager<SoundManager> {
 public:
  std::shared_ptr<engine::AudioClip> Bite, CorrectTap, WrongTap;

  void PlayCorrectTapSound(bool play) { Play(play, Clip, CorrectTap); }
  void PlayBiteSound(bool play) { Play(play, Clip, Bite); }
  void PlayWrongTapSound(bool play) { Play(play, Clip2, WrongTap); }
};

}  // namespace jollivo::scurrier
