#pragma once
// The results screen at the end of a friends-mode game: the final scoreboard of the players
// still in the game, highest first; the players whose answers were picked most (the foolers)
// and, in the bluff mode, those who picked others' answers most (the fooled); the winners line
// of the funniest-answer game; and the end-of-game actions (EndOfGameScreen).
//
// Guarantees:
// - Players who left are on no table, whatever the results name; zero and negative counts are
//   left out; equal scores and counts keep the results' order.
// - myScore is the local player's count of the last showing, 0 without one.
// - Each showing ends the hosted game once, with no result.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "games/cards/friends/EndOfGame.h"
#include "games/cards/shell/GameRecords.h"

namespace jollivo::cards {

class GameResults : public EndOfGameScreen {
 public:
  static constexpr const char* kStandup = " can start a career in Standup";

  // --- set by the scene ---
  engine::Handle<engine::ui::Table> scoreboard, fooler_table, fooled_table, tables_table, scroll_table, winners_area;
  // profile_ref: a scoreboard player; stat_row_ref: a row with "profile_name_lbl" and "score_lbl".
  engine::Handle<engine::GameObject> profile_ref, stat_row_ref;
  engine::Handle<engine::ui::Label> fooler_title, fooled_title, winner_lbl;

  // The funniest-answer game's line for its winners.
  static std::string WinnersLine(const std::vector<ProfileInfo>& winners);

  void FetchResults();

 protected:
  void OnEnable() override;

 private:
  void FillScoreboard();
  void FillTable(const engine::Handle<engine::ui::Table>& table, const char* key, bool mine);
};

}  // namespace jollivo::cards
