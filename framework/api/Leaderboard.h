#pragma once
// Leaderboards of the REST backend: one page of ranked rows (`Leaderboard` over the reply's
// result object, or over one entry of the leaderboard catalogue), its rows, and the player's
// best score of each day, kept on the device until it is synchronised.
//
// The rows are numbered on first use: the n-th row of "lb" gets "rank" n written into it,
// so the numbering is part of the leaderboard's own object.
//
// The per-day document maps local dates ("20240315") to game data whose "pts" is the day's
// best score. It lives in the app-wide store under LEADERBOARD_SYNC_DATA as JSON text, is
// loaded once per run and written back on every change; a stored text that is not a JSON
// object is replaced by an empty document.
//
// Main thread.
//
//   for (const auto& row : *leaderboard.Items()) show(row->Rank(), row->FullName(), row->Score());
//   Leaderboard::UpdateRaceData(score, deaths);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "framework/api/PlayerParts.h"

namespace vintor::api {

class LeaderboardItem : public core::BaseModel {
 public:
  explicit LeaderboardItem(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  std::optional<std::string> PlayerName() const;
  std::int32_t PlayerNameSuffix() const;
  // "Ann#7"; the name alone when the suffix is 0.
  std::string FullName() const;
  std::optional<std::string> FacebookId() const;
  JsonObjectPtr GameDataDoc() const;
  // Over GameDataDoc, built once.
  std::shared_ptr<api::GameData> GameData() const;
  JsonObjectPtr ItemsEquipped() const;
  // The row's total score; 0 without game data.
  std::int32_t Score() const;
  std::int32_t Rank() const;
  void Rank(std::int32_t rank);

  // "[LeaderboardItem: Name=..., GameDataDoc=..., ItemsEquipped=...]"
  std::string ToString() const override;

 private:
  mutable std::shared_ptr<api::GameData> _GameData;
};

// The rows of a page, in the order of their array.
class LeaderboardItemCollection : public core::BaseCollection<LeaderboardItem> {
 public:
  // Numbers the rows, then builds one row model per row.
  explicit LeaderboardItemCollection(JsonArrayPtr rows);

  // Writes "rank" = 1, 2, ... into the rows in order and returns the same array; none for
  // none. A row that is not an object raises InvalidCastError before any row is numbered.
  static JsonArrayPtr GetArrayFromDict(JsonArrayPtr rows);
};

class Leaderboard : public core::BaseModel {
 public:
  // The app-wide store key of the per-day document.
  static constexpr const char* LEADERBOARD_SYNC_DATA = "leaderboard_sync";

  explicit Leaderboard(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  std::int32_t PageNo() const;
  std::int32_t ResultsPerPage() const;
  // The rows of "lb", built and numbered once; empty without "lb".
  std::shared_ptr<LeaderboardItemCollection> Items() const;

  // The per-day document, loaded on first use and the same object for the rest of the run.
  static JsonObjectPtr DataToSyncDoc();
  // Stores the document's text in the app-wide store.
  static void UpdateDataToSyncDoc(const JsonObjectPtr& document);
  // Raises today's best score to the score when it is higher, then stores the document.
  // The deaths are not recorded.
  static void UpdateRaceData(std::int32_t score, std::int32_t deaths);
  // Keeps the entries of today and the nine days before, then stores the document.
  static void MarkDataAsSynced();
  // Tests: forgets the loaded per-day document.
  static void ResetDataToSyncDoc();

 private:
  mutable std::shared_ptr<LeaderboardItemCollection> _Items;
};

}  // namespace vintor::api
