/*
 * Keeps the tournaments of each game in a cache over the client service and joins a tournament on
 * request, fetching it first if needed. Successful reads fill tournaments_, a map by game id of
 * maps by tournament id that exists only once something was stored. FetchTournament and
 * FetchAndJoinTournament look there before asking the server. Handlers hold a watch on alive_ and
 * touch the manager's members only while it is not gone.
 */
#include "backend/clients/QBTournamentManager.h"

#include "backend/clients/Delay.h"
#include "framework/QBDispatcher.h"

namespace quenbrook {

namespace {
// The lambda's captures are const, so the answer is copied into Run; the completion can still be
// moved from because it sits behind the shared pointer.
void throughDispatcher(std::shared_ptr<Done<QBTournamentEntryPtr>> done, QBAPIResponse<QBTournamentEntryPtr> answer) {
  vintor::QBDispatcher::ToMainThread([done, answer = std::move(answer)] { std::move(*done).Run(answer); });
}
}  // namespace

QBTournamentManager::QBTournamentManager(std::shared_ptr<IQBTournamentClientService> tournamentClientService,
                                         ClientEnvironment env)
    : tournamentClientService_(std::move(tournamentClientService)), env_(std::move(env)) {}

QBTournamentManager::~QBTournamentManager() = default;

void QBTournamentManager::Dispose() {
  // Drops the cache's references only: an entry that a caller or a running join still holds lives
  // on.
  tournaments_.reset();
  Unmake();
}

void QBTournamentManager::GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                                                  Done<QBTournaments> callback) {
  auto alive = alive_.Watch();
  tournamentClientService_->GetAvailableTournaments(
      gameId, playerId,
      [this, alive, gameId, done = std::make_shared<Done<QBTournaments>>(std::move(callback))](
          QBAPIResponse<QBTournaments> result) {
        // The watch is tested first because everything after it reads the manager. The cache is
        // filled before the completion runs, so the caller's code can already look the tournaments
        // up. The completion runs even if the manager is gone.
        if (!alive.Gone() && result.IsSuccess() && allowCaching_) SetCachedTournaments(gameId, result.Response());
        std::move(*done).Run(std::move(result));
      });
}

void QBTournamentManager::FetchTournament(const std::string& gameId, const std::string& playerId,
                                          const std::string& tournamentId, Done<QBTournamentEntryPtr> callback,
                                          bool isForceRefresh) {
  if (!isForceRefresh) {
    // A cached entry is answered inside this call, before it returns, so the caller must be ready
    // for its completion to run at once.
    if (QBTournamentEntryPtr cached = GetCachedTournament(gameId, tournamentId))
      return std::move(callback).Run(QBAPIResponse<QBTournamentEntryPtr>(api::SUCCESS, "", cached));
  }
  auto alive = alive_.Watch();
  tournamentClientService_->FetchTournament(
      gameId, playerId, tournamentId,
      [this, alive, gameId, done = std::make_shared<Done<QBTournamentEntryPtr>>(std::move(callback))](
          QBAPIResponse<QBTournamentEntryPtr> result) {
        // A success may come without a tournament, hence the extra test; the caller then receives
        // the null.
        if (!alive.Gone() && result.IsSuccess() && result.Response() && allowCaching_)
          UpdateCachedTournament(gameId, result.Response());
        std::move(*done).Run(std::move(result));
      });
}

void QBTournamentManager::JoinTournament(const std::string& gameId, const std::string& playerId,
                                         const std::string& tournamentId, Done<bool> callback) {
  auto alive = alive_.Watch();
  tournamentClientService_->JoinTournament(
      gameId, playerId, tournamentId,
      [this, alive, gameId, tournamentId, done = std::make_shared<Done<bool>>(std::move(callback))](
          QBAPIResponse<bool> result) {
        // The entry is looked up when the answer arrives, so one replaced in the meantime is the
        // one updated. The flag takes the outcome either way: a failed join writes false. Nothing
        // is marked when the tournament is not cached.
        if (!alive.Gone()) {
          if (QBTournamentEntryPtr cached = GetCachedTournament(gameId, tournamentId))
            cached->isJoined(result.IsSuccess());
        }
        std::move(*done).Run(std::move(result));
      });
}

void QBTournamentManager::LeaveTournament(const std::string& gameId, const std::string& playerId,
                                          const std::string& tournamentId, Done<bool> callback) {
  tournamentClientService_->LeaveTournament(gameId, playerId, tournamentId, std::move(callback));
}

void QBTournamentManager::FetchAndJoinTournament(const std::string& gameId, const std::string& tournamentId,
                                                 Done<QBTournamentEntryPtr> callback, int32_t callDelay,
                                                 bool shouldRetry) {
  // A second join of the same tournament while one runs is dropped unanswered.
  if (IsJoinInProgress(gameId, tournamentId)) return std::move(callback).Abandon();
  auto done = std::make_shared<Done<QBTournamentEntryPtr>>(std::move(callback));
  // Read once per try, so the delayed join below goes out for the player who was local at this
  // point.
  const std::string playerId = env_.LocalPlayerId().value_or("");
  auto alive = alive_.Watch();
  QBTournamentEntryPtr cached = GetCachedTournament(gameId, tournamentId);

  // Already joined: success is answered without a call to the server.
  if (cached && cached->isJoined()) {
    throughDispatcher(done, QBAPIResponse<QBTournamentEntryPtr>(api::SUCCESS, "", cached));
    RemoveFromJoinList(gameId, tournamentId);
  } else if (cached) {
    // Listed before the delay starts, so a second request is caught by the test at the top during
    // the wait as well as during the call.
    AddToJoinList(gameId, tournamentId);
    RunAfterDelay(callDelay, [this, alive, gameId, tournamentId, playerId, cached, done] {
      // The manager went first: its pending joins go with it.
      if (alive.Gone()) return std::move(*done).Abandon();
      JoinTournament(gameId, playerId, tournamentId, [this, alive, gameId, tournamentId, cached, done](auto joined) {
        // JoinTournament marks whatever entry the cache holds by now; this marks the one captured
        // before the delay, which may have been replaced since and is the one handed to the
        // caller.
        cached->isJoined(joined.IsSuccess());
        throughDispatcher(done, QBAPIResponse<QBTournamentEntryPtr>(joined.Status(), joined.StatusMessage(), cached));
        if (!alive.Gone()) RemoveFromJoinList(gameId, tournamentId);
      });
    });
  } else if (shouldRetry) {
    // Fetched once, forced; whatever it answers, the next try finds it cached or not.
    FetchTournament(
        gameId, playerId, tournamentId,
        [this, alive, gameId, tournamentId, done](QBAPIResponse<QBTournamentEntryPtr>) {
          if (alive.Gone()) return std::move(*done).Abandon();
          // Passing false bounds the sequence to two tries. For an uncached id, the first try
          // fetches; the second either finds the entry and joins after TOURN_REFRESH_DELAY, not
          // the caller's delay, or ends in the error below. The fetch stores its entry only while
          // allowCaching_ is on.
          FetchAndJoinTournament(gameId, tournamentId, std::move(*done), TOURN_REFRESH_DELAY, false);
        },
        true);
  } else {
    std::move(*done).Run(QBAPIResponse<QBTournamentEntryPtr>(api::UNKNOWN_ERROR, env_.Messages.GENERIC_ERROR_MESSAGE,
                                                              nullptr));
  }
}

// Only looks, never fetches: no cache, an unknown game and an unknown tournament all give null.
// The entry is shared with the cache, so a change made through it shows to every later reader.
QBTournamentEntryPtr QBTournamentManager::GetCachedTournament(const std::string& gameId,
                                                              const std::string& tournId) const {
  if (!tournaments_) return nullptr;
  auto game = tournaments_->find(gameId);
  if (game == tournaments_->end()) return nullptr;
  auto entry = game->second.find(tournId);
  return entry == game->second.end() ? nullptr : entry->second;
}

void QBTournamentManager::SetCachedTournaments(const std::string& gameId, const QBTournaments& tournaments) {
  if (!tournaments_) tournaments_.emplace();
  auto& game = (*tournaments_)[gameId];
  // Merges instead of replacing: with a and b cached, a list of b and c leaves a, the new b and c.
  // Null entries are skipped because the key is read from the entry.
  for (const auto& tournament : tournaments)
    if (tournament) game[tournament->id()] = tournament;
}

void QBTournamentManager::UpdateCachedTournament(const std::string& gameId, const QBTournamentEntryPtr& tourn) {
  if (!tourn) return;
  if (!tournaments_) tournaments_.emplace();
  (*tournaments_)[gameId][tourn->id()] = tourn;
}

void QBTournamentManager::UpdateCachedTournamentWithList(const std::string& gameId, const QBTournaments& tourns) {
  SetCachedTournaments(gameId, tourns);
}

void QBTournamentManager::RemoveCachedTournament(const std::string& gameId, const std::string& tournamentId) {
  if (!tournaments_) return;
  // Removing an id that is not cached does nothing, and the game keeps its map even when that
  // becomes empty.
  if (auto game = tournaments_->find(gameId); game != tournaments_->end()) game->second.erase(tournamentId);
}

void QBTournamentManager::ClearCachedTournamentsForGame(const std::string& gameId) {
  // Forgets one game and leaves the others cached, whereas Dispose drops them all.
  if (tournaments_) tournaments_->erase(gameId);
}

}  // namespace quenbrook
