#pragma once
// The local player as the device knows it: identity (id, names, phone, registration), the
// switches of the settings screen, the counters, and the same-device opponent and bot.
//
// Identity reads three sources in a fixed order: the profile the facade holds while the
// player is signed in; the player object stored at the last sign-in (a JSON text under
// "PlayerObjectKey", parsed at its first use and kept until ClearLocalStorage); single keys
// of the app-wide store. So every screen can show the player's name at start-up, before the
// backend has answered, and start-up knows whether to sign a registered player in. "None"
// reads as an empty optional; absent keys never fail.
//
// Switches that must default to on are stored inverted (1 = off), so an absent key reads
// as on. Five of them keep their last value in memory (LocalStorage::GenericGet).
//
//   if (PlayerProfile::IsRegistered()) connect(*PlayerProfile::Id());
//   PlayerProfile::SetIsSoundOn(false);   // stores 1 under "IsSoundOn"
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Json.h"

namespace quenbrook {
class GameElement;
class GameElementCurrency;
}  // namespace quenbrook

namespace quenbrook {

namespace core::models {
class QBPlayerProfile;
}

// What the profile needs of the services above it, named after them; until each is set
// its default answers "none". One process-wide set, installed like the models' environment.
struct PlayerProfileEnvironment {
  // QBSDKManager.CurrentPlayer: the signed-in profile (with the record's avatar address
  // applied), none before sign-in.
  std::function<std::shared_ptr<core::models::QBPlayerProfile>()> CurrentPlayer;
  // GameSettingsManager.ConfigDetails.RandomNickName.
  std::function<std::string()> RandomNickName;
  // CharacterManager.MaleCharacterId.
  std::string MaleCharacterId = "IGC-001";
};

void setPlayerProfileEnvironment(const PlayerProfileEnvironment* environment);
const PlayerProfileEnvironment& playerProfileEnvironment();

class PlayerProfile {
 public:
  // --- Identity ---
  static bool IsRegistered();
  static bool IsLoggedIn();
  static void SetIsLoggedIn(bool value);
  static bool IsGuestUser();
  static std::optional<std::string> Id();
  static void SetId(const std::string& id);
  static std::optional<std::string> PlayerName();
  static void SetPlayerName(const std::string& name);
  static std::optional<std::string> UserName();
  static void SetUserName(const std::string& name);
  static std::optional<std::string> PhoneNumber();
  static void SetPhoneNumber(const std::string& phone);
  static std::string AvatarUrl();
  static std::optional<std::string> CurrentCharacter();
  static void SetCurrentCharacter(const std::string& characterId);
  static bool IsMale();
  static bool IsCountrySet();
  static std::string CountryCode();
  static vintor::JsonObjectPtr ItemsEquipped();
  static vintor::JsonObjectPtr LocalItemEquippedDoc();

  // The stored player object's values: none without an object, unless registered, or for
  // an absent key. The number forms parse the value's text (0 when absent; a text that is
  // not a number raises vintor::FormatError).
  static std::optional<vintor::JsonValue> GetObjectFromPlayer(const std::string& key);
  static std::optional<std::string> GetStringFromPlayer(const std::string& key);
  static int32_t GetIntFromPlayer(const std::string& key);
  static float GetFloatFromPlayer(const std::string& key);

  // --- Switches and flags ---
  static bool IsFirstTime();
  static void SetIsFirstTime(bool value);
  static bool IsSoundOn();
  static void SetIsSoundOn(bool value);
  static bool IsSoundFXOn();
  static void SetIsSoundFXOn(bool value);
  static bool IsGraphicsSettingsHigh();
  static void SetIsGraphicsSettingsHigh(bool value);
  static bool IsBatterySaverModeOn();
  static void SetIsBatterySaverModeOn(bool value);
  static bool HasSetUpProfile();
  static void SetHasSetUpProfile(bool value);
  static bool HasSeenOnboarding();
  static void SetHasSeenOnboarding(bool value);
  static bool IsNotificationSettingsEnabled();
  static void SetIsNotificationSettingsEnabled(bool value);
  // Always true; the setter only records the answer.
  static bool HasEnabledPushNotifications();
  static void SetHasEnabledPushNotifications(bool value);
  static bool IsGameHubConnected();
  static void SetIsGameHubConnected(bool value);
  static std::string GameCenterId();
  static void SetGameCenterId(const std::string& id);
  static std::string GooglePlayId();
  static void SetGooglePlayId(const std::string& id);
  static float LastAppVersion();
  static void SetLastAppVersion(float version);
  static bool ShouldConvertPremiumToBasicDirectly();
  static void SetShouldConvertPremiumToBasicDirectly(bool value);
  static bool HasPermissionRequested(const std::string& permission);
  static void SetPermissionRequested(const std::string& permission);
  // 0 to 9, drawn once per install.
  static int32_t GroupId();

  // --- Counters ---
  static int32_t Coins();
  static void SetCoins(int32_t coins);
  // Publishes "//app/coins_hud_refresh" with "amount" and "oldamount", then saves.
  static void UpdateCoins(int32_t coinsToModify);
  static int32_t Score();
  static void SetScore(int32_t score);
  // Publishes "//app/score_hud_refresh".
  static void UpdateScore(int32_t score);
  // By currency type, in the app-wide store or in a product's own store.
  static int32_t GetCurrency(const std::string& currType);
  static int32_t GetCurrency(const std::string& productName, const std::string& currType);
  static void SetCurrency(const std::string& currType, int32_t value);
  static void SetCurrency(const std::string& productName, const std::string& currType, int32_t value);
  // By the price's currency type (its Type).
  static int32_t GetCurrency(const GameElementCurrency& currency);
  static void SetCurrency(const GameElementCurrency& currency, int32_t value);
  // Buying currency in a batch is not offered: nothing is bought and the callback answers
  // failure at once.
  static void PurchaseCurrencyInBatch(const GameElement& currencyItem, int32_t quantity,
                                      const std::function<void(bool, const std::string&)>& callback);

  // --- Others ---
  static void Initialize();
  // Saves the store; the callback is never called.
  static void Save(const std::function<void(bool)>& callback = nullptr);
  // Empties the app-wide store and forgets the stored player object; product stores and
  // the kept switch values stay.
  static void ClearLocalStorage(bool userPermittedAPNS);
  // Unix seconds under "InstalledDate" (0 when absent), and whole days since then,
  // rounded to the nearest (halves to even).
  static int64_t InstalledDate();
  static int32_t DaysSinceInstall();
  // Made on first read (a GUID with a saved default avatar; a random nick name) and kept.
  static std::string OpponentId();
  static void SetOpponentId(const std::string& id);
  static std::string OpponentName();
  static void SetOpponentName(const std::string& name);
  static std::string BotId();
  static void SetBotId(const std::string& id);
  static std::string BotName();
  static void SetBotName(const std::string& name);
  static void RestoreOrUpdatePlayerData() {}

  // Tests: forget the stored object and the kept switch values, as a new run would.
  static void ResetForTests();
};

}  // namespace quenbrook
