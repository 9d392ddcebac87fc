#include "games/board/shell/PlayerProfile.h"

#include <chrono>
#include <stdexcept>

#include "engine/Random.h"
#include "framework/LocalStorage.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"

namespace jollivo::dicequest {
namespace {

std::shared_ptr<vintor::LocalStorage> Store() {
  return vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME);
}

std::string Key(const char* name) { return std::string(name) + PlayerProfile::VERSION; }

bool CreatedBool(const char* name, bool byDefault) {
  auto store = Store();
  const std::string key = Key(name);
  if (!store->HasKey(key)) store->SetBool(key, byDefault);
  return store->GetBool(key);
}

int CreatedInt(const char* name, int byDefault) {
  auto store = Store();
  const std::string key = Key(name);
  if (!store->HasKey(key)) store->SetInt(key, byDefault);
  return store->GetInt(key);
}

std::string CreatedString(const char* name, const std::string& byDefault) {
  auto store = Store();
  const std::string key = Key(name);
  if (!store->HasKey(key)) store->SetString(key, byDefault);
  return store->GetStringOrDefault(key);
}

// A time kept as Unix seconds in decimal text, created as now + `delay` on its first read; a
// value that is not a number reads 0: due at once.
int64_t StoredUnixSeconds(const char* name, int64_t delay) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::string text = CreatedString(name, std::to_string(now.count() + delay));
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

void SetBool(const char* name, bool on) { Store()->SetBool(Key(name), on); }
int Counter(const char* name) { return Store()->GetIntOrDefault(Key(name)); }
void SetCounter(const char* name, int value) { Store()->SetInt(Key(name), value); }

}  // namespace

bool PlayerProfile::isProfileInit() { return CreatedBool("IS_PROFILE_INIT", true); }
bool PlayerProfile::IsTaunt() { return CreatedBool("IS_TAUNT", true); }
void PlayerProfile::IsTaunt(bool on) { SetBool("IS_TAUNT", on); }
bool PlayerProfile::IsSound() { return CreatedBool("IS_SOUND", true); }
void PlayerProfile::IsSound(bool on) { SetBool("IS_SOUND", on); }
bool PlayerProfile::IsMusic() { return CreatedBool("IS_MUSIC", true); }
void PlayerProfile::IsMusic(bool on) { SetBool("IS_MUSIC", on); }
bool PlayerProfile::IsChat() { return CreatedBool("IS_CHAT", true); }
void PlayerProfile::IsChat(bool on) { SetBool("IS_CHAT", on); }
bool PlayerProfile::IsFTUE() { return CreatedBool("IS_FTUE", true); }
void PlayerProfile::IsFTUE(bool on) { SetBool("IS_FTUE", on); }
int PlayerProfile::CurrentSkinId() { return CreatedInt("CURRENT_SKIN_ID", 1); }
void PlayerProfile::CurrentSkinId(int id) { Store()->SetInt(Key("CURRENT_SKIN_ID"), id); }
int PlayerProfile::AvatarIndex() { return CreatedInt("AVATAR_INDEX", 1); }

std::string PlayerProfile::PlayerID() {
  return CreatedString("player_id", std::to_string(engine::Random::range(111111, 999999)));
}

std::string PlayerProfile::last_round_result() { return CreatedString("last_round_result", "null"); }
void PlayerProfile::last_round_result(const std::string& result) { Store()->SetString(Key("last_round_result"), result); }

int64_t PlayerProfile::iNextDailyRewardTime() { return StoredUnixSeconds("NEXT_DAILY_REWARD_TIME", 0); }
void PlayerProfile::iNextDailyRewardTime(int64_t unixSeconds) {
  Store()->SetString(Key("NEXT_DAILY_REWARD_TIME"), std::to_string(unixSeconds));
}

int64_t PlayerProfile::nextFreePrize() { return StoredUnixSeconds("NEXT_FREE_COIN_TIME", iNextFreeRewardTimeDelay); }
void PlayerProfile::nextFreePrize(int64_t unixSeconds) {
  Store()->SetString(Key("NEXT_FREE_COIN_TIME"), std::to_string(unixSeconds));
}

int PlayerProfile::TotalRounds() { return Counter("TOTAL_ROUNDS"); }
void PlayerProfile::TotalRounds(int value) { SetCounter("TOTAL_ROUNDS", value); }
int PlayerProfile::TotalWins() { return Counter("TOTAL_WINS"); }
void PlayerProfile::TotalWins(int value) { SetCounter("TOTAL_WINS", value); }
int PlayerProfile::TotalOnlineWins() { return Counter("TOTAL_ONLINE_WINS"); }
void PlayerProfile::TotalOnlineWins(int value) { SetCounter("TOTAL_ONLINE_WINS", value); }
int PlayerProfile::TotalFriendsWins() { return Counter("TOTAL_FRIENDS_WINS"); }
void PlayerProfile::TotalFriendsWins(int value) { SetCounter("TOTAL_FRIENDS_WINS", value); }
int PlayerProfile::TotalComputerWins() { return Counter("TOTAL_COMPUTER_WINS"); }
void PlayerProfile::TotalComputerWins(int value) { SetCounter("TOTAL_COMPUTER_WINS", value); }
int PlayerProfile::WinStreak() { return Counter("WIN_STREAK"); }
void PlayerProfile::WinStreak(int value) { SetCounter("WIN_STREAK", value); }
int PlayerProfile::CurrWinStreak() { return Counter("CURRENT_WIN_STREAK"); }
void PlayerProfile::CurrWinStreak(int value) { SetCounter("CURRENT_WIN_STREAK", value); }

std::string PlayerProfile::ColourName(const std::string& seat) {
  const char* byDefault = seat == "BluePlayer" ? "Player-1" : seat == "GreenPlayer" ? "Player-2"
                          : seat == "RedPlayer"  ? "Player-3" : "Player-4";
  return CreatedString(seat.c_str(), byDefault);
}
void PlayerProfile::ColourName(const std::string& seat, const std::string& name) {
  Store()->SetString(Key(seat.c_str()), name);
}

void PlayerProfile::SetTextureId(const std::string& name, int avatarIndex) {
  Store()->SetInt(Key((name + "AvtarId").c_str()), avatarIndex);
}
int PlayerProfile::TextureId(const std::string& name) { return Store()->GetIntOrDefault(Key((name + "AvtarId").c_str())); }

int PlayerProfile::Coins() { return DQ_MatchEndAPI::Instance().GetPreviousCoinCount(); }
// Coins live in the server record: a local change would only be overwritten by its next copy.
void PlayerProfile::Coins(int) {}
int PlayerProfile::Gems() { return DQ_MatchEndAPI::Instance().GetPrevoiusGemCount(); }
int PlayerProfile::XP() { return DQ_MatchEndAPI::Instance().GetPrevoiusXPValue(); }

std::string PlayerProfile::AvatarName() {
  const int index = AvatarIndex();
  return std::string("UserIcon_") + (index <= 9 ? "0" : "") + std::to_string(index);
}

::api::PlayerGame PlayerProfile::GetPlayerGameDetails() {
  ::api::PlayerGame seed;
  (*seed.mutable_stats())["xp"].set_intvalue(CreatedInt("XP", 0));
  (*seed.mutable_wallet())["gold"] = CreatedInt("COINS", 500);
  (*seed.mutable_wallet())["gem"] = CreatedInt("GEMS", 10);
  auto* equipped = seed.mutable_inventory()->add_equipped();
  equipped->set_slot("char_pack");
  equipped->set_itemid(CreatedString("PACKEG_SKIN_ID", "IGH-001"));
  return seed;
}

MatchSettings PlayerProfile::MatchSettingsNow() {
  MatchSettings settings{.iGameMode = iGameMode,
                         .IsAiMode = IsAiMode,
                         .iAiCounrt = iAiCounrt,
                         .iRotationIndex = iRotationIndex,
                         .PlayerNameInAiMode = PlayerNameInAiMode,
                         .arrOfPlayers = arrOfPlayers,
                         .isCheatOn = isCheatOn};
  // Each seat of one phone shows the name its player typed on the pass-and-play screen.
  if (!IsAiMode && !isOnLineMode)
    for (const std::string& seat : arrOfPlayers) settings.passAndPlayNames[seat] = ColourName(seat);
  return settings;
}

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
  iPlayerJoinInVsFriend = iPhotonPlayers = 0;
  PlayerIndex = 0;
  isDisconnet = isUpdatePhotonPlayerList = isComeToHomeByGameOver = false;
  RedPlayerNameiSkinID = 1, GreenPlayerNameiSkinID = 2, BluePlayerNameiSkinID = 3, YellowPlayerNameiSkinID = 4;
  ui_type.clear(), ui_name.clear(), ftue_step_name.clear();
  ftue_step_no = 0;
}

}  // namespace jollivo::dicequest
