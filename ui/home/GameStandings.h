#pragma once
// A game's standings from the backend, as the leaderboard popup reads them. The leaderboards
// document ships one definition per ranked game: its game code ("game"), the backend's
// tournament ("tournament") and the page to show ("pg" of "rp" rows), with no rows. Show()
// asks the backend for that page, fills the definition's "lb" with the rows in the order the
// backend ranks them (each row's name "nm" and score "gd"/"pts"), saves the document over the
// data folder's copy with that leaderboard first, so it is the current one, and opens the
// popup for the game. The shipped definitions are the base of every save, so a newer build's
// list is never hidden by an older copy. The player's own standing becomes the score the
// device keeps (PlayerProfile), which the popup shows on their row.
//
// The mini leaderboards of the description popup take the top of a game's daily and
// all-time standings through FetchTop.
//
// Home's part: the game its description popup started (Launched) has its standings opened
// once home is shown again (ShowAfterReturn), as the logged panel does when the app comes
// back after a tile's launch.
//
//   GameStandings::Show("jv_twinpeek", "Twinpeek");
//
// A game the document does not define, a player not signed in, a backend without a game
// service or a failed fetch: the loader goes, the popup stays closed and the log says why.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBLeaderboardManager.h"
#include "framework/Json.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class GameStandings {
 public:
  static constexpr const char* kGameKey = "game";
  static constexpr const char* kTournamentKey = "tournament";
  static constexpr const char* kHeader = "Leaderboards";
  // The standings the backend keeps for every game: the day's and all time.
  static constexpr const char* kDaily = "daily";
  static constexpr const char* kAllTime = "all-time";
  // The top rows of a standing, in the backend's order; none when they could not be had.
  using TopDone = vintor::OnceCallback<void(std::optional<QBLeaderboardRows>)>;

  struct Row {
    std::string name;
    int32_t score = 0;
  };

  static void Show(const std::string& gameCode, const std::string& title);
  // Whether the leaderboards document ranks the game.
  static bool IsRanked(const std::string& gameCode);
  static void FetchTop(const std::string& gameCode, const std::string& standing, int count, TopDone done);

  static void Launched(const GameItem& game);
  static void ShowAfterReturn();

  // The definition of the game in the document, or none.
  static vintor::JsonObjectPtr DefinitionOf(const vintor::JsonObject& document, const std::string& gameCode);
  // The document with that definition's rows set and the definition moved first; none when
  // the document defines no such game. The document itself is changed.
  static vintor::JsonObjectPtr Filled(vintor::JsonObjectPtr document, const std::string& gameCode,
                                      const std::vector<Row>& rows);
};

}  // namespace quenbrook::home
