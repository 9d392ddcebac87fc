#pragma once
// The match record the in-house REST API's match calls read: ids, mode, outcome flags, the
// values of each round and the player's score. A match that is not a tutorial reports its
// start to the REST API as it is made.
//
//   MatchStats match("m-1", "pennyvault", "bot", {{{"round", int32_t{1}}}}, false);
//   match.ChangeScore(10);
//   match.EndMatch();
//
// Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quenbrook::core::models {

// The JSON keys of one entry of a round-end breakdown.
namespace RoundEndBreakDownSchema {
inline constexpr const char* Key = "key";
inline constexpr const char* Rewards = "rwd";
inline constexpr const char* Description = "ds";
inline constexpr const char* XP = "xp";
}  // namespace RoundEndBreakDownSchema

class MatchStats {
 public:
  using Details = std::vector<std::map<std::string, std::any>>;

  MatchStats(std::string matchId, std::string gameId, std::string matchMode, Details matchDetails, bool isTutorial);

  void ChangeScore(int32_t delta) { Score += delta; }
  void EndMatch() { hasEnded_ = true; }
  bool HasEnded() const { return hasEnded_; }

  std::string MatchId;
  std::string GameId;
  std::string MatchMode;
  bool DidWin = false;
  bool IsTutorial = false;
  bool IsPrivate = false;
  Details MatchDetails;
  int32_t Score = 0;

 private:
  bool hasEnded_ = false;
};

}  // namespace quenbrook::core::models
