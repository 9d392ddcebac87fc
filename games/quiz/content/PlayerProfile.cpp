/*
 * Reads and writes the quiz's preferences through the "Bekora" store, passing the player id and
 * the app-wide sound switches on to the app's own profile. The getters here that need a default
 * write it to the store before reading it back, so a random choice is made once and then stays.
 * The Update methods store a new total first and then tell the rest of the app, so listeners that
 * read the profile find the new value.
 */
#include "games/quiz/content/PlayerProfile.h"

#include "base/profile/PlayerProfile.h"
#include "engine/Random.h"
#include "framework/MessageBroker.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::bekora {

std::string PlayerProfile::PlayerId() { return quenbrook::PlayerProfile::Id().value_or(""); }

void PlayerProfile::SetPlayerId(const std::string& id) { quenbrook::PlayerProfile::SetId(id); }

bool PlayerProfile::IsSoundOn() { return quenbrook::PlayerProfile::IsSoundOn(); }

void PlayerProfile::SetIsSoundOn(bool on) { quenbrook::PlayerProfile::SetIsSoundOn(on); }

bool PlayerProfile::IsSoundFXOn() { return quenbrook::PlayerProfile::IsSoundFXOn(); }

void PlayerProfile::SetIsSoundFXOn(bool on) { quenbrook::PlayerProfile::SetIsSoundFXOn(on); }

std::string PlayerProfile::Text(const std::string& key, const std::string& absent) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(key)) store->SetString(key, absent);
  return store->GetStringOrDefault(key);
}

int PlayerProfile::Counter(const std::string& key) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(key)) store->SetInt(key, 0);
  return store->GetIntOrDefault(key);
}

bool PlayerProfile::Flag(const std::string& key, bool absent) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(key)) store->SetBool(key, absent);
  return store->GetBool(key);
}

std::string PlayerProfile::PlayerName() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  // The nickname is drawn only when the key is absent; passing it to Text as the default would
  // draw one on every read.
  if (!store->HasKey(kPlayerName)) store->SetString(kPlayerName, KR_Util::RandomNickname());
  return store->GetStringOrDefault(kPlayerName);
}

void PlayerProfile::SetPlayerName(const std::string& name) { Store()->SetString(kPlayerName, name); }

bool PlayerProfile::IsFirstTime() {
  // Only a positive cached value is trusted. 0 means either unread or first time, so the store is
  // asked again.
  if (_IsFirstTime <= 0) _IsFirstTime = Store()->GetIntOrDefault(kIsFirstTime);
  return _IsFirstTime == 0;
}

void PlayerProfile::SetIsFirstTime(bool value) {
  // The number is the reverse of the flag: true is stored as 0, which is also what an absent key
  // reads as, and false as 1.
  _IsFirstTime = value ? 0 : 1;
  Store()->SetInt(kIsFirstTime, _IsFirstTime);
}

int PlayerProfile::ExperimentNumber() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  // The remainder leaves 0 or 1: a draw of 37 gives 1, a draw of 38 gives 0.
  if (!store->HasKey(EXPERIMENT_NUMBER)) store->SetInt(EXPERIMENT_NUMBER, engine::Random::range(0, 100) % 2);
  return store->GetIntOrDefault(EXPERIMENT_NUMBER);
}

std::string PlayerProfile::AvatarId() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(kAvatarId)) {
    std::shared_ptr<CharacterAvatar> first = AvatarManager::FirstAvatar();
    // Nothing is kept while no avatar is configured: the first one configured is the default.
    if (!first) return "";
    store->SetString(kAvatarId, first->Id().value_or(""));
  }
  return store->GetStringOrDefault(kAvatarId);
}

std::string PlayerProfile::SkinName() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(kSkinName))
    store->SetString(kSkinName, listAvatarSkinName[static_cast<std::size_t>(engine::Random::range(0, int(listAvatarSkinName.size())))]);
  return store->GetStringOrDefault(kSkinName);
}

void PlayerProfile::UpdateWins(int delta) {
  Store()->SetInt(kWins, Wins() + delta);
  // The event carries the new total, not the change: with 4 wins stored, a delta of 1 raises it
  // with 5.
  quenbrook::core::GameActionManager::PlayerDataEvents::OnScoreUpdate.raise(Wins());
}

void PlayerProfile::UpdatePlays(int delta) {
  Store()->SetInt(kPlays, Plays() + delta);
  quenbrook::core::GameActionManager::PlayerDataEvents::OnScoreUpdate.raise(Wins());
}

void PlayerProfile::UpdateScore(int delta) {
  Store()->SetInt(kScore, Score() + delta);
  // The message carries no number, so a listener has to read Score() itself.
  vintor::MessageBroker::Publish(vintor::Messages::AppScoreHudRefresh);
}

void PlayerProfile::ResetRunState() {
  ftue_version = 1.0f;
  ftue_step_no = 0;
  ftue_step_name.clear();
  round_Id.clear();
  round_result = "null";
  ClearSoundFlags();
  // ClearSoundFlags leaves this flag alone, so a new run has to clear it here.
  isTruckSounPlayed = false;
  party_mode_button_tapped = join_02_party_mode_join_tapped = join_03_pin_submitted = join_04_game_started = false;
  start_03_party_mode_start_tapped = start_04_tap_on_category = start_05_game_started = false;
  // Drops the cached answer only; the next IsFirstTime reads the store again, where a saved 1
  // still means not the first time.
  _IsFirstTime = 0;
}

}  // namespace jollivo::bekora
