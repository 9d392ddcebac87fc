#pragma once
// The game-service facade of the SDK: it owns the tournament client with its tournament
// and leaderboard managers, offers their operations behind IQBGameService, and hands its
// channel (the shared one) and environment to a tournament client made without a channel.
// Over the same channel and environment it makes the app's match wrapper with the
// game-match manager over it, the calendar manager and the purchase manager, each the run's
// own (its Instance()) from this service's making to its end: a game service made later
// makes its own, and a manager is never left over a channel or environment that has gone.
//
// Instance() is the game service made last (through its Made, the one way to make one), as
// the facade's GameService will be; before the SDK has built one, it and the managers it
// makes raise std::logic_error. After Dispose() the forwarded operations answer code 2 with
// the generic text, and GetCachedTournament answers none; the managers stay.
//
//   QBGameService::Made games(channel, env);
//   QBPurchaseRequestManager::Instance().MakePurchaseInGameCurrency(...);   // over `channel`
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/clients/QBLeaderboardManager.h"
#include "backend/clients/QBTournamentManager.h"
#include "framework/Replaceable.h"

namespace quenbrook {

// The tournament manager's operations, and the leaderboard manager's that the facade offers.
class IQBGameService : public IQBTournamentModelService {
 public:
  virtual std::shared_ptr<grpc::Channel> GetChannel() const = 0;
  virtual void GetPendingRewards(const std::string& gameId, const std::string& playerId,
                                 const std::string& tournamentId, Done<QBTournaments> callback) = 0;
  virtual void ClaimReward(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                           Done<bool> callback) = 0;
  virtual void FetchLeaderboard(const std::string& gameId, const std::string& tournamentId, int pageNum,
                                int numRecords, QBLeaderboardManager::RowsDone callback, int32_t delay) = 0;
  virtual void FetchLatestLeaderboard(const std::string& gameId, const std::string& tournamentId,
                                      const std::string& playerId, int pageNum, int numRecords,
                                      QBLeaderboardManager::LatestDone callback) = 0;
  virtual void FetchStanding(const std::string& gameId, const std::string& tournamentId, const std::string& playerId,
                             int entryBefore, int entryAfter, QBLeaderboardManager::RowsDone callback) = 0;
};

class QBGameService final : public IQBGameService, public vintor::Replaceable<QBGameService> {
 public:
  ~QBGameService() override;
  QBGameService(const QBGameService&) = delete;
  QBGameService& operator=(const QBGameService&) = delete;

  std::shared_ptr<grpc::Channel> GetChannel() const override { return channel_; }
  const ClientEnvironment& Environment() const { return env_; }
  // Forgets its services without disposing them; the channel stays.
  void Dispose() override;

  void GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                               Done<QBTournaments> callback) override;
  void FetchTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<QBTournamentEntryPtr> callback, bool isForceRefresh) override;
  void JoinTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                      Done<bool> callback) override;
  void FetchAndJoinTournament(const std::string& gameId, const std::string& tournamentId,
                              Done<QBTournamentEntryPtr> callback, int32_t callDelay, bool shouldRetry) override;
  QBTournamentEntryPtr GetCachedTournament(const std::string& gameId, const std::string& tournId) const override;
  void LeaveTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<bool> callback) override;
  void GetPendingRewards(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                         Done<QBTournaments> callback) override;
  void ClaimReward(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                   Done<bool> callback) override;
  void FetchLeaderboard(const std::string& gameId, const std::string& tournamentId, int pageNum, int numRecords,
                        QBLeaderboardManager::RowsDone callback, int32_t delay) override;
  void FetchLatestLeaderboard(const std::string& gameId, const std::string& tournamentId, const std::string& playerId,
                              int pageNum, int numRecords, QBLeaderboardManager::LatestDone callback) override;
  void FetchStanding(const std::string& gameId, const std::string& tournamentId, const std::string& playerId,
                     int entryBefore, int entryAfter, QBLeaderboardManager::RowsDone callback) override;

  QBTournamentManager* TournamentManager() { return tournamentModelService_ ? &**tournamentModelService_ : nullptr; }
  QBLeaderboardManager* LeaderboardManager() { return leaderboardService_.get(); }

 private:
  friend class Replaceable<QBGameService>::Made;
  QBGameService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});

  // The answer of an operation forwarded after Dispose().
  template <class T>
  void Gone(Done<T> callback) const;

  std::shared_ptr<grpc::Channel> channel_;
  ClientEnvironment env_;
  std::shared_ptr<QBTournamentClient> tournamentClientService_;
  std::optional<QBTournamentManager::Made> tournamentModelService_;
  std::shared_ptr<QBLeaderboardManager> leaderboardService_;
  // The managers this service makes over its channel.
  struct Managers;
  std::unique_ptr<Managers> managers_;
};

}  // namespace quenbrook
