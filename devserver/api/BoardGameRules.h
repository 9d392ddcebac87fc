#pragma once
// What a match end of the board game (game code "dq_ludo") does to the player's record, in
// place of the rules every other game's end follows (MatchService.h).
//
// Rules it keeps, for the rounds of one end:
// - The place it claims is the number after the first round stat "p:" (1 is first); the
//   seats are the rounds' "players", else the last digit of the round's "mode" (the game's
//   tracker code), from 2 to the table's kMostSeats; the participants are the ids the first
//   "_participants_" lists, split at ",". The place it is paid for is the one BoardTables
//   gives it (the claim itself off line). An end without a place, or with one past its
//   seats, gives nothing.
// - The bet is the number after "ludo-bet" in the start's "_betid_" (0 without one); a start
//   with "_roomid_" is a friends room. A start with a bet pays it from the wallet's gold as
//   its entry (ChargeEntry): a wallet short of it refuses the start and pays nothing.
// - "xp" grows by kPlaceXp of the place (the last entry for any place after it).
// - The earnings hold "p:<place>" listing "gold" and "xp": without a bet the gold is kPlaceGold
//   of the place, with one the winner takes the pot (bet x seats) and everyone else none. A
//   friends room lists its pot apart, as "_token_" with "gold" (the winner's; 0 for the others),
//   and its "p:" entry carries kPlaceGold; the pot is what its wallet gets.
// - The winner earns kWinGems gems. Gold and gems granted go to the wallet and are the reply's
//   rewards (gold first), each only when above 0.
//
// BoardGameRules is stateless, any thread; BoardTables is not thread-safe (its owner locks).
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/proto/Protos/error.pb.h"
#include "backend/proto/Protos/match.pb.h"

namespace devserver {

struct BoardGameRules {
  static constexpr const char* kGameCode = "dq_ludo";
  static constexpr int32_t kPlaceXp[] = {50, 30, 20, 10};
  static constexpr int32_t kPlaceGold[] = {100, 50, 20, 0};
  static constexpr int32_t kWinGems = 5;
  static constexpr int64_t kMostSeats = 4;

  // What an end says of its match.
  struct End {
    int32_t place = 0;  // 0: none
    int64_t seats = 2;
    bool online = false;  // it lists participants, perhaps none
    std::vector<std::string> participants;
  };
  static End ReadEnd(const api::EndMatchRequest& request);

  // The bet a start's "_betid_" names; 0 for none.
  static int32_t BetOf(const std::string& betId);
  // A start's entry: that bet taken from the record's gold;
  // PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY, and nothing taken, when the gold is short of it.
  static api::ErrorCode ChargeEntry(const std::string& betId, api::PlayerGame& record);

  // Pays `end.place`; `betId` and `roomId` are the start's "_betid_" and "_roomid_"; the XP it gave.
  static int32_t ApplyEnd(const End& end, const std::string& betId, const std::string& roomId, api::PlayerGame& record,
                          api::EndMatchReply& reply);
};

// The places of the online board matches, the server's: every player of a match reports its
// own end with the place its phone counted, and each place goes to one of them only.
// - An online end sits at a table: the latest one that holds no end of its player, names one
//   of its participants, and was opened (by its first end) after the end's match started;
//   else a table of its own. Its player is one of its participants whatever its list says;
//   a table names everyone its ends name (of each list, its first kMostSeats ids).
// - Its place is the one it claims unless another end of the table holds it; then the first
//   free place after that, within its seats, else none. A match ended again keeps its place.
// - The latest kMostTables tables are kept.
class BoardTables {
 public:
  static constexpr size_t kMostTables = 10'000;

  // The place paid for `playerId`'s end of `matchId`. `started` and `now` are points of one
  // count the owner keeps (the match's start, this end). An end off line keeps its claim.
  int32_t Place(const std::string& matchId, int64_t started, int64_t now, const std::string& playerId,
                const BoardGameRules::End& end);

 private:
  struct Seat {
    std::string matchId, playerId;
    int32_t place = 0;
  };
  struct Table {
    int64_t opened = 0;
    std::set<std::string> players;
    std::vector<Seat> seats;
  };
  void Forget(const Table& table);

  std::map<int64_t, Table> tables_;                                 // by when they opened
  std::unordered_map<std::string, std::set<int64_t>> byPlayer_;     // the tables naming each player
  std::unordered_map<std::string, int32_t> byMatch_;                // the place of each match ended
};

}  // namespace devserver
