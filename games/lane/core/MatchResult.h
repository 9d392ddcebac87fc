#pragma once
// A match's result, named one way for each reader: the popups' result codes, the screens'
// labels and the analytics' round results. The match reporting keeps the stats' own names.
//
//   label->setText(ResultLabel(OutcomeOf(isBlueLose, isDraw)));
#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

enum class MatchOutcome { Won, Lost, Tie };

// A draw wins over the loss flag.
constexpr MatchOutcome OutcomeOf(bool isBlueLose, bool isDraw) {
  return isDraw ? MatchOutcome::Tie : isBlueLose ? MatchOutcome::Lost : MatchOutcome::Won;
}
// The other side's outcome.
constexpr MatchOutcome Opposite(MatchOutcome outcome) {
  return outcome == MatchOutcome::Won ? MatchOutcome::Lost : outcome == MatchOutcome::Lost ? MatchOutcome::Won : outcome;
}
constexpr int ResultCode(MatchOutcome outcome) {
  return outcome == MatchOutcome::Won    ? Hornclash::GameConfig::WIN
         : outcome == MatchOutcome::Lost ? Hornclash::GameConfig::LOSE
                                         : Hornclash::GameConfig::TIE;
}
// A result code back to its outcome; anything but WIN and LOSE reads as a tie.
constexpr MatchOutcome OutcomeOfCode(int code) {
  return code == Hornclash::GameConfig::WIN    ? MatchOutcome::Won
         : code == Hornclash::GameConfig::LOSE ? MatchOutcome::Lost
                                               : MatchOutcome::Tie;
}
constexpr const char* ResultLabel(MatchOutcome outcome) {
  return outcome == MatchOutcome::Won ? "WINNER!" : outcome == MatchOutcome::Lost ? "LOSER" : "TIE";
}
constexpr const char* RoundResult(MatchOutcome outcome) {
  return outcome == MatchOutcome::Won ? "won" : outcome == MatchOutcome::Lost ? "lost" : "tie";
}

}  // namespace jollivo::lane
