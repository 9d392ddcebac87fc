/*
 * Reads a page of leaderboard rows and keeps the player's best score of each day.
 * Leaderboard::Items hands the row array to LeaderboardItemCollection, which checks and numbers
 * the rows in place before wrapping each in a model. The daily scores live in one document held by
 * a function-local static. UpdateRaceData and MarkDataAsSynced both fetch it through
 * DataToSyncDoc, change it in memory and then write the whole text back with UpdateDataToSyncDoc.
 */
#include "framework/api/Leaderboard.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>

#include "engine/Clock.h"
#include "engine/Threads.h"
#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/ToText.h"
#include "framework/api/Schema.h"

namespace vintor::api {

namespace {

constexpr const char* kRank = "rank";
// Counts today as one of the days, so the offsets used run from 0 to 9.
constexpr int kDaysKept = 10;

// The one slot for the loaded document. A null pointer means it has not been loaded yet, or was
// reset.
JsonObjectPtr& dataToSync() {
  static JsonObjectPtr document;
  return document;
}

// The local date `daysBack` days before today, as "yyyyMMdd". Days are counted on the
// calendar, so a day of 23 or 25 hours neither skips nor repeats a date.
std::string localDateKey(int daysBack) {
  std::time_t now = static_cast<std::time_t>(engine::utcSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // std::tm counts years from 1900 and months from 0, hence the two offsets: tm_year 124 with
  // tm_mon 2 is March 2024.
  year_month_day today{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                       day(static_cast<unsigned>(local.tm_mday))};
  // Going through sys_days lets the subtraction cross month and year ends: one day before 20240301
  // is 20240229.
  year_month_day date{sys_days(today) - days(daysBack)};
  char text[16];
  // Zero padding gives each date one fixed spelling, such as 20240305, which matters because the
  // keys are compared as text.
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string documentText(const JsonObjectPtr& document) { return document ? WriteJson(document) : std::string(); }

}  // namespace

std::optional<std::string> LeaderboardItem::PlayerName() const { return GetString(Schema::Player::PlayerName); }
std::int32_t LeaderboardItem::PlayerNameSuffix() const { return GetInt(Schema::Player::PlayerNameSuffix); }
std::optional<std::string> LeaderboardItem::FacebookId() const { return GetString(Schema::Player::FacebookId); }
JsonObjectPtr LeaderboardItem::GameDataDoc() const { return Get<JsonObjectPtr>(Schema::Player::GameData); }
JsonObjectPtr LeaderboardItem::ItemsEquipped() const { return Get<JsonObjectPtr>(Schema::Player::ItemsEquipped); }
std::int32_t LeaderboardItem::Score() const { return GameData()->TotalScore(); }
std::int32_t LeaderboardItem::Rank() const { return GetInt(kRank); }
void LeaderboardItem::Rank(std::int32_t rank) { Set(kRank, rank); }

std::string LeaderboardItem::FullName() const {
  return Schema::Player::FormatName(PlayerName().value_or(""), PlayerNameSuffix());
}

// The view is kept after the first call, so Score does not build a new one on each read.
std::shared_ptr<GameData> LeaderboardItem::GameData() const {
  if (!_GameData) _GameData = std::make_shared<api::GameData>(GameDataDoc());
  return _GameData;
}

std::string LeaderboardItem::ToString() const {
  return "[LeaderboardItem: Name=" + ToText(PlayerName()) + ", GameDataDoc=" + documentText(GameDataDoc()) +
         ", ItemsEquipped=" + documentText(ItemsEquipped()) + "]";
}

LeaderboardItemCollection::LeaderboardItemCollection(JsonArrayPtr rows)
    : BaseCollection(GetArrayFromDict(std::move(rows)),
                     [](const JsonObjectPtr& row) { return std::make_shared<LeaderboardItem>(row); }) {}

// Runs inside the constructor's initializer list, before the base collection exists, so the row
// models are built over rows that already carry their rank. Checking and numbering are separate
// passes, so a bad third row leaves the first two unchanged.
JsonArrayPtr LeaderboardItemCollection::GetArrayFromDict(JsonArrayPtr rows) {
  if (!rows) return nullptr;
  for (const JsonValue& row : *rows) {
    if (!row.isObject()) throw InvalidCastError("leaderboard row is not an object");
  }
  std::int32_t rank = 0;
  // The increment comes before the value is used, so three rows get 1, 2 and 3.
  for (const JsonValue& row : *rows) row.object()->set(kRank, ++rank);
  return rows;
}

std::int32_t Leaderboard::PageNo() const { return GetInt(Schema::Leaderboard::PageNo); }
std::int32_t Leaderboard::ResultsPerPage() const { return GetInt(Schema::Leaderboard::ResultsPerPage); }

// Numbering happens once, with the first call. Rows added to the array later are neither ranked
// nor added to the kept collection.
std::shared_ptr<LeaderboardItemCollection> Leaderboard::Items() const {
  if (!_Items) _Items = std::make_shared<LeaderboardItemCollection>(Get<JsonArrayPtr>(Schema::Leaderboard::LeaderboardItems));
  return _Items;
}

// Returns the shared object itself, so a caller's edits are seen by later callers but reach the
// store only through UpdateDataToSyncDoc. Missing or empty text gives a new document without
// writing anything.
JsonObjectPtr Leaderboard::DataToSyncDoc() {
  engine::assertMainThread("Leaderboard::DataToSyncDoc");
  JsonObjectPtr& document = dataToSync();
  if (document) return document;
  std::shared_ptr<LocalStorage> store = LocalStorage::Instance();
  std::optional<std::string> text = store->GetString(LEADERBOARD_SYNC_DATA);
  if (text && !text->empty()) {
    std::optional<JsonValue> stored = TryParseJson(*text);
    if (stored && stored->isObject()) return document = stored->object();
    // Overwrites the unusable text now, so the next run finds a readable object even if no score
    // is saved before then.
    store->SetString(LEADERBOARD_SYNC_DATA, "{ }");
  }
  return document = JsonObject::make();
}

// Writes only the text. The document held in memory is not exchanged for the one passed in.
void Leaderboard::UpdateDataToSyncDoc(const JsonObjectPtr& document) {
  engine::assertMainThread("Leaderboard::UpdateDataToSyncDoc");
  LocalStorage::Instance()->SetString(LEADERBOARD_SYNC_DATA, WriteJson(document, ControlChars::Escaped));
}

void Leaderboard::UpdateRaceData(std::int32_t score, std::int32_t /*deaths*/) {
  JsonObjectPtr document = DataToSyncDoc();
  std::string today = localDateKey(0);
  const JsonValue* entry = document->find(today);
  // A day whose entry is not game data starts again from nothing.
  if (!entry || !entry->isObject()) document->set(today, api::GameData::GetDefaultObject());
  // Looks the entry up again because the line above may have just replaced it. With 120 stored, a
  // score of 90 changes nothing and 150 becomes the new best; the document is written back in both
  // cases.
  api::GameData best(document->at(today).object());
  if (best.TotalScore() < score) best.TotalScore(score);
  UpdateDataToSyncDoc(document);
}

// Prunes by date and sets no flag on the entries that stay. On 20240315 the keys 20240306 to
// 20240315 remain and 20240305 goes, as does any key outside those ten.
void Leaderboard::MarkDataAsSynced() {
  JsonObjectPtr document = DataToSyncDoc();
  std::set<std::string> kept;
  for (int daysBack = 0; daysBack < kDaysKept; ++daysBack) kept.insert(localDateKey(daysBack));
  // Names are collected first and erased afterwards, so the document is not changed while it is
  // being iterated.
  std::vector<std::string> dropped;
  for (const auto& [date, entry] : *document) {
    if (!kept.contains(date)) dropped.push_back(date);
  }
  for (const std::string& date : dropped) document->erase(date);
  UpdateDataToSyncDoc(document);
}

// The stored text stays, so the next DataToSyncDoc call loads it again. Anyone still holding the
// earlier pointer keeps a separate object.
void Leaderboard::ResetDataToSyncDoc() {
  engine::assertMainThread("Leaderboard::ResetDataToSyncDoc");
  dataToSync().reset();
}

}  // namespace vintor::api
