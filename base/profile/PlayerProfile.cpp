/*
 * Answers questions about the local player from up to three sources, tried in turn: the signed-in
 * profile from the installed environment, the parsed player object, and single keys of
 * LocalStorage. The chain differs by getter: Id does not ask the profile for its value, while
 * AvatarUrl asks nothing else. The setters for the id, names and phone write single keys only, so
 * a value just set stays hidden while an earlier source answers. Settings and counters go straight
 * to the store, five of the switches by way of variables in memory. That memory is unlocked
 * file-level state shared by the static methods.
 */
#include "base/profile/PlayerProfile.h"

#include <cmath>

#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/MessageBroker.h"
#include "framework/NumberText.h"
#include "framework/api/API.h"
#include "framework/api/Player.h"
#include "framework/api/PlayerAvatar.h"
#include "base/profile/LocalStorageKeys.h"
#include "base/util/Guid.h"

namespace quenbrook {

namespace Keys = LocalStorageKeys;
using core::models::QBProfileType;
using vintor::JsonObjectPtr;
using vintor::JsonValue;
using vintor::LocalStorage;

namespace {

// Borrowed, not owned: whoever installs an environment must keep it alive until another, or null,
// takes its place. Null brings back the defaults.
const PlayerProfileEnvironment* installed = nullptr;

// The parsed player object, and the kept switch values.
JsonObjectPtr storedObject;
// The same 0 has two meanings here: on for the four inverted switches, off for battery saver,
// which is stored uninverted.
int32_t isFirstTime = 0, isSoundOn = 0, isSoundFXOn = 0, isBatterySaverModeOn = 0, isGraphicsSettingsHigh = 0;

LocalStorage& Store() { return *LocalStorage::Instance(); }

// The function is tested first because calling an empty std::function throws. The returned
// shared_ptr keeps the profile alive while a caller reads from it, even if the player signs out
// meanwhile.
std::shared_ptr<core::models::QBPlayerProfile> Current() {
  const auto& env = playerProfileEnvironment();
  return env.CurrentPlayer ? env.CurrentPlayer() : nullptr;
}

// Parsed at first use; an absent or unusable text leaves none, and the next use tries again.
const JsonObjectPtr& StoredObject() {
  if (storedObject) return storedObject;
  std::optional<std::string> text = Store().GetString(Keys::PlayerObjectKey);
  if (!text) return storedObject;
  std::optional<JsonValue> parsed = vintor::TryParseJson(*text);
  // Text such as [1] parses but is not an object, so it leaves the pointer null, and callers need
  // only one null check.
  if (parsed && parsed->isObject()) storedObject = parsed->object();
  return storedObject;
}

// The mark of a player who has signed in before: all three keys must be present. Their values are
// not looked at.
bool HasAll(const vintor::JsonObject& object) {
  return object.contains("playerId") && object.contains("username") && object.contains("displayname");
}

std::optional<std::string> Text(LocalStorage& store, const char* key) { return store.GetString(key); }

// The inverted switches: true while the kept value is 0.
bool InvertedGet(const char* key, int32_t& kept) { return LocalStorage::GenericGet(key, kept, Store()) == 0; }
// Writes 0 for on and 1 for off. SetIsSoundOn(false) thus stores 1, and InvertedGet, which
// compares with 0, then answers false.
void InvertedSet(const char* key, int32_t& kept, bool on) {
  LocalStorage::GenericSet(key, on ? 0 : 1, kept, Store(), [](std::string_view k, int32_t v) { Store().SetInt(k, v); });
}

// Swaps the three characters "{0}" of the key template for the permission's name, so that each
// permission has its own flag. The template must keep that marker: without it find gives npos and
// replace throws std::out_of_range.
std::string PermissionKey(const std::string& permission) {
  std::string key = Keys::PERMISSION_POPUP_KEY;
  return key.replace(key.find("{0}"), 3, permission);
}

// A kept random identity: a GUID with a saved default avatar, made on first read.
std::string KeptId(const char* key) {
  // Only an absent key leads to a new identity; a stored empty string is returned as it is.
  if (std::optional<std::string> id = Text(Store(), key)) return *id;
  std::string id = NewGuidText();
  // Reached only for an id made here. One given through SetOpponentId or SetBotId gets no default
  // avatar from this code.
  vintor::api::PlayerAvatar::GetDefaultAvatarPartMapping(id, true);
  Store().SetString(key, id);
  return id;
}

// RandomNickName should be installed before the first read, because whatever that read yields is
// stored, the empty string included, and later reads return it unchanged.
std::string KeptName(const char* key) {
  if (std::optional<std::string> name = Text(Store(), key)) return *name;
  const auto& nick = playerProfileEnvironment().RandomNickName;
  std::string name = nick ? nick() : std::string();
  Store().SetString(key, name);
  return name;
}

}  // namespace

void setPlayerProfileEnvironment(const PlayerProfileEnvironment* environment) { installed = environment; }

const PlayerProfileEnvironment& playerProfileEnvironment() {
  // Static, so the returned reference outlives the call. Its two functions are empty, which is why
  // callers test them before use.
  static const PlayerProfileEnvironment defaults;
  return installed ? *installed : defaults;
}

// --- Identity ---

bool PlayerProfile::IsRegistered() {
  // A signed-in profile is enough by itself. Without one, the complete stored object still counts,
  // so a returning player is registered before sign-in has finished.
  if (Current()) return true;
  const JsonObjectPtr& object = StoredObject();
  return object && HasAll(*object);
}

// Stricter than IsRegistered, since a stored object alone does not count. The key written by
// SetIsLoggedIn plays no part in the answer.
bool PlayerProfile::IsLoggedIn() { return IsRegistered() && Current() != nullptr; }
void PlayerProfile::SetIsLoggedIn(bool value) { Store().SetBool(Keys::IsLogged, value); }

bool PlayerProfile::IsGuestUser() {
  auto profile = Current();
  // With nobody signed in the player is a guest, even if a number is stored under PHONE_KEY.
  if (!profile) return true;
  // A signed-in player is a guest exactly when no phone number is linked.
  return profile->GetProfileIdentityForType(QBProfileType::PHONE) == nullptr;
}

std::optional<std::string> PlayerProfile::Id() {
  // Once an object is stored, it alone decides and PLAYER_ID is no fallback. With {"playerId": 7}
  // the answer is none, because the id must be a JSON string.
  if (StoredObject()) {
    std::optional<JsonValue> id = GetObjectFromPlayer("playerId");
    if (id && id->isString()) return std::string(id->asString());
    return std::nullopt;
  }
  return Text(Store(), Keys::PLAYER_ID);
}
void PlayerProfile::SetId(const std::string& id) { Store().SetString(Keys::PLAYER_ID, id); }

std::optional<std::string> PlayerProfile::PlayerName() {
  if (auto profile = Current()) return profile->displayName();
  // Checking for the key first lets an object without a display name fall through to PLAYER_NAME.
  // If the key is there, the answer is final: with no profile and no "playerId" in the object, the
  // player is not registered and the result is none.
  if (const JsonObjectPtr& object = StoredObject(); object && object->contains("displayname"))
    return GetStringFromPlayer("displayname");
  if (Store().HasKey(Keys::PLAYER_NAME)) return Text(Store(), Keys::PLAYER_NAME);
  // A missing name reads as an empty string here, whereas UserName gives none.
  return std::string();
}
void PlayerProfile::SetPlayerName(const std::string& name) { Store().SetString(Keys::PLAYER_NAME, name); }

std::optional<std::string> PlayerProfile::UserName() {
  if (auto profile = Current()) return profile->username();
  if (const JsonObjectPtr& object = StoredObject(); object && object->contains("username"))
    return GetStringFromPlayer("username");
  return Text(Store(), Keys::PLAYER_UNAME);
}
void PlayerProfile::SetUserName(const std::string& name) { Store().SetString(Keys::PLAYER_UNAME, name); }

std::optional<std::string> PlayerProfile::PhoneNumber() {
  if (auto profile = Current()) {
    auto phone = profile->GetProfileIdentityForType(QBProfileType::PHONE);
    // A signed-in player without a linked phone has none; the number kept in the store is not used
    // in its place.
    if (!phone) return std::nullopt;
    return phone->profileId();
  }
  return Text(Store(), Keys::PHONE_KEY);
}
void PlayerProfile::SetPhoneNumber(const std::string& phone) { Store().SetString(Keys::PHONE_KEY, phone); }

std::string PlayerProfile::AvatarUrl() {
  auto profile = Current();
  return profile ? profile->picUrl() : std::string();
}

// Asks PlayerAvatar, then the API player, then the store. An empty id from the first two counts as
// no answer and moves on, but the store's value is returned as found.
std::optional<std::string> PlayerProfile::CurrentCharacter() {
  if (std::optional<std::string> id = vintor::api::PlayerAvatar::CurrentCharacterId(); id && !id->empty()) return id;
  if (auto player = vintor::api::API::Player()) {
    if (std::optional<std::string> id = player->CurrentCharacter(); id && !id->empty()) return id;
  }
  return Text(Store(), Keys::CURRENT_CHARACTER);
}

// Writes to one place only. While there is an API player the stored key keeps its old value, which
// CurrentCharacter reads only when the sources before it have no id.
void PlayerProfile::SetCurrentCharacter(const std::string& characterId) {
  if (auto player = vintor::api::API::Player())
    player->CurrentCharacter(characterId);
  else
    Store().SetString(Keys::CURRENT_CHARACTER, characterId);
}

// A missing character compares unequal to the id, so it gives false.
bool PlayerProfile::IsMale() { return CurrentCharacter() == playerProfileEnvironment().MaleCharacterId; }

bool PlayerProfile::IsCountrySet() {
  auto player = vintor::api::API::Player();
  return player && !player->Country().value_or("").empty();
}

// IsCountrySet has just established both the player and a non-empty country, which is what makes
// the two dereferences valid. "__" means no country.
std::string PlayerProfile::CountryCode() { return IsCountrySet() ? *vintor::api::API::Player()->Country() : "__"; }

JsonObjectPtr PlayerProfile::ItemsEquipped() {
  if (auto player = vintor::api::API::Player()) return player->ItemsEquippedDoc();
  return LocalItemEquippedDoc();
}

JsonObjectPtr PlayerProfile::LocalItemEquippedDoc() {
  std::optional<JsonValue> eq = GetObjectFromPlayer("eq");
  return eq && eq->isObject() ? eq->object() : nullptr;
}

std::optional<JsonValue> PlayerProfile::GetObjectFromPlayer(const std::string& key) {
  const JsonObjectPtr& object = StoredObject();
  // An object lacking one of the three required keys keeps its values hidden until someone signs
  // in: {"playerId":"7"} alone yields none for "playerId" too.
  if (!object || !IsRegistered()) return std::nullopt;
  const JsonValue* value = object->find(key);
  if (!value) return std::nullopt;
  return *value;
}

std::optional<std::string> PlayerProfile::GetStringFromPlayer(const std::string& key) {
  std::optional<JsonValue> value = GetObjectFromPlayer(key);
  if (!value) return std::nullopt;
  return vintor::ValueText(*value);
}

int32_t PlayerProfile::GetIntFromPlayer(const std::string& key) {
  std::optional<std::string> text = GetStringFromPlayer(key);
  // Absence becomes 0 before any parsing, so only a value that is present can raise the format
  // error.
  return text ? vintor::ParseNumber<int32_t>(*text) : 0;
}

float PlayerProfile::GetFloatFromPlayer(const std::string& key) {
  std::optional<std::string> text = GetStringFromPlayer(key);
  return text ? vintor::ParseNumber<float>(*text) : 0.0f;
}

// --- Switches and flags ---

bool PlayerProfile::IsFirstTime() { return InvertedGet(Keys::IsFistTime, isFirstTime); }
void PlayerProfile::SetIsFirstTime(bool value) { InvertedSet(Keys::IsFistTime, isFirstTime, value); }
bool PlayerProfile::IsSoundOn() { return InvertedGet(Keys::IsSoundOnKey, isSoundOn); }
void PlayerProfile::SetIsSoundOn(bool value) { InvertedSet(Keys::IsSoundOnKey, isSoundOn, value); }
bool PlayerProfile::IsSoundFXOn() { return InvertedGet(Keys::IsSoundFXOnKey, isSoundFXOn); }
void PlayerProfile::SetIsSoundFXOn(bool value) { InvertedSet(Keys::IsSoundFXOnKey, isSoundFXOn, value); }
bool PlayerProfile::IsGraphicsSettingsHigh() { return InvertedGet(Keys::IsGraphicsSettingsHighKey, isGraphicsSettingsHigh); }
void PlayerProfile::SetIsGraphicsSettingsHigh(bool value) {
  InvertedSet(Keys::IsGraphicsSettingsHighKey, isGraphicsSettingsHigh, value);
}

bool PlayerProfile::IsBatterySaverModeOn() {
  // The first read writes an explicit 0, so the key exists from then on. This switch is not
  // inverted: 1 means on, and the default is off.
  if (!Store().HasKey(Keys::IsBatterySaverModeOn)) SetIsBatterySaverModeOn(false);
  return LocalStorage::GenericGet(Keys::IsBatterySaverModeOn, isBatterySaverModeOn, Store()) == 1;
}
void PlayerProfile::SetIsBatterySaverModeOn(bool value) {
  LocalStorage::GenericSet(Keys::IsBatterySaverModeOn, value ? 1 : 0, isBatterySaverModeOn, Store(),
                           [](std::string_view k, int32_t v) { Store().SetInt(k, v); });
}

bool PlayerProfile::HasSetUpProfile() { return Store().GetBool(Keys::HasSetUpUserName); }
void PlayerProfile::SetHasSetUpProfile(bool value) { Store().SetBool(Keys::HasSetUpUserName, value); }
bool PlayerProfile::HasSeenOnboarding() { return Store().GetBool(Keys::HasSeenOnboarding); }
void PlayerProfile::SetHasSeenOnboarding(bool value) { Store().SetBool(Keys::HasSeenOnboarding, value); }
bool PlayerProfile::IsNotificationSettingsEnabled() {
  // On by default through the key's absence instead of an inverted number, so a stored true does
  // mean enabled here.
  return !Store().HasKey(Keys::PUSH_NOTIF_SHOWN) || Store().GetBool(Keys::PUSH_NOTIF_SHOWN);
}
void PlayerProfile::SetIsNotificationSettingsEnabled(bool value) { Store().SetBool(Keys::PUSH_NOTIF_SHOWN, value); }
bool PlayerProfile::HasEnabledPushNotifications() { return true; }
void PlayerProfile::SetHasEnabledPushNotifications(bool value) {
  Store().SetBool(Keys::USER_PERMITTED_PUSH_NOTIFICATIONS, value);
}
bool PlayerProfile::IsGameHubConnected() { return Store().GetBool(Keys::IS_GAMEHUB_CONNECTED); }
void PlayerProfile::SetIsGameHubConnected(bool value) { Store().SetBool(Keys::IS_GAMEHUB_CONNECTED, value); }
std::string PlayerProfile::GameCenterId() { return Store().GetStringOrDefault(Keys::GAME_CENTER_ID); }
void PlayerProfile::SetGameCenterId(const std::string& id) { Store().SetString(Keys::GAME_CENTER_ID, id); }
std::string PlayerProfile::GooglePlayId() { return Store().GetStringOrDefault(Keys::GOOGLE_PLAY_ID); }
void PlayerProfile::SetGooglePlayId(const std::string& id) { Store().SetString(Keys::GOOGLE_PLAY_ID, id); }
float PlayerProfile::LastAppVersion() { return Store().GetFloat(Keys::LastAppVersion); }
void PlayerProfile::SetLastAppVersion(float version) { Store().SetFloat(Keys::LastAppVersion, version); }
bool PlayerProfile::ShouldConvertPremiumToBasicDirectly() { return Store().GetBool(Keys::SHOULD_CONVERT); }
void PlayerProfile::SetShouldConvertPremiumToBasicDirectly(bool value) { Store().SetBool(Keys::SHOULD_CONVERT, value); }
bool PlayerProfile::HasPermissionRequested(const std::string& permission) {
  return Store().GetBool(PermissionKey(permission));
}
void PlayerProfile::SetPermissionRequested(const std::string& permission) {
  Store().SetBool(PermissionKey(permission), true);
}

int32_t PlayerProfile::GroupId() {
  // The upper bound is exclusive. The draw is stored before it is returned, which keeps the player
  // in one group until the store is emptied.
  if (!Store().HasKey(Keys::GROUPID)) Store().SetInt(Keys::GROUPID, engine::Random::range(0, 10));
  return Store().GetInt(Keys::GROUPID);
}

// --- Counters ---

int32_t PlayerProfile::Coins() { return Store().GetInt(Keys::COINS_KEY); }
void PlayerProfile::SetCoins(int32_t coins) { Store().SetInt(Keys::COINS_KEY, coins); }

// The argument is a difference and may be negative. With 100 coins and -30, 70 is stored, then the
// message carries amount 70 and oldamount 100, worked back from the new balance. Storing comes
// first so that a subscriber calling Coins sees the new value. No lower limit is applied, so
// callers check that the player can afford it.
void PlayerProfile::UpdateCoins(int32_t coinsToModify) {
  SetCoins(Coins() + coinsToModify);
  int32_t coins = Coins();
  vintor::MessageBroker::Publish("//app/coins_hud_refresh",
                                 {{"amount", JsonValue(coins)}, {"oldamount", JsonValue(coins - coinsToModify)}});
  Store().Save();
}

int32_t PlayerProfile::Score() { return Store().GetInt(Keys::PLAYER_SCORE); }
void PlayerProfile::SetScore(int32_t score) { Store().SetInt(Keys::PLAYER_SCORE, score); }

// Adds to the score and does not replace it: 40 with 5 gives 45. Unlike UpdateCoins it does not
// save the store.
void PlayerProfile::UpdateScore(int32_t score) {
  SetScore(Score() + score);
  vintor::MessageBroker::Publish("//app/score_hud_refresh");
}

// The currency type is itself the store key, so it shares one key space with the settings above
// and must not match any of their keys.
int32_t PlayerProfile::GetCurrency(const std::string& currType) { return Store().GetInt(currType); }
int32_t PlayerProfile::GetCurrency(const std::string& productName, const std::string& currType) {
  return LocalStorage::GetLocalStorage(productName)->GetInt(currType);
}
void PlayerProfile::SetCurrency(const std::string& currType, int32_t value) { Store().SetInt(currType, value); }
void PlayerProfile::SetCurrency(const std::string& productName, const std::string& currType, int32_t value) {
  LocalStorage::GetLocalStorage(productName)->SetInt(currType, value);
}

// --- Others ---

void PlayerProfile::Initialize() {
  // Stored as 1 because of the inversion. Coins, ids and the stored player object are left alone.
  SetIsFirstTime(false);
  SetPlayerName("");
  SetScore(0);
}

void PlayerProfile::Save(const std::function<void(bool)>&) { Store().Save(); }

void PlayerProfile::ClearLocalStorage(bool userPermittedAPNS) {
  Store().DeleteAll();
  // Without this, IsRegistered and Id would go on answering from the object of the player just
  // erased.
  storedObject = nullptr;
  // These two writes must follow DeleteAll, or they would be wiped with the rest.
  Store().SetBool(Keys::HAVE_ASKED_PERMISSION_FOR_APNS_POPUP_ON_REGISTER, userPermittedAPNS);
  Store().SetString(Keys::BADGE_DATA, "");
}

int64_t PlayerProfile::InstalledDate() { return Store().GetLong(Keys::InstalledDate); }

int32_t PlayerProfile::DaysSinceInstall() {
  // The division is done in double so that part days count: 129600 seconds are 1.5 days and give
  // 2, while 216000 are 2.5 days and also give 2.
  double days = static_cast<double>(engine::utcSeconds() - InstalledDate()) / 86400.0;
  return static_cast<int32_t>(std::nearbyint(days));  // the default rounding: halves to even
}

std::string PlayerProfile::OpponentId() { return KeptId(Keys::OPPONENT_ID); }
void PlayerProfile::SetOpponentId(const std::string& id) { Store().SetString(Keys::OPPONENT_ID, id); }
std::string PlayerProfile::OpponentName() { return KeptName(Keys::OPPONENT_NAME); }
void PlayerProfile::SetOpponentName(const std::string& name) { Store().SetString(Keys::OPPONENT_NAME, name); }
std::string PlayerProfile::BotId() { return KeptId(Keys::BOT_ID); }
void PlayerProfile::SetBotId(const std::string& id) { Store().SetString(Keys::BOT_ID, id); }
std::string PlayerProfile::BotName() { return KeptName(Keys::BOT_NAME); }
void PlayerProfile::SetBotName(const std::string& name) { Store().SetString(Keys::BOT_NAME, name); }

// Clears memory only. The store's contents and the installed environment stay, so a test that
// needs them reset does that itself.
void PlayerProfile::ResetForTests() {
  storedObject = nullptr;
  isFirstTime = isSoundOn = isSoundFXOn = isBatterySaverModeOn = isGraphicsSettingsHigh = 0;
}

}  // namespace quenbrook
