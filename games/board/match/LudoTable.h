#pragma once
// Where every token of a match stands and what a move does: the rules under the scene's
// tokens. A token walks its seat's path cell by cell; the tokens standing on one cell are kept
// in arrival order (the order the cell lays them out and looks for captures in); tokens of one
// colour share a name and never capture each other; a safe cell keeps everyone.
//
// Positions are one-based on the token's `pathTile`: entry 0 is its yard slot, entries 1 to
// 57 its seat's path, so `iPos` is 1 in the yard and 58 once home.
//
//   LudoTable table;
//   int red = table.AddToken("red", 0, LudoBoard::PathOf("RedPlayer"));
//   if (table.IsCanBeMove(red, 6)) table.Open(red);
// Main thread only (it is the match scene's state).
#include <string>
#include <vector>

namespace jollivo::dicequest {

struct Gotu {
  std::string name;  // the seat's colour name, shared by its four tokens
  int index = 0;     // 0 to 3 within the seat
  std::vector<int> pathTile;  // [0] is the yard slot (no cell), then the path's cell numbers
  int iPos = 1;
  bool isReadyToStart = true;
  bool isOnWay = false;
  bool isFinish = false;
};

class LudoTable {
 public:
  LudoTable();

  // A new token in its yard; answers its id.
  int AddToken(std::string name, int index, const std::vector<int>& path);
  const Gotu& Token(int id) const { return tokens_.at(static_cast<size_t>(id)); }
  int TokenCount() const { return static_cast<int>(tokens_.size()); }
  // The tokens standing on the cell, in arrival order (none for a cell off the board).
  const std::vector<int>& TokensOn(int cell) const;
  // The cell the token stands on; 0 in the yard or once it walked home.
  int CellOf(int id) const;

  // A 6 opens a yard token; a token on the way may move unless it would pass the centre.
  bool IsCanBeMove(int id, int moveBy) const;
  // The bot's questions for the number n; a yard token's end cell is entry n too, although
  // opening only takes it onto its start cell.
  bool IsKillToOther(int id, int n) const;
  bool IsCanBeOpen(int id) const { return Token(id).isReadyToStart; }
  bool IsCanBeSafe(int id, int n) const;
  bool IsCanBeLal(int id, int n) const;
  bool IsNotSafe(int id) const;

  // Leaves the yard (the first step onto the start cell is then a `Step`).
  void Open(int id);
  // One step along the path; answers the cell reached. On the centre the token is home.
  int Step(int id);
  // Walks `steps` cells at once (game mode 2's opening walks).
  void Walk(int id, int steps);
  // The tokens of other colours standing where the token stopped, in arrival order: none on a
  // safe cell, and none while the token is not on the way.
  std::vector<int> Captures(int id) const;
  // A captured token goes back to its yard.
  void SendHome(int id);
  // Home without walking in (the seat finished): a token on the way stays on its cell,
  // hidden, where another colour may still capture it back to its yard.
  void Finish(int id);

 private:
  void Leave(int id);
  const std::vector<int>* EndCellOf(int id, int n) const;
  int EntryCell(int id, int entry) const;

  std::vector<Gotu> tokens_;
  std::vector<std::vector<int>> cells_;  // index = cell number; 0 unused
};

}  // namespace jollivo::dicequest
