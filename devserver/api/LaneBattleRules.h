#pragma once
// What a match end of the lane battle (game code "hcz") does to the player's record, in place
// of the rules every other game's end follows (MatchService.h). The arenas' trophy rules are
// those the game ships (its "Areana" document: "id", "trp_id", "tryPool", "tryWin",
// "tryLose", "tryTie", "unlocked" and "unDepArenaId" of each entry).
//
// Rules it keeps, for the rounds of one end:
// - A tutorial end (a round with "tutorial" true) adds 1 to "tt" as an int, and nothing else.
// - Otherwise the result is the rounds' "quit", else "tie", else "loss", else "win" count
//   (above 0), in that order of precedence; a quit counts as a loss: 1 is added to "wn",
//   "ls" or "ti".
// - The arena named by the rounds' "arena" moves its trophy stat ("trp_id"): a win adds
//   "tryWin", a tie "tryTie", a loss or a quit takes "tryLose"; the stat stays within 0 and
//   "tryPool". "tr" is then the sum of every arena's trophy stat.
// - "xp" grows by kXpWin, kXpTie, kXpLoss or kXpQuit.
// - The reply's earnings hold one entry, "<arena id>:<w|l|t|q>", listing the arena's trophy
//   id with the trophies the stat moved by, "ot" with the opponent's move (a win: minus
//   "tryLose"; a loss or a quit: "tryWin"; a tie: "tryTie") and "xp" with the XP given.
// - Every arena that depends on this one and whose threshold ("unlocked", above 0) the new
//   trophy count reaches is unlocked, once, in the record and in the reply.
// An arena the rules do not hold moves no trophies and has no earnings entry.
//
// Immutable once made; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/proto/Protos/match.pb.h"
#include "framework/Json.h"

namespace devserver {

class LaneBattleRules {
 public:
  static constexpr const char* kGameCode = "hcz";
  static constexpr int32_t kXpWin = 10, kXpTie = 5, kXpLoss = 2, kXpQuit = 0;

  struct Arena {
    std::string id, trophyId, dependsOn;
    int32_t pool = 0, win = 0, lose = 0, tie = 0, unlockAt = 0;
  };

  // From the game's arena document; none when it does not read as one.
  static std::optional<LaneBattleRules> FromDocument(const vintor::JsonObject& document);
  explicit LaneBattleRules(std::vector<Arena> arenas) : arenas_(std::move(arenas)) {}

  // Changes the record and fills the reply's earnings and unlocked items; the XP it gave.
  int32_t ApplyEnd(const api::EndMatchRequest& request, api::PlayerGame& record, api::EndMatchReply& reply) const;

  const std::vector<Arena>& Arenas() const { return arenas_; }

 private:
  std::vector<Arena> arenas_;
};

}  // namespace devserver
