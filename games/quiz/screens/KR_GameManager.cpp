/*
 * Plays the quiz's effects and loop music on engine audio sources, as the player's profile
 * settings allow. Effects borrow an idle source from a pool, while the music uses a source on the
 * manager's own object, added on first need, with a flag that prevents a restart. The initializer
 * finds the manager by object name, so naming the copy is what stops a second from being made.
 */
#include "games/quiz/screens/KR_GameManager.h"

#include "engine/Log.h"
#include "engine/Threads.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

void KR_GameManager::PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  engine::assertMainThread("KR_GameManager::PlaySoundFX");
  if (!PlayerProfile::SoundFX()) return;
  // The last source of the pool is never used.
  for (std::size_t i = 0; i + 1 < m_AudioSource.size(); ++i) {
    // With four sources i ends at 2. Adding 1 to i, not subtracting from the unsigned size, keeps
    // an empty pool from wrapping round.
    const engine::Handle<engine::AudioSource>& source = m_AudioSource[i];
    if (!source) continue;
    // Set before the busy test, so busy sources passed on the way also go to 0.5.
    source->setVolume(0.5f);
    if (source->isPlaying()) continue;
    source->setClip(clip);
    source->setLoop(loop);
    source->play();
    return;
  }
}

engine::Handle<engine::AudioSource> KR_GameManager::MusicSource() {
  engine::Handle<engine::AudioSource> source = getComponent<engine::AudioSource>();
  return source ? source : gameObject().addComponent<engine::AudioSource>();
}

void KR_GameManager::StartMenuMusic() {
  engine::assertMainThread("KR_GameManager::StartMenuMusic");
  if (!PlayerProfile::Music() || m_bIsMenuMusicPlaying) return;
  engine::Handle<engine::AudioSource> source = MusicSource();
  source->setVolume(0.5f);
  source->setClip(GameLoopSound);
  source->play();
  m_bIsMenuMusicPlaying = true;
}

void KR_GameManager::StopMenuMusic() {
  engine::assertMainThread("KR_GameManager::StopMenuMusic");
  m_bIsMenuMusicPlaying = false;
  // Looks the source up directly, since MusicSource would add one just to stop it.
  if (engine::Handle<engine::AudioSource> source = getComponent<engine::AudioSource>()) source->stop();
}

void KR_GameManager::StopeTimerBuzzer() {
  if (m_AudioSource_Timer_buzzer) m_AudioSource_Timer_buzzer->setVolume(0);
}

void KR_GameManager::OnApplicationFocus(bool focused) {
  if (!focused) PlayerProfile::set_last_round_result(PlayerProfile::round_result);
}

void KR_GameInitializer::Awake() {
  if (engine::GameObject::find(KR_GameManager::kName)) return;
  if (!m_GameManager) {
    engine::logWarning("KR_GameInitializer: no sound manager template, the quiz plays no sound");
    return;
  }
  engine::Handle<engine::GameObject> made = engine::instantiate(*m_GameManager);
  made->transform().setLocalPosition({0, 0, 0});
  made->setName(KR_GameManager::kName);
  made->setActive(true);  // a template is kept inactive
}

}  // namespace jollivo::bekora
