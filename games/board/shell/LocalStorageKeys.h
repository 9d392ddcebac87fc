#pragma once
// The names of the board game's keys in its own store (the store of product "Dicequest"):
// each base name followed at once by the key version "0.1". The colour names of one device,
// a pack's "<id>_Purchased" flag, a daily reward's "<id>_Claimed" flag and an avatar name's
// "<name>AvtarId" carry no version.
//
//   store->GetInt(LocalStorageKeys::COINS);   // "COINS0.1"
// Immutable; any thread.
#include <string>

namespace jollivo::dicequest {

struct LocalStorageKeys {
  static constexpr const char* VERSION = "0.1";
  static std::string Versioned(const char* base) { return std::string(base) + VERSION; }

  static inline const std::string GEMS = Versioned("GEMS");
  static inline const std::string COINS = Versioned("COINS");
  static inline const std::string PLAYER_ID = Versioned("player_id");
  static inline const std::string XP = Versioned("XP");
  static inline const std::string AVATAR_INDEX = Versioned("AVATAR_INDEX");
  static inline const std::string IS_PROFILE_INIT = Versioned("IS_PROFILE_INIT");
  static inline const std::string IS_TAUNT = Versioned("IS_TAUNT");
  static inline const std::string IS_SOUND = Versioned("IS_SOUND");
  static inline const std::string IS_MUSIC = Versioned("IS_MUSIC");
  static inline const std::string IS_CHAT = Versioned("IS_CHAT");
  static inline const std::string IS_RATEUS = Versioned("IS_RATEUS");
  static inline const std::string TOTAL_ROUNDS = Versioned("TOTAL_ROUNDS");
  static inline const std::string TOTAL_WINS = Versioned("TOTAL_WINS");
  static inline const std::string TOTAL_ONLINE_WINS = Versioned("TOTAL_ONLINE_WINS");
  static inline const std::string TOTAL_FRIENDS_WINS = Versioned("TOTAL_FRIENDS_WINS");
  static inline const std::string TOTAL_COMPUTER_WINS = Versioned("TOTAL_COMPUTER_WINS");
  static inline const std::string WIN_STREAK = Versioned("WIN_STREAK");
  static inline const std::string CURRENT_WIN_STREAK = Versioned("CURRENT_WIN_STREAK");
  static inline const std::string CURRENT_SKIN_ID = Versioned("CURRENT_SKIN_ID");
  static inline const std::string PACKEG_SKIN_ID = Versioned("PACKEG_SKIN_ID");
  static inline const std::string LAST_ROUND_RESULT = Versioned("last_round_result");
  static inline const std::string IS_FTUE = Versioned("IS_FTUE");
  static inline const std::string NEXT_FREE_COIN_TIME = Versioned("NEXT_FREE_COIN_TIME");
  static inline const std::string NEXT_DAILY_REWARD_TIME = Versioned("NEXT_DAILY_REWARD_TIME");

  static constexpr const char* BluePlayer = "BluePlayer";
  static constexpr const char* GreenPlayer = "GreenPlayer";
  static constexpr const char* RedPlayer = "RedPlayer";
  static constexpr const char* YellowPlayer = "YellowPlayer";
  static std::string Purchased(const std::string& packId) { return packId + "_Purchased"; }
  static std::string AvtarId(const std::string& avatarName) { return avatarName + "AvtarId"; }
};

}  // namespace jollivo::dicequest
