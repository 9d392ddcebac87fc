#pragma once
// What a match end of the board game (game code "dq_ludo") does to the player's record, in
// place of the rules every other game's end follows (MatchService.h).
//
// Rules it keeps, for the rounds of one end:
// - The place is the number after the first round stat "p:" (1 is first); the seats are the
//   rounds' "players", else the last digit of the round's "mode" (the game's tracker code),
//   from 2 to the table's kMostSeats. An end without a place, or with one past its seats,
//   gives nothing.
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
// Stateless; any thread.
#include <cstdint>
#include <string>

#include "backend/proto/Protos/error.pb.h"
#include "backend/proto/Protos/match.pb.h"

namespace devserver {

struct BoardGameRules {
  static constexpr const char* kGameCode = "dq_ludo";
  static constexpr int32_t kPlaceXp[] = {50, 30, 20, 10};
  static constexpr int32_t kPlaceGold[] = {100, 50, 20, 0};
  static constexpr int32_t kWinGems = 5;
  static constexpr int64_t kMostSeats = 4;

  // The bet a start's "_betid_" names; 0 for none.
  static int32_t BetOf(const std::string& betId);
  // A start's entry: that bet taken from the record's gold;
  // PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY, and nothing taken, when the gold is short of it.
  static api::ErrorCode ChargeEntry(const std::string& betId, api::PlayerGame& record);

  // `betId` and `roomId` are the start's "_betid_" and "_roomid_"; the XP it gave.
  static int32_t ApplyEnd(const api::EndMatchRequest& request, const std::string& betId, const std::string& roomId,
                          api::PlayerGame& record, api::EndMatchReply& reply);
};

}  // namespace devserver
