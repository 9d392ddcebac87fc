#pragma once
// One Ludo match's rules from set-up to the finishing order, on one device: who sits where
// and shows which colour, the shuffled turn order, each seat's rolls from its own dice
// generator, the tokens that may move, extra rolls, seats finishing in order and the end when
// at most one seat still plays. The scene's controller, seats and tokens show what it decides
// and pace it; it keeps no time itself.
//
//   LudoMatch match(settings);
//   int n = match.Roll();
//   auto movable = match.Movable(n);
//   LudoMatch::Next next = movable.empty() ? match.NoMove() : match.Move(movable.front());
// Main thread only.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/board/match/LudoBoard.h"
#include "games/board/match/LudoTable.h"
#include "games/board/match/SeatDice.h"
#include "games/board/online/OnlineSeating.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

// What the menus leave for the match.
struct MatchSettings {
  int iGameMode = 1;       // 0 first token in wins, 1 all tokens in, 2 fast: all tokens in
  bool IsAiMode = true;    // against the computer; else pass-and-play
  int iAiCounrt = 1;       // bots against the human: 1 or 3
  int iRotationIndex = 1;  // the human's colour: 0 blue, 1 red, 2 green, 3 yellow
  std::string PlayerNameInAiMode = "BluePlayer";
  std::vector<std::string> arrOfPlayers = {};  // the seats in play
  bool isCheatOn = false;                      // developer paths
  // Online: where the room's players sit on this device, and their names by seat. The seats
  // keep their order and blue, the first to join, plays first.
  std::optional<OnlineSeating> online = {};
  std::array<std::string, 4> onlineNames = {};
  // Pass-and-play: the names the players gave their seats, by seat name; a seat without one
  // shows its seat name.
  std::map<std::string, std::string> passAndPlayNames = {};
  // The pack whose characters the seats' tokens wear (the profile's current one); online each
  // seat's player's own, by seat. Empty wears the default pack.
  std::string packId = {};
  std::array<std::string, 4> onlinePacks = {};
  // Off line each seat's skin id, by seat, whose lines its characters say.
  std::array<int, 4> skinIds = {1, 1, 1, 1};
  // Each seat's picture, an avatar sprite name, by seat.
  std::array<std::string, 4> avatars = {};
  // On line the address of another player's own picture, by seat; empty shows the avatar.
  std::array<std::string, 4> pictureUrls = {};
  // On line each seat's player's backend id, by seat, which its voice control goes by.
  std::array<std::string, 4> playerIds = {};
};

struct LudoSeat {
  std::string name = {};      // the seat object's name; the path it walks
  BoardColour playing = {};   // the colour it shows (its own in pass-and-play)
  bool isAI = false;
  std::string PlayerName = {};
  std::string sPackId = {};  // the pack its tokens' characters come from
  std::string sSkinName = {};  // off line the skin id of all four; on line each token's is its index + 1
  std::vector<int> arrGotu = {};  // its four tokens on the table, in index order
  SeatDice dice = {};
  int iFinishGotuCount = 0;
  bool bIsFullFinish = false;
  PlayerData pData = {};
};

class LudoMatch {
 public:
  enum class Next { RollAgain, TurnPassed, Over };

  LudoMatch(MatchSettings settings, SeatDice::Draw draw = {});

  // 90 x the human's colour against the computer, else 0.
  int BoardRotation() const { return rotation_; }
  // Index 0 "BluePlayer", 1 "RedPlayer", 2 "GreenPlayer", 3 "YellowPlayer"; seats not in play
  // stay out of `Players`.
  const std::vector<LudoSeat>& Seats() const { return seats_; }
  // The seats in play in turn order (indices into `Seats`), and whose turn it is.
  const std::vector<int>& Players() const { return players_; }
  int SelectedPlayer() const { return players_.empty() ? -1 : players_[static_cast<size_t>(iPlayerIndex_)]; }
  const LudoTable& Table() const { return table_; }
  bool isGameOver() const { return isGameOver_; }
  const MatchSettings& Settings() const { return settings_; }
  int TokensNeededHome() const { return settings_.iGameMode == 0 ? 1 : 4; }
  // The records of the seats in play, in set-up order.
  std::vector<PlayerData> listPlayerData() const;

  // The current seat's number for this roll; a new turn allows two sixes again.
  int Roll(bool timeOutAutoPlay = false);
  // Online, a seat another device owns: the number its owner rolled there.
  int RollAs(int number);
  // The current seat's tokens that may move by n, in token index order.
  std::vector<int> Movable(int n) const;
  // The token a bot taps among `movable` (one alone moves by itself).
  int BotChoice(const std::vector<int>& movable, int n) const;
  // Moves the token by the last number and answers what follows for the current seat.
  Next Move(int token);
  // How many tokens the last move sent home.
  int LastCaptured() const { return lastCaptured_; }
  // No token could move: the turn passes.
  Next NoMove() { return PassTurn(); }
  // A seat's player left: it leaves the turn order; the next seat plays if it was its turn.
  void RemodePlayer(const std::string& name);
  // The same by seat, for online players, whose names may repeat.
  void RemoveSeat(int seat);

 private:
  Next PassTurn();
  void EndMatch();
  bool EnoughFinished() const;

  MatchSettings settings_;
  SeatDice::Draw draw_;
  LudoTable table_;
  std::vector<LudoSeat> seats_;
  std::vector<int> players_;
  std::vector<int> setUpOrder_;
  int iPlayerIndex_ = 0;
  int iWinnerPos_ = 0;
  int rotation_ = 0;
  int number_ = 0;
  int lastCaptured_ = 0;
  bool newTurn_ = true;
  bool isGameOver_ = false;
};

}  // namespace jollivo::dicequest
