#pragma once
// The wrapper of the backend Tournament service: the tournaments open to a player, one
// tournament, join and leave, pending rewards and their claim, a leaderboard page and the
// standings around a player. Nothing calls it but the tournament and leaderboard managers,
// through IQBTournamentClientService.
//
// Every operation has the shape of GRPCClientBase and answers its completion once, on the
// main thread, with a result built from the reply's Status (a success with a positive
// server time re-bases the clock). Every call carries the headers: the reward claim too,
// since it changes the player's state. A result always keeps the server's code and text,
// also when its value is none. Dispose() forgets the channel and nothing else: the stub
// stays and operations go on reaching the server.
//
//   QBTournamentClient tournaments(channel, env);
//   tournaments.GetLeaderboard("bekora", me, "daily", 1, 11, [](QBAPIResponse<QBLeaderboardReplyPtr> r) { ... });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBLeaderboardEntry.h"
#include "backend/clients/models/QBTournamentEntry.h"
#include "backend/proto/Protos/tournament.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Tournament;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using QBTournamentEntryPtr = std::shared_ptr<core::models::QBTournamentEntry>;
using QBTournaments = std::vector<QBTournamentEntryPtr>;
// None when the read failed.
using QBLeaderboardReplyPtr = std::shared_ptr<core::models::QBLeaderboardReply>;

class IQBClientService {
 public:
  virtual ~IQBClientService() = default;
  virtual bool IsInitialized() const = 0;
  virtual std::shared_ptr<grpc::Channel> ClientChannel() const = 0;
};

class IQBTournamentClientService {
 public:
  virtual ~IQBTournamentClientService() = default;
  virtual void Dispose() = 0;
  // The list holds whatever the reply holds, whatever its code.
  virtual void GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                                       Done<QBTournaments> callback) = 0;
  // The reply's tournament when it has one, whatever the code.
  virtual void FetchTournament(const std::string& gameId, const std::string& playerId,
                               const std::string& tournamentId, Done<QBTournamentEntryPtr> callback) = 0;
  virtual void JoinTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                              Done<bool> callback) = 0;
  virtual void LeaveTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                               Done<bool> callback) = 0;
  // Every tournament of the game: the id is not part of the request.
  virtual void GetPendingRewards(const std::string& gameId, const std::string& playerId,
                                 const std::string& tournamentId, Done<QBTournaments> callback) = 0;
  virtual void ClaimReward(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                           Done<bool> callback) = 0;
  // A reply only with code 0.
  virtual void GetLeaderboard(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                              int pageNum, int numRecordsPerPage, Done<QBLeaderboardReplyPtr> callback) = 0;
  // A reply only with code 0, and never with an own row.
  virtual void GetStanding(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                           int numRecordsBefore, int numRecordsAfter, Done<QBLeaderboardReplyPtr> callback) = 0;
};

class QBTournamentClient final : public GRPCClientBase, public IQBClientService, public IQBTournamentClientService {
 public:
  // No channel: the game service's shared one.
  explicit QBTournamentClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBTournamentClient() override;

  bool IsInitialized() const override { return stub_.IsOpen(); }
  std::shared_ptr<grpc::Channel> ClientChannel() const override { return channel_; }
  void ClientChannel(std::shared_ptr<grpc::Channel> channel) { channel_ = std::move(channel); }
  void Dispose() override { channel_.reset(); }

  void GetAvailableTournaments(const std::string& gameId, const std::string& playerId,
                               Done<QBTournaments> callback) override;
  void FetchTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<QBTournamentEntryPtr> callback) override;
  void JoinTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                      Done<bool> callback) override;
  void LeaveTournament(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                       Done<bool> callback) override;
  void GetPendingRewards(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                         Done<QBTournaments> callback) override;
  void ClaimReward(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                   Done<bool> callback) override;
  void GetLeaderboard(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                      int pageNum, int numRecordsPerPage, Done<QBLeaderboardReplyPtr> callback) override;
  void GetStanding(const std::string& gameId, const std::string& playerId, const std::string& tournamentId,
                   int numRecordsBefore, int numRecordsAfter, Done<QBLeaderboardReplyPtr> callback) override;

 private:
  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::Tournament> stub_;
};

}  // namespace quenbrook
