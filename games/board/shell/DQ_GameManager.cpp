/*
 * Ties the hosted game's life to the app's. Waking registers the singleton and starts the hosted
 * game, EndGame and LeaveGame both close it through EndJollivoGame, and quitting writes two local
 * stores. The audio sources gathered on waking are split by position: effects search all but the
 * last, and the menu music owns the last. The initializer runs EnsureHost from both Awake and
 * Start and relies on the host's name to make one host only.
 */
#include "games/board/shell/DQ_GameManager.h"

#include "engine/Log.h"
#include "framework/LocalStorage.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/GameLoader.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {

// TauntPlayingOff invokes the operation by this string, so the two spellings must match.
DQ_GameManager::DQ_GameManager() { registerOperation("ClearTaunt", &DQ_GameManager::ClearTaunt); }

void DQ_GameManager::Awake() {
  RegisterInstance();
  m_AudioSource = gameObject().getComponents<engine::AudioSource>();
  gameObject().keepAcrossLoads();
  StartJollivoGame();
}

// With four sources, 0 to 2 are tried in order; a clip that finds all three busy is dropped.
// Writing i + 1 < size() keeps an empty list from wrapping, as size() - 1 would.
void DQ_GameManager::PlaySoundFX(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop) {
  if (!PlayerProfile::IsSound()) return;
  // The last source is kept out of the effects' rotation.
  for (size_t i = 0; i + 1 < m_AudioSource.size(); ++i) {
    const auto& source = m_AudioSource[i];
    if (!source) continue;
    source->setVolume(0.5f);
    if (source->isPlaying()) continue;
    source->setClip(clip);
    source->setLoop(isLoop);
    source->play();
    return;
  }
}

void DQ_GameManager::TauntPlayingOff(float delay) { invoke("ClearTaunt", delay); }

void DQ_GameManager::EndGame(const std::string& result) {
  engine::logError(" EndGame : " + result);
  EndJollivoGame(true, result, "");
}

void DQ_GameManager::LeaveGame(const std::string& reason) {
  engine::logError(" LeaveGame : " + reason);
  EndJollivoGame(false, "", reason);
}

void DQ_GameManager::JoinAudioChatChannel(const std::string& roomName) {
  quenbrook::core::QBSDKManager::JoinAudioChatChannel(roomName, /*isTeamChannel=*/false);
}

void DQ_GameManager::LeaveAudioChatChannel(const std::string& roomName) {
  quenbrook::core::QBSDKManager::LeaveAudioChatChannel(roomName);
}

void DQ_GameManager::JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) {
  JollivoGameBehaviour::JoinInvitedGame(json, user);
  QBInviteRoomName = json;
}

void DQ_GameManager::StartMenuMusic() {
  // The flag is set only after play(), so a call refused here leaves a later one free to start the
  // music.
  if (!PlayerProfile::IsMusic() || m_bIsMenuMusicPlaying || m_AudioSource.empty() || !m_AudioSource.back()) return;
  const auto& music = m_AudioSource.back();
  music->setVolume(0.04f);
  music->setClip(MenuSound);
  music->play();
  m_bIsMenuMusicPlaying = true;
}

void DQ_GameManager::StopMenuMusic() {
  m_bIsMenuMusicPlaying = false;
  if (!m_AudioSource.empty() && m_AudioSource.back()) m_AudioSource.back()->stop();
}

bool DQ_GameManager::IsLoadedFromGameInvite() const {
  return quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite();
}

void DQ_GameManager::OnApplicationFocus(bool focused) {
  if (focused) return;
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  PlayerProfile::rounds_in_session = 0;
}

void DQ_GameManager::OnApplicationQuit() {
  vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME)->SaveWithHash();
  vintor::LocalStorage::Instance()->SaveWithHash();
}

void DQ_GameInitializer::EnsureHost() {
  if (engine::GameObject::find(DQ_GameManager::kHostName) || !m_GameManager) return;
  engine::Handle<engine::GameObject> host = engine::instantiate(*m_GameManager);
  // EnsureHost finds the host by this name; without it, Start would make a second one after Awake.
  host->setName(DQ_GameManager::kHostName);
  host->setActive(true);
}

}  // namespace jollivo::dicequest
