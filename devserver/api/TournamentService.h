#pragma once
// The stand-in's Tournament service: tournaments of a game that tests set up, joined and
// left by the caller's own player, with their leaderboards, the standings around a player,
// and the rewards of ended tournaments, claimed into the player's record.
//
// Rules it keeps (times are the server's Unix seconds):
// - Every call is for the caller's own player (INVALID_PLAYER otherwise). An unknown
//   tournament, or one of another game, is 60101; so is joining one that has ended.
// - Open tournaments are those whose end is still ahead, in the order they were set up;
//   every entry tells whether the caller has joined. Leaving one not joined is no error.
// - A leaderboard ranks the joined players by score, highest first (ties: who joined
//   first), positions from 1; each row carries the player's reference, with their record
//   for the game, and the score as the int32 property "sc". Pages count from 1 (0 is the
//   first page too), 20 rows when no size is asked; a test may give a row more int32
//   properties (SetProperty: "gms" games, "wns" wins). The caller's own row comes as "self"
//   when they have joined. Standings are the caller's row with the rows around it, none
//   when they have not joined. A page holds at most 100 rows, and standings at most 50
//   rows on either side of the caller's.
// - Played standings: the server keeps, by itself, two tournaments in every game a match
//   ended in: "all-time" and "daily" (the server's UTC day; it starts again empty when the
//   day turns). Each match a player ends adds the XP the end gave (MatchService.h) to their
//   score in both, so their standings are what was really played; the first to score ranks
//   first among equals; a game not played yet has them empty. Neither can be joined, left or
//   scored by a client; at most 256 games keep them, and a match in a game beyond those
//   counts in its record only.
// - A game server's ended match (Credit) counts in the open tournaments set up for its game,
//   which the player joins by playing.
// - Once a tournament has ended, a joined player whose position falls in one of its reward
//   tiers has that tier's rewards pending until claimed; a claim grants them (Rewards.h)
//   into the record for the game and cannot be made twice. Nothing pending: MISSING_DATA.
//
//   auto service = std::make_unique<TournamentService>(players);
//   service->board()->AddTournament("bekora", entry);
//   service->board()->SetScore(entry.id(), playerId, 120);
//
// Runs on gRPC's threads; the board locks.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "backend/proto/Protos/tournament.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/GameAccounts.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

class TournamentBoard : public StatusOmission, public PlayedMatches {
 public:
  explicit TournamentBoard(std::shared_ptr<PlayerStore> players) : players_(std::move(players)) {}

  api::ErrorCode FetchAvailable(const std::string& caller, const api::FetchAvailableRequest& request,
                                api::FetchAvailableReply& reply);
  api::ErrorCode Fetch(const std::string& caller, const api::FetchRequest& request, api::FetchReply& reply);
  api::ErrorCode Join(const std::string& caller, const api::JoinRequest& request);
  api::ErrorCode Leave(const std::string& caller, const api::LeaveRequest& request);
  api::ErrorCode PendingRewards(const std::string& caller, const api::PendingRewardsRequest& request,
                                api::PendingRewardsReply& reply);
  api::ErrorCode ClaimReward(const std::string& caller, const api::ClaimRewardRequest& request);
  api::ErrorCode Leaderboard(const std::string& caller, const api::LeaderboardRequest& request,
                             api::LeaderboardReply& reply);
  api::ErrorCode Standing(const std::string& caller, const api::StandingRequest& request, api::StandingReply& reply);

  // Test controls: a tournament of a game (its isJoined is ignored), and a player's score;
  // OmitStatus (StatusOmission) sends the replies without their Status.
  void AddTournament(const std::string& gameId, const api::TournamentEntry& entry);
  void SetScore(const std::string& tournamentId, const std::string& playerId, int32_t score);
  // An int32 property of the player's row beside "sc" (which SetScore sets).
  void SetProperty(const std::string& tournamentId, const std::string& playerId, const std::string& key, int32_t value);

  static constexpr const char* kAllTime = "all-time";
  static constexpr const char* kDaily = "daily";
  static constexpr size_t kMaxPlayedGames = 256;
  // A match the player ended in the game gave them this much XP (MatchService's ledger).
  void RecordPlayed(const std::string& gameId, const std::string& playerId, int64_t xp);
  // A match a game server ended counts in every open tournament set up for its game: the
  // player joins it, the score adds to "sc", the match to "gms" and a win to "wns".
  void Credit(const std::string& gameId, const std::string& playerId, int32_t score, bool won) override;

 private:
  struct Tournament {
    std::string gameId;
    api::TournamentEntry entry;
    std::vector<std::string> members;  // in join order
    std::map<std::string, int32_t> scores;
    std::map<std::string, std::map<std::string, int32_t>> properties;  // by player
    std::set<std::string> claimed;
    int64_t day = -1;  // of a daily played standing: the UTC day it counts
  };

  // The played standing of that id as it runs now.
  static void BringUpToDate(const std::string& id, Tournament& standing);

  // A tournament set up, else a played standing (started again when its day has turned).
  Tournament* Find(const std::string& gameId, const std::string& tournamentId);
  Tournament* FindSetUp(const std::string& gameId, const std::string& tournamentId);
  api::TournamentEntry EntryFor(const Tournament& tournament, const std::string& caller) const;
  // The members by rank, highest score first.
  std::vector<std::string> Ranked(const Tournament& tournament) const;
  api::LeaderboardEntry Row(const Tournament& tournament, const std::string& playerId, int position) const;
  // The tier a member's position earns in an ended tournament, or null.
  const api::LeaderboardReward* EarnedTier(const Tournament& tournament, const std::string& playerId) const;

  std::shared_ptr<PlayerStore> players_;
  mutable std::mutex mutex_;
  std::map<std::string, Tournament> tournaments_;
  std::vector<std::string> order_;  // ids as set up
  std::map<std::pair<std::string, std::string>, Tournament> played_;  // by game and id
  Tournament unplayed_;  // what Find answers for a game's played standing before its first match
};

class TournamentService final : public api::Tournament::CallbackService {
 public:
  explicit TournamentService(std::shared_ptr<PlayerStore> players)
      : players_(players), board_(std::make_shared<TournamentBoard>(std::move(players))) {}
  const std::shared_ptr<TournamentBoard>& board() const { return board_; }

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* Fetch(Context*, const api::FetchRequest*, api::FetchReply*) override;
  grpc::ServerUnaryReactor* FetchAvailable(Context*, const api::FetchAvailableRequest*,
                                           api::FetchAvailableReply*) override;
  grpc::ServerUnaryReactor* Join(Context*, const api::JoinRequest*, api::JoinReply*) override;
  grpc::ServerUnaryReactor* Leave(Context*, const api::LeaveRequest*, api::LeaveReply*) override;
  grpc::ServerUnaryReactor* PendingRewards(Context*, const api::PendingRewardsRequest*,
                                           api::PendingRewardsReply*) override;
  grpc::ServerUnaryReactor* ClaimReward(Context*, const api::ClaimRewardRequest*, api::ClaimRewardReply*) override;
  grpc::ServerUnaryReactor* Leaderboard(Context*, const api::LeaderboardRequest*, api::LeaderboardReply*) override;
  grpc::ServerUnaryReactor* Standing(Context*, const api::StandingRequest*, api::StandingReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<TournamentBoard> board_;
};

}  // namespace devserver
