#pragma once
// What a game server's stand-in hands to the backend's records: the wallet its purchases are
// paid from, and the matches it ends. Kept apart from the Purchase and Tournament services,
// so that a game server (and a test of one) needs no gRPC service to name them.
//
//   class QuizGame : public ZoneGame, public GameWallet { ... };   // pays the quiz's shop
//   quiz->setLedger(tournamentService->board());                     // its matches count there
//
// Implementations say which thread calls them.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/proto/Protos/base.pb.h"
#include "backend/proto/Protos/error.pb.h"

namespace devserver {

// Where a game's currencies live when the backend's records do not hold them.
class GameWallet {
 public:
  virtual ~GameWallet() = default;
  // Debits `total` of `currency` and grants `rewards`, all or nothing: 70101 when the player
  // holds less.
  virtual api::ErrorCode Pay(const std::string& player, const std::string& currency, int64_t total,
                             const std::vector<api::Reward>& rewards) = 0;
};

// What a game server tells of the matches it ends.
class PlayedMatches {
 public:
  virtual ~PlayedMatches() = default;
  // The player ended a match of the game with that score, won or not.
  virtual void Credit(const std::string& gameId, const std::string& playerId, int32_t score, bool won) = 0;
};

}  // namespace devserver
