#pragma once
// The quiz's local preferences, kept in its own store "Bekora", and its per-run flags. Only
// the player id and the app-wide sound switches come from the app's player settings.
//
// Guarantees:
// - Every write goes straight to the store; nothing is cached but the first-time flag, whose
//   cached "not first time" holds for the run even once the store is cleared.
// - A value whose table entry says so is created on its first read: the "null" texts, the
//   counters at 0, a random nickname, skin and experiment number (0 or 1), the first configured
//   avatar; each later read gives the same. Wins, Plays, Score and CurrentThemeId create no key.
// - Total_Rounds and iMultiplayerGameCount are one counter ("multiplayer_game_count").
// - UpdateScore publishes "//app/score_hud_refresh"; UpdateWins and UpdatePlays raise the
//   app's score event with the stored win count. No other setter raises anything.
//
//   if (PlayerProfile::IsFirstTime()) ...;
//   PlayerProfile::SetTotal_Rounds(PlayerProfile::Total_Rounds() + 1);
// Main thread only.
#include <array>
#include <memory>
#include <string>

#include "framework/LocalStorage.h"

namespace jollivo::bekora {

class PlayerProfile {
 public:
  static constexpr const char* kStoreName = "Bekora";
  static constexpr const char* kPlayerName = "player_name";
  static constexpr const char* kIsFirstTime = "IsFirstTimeKey";
  static constexpr const char* kLastRoundResult = "last_round_result";
  static constexpr const char* kFunnelAction = "funnel_action";
  static constexpr const char* kRoundMode = "round_mode";
  static constexpr const char* kLastLevel = "last_level";
  static constexpr const char* kLevel = "level";
  static constexpr const char* kLevelGroup = "level_group";
  static constexpr const char* kLastLevelGroup = "last_level_group";
  static constexpr const char* kWins = "player_wins";
  static constexpr const char* kPlays = "player_plays";
  static constexpr const char* kQuestionState = "qState";
  static constexpr const char* kPauseState = "pauseState";
  static constexpr const char* kGameCount = "game_count";
  static constexpr const char* kMultiplayerGameCount = "multiplayer_game_count";
  static constexpr const char* kRoundAdultPlayers = "round_adult_players";
  static constexpr const char* kThemeId = "theme_id";
  static constexpr const char* kAvatarId = "avatar_id";
  static constexpr const char* kRoundsPlayed = "bkrroundplayed";
  static constexpr const char* kRateUsShown = "bkrrateUsShown";
  static constexpr const char* kRevealTooltip = "revealTooltip";
  static constexpr const char* kDidRate = "bkrdidRate";
  static constexpr const char* kSoundFX = "soundfx";
  static constexpr const char* kMusic = "music";
  static constexpr const char* kSkinName = "skin_name";
  static constexpr const char* kScore = "player_score";
  static inline const std::string EXPERIMENT_NUMBER = "experiment_number";
  static inline const std::string EXPERIMENT_BUTTON_CONFIG = "experiment_button_config";
  static inline const std::string EXPERIMENT_BUTTON_CONFIG_VERSION = "experiment_button_config_version";
  static constexpr const char* kExperimentNumber = "experiment_number";

  static constexpr const char* OnboardingMode = "onboarding";
  static constexpr const char* QuickplayMode = "single_player";
  static constexpr const char* OnlineMode = "vs_strangers";
  static constexpr const char* FriendsMode = "vs_friends";
  static constexpr const char* ABTestName = "bekora_diff_ramp_test_1";
  static constexpr const char* ABTestNameButtonVariants = "exp_bkr_game_mode_button_variant";
  static constexpr std::array<const char*, 6> listAvatarSkinName = {"boy1", "boy2", "boy3", "girl1", "girl2", "girl3"};
  static constexpr std::array<const char*, 2> listVariantNames = {"bekora_steady_ramp", "bekora_steep_ramp"};

  // The app-wide player id and sound switches.
  static std::string PlayerId();
  static void SetPlayerId(const std::string& id);
  static std::string Id() { return PlayerId(); }
  static bool IsSoundOn();
  static void SetIsSoundOn(bool on);
  static bool IsSoundFXOn();
  static void SetIsSoundFXOn(bool on);

  static std::string PlayerName();
  static void SetPlayerName(const std::string& name);
  static bool IsFirstTime();
  static void SetIsFirstTime(bool value);
  static std::string last_round_result() { return Text(kLastRoundResult); }
  static void set_last_round_result(const std::string& v) { SetText(kLastRoundResult, v); }
  static std::string funnel_action() { return Text(kFunnelAction); }
  static void set_funnel_action(const std::string& v) { SetText(kFunnelAction, v); }
  static std::string round_mode() { return Text(kRoundMode); }
  static void set_round_mode(const std::string& v) { SetText(kRoundMode, v); }
  static std::string last_level() { return Text(kLastLevel); }
  static void set_last_level(const std::string& v) { SetText(kLastLevel, v); }
  static std::string level() { return Text(kLevel); }
  static void set_level(const std::string& v) { SetText(kLevel, v); }
  static std::string level_group() { return Text(kLevelGroup); }
  static void set_level_group(const std::string& v) { SetText(kLevelGroup, v); }
  static std::string last_level_group() { return Text(kLastLevelGroup); }
  static void set_last_level_group(const std::string& v) { SetText(kLastLevelGroup, v); }
  static int Wins() { return Store()->GetIntOrDefault(kWins); }
  static int Plays() { return Store()->GetIntOrDefault(kPlays); }
  static int Score() { return Store()->GetIntOrDefault(kScore); }
  static int ExperimentNumber();
  static std::string ExperimentHomeButtonConfigLayout() { return Text(EXPERIMENT_BUTTON_CONFIG, ""); }
  static void SetExperimentHomeButtonConfigLayout(const std::string& v) { SetText(EXPERIMENT_BUTTON_CONFIG, v); }
  static std::string ExperimentHomeButtonConfigVersion() { return Text(EXPERIMENT_BUTTON_CONFIG_VERSION, ""); }
  static void SetExperimentHomeButtonConfigVersion(const std::string& v) { SetText(EXPERIMENT_BUTTON_CONFIG_VERSION, v); }
  static std::string QuestionState() { return Text(kQuestionState, ""); }
  static void SetQuestionState(const std::string& v) { SetText(kQuestionState, v); }
  static std::string PauseState() { return Text(kPauseState, ""); }
  static void SetPauseState(const std::string& v) { SetText(kPauseState, v); }
  static int iGameCount() { return Counter(kGameCount); }
  static void SetiGameCount(int v) { Store()->SetInt(kGameCount, v); }
  static int Total_Rounds() { return Counter(kMultiplayerGameCount); }
  static void SetTotal_Rounds(int v) { Store()->SetInt(kMultiplayerGameCount, v); }
  static int iMultiplayerGameCount() { return Counter(kMultiplayerGameCount); }
  static void SetiMultiplayerGameCount(int v) { Store()->SetInt(kMultiplayerGameCount, v); }
  static int round_adult_players() { return Counter(kRoundAdultPlayers); }
  static void set_round_adult_players(int v) { Store()->SetInt(kRoundAdultPlayers, v); }
  static std::string CurrentThemeId() { return Store()->GetStringOrDefault(kThemeId); }
  static void SetCurrentThemeId(const std::string& id) { Store()->SetString(kThemeId, id); }
  static std::string AvatarId();
  static void SetAvatarId(const std::string& id) { Store()->SetString(kAvatarId, id); }
  static int RoundsPlayed() { return Counter(kRoundsPlayed); }
  static void SetRoundsPlayed(int v) { Store()->SetInt(kRoundsPlayed, v); }
  static int RateUsShown() { return Counter(kRateUsShown); }
  static void SetRateUsShown(int v) { Store()->SetInt(kRateUsShown, v); }
  static bool IsRevealTooltipDone() { return Flag(kRevealTooltip, false); }
  static void SetIsRevealTooltipDone(bool v) { Store()->SetBool(kRevealTooltip, v); }
  static bool DidRate() { return Flag(kDidRate, false); }
  static void SetDidRate(bool v) { Store()->SetBool(kDidRate, v); }
  static bool SoundFX() { return Flag(kSoundFX, true); }
  static void SetSoundFX(bool on) { Store()->SetBool(kSoundFX, on); }
  static bool Music() { return Flag(kMusic, true); }
  static void SetMusic(bool on) { Store()->SetBool(kMusic, on); }
  static std::string SkinName();
  static void SetSkinName(const std::string& name) { Store()->SetString(kSkinName, name); }
  // Every key of the quiz's own store goes.
  static void DeleteAll() { Store()->DeleteAll(); }

  static void UpdateWins(int delta);
  static void UpdatePlays(int delta);
  static void UpdateScore(int delta);

  // Per run.
  static inline float ftue_version = 1.0f;
  static inline int ftue_step_no = 0;
  static inline std::string ftue_step_name;
  static inline std::string round_Id;
  static inline std::string round_result = "null";
  static inline bool isFallingSoundPlayed = false;
  static inline bool isAnyRollSoundPlaying = false;
  static inline bool isCharObstSoundPlaying = false;
  static inline bool isTruckSounPlayed = false;
  static inline bool party_mode_button_tapped = false, join_02_party_mode_join_tapped = false,
                     join_03_pin_submitted = false, join_04_game_started = false,
                     start_03_party_mode_start_tapped = false, start_04_tap_on_category = false,
                     start_05_game_started = false;
  static inline int _IsFirstTime = 0;
  // The falling, roll and squash sounds have played in the current question.
  static void ClearSoundFlags() { isFallingSoundPlayed = isAnyRollSoundPlaying = isCharObstSoundPlaying = false; }
  // Every per-run field back to its start, as a new run of the app has them.
  static void ResetRunState();

 private:
  static std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(kStoreName); }
  // The stored text; an absent key is created with `absent` first.
  static std::string Text(const std::string& key, const std::string& absent = "null");
  static void SetText(const std::string& key, const std::string& value) { Store()->SetString(key, value); }
  static int Counter(const std::string& key);
  static bool Flag(const std::string& key, bool absent);
};

}  // namespace jollivo::bekora
