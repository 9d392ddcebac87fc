#pragma once
// The stand-in's Match service: matches started, checked and ended by the caller's own
// player, whose record for the game the end changes.
//
// Rules it keeps:
// - A match is started for the caller only (INVALID_PLAYER otherwise), in a game the
//   player holds a record for (11001 otherwise); it gets an id and a bet token. A board
//   game's start with a bet first pays its entry (BoardGameRules.h), refused when short.
// - Every round sent to a check or an end must carry the match's bet token under
//   "_token_"; a check finds the caller's latest open match in the game. An end closes its
//   match: ending it again (an end arriving while another is being counted included),
//   ending an unknown match, or an end without rounds, is refused (MISSING_DATA).
// - What an end does to the record, from the rounds' "score" (a 32- or 64-bit integer),
//   "won" (bool) and "tutorial" (bool):
//     "xp" += the sum of the scores (the sum saturates, Rewards.h);
//     a tutorial match sets "tt" true and counts no result; otherwise more rounds won than
//     lost adds 1 to "wn", more lost than won 1 to "ls", and a draw 1 to "ti";
//     earnings: "score" holds gold of a tenth of the score (when that is above 0), "win"
//     one gem for a won match; they are added to the wallet (Rewards.h) and listed, in
//     that order, as the reply's rewards;
//     the first won match unlocks "first_win", listed in the reply's unlocked items.
//   Numbers the record already holds keep their kind (a 64-bit stat stays 64-bit).
//   A round's result is its "won" or "win" flag (the quiz's), or else its "win", "loss" or
//   "tie" count (above 0), the stats the mini-games' match reporting sends.
// - A game with rules of its own changes the record by those instead: the lane battle's
//   (LaneBattleRules.h), from the arenas it is given (none until then), and the board game's
//   (BoardGameRules.h), from its start's bet and room, at the place its match's table gives
//   it (BoardTables: one first place for the players of one online match).
// - The XP an end gave goes to the player's played standings in the game (TournamentService.h).
//
// Runs on gRPC's threads; the ledger locks.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/proto/Protos/match.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/BoardGameRules.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SessionCalls.h"
#include "devserver/api/TournamentService.h"

namespace devserver {

class MatchLedger : public StatusOmission {
 public:
  MatchLedger(std::shared_ptr<PlayerStore> players, std::shared_ptr<TournamentBoard> standings)
      : players_(std::move(players)), standings_(std::move(standings)) {}

  api::ErrorCode StartMatch(const std::string& caller, const api::StartMatchRequest& request,
                            api::StartMatchReply& reply);
  api::ErrorCode ValidateMatch(const std::string& caller, const api::ValidateMatchRequest& request,
                               api::ValidateMatchReply& reply);
  api::ErrorCode EndMatch(const std::string& caller, const api::EndMatchRequest& request, api::EndMatchReply& reply);

  // Test controls (and OmitStatus): the ends received for a match, refused ones included,
  // in arrival order, among the latest the log keeps (RecentLog.h).
  std::vector<api::EndMatchRequest> EndsOf(const std::string& matchId) const;
  // The ids of the matches a player started, in start order.
  std::vector<std::string> MatchesOf(const std::string& playerId) const;
  void LogCalls(size_t cap) { ends_.SetCap(cap); }
  // The lane battle's arenas, from its shipped document (ShippedDocuments.h) or a test.
  void SetLaneBattleRules(LaneBattleRules rules) {
    std::lock_guard lock(mutex_);
    lane_ = std::make_shared<const LaneBattleRules>(std::move(rules));
  }

 private:
  struct Match {
    std::string playerId, gameId, betToken;
    std::string betId, roomId;  // the start's "_betid_" and "_roomid_"
    int64_t started = 0;        // on tick_
    bool open = true;
  };

  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<TournamentBoard> standings_;
  mutable std::mutex mutex_;
  std::map<std::string, Match> matches_;  // by id
  std::vector<std::string> order_;        // ids in start order
  RecentLog<api::EndMatchRequest> ends_;
  int64_t tick_ = 0;         // counts starts and board ends
  BoardTables boardTables_;  // the online board matches' places
  std::shared_ptr<const LaneBattleRules> lane_ = std::make_shared<const LaneBattleRules>(std::vector<LaneBattleRules::Arena>{});
};

class MatchService final : public api::Match::CallbackService {
 public:
  MatchService(std::shared_ptr<PlayerStore> players, std::shared_ptr<TournamentBoard> standings)
      : players_(players), ledger_(std::make_shared<MatchLedger>(std::move(players), std::move(standings))) {}
  const std::shared_ptr<MatchLedger>& ledger() const { return ledger_; }

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* StartMatch(Context*, const api::StartMatchRequest*, api::StartMatchReply*) override;
  grpc::ServerUnaryReactor* ValidateMatch(Context*, const api::ValidateMatchRequest*,
                                          api::ValidateMatchReply*) override;
  grpc::ServerUnaryReactor* EndMatch(Context*, const api::EndMatchRequest*, api::EndMatchReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<MatchLedger> ledger_;
};

}  // namespace devserver
