/*
 * Keeps play, session and spend figures in local storage, most of them in a store per product and
 * a few in one shared by the whole app, and derives ages and player segments from them. Getters
 * read storage on each call; only the session source lives in memory. Order matters at a session
 * start: setTotalTime uses the old start, setLastSessTimeStamp then replaces it, and
 * IncrementSessionCount files the session under the day of the new start. The session days and the
 * games played are JSON texts, and a text that cannot be read counts as no data.
 */
#include "platform/analytics/AnalyticsParameterTracking.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "base/util/QBConstants.h"
#include "framework/Json.h"
#include "framework/LocalStorage.h"
#include "framework/UtilJson.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::shared_ptr<vintor::LocalStorage> Store(const std::string& product) {
  return vintor::LocalStorage::GetLocalStorage(product);
}

// The store for values that belong to no single product: the install date, the play counts and the
// cohort list.
std::shared_ptr<vintor::LocalStorage> AppStore() { return vintor::LocalStorage::Instance(); }

std::int64_t Now() { return vintor::Util::CurrentUTCTimestamp(); }

// Whole days of a span of seconds, to the nearest.
std::int32_t RoundedDays(std::int64_t seconds) {
  // Half a day rounds away from zero: 43199 s give 0, 43200 s give 1, and 129600 s (a day and a
  // half) give 2. The division is done in double because an integer one would cut the fraction off
  // first.
  return static_cast<std::int32_t>(std::llround(static_cast<double>(seconds) / kSecondsPerDay));
}

// The object of a stored JSON text: none for no text, a text that does not parse, or one
// that is not an object. Such a text is no data; the next write replaces it.
vintor::JsonObjectPtr StoredDocument(const std::string& product, const char* key) {
  std::optional<std::string> text = Store(product)->GetString(key);
  if (!text || text->empty()) return nullptr;
  try {
    return vintor::Util::DeSerializeJSON(*text);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Adds to a stored counter; a key not stored yet starts from the store's default, and a negative
// amount lowers the count.
void Update(const std::string& product, const char* key, std::int32_t amount) {
  auto store = Store(product);
  store->SetInt(key, store->GetIntOrDefault(key) + amount);
}

// Keeps the highest value seen. With 8 stored, a 5 changes nothing and a 9 is written. For a
// missing key the comparison is with the store's default, so a value not above that creates no
// key.
void Raise(const std::string& product, const char* key, std::int32_t value) {
  auto store = Store(product);
  if (value > store->GetIntOrDefault(key)) store->SetInt(key, value);
}

}  // namespace

// The product name under which the platform's own values are stored, such as the background time
// and the games played.
std::string AnalyticsParameterTracking::Platform() { return QBConstants::PlatformAppName; }

// Names the day of a timestamp, zero-padded to ten characters: 86400 gives 1970-01-02. ParseDayKey
// demands this exact length, and IncrementSessionCount compares these texts to tell whether two
// sessions share a day, so the format must not change on its own.
std::string AnalyticsParameterTracking::DayKey(std::int64_t unixSeconds) {
  vintor::DateTime day = vintor::Util::FromUnixTimestamp(unixSeconds);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
  return text;
}

// The reverse of DayKey: midnight UTC of the day as Unix seconds, or nothing when the text is not
// such a key.
std::optional<std::int64_t> AnalyticsParameterTracking::ParseDayKey(const std::string& key) {
  int year = 0, month = 0, day = 0, consumed = 0;
  // %n does not count towards the result of sscanf, so three fields are a full match, and consumed
  // then tells how far the match reached. "1970-1-002" has ten characters and gives three numbers,
  // but the last field stops after two digits, at 9, and the key is refused.
  if (key.size() != 10 || std::sscanf(key.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3 ||
      consumed != 10 || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  // A day past the month's end (2024-02-31) names no day.
  if (!std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
                                   std::chrono::day(unsigned(day)))
           .ok())
    return std::nullopt;
  return vintor::DateTime::FromParts(year, month, day, 0, 0, 0, vintor::DateTimeKind::Utc).seconds;
}

// --- Dates ---

std::int64_t AnalyticsParameterTracking::getFirstLaunchTimeStamp(const std::string& product) {
  return Store(product)->GetLongOrDefault(kFirstLaunch_Key);
}
void AnalyticsParameterTracking::setFirstLaunchTimeStamp(const std::string& product, std::int64_t unixSeconds) {
  Store(product)->SetLong(kFirstLaunch_Key, unixSeconds);
}
vintor::DateTime AnalyticsParameterTracking::getFirstLaunchDate(const std::string& product) {
  return vintor::Util::FromUnixTimestamp(getFirstLaunchTimeStamp(product));
}

std::int64_t AnalyticsParameterTracking::getLastSessTimeStamp(const std::string& product) {
  auto store = Store(product);
  // Without a stored session the present moment stands in, so the time in session comes out as 0.
  // Nothing is written by this read.
  return store->HasKey(kLastSessStartDate_Key) ? store->GetLong(kLastSessStartDate_Key) : Now();
}
void AnalyticsParameterTracking::setLastSessTimeStamp(const std::string& product, std::int64_t unixSeconds) {
  // Must come before the write below, which overwrites the value it saves. In a product's first
  // session there is no earlier start, so the previous session becomes the current time.
  setPrevSessTimeStamp(product, getLastSessTimeStamp(product));
  Store(product)->SetLong(kLastSessStartDate_Key, unixSeconds);
}
vintor::DateTime AnalyticsParameterTracking::getLastSessDate(const std::string& product) {
  return vintor::Util::FromUnixTimestamp(getLastSessTimeStamp(product));
}

std::int64_t AnalyticsParameterTracking::getPrevSessTimeStamp(const std::string& product) {
  return Store(product)->GetLongOrDefault(kPrevSessionDate_Key);
}
void AnalyticsParameterTracking::setPrevSessTimeStamp(const std::string& product, std::int64_t unixSeconds) {
  Store(product)->SetLong(kPrevSessionDate_Key, unixSeconds);
}
vintor::DateTime AnalyticsParameterTracking::getPrevSessDate(const std::string& product) {
  return vintor::Util::FromUnixTimestamp(getPrevSessTimeStamp(product));
}

std::int64_t AnalyticsParameterTracking::getGameStartTimeStamp(const std::string& product) {
  return Store(product)->GetLongOrDefault(kGameStartDate_Key);
}
void AnalyticsParameterTracking::setGameStartTimeStamp(const std::string& product, std::int64_t unixSeconds) {
  Store(product)->SetLong(kGameStartDate_Key, unixSeconds);
}

// --- Counters ---

std::int32_t AnalyticsParameterTracking::getTotalSessions(const std::string& product) {
  return Store(product)->GetIntOrDefault(kTotalSess_Key);
}
void AnalyticsParameterTracking::setTotalSessions(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kTotalSess_Key, value);
}
void AnalyticsParameterTracking::updateTotalSess(const std::string& product, std::int32_t amount) {
  Update(product, kTotalSess_Key, amount);
}

std::int32_t AnalyticsParameterTracking::getTotalRounds(const std::string& product) {
  return Store(product)->GetIntOrDefault(kTotalRounds_Key);
}
void AnalyticsParameterTracking::setTotalRounds(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kTotalRounds_Key, value);
}
void AnalyticsParameterTracking::updateTotalRounds(const std::string& product, std::int32_t amount) {
  Update(product, kTotalRounds_Key, amount);
}

std::int32_t AnalyticsParameterTracking::getTotalRoundsInSess(const std::string& product) {
  return Store(product)->GetIntOrDefault(kTotalRoundSess_Key);
}
// IncrementSessionCount sets this to 0 at each new session, so the count covers the current one.
void AnalyticsParameterTracking::setTotalRoundsInSess(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kTotalRoundSess_Key, value);
}
// Counts for the session only; the lifetime figure has its own key and needs updateTotalRounds as
// well.
void AnalyticsParameterTracking::updateTotalRoundsInSess(const std::string& product, std::int32_t amount) {
  Update(product, kTotalRoundSess_Key, amount);
}

std::int32_t AnalyticsParameterTracking::getDaysPlayed(const std::string& product) {
  return Store(product)->GetIntOrDefault(kDaysPlayed_Key);
}
void AnalyticsParameterTracking::setDaysPlayed(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kDaysPlayed_Key, value);
}
void AnalyticsParameterTracking::updateDaysPlayed(const std::string& product, std::int32_t amount) {
  Update(product, kDaysPlayed_Key, amount);
}

// Seconds since the last session's start, measured anew at each call.
std::int32_t AnalyticsParameterTracking::getTimeInSession(const std::string& product) {
  return static_cast<std::int32_t>(Now() - getLastSessTimeStamp(product));
}
// The stored total plus the session still running, so the value grows between calls though nothing
// is written.
std::int64_t AnalyticsParameterTracking::getTotalTime(const std::string& product) {
  return Store(product)->GetLongOrDefault(kTotalTime_Key) + getTimeInSession(product);
}
// Folds the running session into the stored total: with 100 s stored and 30 s into the session it
// writes 130. The start of the session does not move here, so this belongs once at a session's
// end, before setLastSessTimeStamp sets a new start.
void AnalyticsParameterTracking::setTotalTime(const std::string& product) {
  Store(product)->SetLong(kTotalTime_Key, getTotalTime(product));
}

std::int32_t AnalyticsParameterTracking::getPlayerAge(const std::string& product) {
  // The first day counts as 1, not 0. Since the days are rounded, 11 hours after the first launch
  // still give 1 and 13 hours give 2.
  return RoundedDays(Now() - getFirstLaunchTimeStamp(product)) + 1;
}

// --- The per-day session map ---

AnalyticsParameterTracking::DayCounts AnalyticsParameterTracking::ReadSessMap(const std::string& product) {
  DayCounts days;
  vintor::JsonObjectPtr document = StoredDocument(product, kTotalSess_l7_Key);
  const vintor::JsonValue* map = document ? document->find(kSessMap_Key) : nullptr;
  if (!map || !map->isArray()) return days;
  for (const vintor::JsonValue& entry : *map->array()) {
    vintor::JsonObjectPtr day = entry.object();
    // An entry is an object with exactly one member, the day as its name and a whole number as its
    // value.
    if (!day || day->size() != 1 || !day->begin()->second.isInteger()) continue;  // not an entry of ours
    days.emplace_back(day->begin()->first, static_cast<std::int32_t>(day->begin()->second.asInteger()));
  }
  // Drops from the front, where the oldest days are, so that the newest kMaxSessDays remain.
  if (days.size() > kMaxSessDays) days.erase(days.begin(), days.end() - kMaxSessDays);
  return days;
}

// Records one more session: raises the total, restarts the round count and adds the session to its
// day. A day seen for the first time also raises the days played.
void AnalyticsParameterTracking::IncrementSessionCount(const std::string& product) {
  updateTotalSess(product, 1);
  setTotalRoundsInSess(product, 0);
  DayCounts days = ReadSessMap(product);
  // The day on which the session began, not the day of this call. setLastSessTimeStamp must
  // therefore have run already, or the session is filed under the one before.
  const std::string today = DayKey(getLastSessTimeStamp(product));
  // Looking at the last entry is enough, as days are appended in the order they are played.
  const bool sameDay = !days.empty() && days.back().first == today;
  if (sameDay) {
    ++days.back().second;
  } else {
    days.emplace_back(today, 1);
    // The stored map holds the newest kMaxSessDays too, not one more until it is read.
    if (days.size() > kMaxSessDays) days.erase(days.begin());
  }

  // An array of one-member objects and not one object with all days: the array fixes the order,
  // which the readers rely on to find the newest days at the end.
  auto entries = vintor::JsonArray::make();
  entries->reserve(days.size());
  for (const auto& [day, count] : days) {
    auto entry = vintor::JsonObject::make();
    entry->set(day, count);
    entries->push_back(entry);
  }
  auto document = vintor::JsonObject::make();
  document->set(kSessMap_Key, entries);
  Store(product)->SetString(kTotalSess_l7_Key, vintor::Util::SerializeToString(document));
  // Counted apart from the map, which is cut to kMaxSessDays, so the days played can go beyond its
  // length.
  if (!sameDay) updateDaysPlayed(product, 1);
}

// Sums the sessions of the last seven days that had one, not of seven calendar days: for someone
// who plays every other day, the seven entries span 13 days.
std::int32_t AnalyticsParameterTracking::getTotal_lk_7d_sess(const std::string& product) {
  DayCounts days = ReadSessMap(product);
  // With no day recorded the result is 1, not 0.
  if (days.empty()) return 1;
  std::int32_t sum = 0;
  // With fewer than seven entries the minimum keeps the start inside the list: three entries begin
  // at end - 3.
  for (auto day = days.end() - std::min<std::ptrdiff_t>(7, days.size()); day != days.end(); ++day) sum += day->second;
  return sum;
}

// The played day before the latest one. The last entry is the latest day, so the one before it is
// wanted: of five entries, index 3.
std::string AnalyticsParameterTracking::getPrevDatePlayedString(const std::string& product) {
  DayCounts days = ReadSessMap(product);
  if (days.empty()) return DayKey(getLastSessTimeStamp(product));
  // A single entry is its own previous day, which also keeps size() - 2 from wrapping around.
  return days[days.size() == 1 ? 0 : days.size() - 2].first;
}

vintor::DateTime AnalyticsParameterTracking::getPrevPlayedDate(const std::string& product) {
  std::optional<std::int64_t> day = ParseDayKey(getPrevDatePlayedString(product));
  // A key the app did not write names no day: the last session's day stands in.
  if (!day) day = ParseDayKey(DayKey(getLastSessTimeStamp(product)));
  // The day holds a value by now: either the stored key parsed, or DayKey's own text did.
  return vintor::DateTime{*day, vintor::DateTimeKind::Utc};
}

// Both limits belong to the younger group: age 7 is still new_player, 8 to 30 are mid_age_player,
// and 31 begins elder_player. Age starts at 1.
std::string AnalyticsParameterTracking::getSegmentAge(const std::string& product) {
  std::int32_t age = getPlayerAge(product);
  if (age <= 7) return "new_player";
  if (age <= 30) return "mid_age_player";
  return "elder_player";
}

std::string AnalyticsParameterTracking::getSegBehavioural(const std::string& product) {
  // The first seven days of age decide on their own, whatever the gap between played days.
  if (getPlayerAge(product) <= 7) return "nu";
  // Counted in UTC days between the two played days: the time of day of the last session
  // must not turn a return on the 14th day into a 15th.
  std::int64_t lastDay = *ParseDayKey(DayKey(getLastSessTimeStamp(product)));
  // Both values are midnights, so the division leaves no remainder: 14 days apart gives 14 and
  // "cu", 15 gives "ru". With a single played day the gap is 0.
  std::int64_t days = (lastDay - getPrevPlayedDate(product).seconds) / kSecondsPerDay;
  return days <= 14 ? "cu" : "ru";
}

// --- Spend, ads, offers, friends ---

std::int32_t AnalyticsParameterTracking::getIAPSales(const std::string& product) {
  return Store(product)->GetIntOrDefault(kIAPSales_Key);
}
void AnalyticsParameterTracking::setIAPSales(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kIAPSales_Key, value);
}
// A product with nothing stored reads 0, which the spend segments below take as no spend.
float AnalyticsParameterTracking::getIAPLTV(const std::string& product) {
  return Store(product)->GetFloatOrDefault(kIAPLTV_Key, 0.0f);
}
void AnalyticsParameterTracking::setIAPLTV(const std::string& product, float value) {
  Store(product)->SetFloat(kIAPLTV_Key, value);
}
std::int32_t AnalyticsParameterTracking::getInterAdViews(const std::string& product) {
  return Store(product)->GetIntOrDefault(kInterAdViews_Key);
}
void AnalyticsParameterTracking::setInterAdViews(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kInterAdViews_Key, value);
}
std::int32_t AnalyticsParameterTracking::getIncentAdViews(const std::string& product) {
  return Store(product)->GetIntOrDefault(kIncentAdViews_Key);
}
void AnalyticsParameterTracking::setIncentAdViews(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kIncentAdViews_Key, value);
}
std::int32_t AnalyticsParameterTracking::getOffersDone(const std::string& product) {
  return Store(product)->GetIntOrDefault(kOfferDone_Key);
}
void AnalyticsParameterTracking::setOffersDone(const std::string& product, std::int32_t value) {
  Store(product)->SetInt(kOfferDone_Key, value);
}

std::int32_t AnalyticsParameterTracking::getJollivoMaxFriends(const std::string& product) {
  return Store(product)->GetIntOrDefault(kJollivo_Max_Friends_Key);
}
std::int32_t AnalyticsParameterTracking::getJollivoMaxGroups(const std::string& product) {
  return Store(product)->GetIntOrDefault(kJollivo_Max_Groups_Key);
}
// Tells a maximum that was never stored from one that is merely low. As the setter goes through
// Raise, a value that is not above the store's default leaves this false.
bool AnalyticsParameterTracking::HasJollivoMaxFriends(const std::string& product) {
  return Store(product)->HasKey(kJollivo_Max_Friends_Key);
}
// Can only raise the stored maximum: a later, smaller number of friends is ignored. The same holds
// for groups.
void AnalyticsParameterTracking::setJollivoMaxFriends(const std::string& product, std::int32_t value) {
  Raise(product, kJollivo_Max_Friends_Key, value);
}
void AnalyticsParameterTracking::setJollivoMaxGroups(const std::string& product, std::int32_t value) {
  Raise(product, kJollivo_Max_Groups_Key, value);
}

std::string AnalyticsParameterTracking::getLastGamePlayed(const std::string& product) {
  return Store(product)->GetStringOrDefault(kLastGamePlayed_Key);
}
void AnalyticsParameterTracking::setLastGamePlayed(const std::string& product, const std::string& game) {
  Store(product)->SetString(kLastGamePlayed_Key, game);
}

// Takes no product, as it is kept once under the platform's own name.
std::int64_t AnalyticsParameterTracking::BackgroundTimeStamp() {
  return Store(Platform())->GetLongOrDefault(kBackgroundTimeStamp);
}
void AnalyticsParameterTracking::SetBackgroundTimeStamp(std::int64_t unixSeconds) {
  Store(Platform())->SetLong(kBackgroundTimeStamp, unixSeconds);
}

// --- Install date ---

std::int64_t AnalyticsParameterTracking::InstallTimeStamp() { return AppStore()->GetLongOrDefault(kInstallDate_Key); }
void AnalyticsParameterTracking::SetInstallTimeStamp(std::int64_t unixSeconds) {
  AppStore()->SetLong(kInstallDate_Key, unixSeconds);
}
// Whole days to the nearest, without the extra day that getPlayerAge adds: 11 hours after the
// install give 0.
std::int32_t AnalyticsParameterTracking::DaysSinceInstall() { return RoundedDays(Now() - InstallTimeStamp()); }

// --- Spend segments ---

std::string AnalyticsParameterTracking::PayerStatus() { return IAPLTV() > 0 ? "payer" : "non-payer"; }

// Tested from the top with strict limits, so a spend of exactly 100 is "dolphin" and exactly 5 is
// "minnow". Anything above 0 has a paying segment, which keeps this in step with PayerStatus.
std::string AnalyticsParameterTracking::SegMonet() {
  float spend = IAPLTV();
  if (spend > 100) return "whale";
  if (spend > 5) return "dolphin";
  if (spend > 0) return "minnow";
  return "non-payer";
}

// --- Games played ---

std::string AnalyticsParameterTracking::GamesPlayedJSON() {
  return Store(Platform())->GetStringOrDefault(kGamesPlayed_Key);
}
void AnalyticsParameterTracking::SetGamesPlayedJSON(const std::string& json) {
  Store(Platform())->SetString(kGamesPlayed_Key, json);
}

// No value means that no readable list is stored, while an empty vector means a stored list
// without names. Entries that are not strings are left out.
std::optional<std::vector<std::string>> AnalyticsParameterTracking::GamesPlayedArr() {
  vintor::JsonObjectPtr document = StoredDocument(Platform(), kGamesPlayed_Key);
  // The same key names the stored text and the array inside its object; AddGame writes both.
  const vintor::JsonValue* list = document ? document->find(kGamesPlayed_Key) : nullptr;
  if (!list || !list->isArray()) return std::nullopt;
  std::vector<std::string> games;
  for (const vintor::JsonValue& game : *list->array())
    if (const auto name = game.stringIf()) games.emplace_back(*name);
  return games;
}

// Counts distinct games, since AddGame does not add a name twice; no list counts as 0.
int AnalyticsParameterTracking::GamesPlayed() {
  std::optional<std::vector<std::string>> games = GamesPlayedArr();
  return games ? static_cast<int>(games->size()) : 0;
}

bool AnalyticsParameterTracking::IsFirstGamePlayed(const std::string& game) {
  std::optional<std::vector<std::string>> games = GamesPlayedArr();
  // With no list or an empty one the answer is true for whichever game asks, as it would become
  // the first. Later only the front name matches, so the front must keep its place.
  return !games || games->empty() || games->front() == game;
}

void AnalyticsParameterTracking::AddGame(const std::string& game) {
  std::vector<std::string> games = GamesPlayedArr().value_or(std::vector<std::string>{});
  // A known game is neither repeated nor moved, which leaves the first game at the front. The text
  // is still written again and the tags are sent.
  if (std::find(games.begin(), games.end(), game) == games.end()) games.push_back(game);
  auto list = vintor::JsonArray::make();
  for (const std::string& name : games) list->push_back(name);
  auto document = vintor::JsonObject::make();
  document->set(kGamesPlayed_Key, list);
  SetGamesPlayedJSON(vintor::Util::SerializeToString(document));
  // After the write, so that whatever reads the list from here on finds the new game in it.
  PushnotificationManager::Instance().SendPushTags();
}

// --- Play counts ---

std::int32_t AnalyticsParameterTracking::GetGamePlayCount(const std::string& gameId) {
  // The game id itself is the key in the app's shared store, so an id must not equal one of the
  // other keys kept there, such as those of the install date or the cohort list.
  return AppStore()->GetIntOrDefault(gameId);
}

// Returns the count after the addition, which saves the caller a second read.
std::int32_t AnalyticsParameterTracking::IncrementGamePlayCount(const std::string& gameId, std::int32_t amount) {
  std::int32_t count = GetGamePlayCount(gameId) + amount;
  AppStore()->SetInt(gameId, count);
  return count;
}

bool AnalyticsParameterTracking::IsPlayingForFirstTime(const std::string& gameId) {
  // True once the first play has been counted, not before it: ask after IncrementGamePlayCount, as
  // a count of 0 gives false.
  return GetGamePlayCount(gameId) == 1;
}

// --- Cohort list ---

bool AnalyticsParameterTracking::IsFirstGameInCohortList() { return !AppStore()->HasKey(kCohort_Key); }

// Adds an id once and keeps the order of arrival. The first addition creates the key that
// IsFirstGameInCohortList looks for, so that question has to be asked before this call.
void AnalyticsParameterTracking::AddGameToCohortList(const std::string& gameId) {
  std::vector<std::string> ids = AppStore()->GetStringArray(kCohort_Key).value_or(std::vector<std::string>{});
  if (std::find(ids.begin(), ids.end(), gameId) != ids.end()) return;
  ids.push_back(gameId);
  AppStore()->SetStringArray(kCohort_Key, ids);
}

// A missing list is treated as an empty one, so the answer is then false.
bool AnalyticsParameterTracking::DoesCohortListHaveGame(const std::string& gameId) {
  std::vector<std::string> ids = AppStore()->GetStringArray(kCohort_Key).value_or(std::vector<std::string>{});
  return std::find(ids.begin(), ids.end(), gameId) != ids.end();
}

// --- Sources ---

void AnalyticsParameterTracking::SetSessionSrc(const std::string& source) {
  // A named source replaces the earlier one; an empty one changes nothing unless no source is set
  // yet, and then "launcher" is taken. After "push", an empty source leaves "push".
  if (!source.empty()) sessionSrc_ = source;
  else if (sessionSrc_.empty()) sessionSrc_ = "launcher";
}

// Unlike the session's source this one is stored, so it outlasts a restart.
std::string AnalyticsParameterTracking::GetRegisterSource() {
  return Store(Platform())->GetStringOrDefault(_registerSourceKey);
}

void AnalyticsParameterTracking::SetRegisterSource(const std::string& source) {
  Store(Platform())->SetString(_registerSourceKey, source);
}

}  // namespace quenbrook
