/*
 * Reads leaderboards through the tournament client and keeps a merged copy of the rows for each
 * game and tournament. Four operations hand their callback straight to the client; the fetches
 * build on two of these and turn the reply into rows. Of the fetches, only FetchLeaderboard uses
 * the cache: it looks up the pair, puts it on the in-progress list, waits, reads, merges the page,
 * queues the answer and takes the pair off the list. Callbacks kept for later sit behind a shared
 * pointer, so that the closures carrying them can be copied.
 */
#include "backend/clients/QBLeaderboardManager.h"

#include <unordered_set>

#include "backend/clients/Delay.h"
#include "framework/QBDispatcher.h"

namespace quenbrook {

namespace {
using core::models::QBLeaderboardEntryPtr;

// The comparer's equality and hash, for a set of rows.
struct SamePlayer {
  // Hash and equality come from the same comparer and must agree, or one player could enter the
  // set twice. Both dereference the row, so a null row has to be dropped before it reaches the
  // set.
  size_t operator()(const QBLeaderboardEntryPtr& row) const {
    return core::models::QBLeaderboardEntryComparer().GetHashCode(*row);
  }
  bool operator()(const QBLeaderboardEntryPtr& a, const QBLeaderboardEntryPtr& b) const {
    return core::models::QBLeaderboardEntryComparer().Equals(*a, *b);
  }
};

// None means there was no reply at all. A reply with an empty page still counts as a page, so it
// is merged and answered as an empty list.
std::optional<QBLeaderboardRows> standingsOf(const QBAPIResponse<QBLeaderboardReplyPtr>& result) {
  if (!result.Response()) return std::nullopt;
  return result.Response()->Standings;
}

void throughDispatcher(QBLeaderboardManager::RowsDone callback, QBAPIResponse<std::optional<QBLeaderboardRows>> answer) {
  auto done = std::make_shared<QBLeaderboardManager::RowsDone>(std::move(callback));
  vintor::QBDispatcher::ToMainThread([done, answer = std::move(answer)] { std::move(*done).Run(answer); });
}
}  // namespace

QBLeaderboardManager::QBLeaderboardManager(std::shared_ptr<IQBTournamentClientService> tournamentClientService,
                                           ClientEnvironment env)
    : tournamentClientService_(std::move(tournamentClientService)), env_(std::move(env)) {}

QBLeaderboardManager::~QBLeaderboardManager() = default;

void QBLeaderboardManager::GetPendingRewards(const std::string& gameId, const std::string& playerId,
                                             const std::string& tournamentId, Done<QBTournaments> callback) {
  tournamentClientService_->GetPendingRewards(gameId, playerId, tournamentId, std::move(callback));
}

void QBLeaderboardManager::ClaimReward(const std::string& gameId, const std::string& playerId,
                                       const std::string& tournamentId, Done<bool> callback) {
  tournamentClientService_->ClaimReward(gameId, playerId, tournamentId, std::move(callback));
}

// Goes to the client at once, without the cache or the in-progress list; FetchLeaderboard adds
// both around this call.
void QBLeaderboardManager::GetLeaderboard(const std::string& gameId, const std::string& playerId,
                                          const std::string& tournamentId, int pageNum, int numRecords,
                                          Done<QBLeaderboardReplyPtr> callback) {
  tournamentClientService_->GetLeaderboard(gameId, playerId, tournamentId, pageNum, numRecords, std::move(callback));
}

void QBLeaderboardManager::GetStanding(const std::string& gameId, const std::string& playerId,
                                       const std::string& tournamentId, int numRecordsBefore, int numRecordsAfter,
                                       Done<QBLeaderboardReplyPtr> callback) {
  tournamentClientService_->GetStanding(gameId, playerId, tournamentId, numRecordsBefore, numRecordsAfter,
                                        std::move(callback));
}

void QBLeaderboardManager::FetchLatestLeaderboard(const std::string& gameId, const std::string& tournamentId,
                                                  const std::string& playerId, int pageNum, int numRecords,
                                                  LatestDone callback) {
  auto done = std::make_shared<LatestDone>(std::move(callback));
  // The player and the tournament change places here. Both are strings, so a mix-up would compile
  // and ask for the wrong board.
  GetLeaderboard(gameId, playerId, tournamentId, pageNum, numRecords,
                 [done](QBAPIResponse<QBLeaderboardReplyPtr> result) {
                   // A success without a reply has no rows to give, so it becomes UNKNOWN_ERROR; a
                   // real failure keeps its own code.
                   if (!result.IsSuccess() || !result.Response())
                     return std::move(*done).Run(result.IsSuccess() ? api::UNKNOWN_ERROR : result.Status(), nullptr,
                                                 std::nullopt);
                   std::move(*done).Run(api::SUCCESS, result.Response()->MyLeaderboardEntry,
                                        result.Response()->Standings);
                 });
}

void QBLeaderboardManager::FetchStanding(const std::string& gameId, const std::string& tournamentId,
                                         const std::string& playerId, int entryBefore, int entryAfter,
                                         RowsDone callback) {
  auto done = std::make_shared<RowsDone>(std::move(callback));
  // The closure holds only the callback, not the manager, so it needs no check that the manager is
  // still there. The status is passed on as it came, even when the rows are none.
  GetStanding(gameId, playerId, tournamentId, entryBefore, entryAfter,
              [done](QBAPIResponse<QBLeaderboardReplyPtr> result) {
                std::move(*done).Run(QBAPIResponse<std::optional<Rows>>(result.ResponseStatus(), standingsOf(result)));
              });
}

void QBLeaderboardManager::FetchLeaderboard(const std::string& gameId, const std::string& tournamentId, int pageNum,
                                            int numRecords, RowsDone callback, int32_t delay) {
  const Rows* cached = GetCachedLeaderboardForTournament(gameId, tournamentId);
  // The page number is not part of the key: asking for page 2 while page 1 of the same pair is
  // pending sends nothing and gets the cached rows.
  if (IsFetchingLeaderboard(gameId, tournamentId)) {
    // The fetch in progress answers its own caller; this one gets what is cached, if anything.
    // With nothing cached it never hears.
    if (!cached) return std::move(callback).Abandon();
    // The list is copied into the answer, so a merge that happens before the dispatcher runs the
    // callback does not alter it.
    throughDispatcher(std::move(callback), QBAPIResponse<std::optional<Rows>>(api::SUCCESS, "", *cached));
    return;
  }
  // Marked before the delay starts, so a second call during the wait already finds the pair taken.
  AddToFetchLeaderboardList(gameId, tournamentId);
  auto done = std::make_shared<RowsDone>(std::move(callback));
  auto alive = alive_.Watch();
  RunAfterDelay(delay, [this, alive, gameId, tournamentId, pageNum, numRecords, done] {
    // The manager went first: its pending fetches go with it.
    if (alive.Gone()) return std::move(*done).Abandon();
    // The player id is read after the delay, so it is the one stored when the request goes out,
    // not when the fetch was asked for.
    GetLeaderboard(gameId, env_.LocalPlayerId().value_or(""), tournamentId, pageNum, numRecords,
                   [this, alive, gameId, tournamentId, done](QBAPIResponse<QBLeaderboardReplyPtr> result) {
                     // Checked a second time because the manager can also go while the reply is
                     // awaited, and the lines below use its members.
                     if (alive.Gone()) return std::move(*done).Abandon();
                     std::optional<Rows> page = standingsOf(result);
                     // Merged before the page is moved into the answer below. Without a reply the
                     // cached rows stay as they were.
                     if (page) UpdateCachedLeaderboards(gameId, tournamentId, *page);
                     throughDispatcher(std::move(*done),
                                       QBAPIResponse<std::optional<Rows>>(result.ResponseStatus(), std::move(page)));
                     // Done for failed replies too: a pair left on the list would keep later
                     // fetches of it from being sent.
                     RemoveFromFetchLeaderboardList(gameId, tournamentId);
                   });
  });
}

// Merges through one shared set of players already seen, where the first row of a player wins.
// With a page of A2, B2 and cached rows B1, C1, A1 the result is A2, B2, C1. Duplicates within the
// page also shrink to their first row, and null rows are dropped. Cached players are not removed
// by a merge, so the list can grow beyond a page.
void QBLeaderboardManager::UpdateCachedLeaderboards(const std::string& gameId, const std::string& tournId,
                                                    const Rows& entries) {
  if (!leaderboards_) leaderboards_.emplace();
  auto& game = (*leaderboards_)[gameId];
  Rows merged;
  std::unordered_set<QBLeaderboardEntryPtr, SamePlayer, SamePlayer> seen;
  auto keepFirst = [&](const Rows& rows) {
    for (const auto& row : rows)
      if (row && seen.insert(row).second) merged.push_back(row);
  };
  keepFirst(entries);
  // The old rows must come second, or stale rows would win over new ones.
  if (auto old = game.find(tournId); old != game.end()) keepFirst(old->second);
  game[tournId] = std::move(merged);
}

// Points into the cache itself, so a later update of the pair changes what the caller sees; copy
// the rows to keep them. A pair cached with no rows gives a pointer to an empty list, not null.
const QBLeaderboardManager::Rows* QBLeaderboardManager::GetCachedLeaderboardForTournament(
    const std::string& gameId, const std::string& tournamentId) const {
  if (!leaderboards_) return nullptr;
  auto game = leaderboards_->find(gameId);
  if (game == leaderboards_->end()) return nullptr;
  auto rows = game->second.find(tournamentId);
  return rows == game->second.end() ? nullptr : &rows->second;
}

// Replaces the pair's rows outright: nothing is merged, and duplicates or null rows are stored as
// given until the next merge filters them.
void QBLeaderboardManager::UpdateCachedLeaderboard(const std::string& gameId, const std::string& tournId,
                                                   Rows leaderboard) {
  if (!leaderboards_) leaderboards_.emplace();
  (*leaderboards_)[gameId][tournId] = std::move(leaderboard);
}

void QBLeaderboardManager::AddToFetchLeaderboardList(const std::string& gameId, const std::string& tournId) {
  fetchLeaderboardDict_.Add(gameId, tournId);
}

void QBLeaderboardManager::RemoveFromFetchLeaderboardList(const std::string& gameId, const std::string& tournId) {
  fetchLeaderboardDict_.Remove(gameId, tournId);
}

bool QBLeaderboardManager::IsFetchingLeaderboard(const std::string& gameId, const std::string& tournamentId) const {
  return fetchLeaderboardDict_.Contains(gameId, tournamentId);
}

}  // namespace quenbrook
