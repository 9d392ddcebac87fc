/*
 * Reads and writes the player's stored settings and counters, passes on balances from the server
 * record, and turns the menus' in-memory choices into the settings a match starts from. The
 * Created helpers write a missing key's default and read it back, while Counter reads without
 * creating. Coins, gems, XP and the worn pack come from the DQ_MatchEndAPI and DQ_PurchaseHandler
 * singletons instead of the store. MatchSettingsNow combines static fields with stored names and
 * skins, so the menus must have filled the fields before it is called. ResetStatics changes the
 * static fields and leaves the store as it is.
 */
#include "games/board/shell/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include "engine/Random.h"
#include "framework/LocalStorage.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/LocalStorageKeys.h"

namespace jollivo::dicequest {
namespace {

// Looked up by name on every call, so no helper here holds a store pointer between calls.
std::shared_ptr<vintor::LocalStorage> Store() {
  return vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME);
}

using Keys = LocalStorageKeys;

// A getter built on this writes on its first call. The default then is a stored value like any
// other, so changing byDefault later has no effect on a device that already holds the key.
bool CreatedBool(const std::string& key, bool byDefault) {
  auto store = Store();
  if (!store->HasKey(key)) store->SetBool(key, byDefault);
  return store->GetBool(key);
}

int CreatedInt(const std::string& key, int byDefault) {
  auto store = Store();
  if (!store->HasKey(key)) store->SetInt(key, byDefault);
  return store->GetInt(key);
}

// The caller builds byDefault on every call, even when the key exists and the value is dropped. It
// may therefore be a fresh random number or time: the first one stored is the one later calls
// return.
std::string CreatedString(const std::string& key, const std::string& byDefault) {
  auto store = Store();
  if (!store->HasKey(key)) store->SetString(key, byDefault);
  return store->GetStringOrDefault(key);
}

// A time kept as Unix seconds in decimal text, created as now + `delay` on its first read; a
// value that is not a number reads 0: due at once.
int64_t StoredUnixSeconds(const std::string& key, int64_t delay) {
  // The clock is read each time, but now + delay is stored only while the key is missing. With a
  // delay of 14400 and a first read at 1000000 the text is "1014400", and later reads return that
  // same moment however late they come.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::string text = CreatedString(key, std::to_string(now.count() + delay));
  try {
    // stoll throws for text that does not start with a number and for a value beyond 64 bits; both
    // end in the 0 below. Digits followed by other text do not throw: the leading number is used.
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

void SetBool(const std::string& key, bool on) { Store()->SetBool(key, on); }
// Leaves a missing key missing, unlike CreatedInt. SetCounter replaces the value and adds nothing,
// so counting one more win takes a read and a write: TotalWins(TotalWins() + 1).
int Counter(const std::string& key) { return Store()->GetIntOrDefault(key); }
void SetCounter(const std::string& key, int value) { Store()->SetInt(key, value); }

}  // namespace

bool PlayerProfile::isProfileInit() { return CreatedBool(Keys::IS_PROFILE_INIT, true); }
void PlayerProfile::isProfileInit(bool done) { SetBool(Keys::IS_PROFILE_INIT, done); }
bool PlayerProfile::IsTaunt() { return CreatedBool(Keys::IS_TAUNT, true); }
void PlayerProfile::IsTaunt(bool on) { SetBool(Keys::IS_TAUNT, on); }
bool PlayerProfile::IsSound() { return CreatedBool(Keys::IS_SOUND, true); }
void PlayerProfile::IsSound(bool on) { SetBool(Keys::IS_SOUND, on); }
bool PlayerProfile::IsShowRateUS() { return CreatedBool(Keys::IS_RATEUS, true); }
void PlayerProfile::IsShowRateUS(bool on) { SetBool(Keys::IS_RATEUS, on); }
bool PlayerProfile::IsMusic() { return CreatedBool(Keys::IS_MUSIC, true); }
void PlayerProfile::IsMusic(bool on) { SetBool(Keys::IS_MUSIC, on); }
bool PlayerProfile::IsChat() { return CreatedBool(Keys::IS_CHAT, true); }
void PlayerProfile::IsChat(bool on) { SetBool(Keys::IS_CHAT, on); }
bool PlayerProfile::IsFTUE() { return CreatedBool(Keys::IS_FTUE, true); }
void PlayerProfile::IsFTUE(bool on) { SetBool(Keys::IS_FTUE, on); }
int PlayerProfile::CurrentSkinId() { return CreatedInt(Keys::CURRENT_SKIN_ID, 1); }
void PlayerProfile::CurrentSkinId(int id) { Store()->SetInt(Keys::CURRENT_SKIN_ID, id); }
int PlayerProfile::AvatarIndex() { return CreatedInt(Keys::AVATAR_INDEX, 1); }
void PlayerProfile::AvatarIndex(int index) { SetCounter(Keys::AVATAR_INDEX, index); }

std::string PlayerProfile::PlayerID() {
  // A new random number is drawn on every call, but it is kept only when no id is stored yet, so
  // the id stays the same for as long as the store keeps its key.
  return CreatedString(Keys::PLAYER_ID, std::to_string(engine::Random::range(111111, 999999)));
}

// The default is the four-letter text "null", not an empty string, and it is the same text
// ResetStatics gives round_result.
std::string PlayerProfile::last_round_result() { return CreatedString(Keys::LAST_ROUND_RESULT, "null"); }
void PlayerProfile::last_round_result(const std::string& result) { Store()->SetString(Keys::LAST_ROUND_RESULT, result); }

// With a delay of 0 the first read stores the present second, so the daily reward is due at once,
// whereas the free prize below first becomes due 14400 seconds, four hours, after its first read.
int64_t PlayerProfile::iNextDailyRewardTime() { return StoredUnixSeconds(Keys::NEXT_DAILY_REWARD_TIME, 0); }
void PlayerProfile::iNextDailyRewardTime(int64_t unixSeconds) {
  Store()->SetString(Keys::NEXT_DAILY_REWARD_TIME, std::to_string(unixSeconds));
}

int64_t PlayerProfile::nextFreePrize() { return StoredUnixSeconds(Keys::NEXT_FREE_COIN_TIME, iNextFreeRewardTimeDelay); }
void PlayerProfile::nextFreePrize(int64_t unixSeconds) {
  Store()->SetString(Keys::NEXT_FREE_COIN_TIME, std::to_string(unixSeconds));
}

int PlayerProfile::TotalRounds() { return Counter(Keys::TOTAL_ROUNDS); }
void PlayerProfile::TotalRounds(int value) { SetCounter(Keys::TOTAL_ROUNDS, value); }
int PlayerProfile::TotalWins() { return Counter(Keys::TOTAL_WINS); }
void PlayerProfile::TotalWins(int value) { SetCounter(Keys::TOTAL_WINS, value); }
int PlayerProfile::TotalOnlineWins() { return Counter(Keys::TOTAL_ONLINE_WINS); }
void PlayerProfile::TotalOnlineWins(int value) { SetCounter(Keys::TOTAL_ONLINE_WINS, value); }
int PlayerProfile::TotalFriendsWins() { return Counter(Keys::TOTAL_FRIENDS_WINS); }
void PlayerProfile::TotalFriendsWins(int value) { SetCounter(Keys::TOTAL_FRIENDS_WINS, value); }
int PlayerProfile::TotalComputerWins() { return Counter(Keys::TOTAL_COMPUTER_WINS); }
void PlayerProfile::TotalComputerWins(int value) { SetCounter(Keys::TOTAL_COMPUTER_WINS, value); }
int PlayerProfile::WinStreak() { return Counter(Keys::WIN_STREAK); }
void PlayerProfile::WinStreak(int value) { SetCounter(Keys::WIN_STREAK, value); }
int PlayerProfile::CurrWinStreak() { return Counter(Keys::CURRENT_WIN_STREAK); }
void PlayerProfile::CurrWinStreak(int value) { SetCounter(Keys::CURRENT_WIN_STREAK, value); }

// The seat name itself is the store key, so it must be spelled as in arrOfPlayers. Any text other
// than the first three seats gets "Player-4", and that default is stored under whatever key was
// passed.
std::string PlayerProfile::ColourName(const std::string& seat) {
  const char* byDefault = seat == "BluePlayer" ? "Player-1" : seat == "GreenPlayer" ? "Player-2"
                          : seat == "RedPlayer"  ? "Player-3" : "Player-4";
  return CreatedString(seat, byDefault);
}
void PlayerProfile::ColourName(const std::string& seat, const std::string& name) { Store()->SetString(seat, name); }

void PlayerProfile::SetTextureId(const std::string& name, int avatarIndex) { Store()->SetInt(Keys::AvtarId(name), avatarIndex); }
// Returns -1 for a name without a stored index and does not create the key, so asking about an
// unknown player leaves no trace in the store.
int PlayerProfile::TextureId(const std::string& name) {
  const std::string key = Keys::AvtarId(name);
  return Store()->HasKey(key) ? Store()->GetInt(key) : -1;
}

int PlayerProfile::Coins() { return DQ_MatchEndAPI::Instance().GetPreviousCoinCount(); }
// Coins live in the server record: a local change would only be overwritten by its next copy.
void PlayerProfile::Coins(int) {}
int PlayerProfile::Gems() { return DQ_MatchEndAPI::Instance().GetPrevoiusGemCount(); }
int PlayerProfile::XP() { return DQ_MatchEndAPI::Instance().GetPrevoiusXPValue(); }
std::optional<std::string> PlayerProfile::CurrentPackId() { return DQ_PurchaseHandler::Instance().GetCurrentCharacterPackSelected(); }

// Pads a single digit with a zero: index 7 gives "UserIcon_07" and index 12 gives "UserIcon_12".
// On a fresh store AvatarIndex creates 1, so the name is "UserIcon_01".
std::string PlayerProfile::AvatarName() {
  const int index = AvatarIndex();
  return std::string("UserIcon_") + (index <= 9 ? "0" : "") + std::to_string(index);
}

::api::PlayerGame PlayerProfile::GetPlayerGameDetails() {
  ::api::PlayerGame seed;
  (*seed.mutable_stats())["xp"].set_intvalue(CreatedInt(Keys::XP, 0));
  (*seed.mutable_wallet())["gold"] = CreatedInt(Keys::COINS, 500);
  (*seed.mutable_wallet())["gem"] = CreatedInt(Keys::GEMS, 10);
  // Packs bought on this device enter the new record's inventory here; the list covers visible
  // packs, so a purchased pack outside it is not carried over.
  for (const auto& pack : DQ_PackManager::AllVisiblePacks())
    if (pack->PurchasedOnDevice()) seed.mutable_inventory()->add_items(pack->PackID());
  // The equipped entry is added whether or not its pack is among the items above, so a record
  // seeded without purchases still wears a pack.
  auto* equipped = seed.mutable_inventory()->add_equipped();
  equipped->set_slot("char_pack");
  equipped->set_itemid(CreatedString(Keys::PACKEG_SKIN_ID, "IGH-001"));
  return seed;
}

// Takes a copy of the fields as they stand now: later changes to the statics do not reach settings
// already returned. A missing pack becomes an empty packId.
MatchSettings PlayerProfile::MatchSettingsNow() {
  MatchSettings settings{.iGameMode = iGameMode,
                         .IsAiMode = IsAiMode,
                         .iAiCounrt = iAiCounrt,
                         .iRotationIndex = iRotationIndex,
                         .PlayerNameInAiMode = PlayerNameInAiMode,
                         .arrOfPlayers = arrOfPlayers,
                         .isCheatOn = isCheatOn,
                         .packId = CurrentPackId().value_or("")};
  // Each seat of one phone shows the name its player typed on the pass-and-play screen.
  if (!IsAiMode && !isOnLineMode)
    for (const std::string& seat : arrOfPlayers) settings.passAndPlayNames[seat] = ColourName(seat);
  // Against the computer the player's seat wears the player's skin and the bots take the
  // shuffled others in seat order; on one phone each colour its own.
  std::vector<int> botSkins = listOfSkinIDs;
  // Both arrays and settings.skinIds share one index, so their order, blue, red, green, yellow,
  // must change together. It differs from the "Player-1" to "Player-4" order, where green comes
  // before red. With the start values the colour skins are 3, 1, 2, 4.
  const std::array<const char*, 4> seats = {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"};
  const std::array<int, 4> colourSkins = {BluePlayerNameiSkinID, RedPlayerNameiSkinID, GreenPlayerNameiSkinID,
                                          YellowPlayerNameiSkinID};
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    // This tests IsAiMode alone, so an online match takes the colour skins too, although it gets
    // no passAndPlayNames above.
    if (!IsAiMode) {
      settings.skinIds[seat] = colourSkins[seat];
    } else if (seats[seat] == PlayerNameInAiMode) {
      // Example: the player is "RedPlayer", arrOfPlayers holds red, green and yellow, and
      // listOfSkinIDs is 4, 2, 3. Blue is not playing and keeps the skinIds default, red gets
      // CurrentSkinId, green gets 4, yellow gets 2, and 3 is left over.
      settings.skinIds[seat] = CurrentSkinId();
    } else if (std::find(arrOfPlayers.begin(), arrOfPlayers.end(), seats[seat]) != arrOfPlayers.end() && !botSkins.empty()) {
      // Skins are taken from the local copy, so listOfSkinIDs stays whole and a second call gives
      // the same seats the same skins. Once the copy is empty, remaining bots keep the default
      // entry.
      settings.skinIds[seat] = botSkins.front();
      botSkins.erase(botSkins.begin());
    }
  }
  return settings;
}

// Repeats the initial values written in the class declaration. A field added or a default changed
// there needs the same change here, or its value from before the reset survives.
void PlayerProfile::ResetStatics() {
  iGameMode = 0;
  IsAiMode = false;
  iAiCounrt = 1;
  iRotationIndex = 0;
  PlayerNameInAiMode.clear();
  arrOfPlayers.clear();
  arrOfPlayerName.clear();
  listOfSkinIDs.clear();
  isCheatOn = false;
  isOnLineMode = false;
  IsFriendMode = false;
  iWinnerPos = 0;
  listPlayerData.clear();
  DQ_GameMode = quenbrook::GameMode::Solo;
  round_type = "vs_bot";
  round_start_type = "new";
  round_Id.clear();
  round_result = "null";
  rounds_in_session = 0;
  sess_src = "launcher";
  iBetAmaount = 0;
  PlayerBetAmounts = 0;
  RoomCode.clear();
  IsCreateRoom = false;
  iPlayerNeedToJoinOnline = 2;
  sColor.clear();
  listColorBase.clear();
  iWinPrice = 0;
  iPlayerJoinInVsFriend = iPhotonPlayers = 0;
  PlayerIndex = 0;
  isDisconnet = isUpdatePhotonPlayerList = isComeToHomeByGameOver = false;
  RedPlayerNameiSkinID = 1, GreenPlayerNameiSkinID = 2, BluePlayerNameiSkinID = 3, YellowPlayerNameiSkinID = 4;
  ui_type.clear(), ui_name.clear(), ftue_step_name.clear();
  ftue_step_no = 0;
}

}  // namespace jollivo::dicequest
