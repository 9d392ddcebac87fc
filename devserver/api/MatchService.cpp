/*
 * Runs a match from start to end: a start stores it under a fresh id with a secret token, a check
 * compares round stats with that token, and an end turns the rounds into changes of the player's
 * record. The ledger's mutex guards the matches, their order and the tick counter, and is released
 * around calls to the player store. An end therefore has three steps: validate and close the match
 * under the lock, change the record without it, then either add the score to the standings or
 * reopen the match. The service methods at the bottom resolve the caller and pass the request on.
 */
#include "devserver/api/MatchService.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "devserver/api/MatchEnds.h"
#include "devserver/api/RandomText.h"
#include "devserver/api/Rewards.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {
const char* const kForeignRounds = "the round stats do not belong to the match";

// Reads an integer stat of either width; a missing key or any other kind, a double or a string
// included, counts as 0.
int64_t numberOf(const google::protobuf::Map<std::string, api::Value>& stats, const char* key) {
  auto it = stats.find(key);
  if (it == stats.end()) return 0;
  if (it->second.value_case() == api::Value::kIntValue) return it->second.intvalue();
  if (it->second.value_case() == api::Value::kLongValue) return it->second.longvalue();
  return 0;
}

// Tells a missing flag from a false one: nullopt means the key is absent or not a bool, which lets
// EndMatch fall through to the next way of reading a round's result.
std::optional<bool> flagOf(const google::protobuf::Map<std::string, api::Value>& stats, const char* key) {
  auto it = stats.find(key);
  if (it == stats.end() || it->second.value_case() != api::Value::kBoolValue) return std::nullopt;
  return it->second.boolvalue();
}

// The token must be a string value and match exactly; a missing one fails like a wrong one.
bool carriesToken(const google::protobuf::Map<std::string, api::Value>& stats, const std::string& token) {
  auto it = stats.find("_token_");
  return it != stats.end() && it->second.value_case() == api::Value::kStringValue && it->second.stringvalue() == token;
}

// Adds to a numeric stat in the kind it already has, saturating (Rewards.h); a new one is a
// 32-bit integer.
void addToStat(api::PlayerGame& record, const char* key, int64_t delta) {
  // Indexing creates a missing stat with no kind set, which then takes the 32-bit branch from 0. A
  // 32-bit stat at 2147483647 stays there when 5 is added; it doesn't wrap or widen.
  api::Value& stat = (*record.mutable_stats())[key];
  if (stat.value_case() == api::Value::kLongValue)
    stat.set_longvalue(saturatingAdd(stat.longvalue(), delta));
  else
    stat.set_intvalue(saturatingInt32(
        saturatingAdd(stat.value_case() == api::Value::kIntValue ? stat.intvalue() : 0, delta)));
}
}  // namespace

api::ErrorCode MatchLedger::StartMatch(const std::string& caller, const api::StartMatchRequest& request,
                                       api::StartMatchReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  if (!players_->RecordOf(caller, request.gameid())) return api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME;
  std::string context[2];  // the start's "_betid_" and "_roomid_"
  for (int k = 0; k < 2; ++k) {
    auto value = request.context().find(k == 0 ? "_betid_" : "_roomid_");
    if (value != request.context().end() && value->second.value_case() == api::Value::kStringValue)
      context[k] = value->second.stringvalue();
  }
  // The entry is paid before the match exists, so a refused charge returns its code with no id
  // handed out and nothing stored. A bet that BetOf values at 0 or less skips the charge.
  if (request.gameid() == BoardGameRules::kGameCode && BoardGameRules::BetOf(context[0]) > 0)
    if (api::ErrorCode code = players_->ChangeRecord(
            caller, request.gameid(), [&](api::PlayerGame& record) { return BoardGameRules::ChargeEntry(context[0], record); });
        code != api::SUCCESS)
      return code;
  // Taken only after the player store's calls, so the ledger is not locked while a record is read
  // or charged.
  std::lock_guard lock(mutex_);
  std::string id;
  // Draws again while the id is taken, since matches_[id] would otherwise reuse and overwrite an
  // earlier match.
  do id = "m-" + randomText(12, kHexDigits);
  while (matches_.count(id));
  Match& match = matches_[id];
  match.playerId = caller;
  match.gameId = request.gameid();
  match.betToken = randomText(16, kHexDigits);
  match.betId = context[0];
  match.roomId = context[1];
  // Starts and board ends share this counter, so under the lock each gets a distinct, rising
  // number.
  match.started = ++tick_;
  order_.push_back(id);
  reply.set_matchid(id);
  reply.set_bettoken(match.betToken);
  return api::SUCCESS;
}

api::ErrorCode MatchLedger::ValidateMatch(const std::string& caller, const api::ValidateMatchRequest& request,
                                          api::ValidateMatchReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Walks from the newest start back, and the first open match of this caller and game decides
  // alone. With two open matches, the older one's token is answered with kForeignRounds, not
  // searched for further.
  for (auto id = order_.rbegin(); id != order_.rend(); ++id) {
    const Match& match = matches_.at(*id);
    if (!match.open || match.playerId != caller || match.gameId != request.gameid()) continue;
    if (carriesToken(request.stats(), match.betToken)) return api::SUCCESS;
    reply.mutable_status()->set_message(kForeignRounds);
    return api::UNKNOWN_ERROR;
  }
  return api::MISSING_DATA;
}

api::ErrorCode MatchLedger::EndMatch(const std::string& caller, const api::EndMatchRequest& request,
                                     api::EndMatchReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  int64_t score = 0;
  int won = 0, lost = 0;
  bool tutorial = false;
  std::shared_ptr<const LaneBattleRules> lane;
  struct BoardEnd {
    std::string betId, roomId;  // the start's
    BoardGameRules::End end;    // with the place the table gives it
  };
  std::optional<BoardEnd> board;
  {
    std::lock_guard lock(mutex_);
    // Copies the pointer under the lock, so a later SetLaneBattleRules can't change or free the
    // rules this end uses. It stays null for other games, which is how the record change below
    // picks its branch.
    if (request.gameid() == LaneBattleRules::kGameCode) lane = lane_;
    // Logged before any of the ledger's checks on the match, so refused ends are listed too; only
    // an end sent for another player is missing.
    ends_.Add(request);
    auto match = matches_.find(request.matchid());
    if (match == matches_.end() || !match->second.open || match->second.playerId != caller ||
        match->second.gameId != request.gameid())
      return api::MISSING_DATA;
    if (request.roundstats().empty()) return api::MISSING_DATA;  // nothing was played: no result to count
    // One round with a foreign token refuses the whole end. The return comes before the match is
    // closed, so a corrected end can still be sent.
    for (const api::RoundStats& round : request.roundstats()) {
      if (!carriesToken(round.stats(), match->second.betToken)) {
        reply.mutable_status()->set_message(kForeignRounds);
        return api::UNKNOWN_ERROR;
      }
      score = saturatingAdd(score, numberOf(round.stats(), "score"));
      // The first source that gives a result wins: "won" as a bool, then "win" as a bool, then the
      // counts. A round counts once at most: "win" of 3 as an integer adds 1 to won. A round with
      // no result adds to neither side.
      std::optional<bool> result = flagOf(round.stats(), "won");
      if (!result) result = flagOf(round.stats(), "win");  // the quiz's flag; the mini-games count wins there
      if (result)
        ++(*result ? won : lost);
      else if (numberOf(round.stats(), "win") > 0)
        ++won;
      else if (numberOf(round.stats(), "loss") > 0)
        ++lost;
      tutorial = tutorial || flagOf(round.stats(), "tutorial").value_or(false);
    }
    if (request.gameid() == BoardGameRules::kGameCode) {
      board = BoardEnd{match->second.betId, match->second.roomId, BoardGameRules::ReadEnd(request)};
      // Placed under the lock, because the tables and the tick are shared by all matches.
      board->end.place = boardTables_.Place(request.matchid(), match->second.started, ++tick_, caller, board->end);
    }
    // Taken now, so that a second end of the match arriving meanwhile counts nothing.
    match->second.open = false;
  }
  // Rounds 2 won and 1 lost make a win; 1 and 1 do not, nor does any tutorial.
  const bool matchWon = !tutorial && won > lost;

  api::ErrorCode code = players_->ChangeRecord(caller, request.gameid(), [&](api::PlayerGame& record) {
    // Lane and board rules replace the general ones entirely, and the score they return replaces
    // the sum of the rounds, so the standings below get that number.
    if (lane) {
      score = lane->ApplyEnd(request, record, reply);
      return api::SUCCESS;
    }
    if (board) {
      score = BoardGameRules::ApplyEnd(board->end, board->betId, board->roomId, record, reply);
      return api::SUCCESS;
    }
    addToStat(record, "xp", score);
    if (tutorial)
      (*record.mutable_stats())["tt"].set_boolvalue(true);
    else
      addToStat(record, won > lost ? "wn" : won < lost ? "ls" : "ti", 1);
    // Integer division: a score of 95 gives 9 gold, and 9 or a negative score gives no entry at
    // all. Tutorials earn this gold too.
    if (score / 10 > 0) *(*reply.mutable_earnings())["score"].add_rewards() = makeReward("gold", saturatingInt32(score / 10));
    if (matchWon) *(*reply.mutable_earnings())["win"].add_rewards() = makeReward("gem", 1);
    // Walks the keys by name because a protobuf map has no fixed iteration order, and the reply's
    // rewards need one.
    for (const char* key : {"score", "win"}) {
      auto earned = reply.earnings().find(key);
      if (earned == reply.earnings().end()) continue;
      for (const api::Reward& reward : earned->second.rewards()) {
        grantReward(record, reward);
        *reply.add_rewards() = reward;
      }
    }
    auto& unlocked = *record.mutable_inventory()->mutable_unlocked();
    // The search keeps the unlock to one entry, so later wins neither repeat it in the inventory
    // nor report it again.
    if (matchWon && std::find(unlocked.begin(), unlocked.end(), "first_win") == unlocked.end()) {
      unlocked.Add("first_win");
      reply.add_unlocked("first_win");
    }
    return api::SUCCESS;
  });
  // The record change may have filled the reply before failing, so earnings, rewards and unlocks
  // are cleared to keep the answer from promising what was not granted.
  if (code != api::SUCCESS) {
    reply.clear_earnings();
    reply.clear_rewards();
    reply.clear_unlocked();
    std::lock_guard lock(mutex_);
    matches_.at(request.matchid()).open = true;  // nothing was counted: it may be ended again
    return code;
  }
  // Reached only when the record change succeeded, so a refused end that is sent again is not
  // counted twice in the standings.
  standings_->RecordPlayed(request.gameid(), caller, score);
  return api::SUCCESS;
}

std::vector<std::string> MatchLedger::MatchesOf(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const std::string& id : order_)
    if (matches_.at(id).playerId == playerId) ids.push_back(id);
  return ids;
}

std::vector<api::EndMatchRequest> MatchLedger::EndsOf(const std::string& matchId) const {
  // Filters a copy, so the log keeps its entries; an unknown id gives an empty list.
  std::vector<api::EndMatchRequest> ends = ends_.Entries();
  std::erase_if(ends, [&](const api::EndMatchRequest& end) { return end.matchid() != matchId; });
  return ends;
}

std::vector<MatchEnds> EndsOfMatchesOf(const MatchLedger& ledger, const std::string& playerId) {
  std::vector<MatchEnds> matches;
  // A match without logged ends still appears, with an empty list.
  for (const std::string& id : ledger.MatchesOf(playerId)) matches.push_back({id, ledger.EndsOf(id)});
  return matches;
}

grpc::ServerUnaryReactor* MatchService::StartMatch(Context* context, const api::StartMatchRequest* request,
                                                   api::StartMatchReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *ledger_, context, reply,
                         [&](const std::string& caller) { return ledger_->StartMatch(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* MatchService::ValidateMatch(Context* context, const api::ValidateMatchRequest* request,
                                                      api::ValidateMatchReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *ledger_, context, reply,
                         [&](const std::string& caller) { return ledger_->ValidateMatch(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* MatchService::EndMatch(Context* context, const api::EndMatchRequest* request,
                                                 api::EndMatchReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *ledger_, context, reply,
                         [&](const std::string& caller) { return ledger_->EndMatch(caller, *request, *reply); });
  });
}

}  // namespace devserver
