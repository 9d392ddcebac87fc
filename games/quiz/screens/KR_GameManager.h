#pragma once
// The quiz's sound manager, on the scene object "KR_GameManager": the named effects on a
// small pool of sources, the round's loop music on its own source, the friends-room code the
// party screen offers, and the round result kept when the app loses focus. KR_GameInitializer
// makes that object, once, from its template when the quiz scene comes up.
//
// Guarantees:
// - PlaySoundFX plays, while the quiz's sound-effects setting is on, on the first idle one of
//   the pool's first n - 1 sources at volume 0.5; an effect with every one of them busy is
//   dropped; with the setting off no source is touched.
// - StartMenuMusic plays the loop once until StopMenuMusic, and only while music is on.
//
//   if (auto sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Tap, false);
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"

namespace jollivo::bekora {

class KR_GameManager : public engine::Behaviour, public vintor::SceneSingleton<KR_GameManager> {
 public:
  static constexpr const char* kName = "KR_GameManager";

  void Awake() override { RegisterInstance(); }

  std::shared_ptr<engine::AudioClip> GameLoopSound;
  // The effect pool: with n sources only the first n - 1 are ever used.
  std::vector<engine::Handle<engine::AudioSource>> m_AudioSource;
  engine::Handle<engine::AudioSource> m_AudioSource_Timer_buzzer;
  bool m_bIsMenuMusicPlaying = false;
  // A friends-room code for the party screen's input; nothing in the quiz sets it.
  std::string pGameCode;

  std::shared_ptr<engine::AudioClip> ac_Tap, ac_Intro, ac_TopicTap, ac_Yevo, ac_Quib, ac_Reveal, ac_ReviveUsed,
      ac_ReviveClosed, ac_Error, ac_PurchaseSuccess, ac_LevelUp, ac_XPIncrement, ac_win, ac_lose, ac_Truck,
      ac_ScoreIncrement;
  std::shared_ptr<engine::AudioClip> ac_Falling;  // a runner falls
  std::shared_ptr<engine::AudioClip> ac_Cactus;   // a runner is squashed

  void PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
  void StartMenuMusic();
  // Stops this manager's own loop; music stopped by other means leaves the flag set.
  void StopMenuMusic();
  void StopeTimerBuzzer();

 protected:
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Handle<engine::AudioSource> MusicSource();
};

// Makes sure the scene has exactly one sound manager, made from its template.
class KR_GameInitializer : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> m_GameManager;  // the sound manager's template
  engine::Handle<engine::GameObject> m_BackKeyManager;

  void Awake() override;
};

}  // namespace jollivo::bekora
