/*
 * Builds the tournament, leaderboard and match services over one channel and environment, and
 * forwards the tournament and leaderboard calls to them. The model service and the leaderboard
 * manager share a single tournament client. Each forwarding method first checks that its service
 * is still there, since Dispose() empties them while the object itself lives on. From then on a
 * call with a callback is answered with an error from the main thread queue, not from inside the
 * call.
 */
#include "backend/clients/QBGameService.h"

#include "backend/clients/QBCalendarClient.h"
#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBMatchEndClient.h"
#include "backend/clients/QBPurchaseClient.h"
#include "engine/Threads.h"

namespace quenbrook {

// The game-match manager holds the match wrapper, so it is declared after it and goes first.
struct QBGameService::Managers {
  Managers(const std::shared_ptr<grpc::Channel>& channel, const ClientEnvironment& env)
      : matches(channel, env), gameMatches(matches, env), calendar(channel, env), purchases(channel, env) {}

  QBMatchManager matches;
  QBGameMatchManager::Made gameMatches;
  QBCalendarManager::Made calendar;
  QBPurchaseRequestManager::Made purchases;
};

// The parameters are emptied by the first two moves, so the later initializers read channel_ and
// env_ instead. Members are built in the order of their declaration, so the class has to declare
// these two ahead of the services.
QBGameService::QBGameService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : channel_(std::move(channel)), env_(std::move(env)),
      tournamentClientService_(std::make_shared<QBTournamentClient>(channel_, env_)),
      tournamentModelService_(std::in_place, tournamentClientService_, env_),
      leaderboardService_(std::make_shared<QBLeaderboardManager>(tournamentClientService_, env_)),
      managers_(std::make_unique<Managers>(channel_, env_)) {}

// Defined here because Managers is complete only in this source, and destroying the pointer to it
// needs the full type.
QBGameService::~QBGameService() = default;

// Ends the tournament and leaderboard services only. The managers in managers_, the game-match
// manager among them, stay up until the destructor. A second call finds the members empty and
// changes nothing.
void QBGameService::Dispose() {
  tournamentClientService_.reset();
  tournamentModelService_.reset();
  leaderboardService_.reset();
}

// Answers a call whose service is gone with UNKNOWN_ERROR, the generic text and an empty value: a
// JoinTournament after Dispose() hears false, a FetchTournament hears null.
template <class T>
void QBGameService::Gone(Done<T> callback) const {
  // Running a completion uses it up, so it sits in shared storage where the posted lambda can move
  // from it.
  auto done = std::make_shared<Done<T>>(std::move(callback));
  // The text is copied and this is not captured, so the answer still arrives if the service is
  // destroyed before the queue runs.
  engine::mainThreadQueue().post([done, text = env_.Messages.GENERIC_ERROR_MESSAGE] {
    std::move(*done).Run(QBAPIResponse<T>(api::UNKNOWN_ERROR, text, T()));
  });
}

void QBGameService::GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                                            Done<QBTournaments> callback) {
  if (!tournamentModelService_) return Gone(std::move(callback));
  (*tournamentModelService_)->GetAvailableTournaments(gameId, playerId, std::move(callback));
}

void QBGameService::FetchTournament(const std::string& gameId, const std::string& playerId,
                                    const std::string& tournamentId, Done<QBTournamentEntryPtr> callback,
                                    bool isForceRefresh) {
  if (!tournamentModelService_) return Gone(std::move(callback));
  (*tournamentModelService_)->FetchTournament(gameId, playerId, tournamentId, std::move(callback), isForceRefresh);
}

void QBGameService::JoinTournament(const std::string& gameId, const std::string& playerId,
                                   const std::string& tournamentId, Done<bool> callback) {
  if (!tournamentModelService_) return Gone(std::move(callback));
  (*tournamentModelService_)->JoinTournament(gameId, playerId, tournamentId, std::move(callback));
}

void QBGameService::FetchAndJoinTournament(const std::string& gameId, const std::string& tournamentId,
                                           Done<QBTournamentEntryPtr> callback, int32_t callDelay, bool shouldRetry) {
  if (!tournamentModelService_) return Gone(std::move(callback));
  (*tournamentModelService_)->FetchAndJoinTournament(gameId, tournamentId, std::move(callback), callDelay, shouldRetry);
}

// Answers at once from the model service and has no callback to report an error to, so after
// Dispose() the result is simply null.
QBTournamentEntryPtr QBGameService::GetCachedTournament(const std::string& gameId, const std::string& tournId) const {
  return tournamentModelService_ ? (*tournamentModelService_)->GetCachedTournament(gameId, tournId) : nullptr;
}

void QBGameService::LeaveTournament(const std::string& gameId, const std::string& playerId,
                                    const std::string& tournamentId, Done<bool> callback) {
  if (!tournamentModelService_) return Gone(std::move(callback));
  (*tournamentModelService_)->LeaveTournament(gameId, playerId, tournamentId, std::move(callback));
}

void QBGameService::GetPendingRewards(const std::string& gameId, const std::string& playerId,
                                      const std::string& tournamentId, Done<QBTournaments> callback) {
  // Rewards belong to the leaderboard manager, although the answer has the tournament list type,
  // so it is that service which is checked here and in ClaimReward.
  if (!leaderboardService_) return Gone(std::move(callback));
  leaderboardService_->GetPendingRewards(gameId, playerId, tournamentId, std::move(callback));
}

void QBGameService::ClaimReward(const std::string& gameId, const std::string& playerId,
                                const std::string& tournamentId, Done<bool> callback) {
  if (!leaderboardService_) return Gone(std::move(callback));
  leaderboardService_->ClaimReward(gameId, playerId, tournamentId, std::move(callback));
}

void QBGameService::FetchLeaderboard(const std::string& gameId, const std::string& tournamentId, int pageNum,
                                     int numRecords, QBLeaderboardManager::RowsDone callback, int32_t delay) {
  if (!leaderboardService_) return Gone(std::move(callback));
  leaderboardService_->FetchLeaderboard(gameId, tournamentId, pageNum, numRecords, std::move(callback), delay);
}

void QBGameService::FetchLatestLeaderboard(const std::string& gameId, const std::string& tournamentId,
                                           const std::string& playerId, int pageNum, int numRecords,
                                           QBLeaderboardManager::LatestDone callback) {
  if (!leaderboardService_) {
    // This completion takes a status, rows and a third value instead of one response, so Gone()
    // cannot serve it. The same steps are written out, with null and nullopt for the missing
    // results.
    auto done = std::make_shared<QBLeaderboardManager::LatestDone>(std::move(callback));
    engine::mainThreadQueue().post([done] { std::move(*done).Run(api::UNKNOWN_ERROR, nullptr, std::nullopt); });
    return;
  }
  // The player id comes after the tournament id here and in FetchStanding, but before it in the
  // reward calls. All are strings, so the compiler does not catch a swap.
  leaderboardService_->FetchLatestLeaderboard(gameId, tournamentId, playerId, pageNum, numRecords, std::move(callback));
}

void QBGameService::FetchStanding(const std::string& gameId, const std::string& tournamentId,
                                  const std::string& playerId, int entryBefore, int entryAfter,
                                  QBLeaderboardManager::RowsDone callback) {
  if (!leaderboardService_) return Gone(std::move(callback));
  leaderboardService_->FetchStanding(gameId, tournamentId, playerId, entryBefore, entryAfter, std::move(callback));
}

}  // namespace quenbrook
