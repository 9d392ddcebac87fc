#pragma once
// Leaderboards over a tournament client: the latest page, the standings around a player,
// pending rewards and claims passed through, and a cached fetch that merges pages.
//
// The cache holds rows per game and tournament. A merge puts the new page first and keeps
// one row per player: a player's new row replaces the cached one, and cached rows of
// players missing from the page follow in their old order, with their old positions.
//
// FetchLeaderboard waits `delay` ms before it reads, and guards its (game, tournament)
// pair from then until it has answered: a second fetch of the pair meanwhile sends nothing
// and answers with the rows cached so far, or not at all when nothing is cached yet. Its
// answers go through the main-thread dispatcher (one action per frame), so they come
// frames later than the other operations', which answer as soon as the reply is back.
//
//   leaderboards.FetchLatestLeaderboard("bekora", "daily", me, 1, 11,
//       [](api::ErrorCode code, QBLeaderboardEntryPtr mine, std::optional<Rows> rows) { ... });
//
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/WeakReceiver.h"
#include "backend/clients/InProgressList.h"
#include "backend/clients/QBTournamentClient.h"

namespace quenbrook {

using QBLeaderboardRows = std::vector<core::models::QBLeaderboardEntryPtr>;

class QBLeaderboardManager {
 public:
  using Rows = QBLeaderboardRows;
  // (code, the player's own row or none, the page's rows or none).
  using LatestDone = OnceCallback<void(api::ErrorCode, core::models::QBLeaderboardEntryPtr, std::optional<Rows>)>;
  using RowsDone = Done<std::optional<Rows>>;

  QBLeaderboardManager(std::shared_ptr<IQBTournamentClientService> tournamentClientService, ClientEnvironment env = {});
  ~QBLeaderboardManager();

  void GetPendingRewards(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                         Done<QBTournaments> callback);
  void ClaimReward(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                   Done<bool> callback);
  void GetLeaderboard(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                      int pageNum, int numRecords, Done<QBLeaderboardReplyPtr> callback);
  void GetStanding(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                   int numRecordsBefore, int numRecordsAfter, Done<QBLeaderboardReplyPtr> callback);

  // Note the order: the tournament before the player.
  void FetchLatestLeaderboard(const std::string& gameId, const std::string& tournamentId, const std::string& playerId,
                              int pageNum, int numRecords, LatestDone callback = {});
  void FetchStanding(const std::string& gameId, const std::string& tournamentId, const std::string& playerId,
                     int entryBefore, int entryAfter, RowsDone callback = {});
  // For the locally stored player; the answer holds the page fetched, not the merged cache.
  void FetchLeaderboard(const std::string& gameId, const std::string& tournamentId, int pageNum, int numRecords,
                        RowsDone callback, int32_t delay);

  void UpdateCachedLeaderboards(const std::string& gameId, const std::string& tournId, const Rows& entries);
  // None when nothing is cached for the pair.
  const Rows* GetCachedLeaderboardForTournament(const std::string& gameId, const std::string& tournamentId) const;
  void UpdateCachedLeaderboard(const std::string& gameId, const std::string& tournId, Rows leaderboard);

  void AddToFetchLeaderboardList(const std::string& gameId, const std::string& tournId);
  void RemoveFromFetchLeaderboardList(const std::string& gameId, const std::string& tournId);
  bool IsFetchingLeaderboard(const std::string& gameId, const std::string& tournamentId) const;

  IQBTournamentClientService& TournamentClientService() { return *tournamentClientService_; }

 private:
  std::shared_ptr<IQBTournamentClientService> tournamentClientService_;
  ClientEnvironment env_;
  core::models::QBLeaderboardEntryComparer comparer_;
  std::optional<std::map<std::string, std::map<std::string, Rows>>> leaderboards_;
  InProgressList fetchLeaderboardDict_;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
