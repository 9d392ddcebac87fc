#pragma once
// What the match ledger (MatchService.h) holds of one player's matches, as tests read it. In a
// header of its own, so a test that reads it compiles none of the match service's gRPC.
#include <string>
#include <vector>

#include "backend/proto/Protos/match.pb.h"

namespace devserver {

class MatchLedger;

struct MatchEnds {
  std::string matchId;
  // In arrival order, refused ones included, among the latest the ledger's log keeps.
  std::vector<api::EndMatchRequest> ends;
};

// The matches the player started, in start order, each with the ends it received.
std::vector<MatchEnds> EndsOfMatchesOf(const MatchLedger& ledger, const std::string& playerId);

}  // namespace devserver
