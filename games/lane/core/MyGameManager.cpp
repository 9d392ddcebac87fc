/*
 * Keeps the lane battle's host object running across scenes and plays its sounds. Awake gathers
 * the audio sources from the object's children, starts analytics and then the hosted game;
 * LoadClips, called by the host template, supplies the clips. The sound methods share those
 * sources and check the player's sound settings when they start something, while the stopping ones
 * work regardless. Focus loss, quitting and destruction close the session, save the stores and
 * reset cached match state.
 */
#include "games/lane/core/MyGameManager.h"

#include <utility>

#include "engine/Transform.h"
#include "framework/LocalStorage.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/social/FBManager.h"

namespace jollivo::lane {

using Hornclash::PlayerProfile;

void MyGameManager::LoadClips() {
  // Pairs a resource name with the field it fills. A new Clip field needs a row here, or it stays
  // null.
  const std::pair<const char*, Clip MyGameManager::*> clips[] = {
      {"MenuSound", &MyGameManager::MenuSound},
      {"ButtonTapSound", &MyGameManager::ButtonTapSound},
      {"card_Select", &MyGameManager::card_Select},
      {"bull_Collide", &MyGameManager::bull_Collide},
      {"bull_Collide_Heavy", &MyGameManager::bull_Collide_Heavy},
      {"HealthyDemageSound", &MyGameManager::HealthyDemageSound},
      {"spawn_heavyBulls_1", &MyGameManager::spawn_heavyBulls_1},
      {"spawn_heavyBulls_2", &MyGameManager::spawn_heavyBulls_2},
      {"spawn_heavyBulls_3", &MyGameManager::spawn_heavyBulls_3},
      {"spawn_heavyBulls_4", &MyGameManager::spawn_heavyBulls_4},
      {"spawn_heavyBulls_6", &MyGameManager::spawn_heavyBulls_6},
      {"BullDeploy", &MyGameManager::BullDeploy},
      {"StartTheGameSound", &MyGameManager::StartTheGameSound},
      {"CountDown", &MyGameManager::CountDown},
      {"OneSecondSFX", &MyGameManager::OneSecondSFX},
      {"Timer_buzzer", &MyGameManager::Timer_buzzer},
      {"Crown_Collect", &MyGameManager::Crown_Collect},
      {"TowerDestory", &MyGameManager::TowerDestory},
      {"boostPup_deploySfx", &MyGameManager::boostPup_deploySfx},
      {"boostPup_buffSfx", &MyGameManager::boostPup_buffSfx},
      {"FreezePotion", &MyGameManager::FreezePotion},
      {"Meteorite", &MyGameManager::Meteorite},
      {"Rocket", &MyGameManager::Rocket},
      {"UFO", &MyGameManager::UFO},
      {"UFO_Zap", &MyGameManager::UFO_Zap},
      {"Barrier", &MyGameManager::Barrier},
      {"Rage", &MyGameManager::Rage},
      {"CardUnlock", &MyGameManager::CardUnlock},
      {"VectorySound", &MyGameManager::VectorySound},
      {"VictoryCheers", &MyGameManager::VictoryCheers},
      {"LossSound", &MyGameManager::LossSound},
      {"LossCheers", &MyGameManager::LossCheers},
  };
  for (const auto& [name, field] : clips) this->*field = engine::AudioClip::load(std::string("Hornclash/Sounds/") + name);
}

void MyGameManager::Awake() {
  RegisterInstance();
  // The sources are the object's own: the bank's children in order, the buzzer and the UFO.
  m_AudioSource.clear();
  // Children without an audio source are skipped, so the sound methods can use the list's entries
  // without testing them.
  if (engine::Transform* bank = transform().find("FXBank"))
    for (engine::Transform* source : bank->children())
      if (auto audio = source->gameObject().getComponent<engine::AudioSource>()) m_AudioSource.push_back(audio);
  // A missing child leaves the handle empty, and the buzzer methods then do nothing; the UFO
  // source below follows the same rule.
  if (engine::Transform* buzzer = transform().find("TimerBuzzer"))
    m_AudioSource_Timer_buzzer = buzzer->gameObject().getComponent<engine::AudioSource>();
  if (engine::Transform* ufo = transform().find("UFOSource"))
    m_AudioSource_UFO = ufo->gameObject().getComponent<engine::AudioSource>();
  // Without this the object would go away with the first scene when the main menu loads.
  gameObject().keepAcrossLoads();
  quenbrook::GameAnalyticsEventTracker::Instance().StartTracking(
      Hornclash::EventParameterMapping::APP_NAME, kProductCode,
      [](const std::string& product, const std::string& parameter) {
        // A parameter without a value is passed on as an empty JsonValue.
        auto value = Hornclash::EventParameterMapping::GetParameterValue(product, parameter);
        return value ? vintor::JsonValue(*value) : vintor::JsonValue();
      });
  StartJollivoGame();
}

void MyGameManager::Start() { ActivateSocialLogin(); }

void MyGameManager::ActivateSocialLogin() {
  auto& login = quenbrook::FBManager::SDK();
  // Activation has to follow initialisation: it is immediate when the SDK is ready, and otherwise
  // waits in the Init callback below. Repeated calls are expected, as the splash, Start and each
  // return of focus come here.
  if (login.isInitialized()) return login.activateApp();
  if (!quenbrook::FBManager::HasInstance()) return;
  quenbrook::FBManager::Instance().Init([] { quenbrook::FBManager::SDK().activateApp(); });
}

void MyGameManager::OnApplicationFocus(bool focused) {
  if (focused) return ActivateSocialLogin();
  // Losing focus is treated as the end of a session: the latest round result is stored as the last
  // one and the round count restarts at 0.
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  PlayerProfile::rounds_in_session = 0;
}

void MyGameManager::OnApplicationQuit() {
  PlayerProfile::Store()->SaveWithHash();
  vintor::LocalStorage::Instance()->SaveWithHash();
}

void MyGameManager::OnDestroy() {
  // The arenas are reached through a static list and are not owned by this object, so their state
  // has to be reset explicitly when it goes.
  for (const auto& arena : HC_AreanaManager::AllAreanas()) arena->ResetAllVariable();
  HC_MatchEndAPI::DestroyInstance();
}

void MyGameManager::PlaySoundFX(const Clip& clip, bool isLoop) {
  // The setting is read at each call, so switching effects off blocks new sounds but does not cut
  // one already playing.
  if (!PlayerProfile::SoundFX()) return;
  // The last source of the bank is never used for effects.
  for (std::size_t i = 0; i + 1 < m_AudioSource.size(); ++i) {
    // Writing the bound as `i + 1 < size` also covers an empty bank, where size - 1 would wrap
    // around. With 6 sources, indexes 0 to 4 are tried, and a sixth simultaneous sound is dropped.
    engine::AudioSource& source = *m_AudioSource[i];
    // StopAllSoundFX leaves the volume at 0, so it is restored before playing. It is set ahead of
    // the busy check, which means busy sources passed on the way take the current volume too.
    source.setVolume(m_FXVolume);
    if (source.isPlaying()) continue;
    source.setClip(clip);
    source.setLoop(isLoop);
    source.play();
    return;
  }
}

void MyGameManager::StopAllSoundFX() {
  // Covers the whole bank, including the last source that PlaySoundFX leaves out.
  for (const auto& source : m_AudioSource) {
    source->setVolume(0);
    source->stop();
  }
}

void MyGameManager::PlayUFOSoundFX() {
  // The UFO has a source of its own, so it can be stopped without touching the bank, and a full
  // bank cannot drop it.
  if (!PlayerProfile::SoundFX() || !m_AudioSource_UFO) return;
  m_AudioSource_UFO->setVolume(m_FXVolume);
  m_AudioSource_UFO->setClip(UFO);
  m_AudioSource_UFO->setLoop(false);
  m_AudioSource_UFO->play();
}

void MyGameManager::StopUFOSoundFX() {
  // The sound setting is not checked here, so a sound started before effects were switched off can
  // still be stopped.
  if (!m_AudioSource_UFO) return;
  m_AudioSource_UFO->setVolume(0);
  m_AudioSource_UFO->stop();
}

void MyGameManager::PlayTimerBuzzer() {
  if (!PlayerProfile::SoundFX() || !m_AudioSource_Timer_buzzer) return;
  // Forgets the position of an earlier pause, so a later resume cannot jump to a place from the
  // previous run.
  buzzerPausedAt_ = -1;
  m_AudioSource_Timer_buzzer->setVolume(m_FXVolume);
  m_AudioSource_Timer_buzzer->setClip(Timer_buzzer);
  m_AudioSource_Timer_buzzer->setLoop(false);
  m_AudioSource_Timer_buzzer->play();
}

void MyGameManager::StopeTimerBuzzer() {
  // The muted source goes on running, so isPlaying stays true and pausing still works on it.
  // Resuming does not bring the volume back; PlayTimerBuzzer does.
  if (m_AudioSource_Timer_buzzer) m_AudioSource_Timer_buzzer->setVolume(0);
}

// The engine's sources have no pause: the play head is kept and restored.
void MyGameManager::PauseTimerBuzzer() {
  // A second pause in a row returns here because the source is already stopped, which protects the
  // position kept by the first.
  if (!PlayerProfile::SoundFX() || !m_AudioSource_Timer_buzzer || !m_AudioSource_Timer_buzzer->isPlaying()) return;
  // Read before stop, while the play head is still at the place to return to.
  buzzerPausedAt_ = m_AudioSource_Timer_buzzer->timeSamples();
  m_AudioSource_Timer_buzzer->stop();
}

void MyGameManager::UnPauseTimerBuzzer() {
  if (!PlayerProfile::SoundFX() || !m_AudioSource_Timer_buzzer || m_AudioSource_Timer_buzzer->isPlaying()) return;
  m_AudioSource_Timer_buzzer->play();
  // The head is moved after play, so that starting cannot undo it. A buzzer paused at sample 44100
  // goes on from there; 0 or -1 means it starts from the beginning.
  if (buzzerPausedAt_ > 0) m_AudioSource_Timer_buzzer->setTimeSamples(buzzerPausedAt_);
  buzzerPausedAt_ = -1;
}

void MyGameManager::StartMenuMusic() {
  // The flag lets several screens ask for the music without restarting it.
  if (!PlayerProfile::Music() || m_bIsMenuMusicPlaying) return;
  auto own = getComponent<engine::AudioSource>();
  if (!own) return;
  own->setVolume(m_MusicVolume);
  // Looping is not set here; the host template already set it on this source.
  own->setClip(MenuSound);
  own->play();
  // Set after play, so a call that found no source leaves it false and a later call can try again.
  m_bIsMenuMusicPlaying = true;
}

void MyGameManager::StopMenuMusic() {
  // Cleared even when there is no source, so that StartMenuMusic is free to play again.
  m_bIsMenuMusicPlaying = false;
  if (auto own = getComponent<engine::AudioSource>()) own->stop();
}

std::optional<MyGameManager::Invite> MyGameManager::GameInvite() {
  // The test's invite takes precedence, so the platform's facade is not asked at all while one is
  // set.
  if (inviteForTests) return inviteForTests;
  using quenbrook::core::QBSDKManager;
  if (!QBSDKManager::HasInstance() || !QBSDKManager::Instance().IsFromGameInvite()) return std::nullopt;
  return Invite{QBSDKManager::Instance().DidCreateInvite(), QBSDKManager::Instance().LobbyId()};
}

bool MyGameManager::IsLoadedFromGameInvite() { return GameInvite().has_value(); }

void MyGameManager::HandRoomToInvite(const std::string& roomName) {
  // Both the host and the facade must exist; otherwise the room name is dropped without notice.
  if (auto host = Instance(); host && quenbrook::core::QBSDKManager::HasInstance()) host->StartInvitedGame(roomName);
}

void MyGameManager::JoinAudioChat(const std::string& roomName) {
  quenbrook::core::QBSDKManager::JoinAudioChatChannel(roomName, false);
}

void MyGameManager::LeaveAudioChat(const std::string& roomName) {
  quenbrook::core::QBSDKManager::LeaveAudioChatChannel(roomName);
}

void MyGameManager::PlayButtonTap() {
  if (auto host = Instance()) host->PlaySoundFX(host->ButtonTapSound, false);
}

}  // namespace jollivo::lane
