#pragma once
// The lane battle's player profile, its constants and the card grant.
//
// Guarantees: device values live in the lane battle's own store ("Hornclash"); a value with
// a default is written the first time it is read without one, so what a new install reads
// is what it keeps. Server-derived values (XP, trophies, tutorial steps, games played) are
// read from the record the match reporting holds at every read: without one they read 0 and
// the player is in tutorial mode. Statics live for the run of the app. Main thread.
//
//   Hornclash::HC_Util::GiveCardToPlayer("CDID_5");
//   if (Hornclash::PlayerProfile::isTutorailMode()) ...
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/catalogue/GameModes.h"
#include "games/lane/core/HC_Util.h"

namespace vintor {
class LocalStorage;
}

namespace jollivo::lane {
class AreanaItem;
}

namespace jollivo::lane::Hornclash {

struct GameConfig {
  static constexpr int WIN = 1;
  static constexpr int LOSE = 2;
  static constexpr int TIE = 3;
  // Off in the shipped game, on in a test build (JOLLIVO_LANE_TEST_BUILD); read when the menu shows.
#ifdef JOLLIVO_LANE_TEST_BUILD
  static constexpr bool kTestingBuild = true;
#else
  static constexpr bool kTestingBuild = false;
#endif
  static inline bool isTestingBuild = kTestingBuild;
  static inline bool isMomentumOn = true;
  static inline int iBotBehaviourIndex = -1;
  static constexpr std::array<const char*, 10> listTutorial = {
      "hcz_01_ppup_game_intro",          "hcz_02_ppup_mana_mech_intro",      "hcz_03_prompt_obj_destroy_enemy_base",
      "hcz_04_prompt_how_to_send_bulls", "hcz_05_event_battle_complete_1",   "hcz_06_scrn_new_card_level_over_1",
      "hcz_07_scrn_play_again_1",        "hcz_08_event_battle_complete_2",   "hcz_09_scrn_new_card_level_over_1",
      "hcz_10_scrn_play_again_2"};
};

struct EventParameterMapping {
  static constexpr const char* APP_NAME = "Hornclash";
  // The analytics tracker's converter: "last_round_result" answers the stored one, every
  // other name none.
  static std::optional<std::string> GetParameterValue(const std::string& productName, const std::string& parameterName);
};

struct LocalStorageKeys {
  static constexpr const char* MyDeck = "my_deck_v1.2";
  static constexpr const char* AvailableCards = "available_cards_v1.2";
  static constexpr const char* ReadyToUnLockedItems = "ready_to_unlock_item_v1.2";
  static constexpr const char* CurrentAreana = "areana_index_v1.2";
  static constexpr const char* AvatarIndex = "avatar_index_v1.2";
  static constexpr const char* SoundFX = "sound_fx_v1.2";
  static constexpr const char* Music = "music_v1.2";
  static constexpr const char* WinCount = "win_count_v1.2";
  static constexpr const char* LostCount = "lost_count_v1.2";
  static constexpr const char* TieCount = "tie_count_v1.2";
  static constexpr const char* WinLostPer = "win_lost_per_v1.2";
  static constexpr const char* LastRoundResult = "last_round_result_v1.2";
  static constexpr const char* RatePopupShowOn = "rate_show_on_v1.2";
  static constexpr const char* RatePopupShowCount = "rate_show_count_v1.2";
  static constexpr const char* IsRatesDone = "is_rates_done_v1.2";
  static constexpr const char* IsTutorailProgDone = "is_tutorail_prog_done_v1.2";
  static constexpr const char* TutorialCount = "tutorial_count_v1.2";
  static constexpr const char* InstalledDate = "InstalledDateKey";
};

// One leaderboard row.
struct PlayerData {
  std::string _DisplayName, _Id, _PhotoUrl;
  int32_t _Rank = 0, _Games = 0, _Score = 0, _Wins = 0;
};

class PlayerProfile {
 public:
  using Names = std::vector<std::string>;

  static std::shared_ptr<vintor::LocalStorage> Store();

  static std::optional<Names> MyDeck();
  static void MyDeck(const Names& deck);
  static std::optional<Names> AvailableCards();
  static void AvailableCards(const Names& cards);
  static std::optional<Names> ReadyToUnLockedItems();
  static void ReadyToUnLockedItems(const Names& cards);
  static int32_t iCurrentAreana();
  static void iCurrentAreana(int32_t index);
  static int32_t AvatarIndex();
  static void AvatarIndex(int32_t index);
  static std::string AvatarImageName() { return "UserIcon_" + std::to_string(AvatarIndex()); }
  static bool SoundFX();
  static void SoundFX(bool on);
  static bool Music();
  static void Music(bool on);
  static int32_t iWinCount();
  static void iWinCount(int32_t count);
  static int32_t iLostCount();
  static void iLostCount(int32_t count);
  static int32_t iTieCount();
  static void iTieCount(int32_t count);
  static std::optional<Names> arrWinLostPer();
  static std::string last_round_result();
  static void last_round_result(const std::string& result);
  static int32_t iRatePopupShowOn();
  static void iRatePopupShowOn(int32_t value);
  static int32_t iRatePopupShowCount();
  static void iRatePopupShowCount(int32_t value);
  // Kept as the game has it: the getter answers true and never reads the store.
  static bool isRatedDone() { return true; }
  static void isRatedDone(bool done);
  static bool isProfileInit() { return true; }
  static void isProfileInit(bool) {}

  // From the server record.
  static int32_t XP();
  static void XP(int32_t value) { xpCache_ = value; }
  static int32_t Trophy();
  static int32_t iTutorailIndex();
  static void iTutorailIndex(int32_t value);
  static int32_t iGameCount();
  static void iGameCount(int32_t value) { gameCountCache_ = value; }
  static bool isTutorailMode();
  static void isTutorailMode(bool value) { tutorialModeCache_ = value; }
  static bool isTutorailProgDone();
  static void isTutorailProgDone(bool done);

  // The last four results, "1" a win and "0" a loss, oldest first.
  static void updateLastMatchStatus(bool isWon);
  static int32_t iWinCountForBot();
  static int32_t iLostCountForBot();
  static float WinRatio();

  // The table the first server record is built from: "stats", "wallet" and, when it is not
  // empty, "unlocked".
  static std::map<std::string, std::any> GetPlayerGameDetails();

  // Per run.
  static std::shared_ptr<AreanaItem> CurrentAreana();
  static void CurrentAreana(std::shared_ptr<AreanaItem> arena) { currentAreana_ = std::move(arena); }
  static inline quenbrook::GameMode HC_GameMode = quenbrook::GameMode::Solo;
  static inline bool isLiveMode = false;
  static inline bool isAIMode = false;
  static inline bool isQuitByGamePause = false;
  static inline int64_t lTimeDelay = 0;
  static inline int64_t lTimeNeededStartPVPMatch = 0;
  static inline std::string OppPlayerName, OppAvatarImageName;
  // The opponent's name for a match that is not online: the app-wide stored opponent nickname,
  // kept in OppPlayerName. When nothing of the app gave this device one, one is drawn and
  // stored, so every later match names the same opponent.
  static const std::string& OpponentNickName();
  // Against the computer, the lane id (1 to 5) of the local player's last play; 0 for none.
  static inline int32_t goPlayerLastLane = 0;
  static inline std::string app_code = "hcz";
  static inline std::string round_type = "vs_bot";
  static inline int32_t round_Id = 0;
  static inline int32_t round_star = 0;
  static inline std::string round_result = "null";
  static inline std::string round_start_type = "new";
  static inline std::string ui_type, ui_name;
  static inline int32_t ftue_step_no = 0;
  static inline std::string ftue_step_name;
  static inline float ftue_version = 1.1f;
  // Makes `step` the tutorial step, names it from the step list and logs it.
  static void LogFTUEStep(int32_t step);
  static inline std::string profile_action, social_action;
  static inline int32_t rounds_in_session = 0;

  // Every per-run value back to how a run starts (for a test's fresh run).
  static void ResetRun();

 private:
  static inline int32_t xpCache_ = 0, tutorialCache_ = 0, gameCountCache_ = 0;
  static inline bool tutorialModeCache_ = true;
  static inline std::shared_ptr<AreanaItem> currentAreana_;
};

}  // namespace jollivo::lane::Hornclash
