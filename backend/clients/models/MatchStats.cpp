/*
 * Fills the match record and reports the start of a non-tutorial match from within the
 * constructor, if a hook is installed.
 */
#include "backend/clients/models/MatchStats.h"

#include "backend/clients/models/ModelEnvironment.h"

namespace quenbrook::core::models {

MatchStats::MatchStats(std::string matchId, std::string gameId, std::string matchMode, Details matchDetails,
                       bool isTutorial)
    : MatchId(std::move(matchId)), GameId(std::move(gameId)), MatchMode(std::move(matchMode)),
      IsTutorial(isTutorial), MatchDetails(std::move(matchDetails)) {
  // Passes the members, because the parameters have already been moved from.
  if (!isTutorial && modelEnvironment().MatchStart) modelEnvironment().MatchStart(MatchId, GameId, MatchMode, MatchDetails);
}

}  // namespace quenbrook::core::models
