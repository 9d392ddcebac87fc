#pragma once
// The quick-play screens' music and effects: one music source, one effects source and the
// clips laid out with the scene. Every effect replaces the clip on the one effects source and
// restarts it, so a new effect cuts off the one playing (two in a frame: only the second is
// heard); only the music loops, at volume 0.4. It also holds a phase's count-down: the loop
// scheduled by name on this component's own timer queue, then the buzzer once the loop clip's
// length has passed; CancelTimerInvokes drops both while they wait (a clip already playing
// plays on).
//
// Guarantees: Instance() is the one that registered when it woke, none after Destory() or
// once it is gone; without one the screens' calls do nothing.
//
//   if (auto sounds = QPSoundManager::Instance()) sounds->invoke("PlayTimerCountDownSound", left - 5);
//
// Main thread only.
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"

namespace jollivo::cards {

class QPSoundManager : public engine::Behaviour, public vintor::SceneSingleton<QPSoundManager> {
 public:
  static constexpr float kMusicVolume = 0.4f;
  static constexpr const char* kCountDown = "PlayTimerCountDownSound";
  static constexpr const char* kBuzzer = "PlayTimerBuzzerSound";
  static constexpr const char* kClipFolder = "Tullimo/Sounds/";

  engine::Handle<engine::AudioSource> BGMusic, Sound;
  std::shared_ptr<engine::AudioClip> BG, HomeScreen_Sound, Stamp_Sound, CardTapped_Sound, GameOver_Sound, Click_Sound,
      AvatarPop_Sound, CardMoving_Sound, MultipleCardMoving_Sound, PopUpMenu_Sound, DanceScreen_Sound, ThumbsUP_Sound,
      Explosion_Sound, ScoreUpdated_Sound, AnswerSubmitted_Sound, VoteSubmitted_Sound, NextRound_Sound,
      VotingScreen_Sound, VotingResultScreen_Sound, TimerCountDownLoop_Sound, TimerBuzzer_Sound, Whoosh_Sound,
      ResultScreenAvatar_Sound;
  bool PopUpEnabled = false;
  bool BGEnabled = true;

  // Every clip from kClipFolder by its field's name; a clip the resources lack stays none.
  void LoadClips();
  void Destory() { UnregisterInstance(); }

  void PlayBackgroundMusic();
  void PlayHomeScreenSound() { Play(HomeScreen_Sound); }
  void PlayStampSound() { Play(Stamp_Sound); }
  void PlayCardTappedSound() { Play(CardTapped_Sound); }
  void PlayGameOverSound() { Play(GameOver_Sound); }
  void PlayClickSound() { Play(Click_Sound); }
  void PlayAvatarPopSound() { Play(AvatarPop_Sound); }
  void PlayCardMoveSound() { Play(CardMoving_Sound); }
  void PlayMultipleCardMoveSound() { Play(MultipleCardMoving_Sound); }
  void PlayPopUpMenuSound() { Play(PopUpMenu_Sound); }
  void PlayDanceScreenSound() { Play(DanceScreen_Sound); }
  void PlayThumbsUpSound() { Play(ThumbsUP_Sound); }
  void PlayExplosionSound() { Play(Explosion_Sound); }
  void PlayScoreAddedSound() { Play(ScoreUpdated_Sound); }
  void PlayAnswerSubmitted() { Play(AnswerSubmitted_Sound); }
  void PlayVotedSound() { Play(VoteSubmitted_Sound); }
  void PlayNewRoundSound() { Play(NextRound_Sound); }
  void PlayVotingScreenSound() { Play(VotingScreen_Sound); }
  void PlayVotingResultSound() { Play(VotingResultScreen_Sound); }
  // The count-down loop, then the buzzer scheduled after the loop clip's length.
  void PlayTimerCountDownSound();
  void PlayTimerBuzzerSound() { Play(TimerBuzzer_Sound); }
  void PlayWhooshSound() { Play(Whoosh_Sound); }
  void PlayResultScreenAvatarSound() { Play(ResultScreenAvatar_Sound); }
  void CancelTimerInvokes();

 protected:
  void Awake() override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace jollivo::cards
