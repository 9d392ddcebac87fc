/*
 * Loads the quick-play clips and plays them through two sources, Sound for effects and BGMusic for
 * the music. Awake registers the two timer sounds by name, which must happen before either is
 * invoked with a delay. The countdown then schedules the buzzer, and CancelTimerInvokes withdraws
 * whichever is still waiting.
 */
#include "games/cards/quickplay/QPSoundManager.h"

#include <utility>

namespace jollivo::cards {

void QPSoundManager::Awake() {
  RegisterInstance();
  registerOperation(kCountDown, &QPSoundManager::PlayTimerCountDownSound);
  registerOperation(kBuzzer, &QPSoundManager::PlayTimerBuzzerSound);
}

void QPSoundManager::LoadClips() {
  // Each row ties a clip's name under kClipFolder to the field that receives it, so a new clip
  // needs a row here or its field is never filled by this load.
  const std::pair<const char*, std::shared_ptr<engine::AudioClip> QPSoundManager::*> clips[] = {
      {"BG", &QPSoundManager::BG},
      {"HomeScreen_Sound", &QPSoundManager::HomeScreen_Sound},
      {"Stamp_Sound", &QPSoundManager::Stamp_Sound},
      {"CardTapped_Sound", &QPSoundManager::CardTapped_Sound},
      {"GameOver_Sound", &QPSoundManager::GameOver_Sound},
      {"Click_Sound", &QPSoundManager::Click_Sound},
      {"AvatarPop_Sound", &QPSoundManager::AvatarPop_Sound},
      {"CardMoving_Sound", &QPSoundManager::CardMoving_Sound},
      {"MultipleCardMoving_Sound", &QPSoundManager::MultipleCardMoving_Sound},
      {"PopUpMenu_Sound", &QPSoundManager::PopUpMenu_Sound},
      {"DanceScreen_Sound", &QPSoundManager::DanceScreen_Sound},
      {"ThumbsUP_Sound", &QPSoundManager::ThumbsUP_Sound},
      {"Explosion_Sound", &QPSoundManager::Explosion_Sound},
      {"ScoreUpdated_Sound", &QPSoundManager::ScoreUpdated_Sound},
      {"AnswerSubmitted_Sound", &QPSoundManager::AnswerSubmitted_Sound},
      {"VoteSubmitted_Sound", &QPSoundManager::VoteSubmitted_Sound},
      {"NextRound_Sound", &QPSoundManager::NextRound_Sound},
      {"VotingScreen_Sound", &QPSoundManager::VotingScreen_Sound},
      {"VotingResultScreen_Sound", &QPSoundManager::VotingResultScreen_Sound},
      {"TimerCountDownLoop_Sound", &QPSoundManager::TimerCountDownLoop_Sound},
      {"TimerBuzzer_Sound", &QPSoundManager::TimerBuzzer_Sound},
      {"Whoosh_Sound", &QPSoundManager::Whoosh_Sound},
      {"ResultScreenAvatar_Sound", &QPSoundManager::ResultScreenAvatar_Sound},
  };
  for (const auto& [name, field] : clips) this->*field = engine::AudioClip::load(std::string(kClipFolder) + name);
}

// Effects played this way share one source, so each call replaces the clip of the one before.
void QPSoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!Sound) return;
  Sound->setClip(clip);
  Sound->play();
}

void QPSoundManager::PlayBackgroundMusic() {
  if (!BGMusic) return;
  BGMusic->stop();
  BGMusic->setClip(BG);
  BGMusic->play();
  BGMusic->setLoop(true);
  BGMusic->setVolume(kMusicVolume);
}

void QPSoundManager::PlayTimerCountDownSound() {
  Play(TimerCountDownLoop_Sound);
  // The buzzer follows when the countdown clip has run its length: 10 seconds for a 10-second
  // clip, no delay when the clip is not loaded.
  invoke(kBuzzer, TimerCountDownLoop_Sound ? static_cast<float>(TimerCountDownLoop_Sound->length()) : 0.0f);
}

// Withdraws only calls still pending; a clip already playing is not stopped.
void QPSoundManager::CancelTimerInvokes() {
  cancelInvoke(kCountDown);
  cancelInvoke(kBuzzer);
}

}  // namespace jollivo::cards
