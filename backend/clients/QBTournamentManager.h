#pragma once
// Tournaments over a tournament client: a game's open tournaments, one tournament (from
// the cache unless forced), join, leave, and fetch-and-join.
//
// The cache of tournaments per game is written only while AllowCaching() is on, and it is
// off in the app, so every fetch goes to the server. Joining marks a cached entry with the
// outcome. FetchAndJoinTournament guards its (game, tournament) pair from its delay to its
// answer: a second call for the pair meanwhile returns at once and never answers. For a
// cached entry it answers through the main-thread dispatcher (frames later); for one it
// cannot find it fetches once, forced, and tries again after TOURN_REFRESH_DELAY without
// a further retry; with nothing found it answers at once with code 2 and the generic text.
//
//   vintor::Replaceable<QBTournamentManager>::Made tournaments(client, env);   // the one way to make one
//   tournaments->FetchTournament("bekora", me, "daily", [](QBAPIResponse<QBTournamentEntryPtr> r) { ... }, true);
//
// Instance() is the manager made last, until it is disposed; with none it raises
// std::logic_error (HasInstance() asks first). Main thread only.
#include <map>
#include <memory>
#include <string>

#include "backend/clients/InProgressList.h"
#include "backend/clients/QBTournamentClient.h"
#include "framework/Replaceable.h"
#include "framework/WeakReceiver.h"

namespace quenbrook {

class IQBTournamentModelService {
 public:
  virtual ~IQBTournamentModelService() = default;
  virtual void Dispose() = 0;
  virtual void GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                                       Done<QBTournaments> callback) = 0;
  virtual void FetchTournament(const std::string& gameId, const std::string& playerId,
                               const std::string& tournamentId, Done<QBTournamentEntryPtr> callback,
                               bool isForceRefresh) = 0;
  virtual void JoinTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                              Done<bool> callback) = 0;
  virtual void FetchAndJoinTournament(const std::string& gameId, const std::string& tournamentId,
                                      Done<QBTournamentEntryPtr> callback, int32_t callDelay, bool shouldRetry) = 0;
  virtual QBTournamentEntryPtr GetCachedTournament(const std::string& gameId, const std::string& tournId) const = 0;
  virtual void LeaveTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                               Done<bool> callback) = 0;
};

class QBTournamentManager final : public IQBTournamentModelService, public vintor::Replaceable<QBTournamentManager> {
 public:
  ~QBTournamentManager() override;
  QBTournamentManager(const QBTournamentManager&) = delete;
  QBTournamentManager& operator=(const QBTournamentManager&) = delete;

  // Whether fetched tournaments go into the cache; off unless a caller turns it on.
  static bool AllowCaching() { return allowCaching_; }
  static void AllowCaching(bool allow) { allowCaching_ = allow; }

  // Milliseconds before the join that follows a forced fetch in FetchAndJoinTournament.
  int32_t TOURN_REFRESH_DELAY = 60000;

  void GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                               Done<QBTournaments> callback) override;
  void FetchTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<QBTournamentEntryPtr> callback, bool isForceRefresh) override;
  void JoinTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                      Done<bool> callback) override;
  void LeaveTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<bool> callback) override;
  // For the locally stored player.
  void FetchAndJoinTournament(const std::string& gameId, const std::string& tournamentId,
                              Done<QBTournamentEntryPtr> callback, int32_t callDelay, bool shouldRetry) override;
  QBTournamentEntryPtr GetCachedTournament(const std::string& gameId, const std::string& tournId) const override;
  // Empties and drops the cache, and stops being Instance() (whichever manager that is).
  void Dispose() override;

  void SetCachedTournaments(const std::string& gameId, const QBTournaments& tournaments);
  void UpdateCachedTournament(const std::string& gameId, const QBTournamentEntryPtr& tourn);
  void UpdateCachedTournamentWithList(const std::string& gameId, const QBTournaments& tourns);
  void RemoveCachedTournament(const std::string& gameId, const std::string& tournamentId);
  void ClearCachedTournamentsForGame(const std::string& gameId);
  void AddToJoinList(const std::string& gameId, const std::string& tournId) { joinInProgress_.Add(gameId, tournId); }
  void RemoveFromJoinList(const std::string& gameId, const std::string& tournId) {
    joinInProgress_.Remove(gameId, tournId);
  }
  bool IsJoinInProgress(const std::string& gameId, const std::string& tournamentId) const {
    return joinInProgress_.Contains(gameId, tournamentId);
  }

  IQBTournamentClientService& TournamentClientService() { return *tournamentClientService_; }

 private:
  friend class Replaceable<QBTournamentManager>::Made;
  QBTournamentManager(std::shared_ptr<IQBTournamentClientService> tournamentClientService, ClientEnvironment env = {});

  static inline bool allowCaching_ = false;

  std::shared_ptr<IQBTournamentClientService> tournamentClientService_;
  ClientEnvironment env_;
  std::optional<std::map<std::string, std::map<std::string, QBTournamentEntryPtr>>> tournaments_;
  InProgressList joinInProgress_;
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
