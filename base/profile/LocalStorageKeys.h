/*
 * Collects the device store's key strings as header constants, so parts that share a stored value
 * name it the same way. No two constants hold the same text, and a new one must keep to that or
 * two values would overwrite each other. Changing a string cuts the app off from what devices
 * already stored under it.
 */
#pragma once
// The key names of the device store that the app shares between its parts.
#include <array>
#include <string_view>

namespace quenbrook::LocalStorageKeys {

// These are plain character pointers, so == between two of them compares addresses; wrap one in
// std::string_view to compare text.
inline constexpr const char* PLAYER_ID = "player_id";
inline constexpr const char* PLAYER_NAME = "player_name";
inline constexpr const char* PLAYER_SCORE = "player_score";
// The stored text is "user_name", not a form of the constant's name.
inline constexpr const char* PLAYER_UNAME = "user_name";
inline constexpr const char* PlayerObjectKey = "PlayerObjectKey";
inline constexpr const char* PUSH_NOTIF_SHOWN = "userPushPermissionShownKey";
// A different entry from INSTALLED_DATE below, which is stored as "InstalledDateKey"; writing one
// leaves the other unset.
inline constexpr const char* InstalledDate = "InstalledDate";
inline constexpr const char* LastAppVersion = "LastAppVersion";
// The constant and its text are spelled differently; lookups depend on "IsFirstTimeKey".
inline constexpr const char* IsFistTime = "IsFirstTimeKey";
inline constexpr const char* IsLogged = "IsLoggedKey";
inline constexpr const char* HasSeenOnboarding = "HasSeenOnboarding";
inline constexpr const char* HasSetUpUserName = "HasSetUpUserName";
inline constexpr const char* IsSoundOnKey = "IsSoundOn";
inline constexpr const char* IsSoundFXOnKey = "IsSoundFXOn";
inline constexpr const char* IsBatterySaverModeOn = "IsBatterySaverModeOn";
inline constexpr const char* IsGraphicsSettingsHighKey = "IsGraphicsSettingsHigh";
// The shortened text is the actual key and must stay exactly as it is.
inline constexpr const char* HAVE_ASKED_PERMISSION_FOR_APNS_POPUP_ON_REGISTER = "hv_askd_pmsn_fr_apns_on_rgstr";
inline constexpr const char* USER_PERMITTED_PUSH_NOTIFICATIONS = "usr_prmtd_notif";
inline constexpr const char* GAME_CENTER_ID = "game_center_id";
inline constexpr const char* GOOGLE_PLAY_ID = "google_play_id";
inline constexpr const char* IS_GAMEHUB_CONNECTED = "is_gamehub_connected";
// "{0}" is the permission's name, with no separator before it.
inline constexpr const char* PERMISSION_POPUP_KEY = "permission_popup_key{0}";
inline constexpr const char* GROUPID = "group_id";
inline constexpr const char* COINS_KEY = "coins";
inline constexpr const char* PHONE_KEY = "phone";

// Names the entry itself, whereas IMPORTANT_KEYS lists other entries by their key text.
inline constexpr const char* HASH_KEY = "hash_key";
// The keys whose values the store's hash covers: none.
inline constexpr std::array<std::string_view, 0> IMPORTANT_KEYS = {};
inline constexpr const char* LEADERBOARD_SYNC_DATA = "leaderboard_sync";
// This text and the next hold no "{0}", unlike PERMISSION_POPUP_KEY, so they name one fixed entry
// each as they stand.
inline constexpr const char* IS_CHARACTER_PURCHASED_FORMAT = "is_char_purchased";
inline constexpr const char* LAST_SELECTED_CHARACTER_COLOUR_FORMAT = "last_char_col";
inline constexpr const char* FB_CACHE_CLEARED_TIMESTAMP = "fb_cache_cleared_timestamp";
inline constexpr const char* INSTALLED_DATE = "InstalledDateKey";
// "score" and "name" are separate entries from "player_score" and "player_name" above.
inline constexpr const char* SCORE_KEY = "score";
inline constexpr const char* NAME_KEY = "name";
inline constexpr const char* EMAIL = "email";

// Keys of this class that the table above does not name.
inline constexpr const char* BADGE_DATA = "badgeData";
inline constexpr const char* SHOULD_CONVERT = "shouldconv";
inline constexpr const char* CURRENT_CHARACTER = "curr_char";
// Opponent and bot have their own id and name entries, so setting one pair leaves the other in
// place.
inline constexpr const char* OPPONENT_ID = "opponent_id";
inline constexpr const char* OPPONENT_NAME = "opponent_name";
inline constexpr const char* BOT_ID = "bot_id";
inline constexpr const char* BOT_NAME = "bot_name";

}  // namespace quenbrook::LocalStorageKeys
