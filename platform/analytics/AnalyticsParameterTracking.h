#pragma once
// The saved analytics counters of each product and the player segments read from them:
// launches, sessions, played days, play time, rounds, sessions over the last seven played
// days, the games played, first-game cohorts, spend and ad counters, the largest friend and
// group counts, and where the current session came from. Nothing is sent from here.
//
// Everything lives in the device stores: a product's own store (LocalStorage::GetLocalStorage,
// the app-wide one for the platform product), and the app-wide store (LocalStorage::Instance)
// for the install date, the cohort list and the play counts. Every setter writes through at
// once. Missing keys read as 0, the empty text or none, except "last_sess_date", which reads
// as now. A stored list or map text that does not parse, or is not an object, counts as no
// data; the next write replaces it. Days are UTC days, keyed "yyyy-MM-dd" in the per-day map.
// "Now" is the engine's clock (vintor::Util::CurrentUTCTimestamp).
//
//   auto& tracking = AnalyticsParameterTracking::Instance();
//   tracking.setLastSessTimeStamp(product, vintor::Util::CurrentUTCTimestamp());
//   tracking.IncrementSessionCount(product);
//   std::string segment = tracking.getSegmentAge(product);   // "new_player" for a week
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Replaceable.h"
#include "framework/UtilTime.h"

namespace quenbrook {

class AnalyticsParameterTracking : public vintor::Replaceable<AnalyticsParameterTracking> {
 public:
  // Product store.
  static constexpr const char* kFirstLaunch_Key = "first_launch";
  static constexpr const char* kLastSessStartDate_Key = "last_sess_date";
  static constexpr const char* kPrevSessionDate_Key = "prev_sess_date";
  static constexpr const char* kGameStartDate_Key = "game_start_dt";
  static constexpr const char* kTotalSess_Key = "total_sess";
  static constexpr const char* kTotalRoundSess_Key = "rounds_in_session";
  static constexpr const char* kTotalRounds_Key = "total_rounds";
  static constexpr const char* kDaysPlayed_Key = "days_played";
  static constexpr const char* kTotalTime_Key = "total_time";
  static constexpr const char* kTotalSess_l7_Key = "total_lk_7d_sess";
  static constexpr const char* kIAPSales_Key = "iap_sales";
  static constexpr const char* kIAPLTV_Key = "iap_ltv";
  // The two ad counters are one stored value.
  static constexpr const char* kInterAdViews_Key = "inter_ad_views";
  static constexpr const char* kIncentAdViews_Key = "inter_ad_views";
  static constexpr const char* kOfferDone_Key = "offer_dones";
  static constexpr const char* kJollivo_Max_Friends_Key = "jollivo_max_friends";
  static constexpr const char* kJollivo_Max_Groups_Key = "jollivo_max_groups";
  static constexpr const char* kLastGamePlayed_Key = "last_game_played";
  // Platform store.
  static constexpr const char* kGamesPlayed_Key = "games_played";
  static constexpr const char* kBackgroundTimeStamp = "timestamp_app_in_bg";
  static constexpr const char* _registerSourceKey = "reg_src";
  // App-wide store.
  static constexpr const char* kInstallDate_Key = "install_date";
  static constexpr const char* kCohort_Key = "cohort";
  // The per-day map's member.
  static constexpr const char* kSessMap_Key = "sess_map";

  // The background time after which a return counts as a new session.
  static constexpr int numSecondsForNewSess = 120;
  // The per-day map keeps the newest this many days.
  static constexpr std::size_t kMaxSessDays = 120;

  virtual ~AnalyticsParameterTracking() = default;

  // --- Per product ---
  std::int64_t getFirstLaunchTimeStamp(const std::string& product);
  void setFirstLaunchTimeStamp(const std::string& product, std::int64_t unixSeconds);
  vintor::DateTime getFirstLaunchDate(const std::string& product);
  // Now when absent.
  std::int64_t getLastSessTimeStamp(const std::string& product);
  // Keeps the value it replaces as the previous session's.
  void setLastSessTimeStamp(const std::string& product, std::int64_t unixSeconds);
  vintor::DateTime getLastSessDate(const std::string& product);
  std::int64_t getPrevSessTimeStamp(const std::string& product);
  void setPrevSessTimeStamp(const std::string& product, std::int64_t unixSeconds);
  vintor::DateTime getPrevSessDate(const std::string& product);
  std::int64_t getGameStartTimeStamp(const std::string& product);
  void setGameStartTimeStamp(const std::string& product, std::int64_t unixSeconds);

  std::int32_t getTotalSessions(const std::string& product);
  void setTotalSessions(const std::string& product, std::int32_t value);
  void updateTotalSess(const std::string& product, std::int32_t amount);
  virtual std::int32_t getTotalRounds(const std::string& product);
  void setTotalRounds(const std::string& product, std::int32_t value);
  void updateTotalRounds(const std::string& product, std::int32_t amount);
  std::int32_t getTotalRoundsInSess(const std::string& product);
  void setTotalRoundsInSess(const std::string& product, std::int32_t value);
  void updateTotalRoundsInSess(const std::string& product, std::int32_t amount);
  std::int32_t getDaysPlayed(const std::string& product);
  void setDaysPlayed(const std::string& product, std::int32_t value);
  void updateDaysPlayed(const std::string& product, std::int32_t amount);

  // Whole seconds since "last_sess_date".
  std::int32_t getTimeInSession(const std::string& product);
  // "total_time" with the running session's seconds.
  std::int64_t getTotalTime(const std::string& product);
  // Adds the running session's seconds to "total_time".
  void setTotalTime(const std::string& product);
  // Days since the first launch, to the nearest, plus 1: 1 on the first day.
  std::int32_t getPlayerAge(const std::string& product);

  // At every session start, after "last_sess_date" moved to now: one more session, no round
  // in it yet, and today's entry of the per-day map counted (a new day counts a played day).
  void IncrementSessionCount(const std::string& product);
  // Sessions over the last seven played days (not calendar days); 1 without data.
  std::int32_t getTotal_lk_7d_sess(const std::string& product);
  // The played day before the last one: the only one when there is one, the day of
  // "last_sess_date" when there is none.
  std::string getPrevDatePlayedString(const std::string& product);
  vintor::DateTime getPrevPlayedDate(const std::string& product);
  // "new_player" up to an age of 7, "mid_age_player" to 30, "elder_player" after.
  std::string getSegmentAge(const std::string& product);
  // "nu" up to an age of 7; then "cu" while the last played day is at most 14 days after the
  // one before, "ru" beyond.
  std::string getSegBehavioural(const std::string& product);

  std::int32_t getIAPSales(const std::string& product);
  void setIAPSales(const std::string& product, std::int32_t value);
  float getIAPLTV(const std::string& product);
  void setIAPLTV(const std::string& product, float value);
  std::int32_t getInterAdViews(const std::string& product);
  void setInterAdViews(const std::string& product, std::int32_t value);
  std::int32_t getIncentAdViews(const std::string& product);
  void setIncentAdViews(const std::string& product, std::int32_t value);
  std::int32_t getOffersDone(const std::string& product);
  void setOffersDone(const std::string& product, std::int32_t value);

  virtual std::int32_t getJollivoMaxFriends(const std::string& product);
  std::int32_t getJollivoMaxGroups(const std::string& product);
  bool HasJollivoMaxFriends(const std::string& product);
  // Each stores the value only when it is above the stored one.
  void setJollivoMaxFriends(const std::string& product, std::int32_t value);
  void setJollivoMaxGroups(const std::string& product, std::int32_t value);

  std::string getLastGamePlayed(const std::string& product);
  void setLastGamePlayed(const std::string& product, const std::string& game);

  // --- The platform product ---
  std::int32_t PlayerAge() { return getPlayerAge(Platform()); }
  vintor::DateTime LastSessDate() { return getLastSessDate(Platform()); }
  std::int64_t LastSessTimeStamp() { return getLastSessTimeStamp(Platform()); }
  void SetLastSessTimeStamp(std::int64_t value) { setLastSessTimeStamp(Platform(), value); }
  std::int64_t PrevSessTimeStamp() { return getPrevSessTimeStamp(Platform()); }
  void SetPrevSessTimeStamp(std::int64_t value) { setPrevSessTimeStamp(Platform(), value); }
  std::int64_t FirstLaunchTimeStamp() { return getFirstLaunchTimeStamp(Platform()); }
  void SetFirstLaunchTimeStamp(std::int64_t value) { setFirstLaunchTimeStamp(Platform(), value); }
  std::int64_t GameStartTimeStamp() { return getGameStartTimeStamp(Platform()); }
  void SetGameStartTimeStamp(std::int64_t value) { setGameStartTimeStamp(Platform(), value); }
  std::int32_t TotalSessions() { return getTotalSessions(Platform()); }
  void SetTotalSessions(std::int32_t value) { setTotalSessions(Platform(), value); }
  std::int32_t DaysPlayed() { return getDaysPlayed(Platform()); }
  void SetDaysPlayed(std::int32_t value) { setDaysPlayed(Platform(), value); }
  std::int64_t TotalTime() { return getTotalTime(Platform()); }
  void SetTotalTime() { setTotalTime(Platform()); }
  std::int32_t TotalTimeInJollivoSession() { return getTimeInSession(Platform()); }
  std::int32_t TotalRounds() { return getTotalRounds(Platform()); }
  void SetTotalRounds(std::int32_t value) { setTotalRounds(Platform(), value); }
  std::int32_t TotalRoundsInSess() { return getTotalRoundsInSess(Platform()); }
  void SetTotalRoundsInSess(std::int32_t value) { setTotalRoundsInSess(Platform(), value); }
  std::int32_t TotalSess_L_7() { return getTotal_lk_7d_sess(Platform()); }
  std::string SegAge() { return getSegmentAge(Platform()); }
  std::string SegBeh() { return getSegBehavioural(Platform()); }
  std::int32_t IAPSales() { return getIAPSales(Platform()); }
  void SetIAPSales(std::int32_t value) { setIAPSales(Platform(), value); }
  float IAPLTV() { return getIAPLTV(Platform()); }
  void SetIAPLTV(float value) { setIAPLTV(Platform(), value); }
  std::int32_t InterAdViews() { return getInterAdViews(Platform()); }
  void SetInterAdViews(std::int32_t value) { setInterAdViews(Platform(), value); }
  std::int32_t IncentAdViews() { return getIncentAdViews(Platform()); }
  void SetIncentAdViews(std::int32_t value) { setIncentAdViews(Platform(), value); }
  std::int32_t OffersDone() { return getOffersDone(Platform()); }
  void SetOffersDone(std::int32_t value) { setOffersDone(Platform(), value); }
  std::string LastGamePlayed() { return getLastGamePlayed(Platform()); }
  void SetLastGamePlayed(const std::string& game) { setLastGamePlayed(Platform(), game); }
  // When the app last went to the background; 0 when absent.
  std::int64_t BackgroundTimeStamp();
  void SetBackgroundTimeStamp(std::int64_t unixSeconds);

  // --- Install date (app-wide store) ---
  std::int64_t InstallTimeStamp();
  void SetInstallTimeStamp(std::int64_t unixSeconds);
  vintor::DateTime InstalledDate() { return vintor::Util::FromUnixTimestamp(InstallTimeStamp()); }
  // Days since the install, to the nearest (no +1).
  std::int32_t DaysSinceInstall();

  // --- Spend segments (platform "iap_ltv") ---
  // "payer" above 0, else "non-payer".
  std::string PayerStatus();
  // "minnow" to 5, "dolphin" to 100, "whale" above, "non-payer" for none.
  std::string SegMonet();

  // --- Games played (platform store): {"games_played": [product, ...]}, each once, in the
  // order first played ---
  std::string GamesPlayedJSON();
  void SetGamesPlayedJSON(const std::string& json);
  // None without a usable list.
  std::optional<std::vector<std::string>> GamesPlayedArr();
  virtual int GamesPlayed();
  // True while nothing has been played, else whether `game` was the first played.
  bool IsFirstGamePlayed(const std::string& game);
  // Appends a game not in the list yet, then has the push tags sent again.
  void AddGame(const std::string& game);

  // --- Play counts of game ids (app-wide store) ---
  std::int32_t GetGamePlayCount(const std::string& gameId);
  // The new count.
  std::int32_t IncrementGamePlayCount(const std::string& gameId, std::int32_t amount);
  // The count is exactly 1.
  virtual bool IsPlayingForFirstTime(const std::string& gameId);

  // --- First-game cohort list (app-wide store) ---
  // True while no cohort list is stored.
  bool IsFirstGameInCohortList();
  void AddGameToCohortList(const std::string& gameId);
  bool DoesCohortListHaveGame(const std::string& gameId);

  // --- Session and registration source ---
  // A non-empty source replaces the current one; an empty one leaves a set source and makes
  // an unset one "launcher". Kept for the process only.
  void SetSessionSrc(const std::string& source);
  const std::string& SessionSrc() const { return sessionSrc_; }
  // Nothing writes it: none.
  const std::optional<std::string>& SessionSrcNotifId() const { return sessionSrcNotifId_; }
  std::string GetRegisterSource();
  virtual void SetRegisterSource(const std::string& source);

  // --- The per-day map's day keys ---
  // "yyyy-MM-dd" of the UTC day of a Unix time.
  static std::string DayKey(std::int64_t unixSeconds);
  // The UTC midnight a day key names; none for a text of another form.
  static std::optional<std::int64_t> ParseDayKey(const std::string& key);

 private:
  using DayCounts = std::vector<std::pair<std::string, std::int32_t>>;

  static std::string Platform();
  // The per-day map, oldest first and trimmed to the newest kMaxSessDays; empty without data.
  DayCounts ReadSessMap(const std::string& product);

  std::string sessionSrc_;
  std::optional<std::string> sessionSrcNotifId_;
};

}  // namespace quenbrook
