/*
 * Keeps each token's place in two forms that must agree: `iPos` and the flags on the token, and
 * the ids listed per cell. Leave takes an id out of its cell and finds that cell through CellOf,
 * so it has to run before `iPos` or the flags change, as Step and SendHome do. Since `iPos` is 1
 * in the yard, a token stands on path entry `iPos - 1` and its next cell is entry `iPos`.
 */
#include "games/board/match/LudoTable.h"

#include <algorithm>

#include "games/board/match/LudoBoard.h"

namespace jollivo::dicequest {

LudoTable::LudoTable() : cells_(LudoBoard::kCellCount + 1) {}

int LudoTable::AddToken(std::string name, int index, const std::vector<int>& path) {
  Gotu token;
  token.name = std::move(name);
  token.index = index;
  token.pathTile.push_back(0);
  token.pathTile.insert(token.pathTile.end(), path.begin(), path.end());
  tokens_.push_back(std::move(token));
  return TokenCount() - 1;
}

const std::vector<int>& LudoTable::TokensOn(int cell) const {
  // The caller gets the live list, which later steps and captures change; cells off the board
  // share one empty list.
  static const std::vector<int> none;
  if (cell < 1 || cell > LudoBoard::kCellCount) return none;
  return cells_[static_cast<size_t>(cell)];
}

int LudoTable::EntryCell(int id, int entry) const {
  const Gotu& token = Token(id);
  if (entry < 1 || entry >= static_cast<int>(token.pathTile.size())) return 0;
  return token.pathTile[static_cast<size_t>(entry)];
}

int LudoTable::CellOf(int id) const {
  const Gotu& token = Token(id);
  // A token of a finished seat stays, hidden, where it stood; one that walked home is off the board.
  const bool hiddenOnCell = token.isFinish && token.iPos < static_cast<int>(token.pathTile.size());
  return token.isOnWay || hiddenOnCell ? EntryCell(id, token.iPos - 1) : 0;
}

bool LudoTable::IsCanBeMove(int id, int moveBy) const {
  const Gotu& token = Token(id);
  if (moveBy < 1) return false;
  if (moveBy == 6 && token.isReadyToStart) return true;
  // Reaching the centre needs the exact number: with 58 entries, a token at 55 may move 3 but not
  // 4.
  return token.isOnWay && token.iPos + moveBy <= static_cast<int>(token.pathTile.size());
}

bool LudoTable::IsKillToOther(int id, int n) const {
  if (n < 1) return false;
  // At `iPos` 10 a 4 looks at entry 13; past the path's end the cell is 0 and nothing can be
  // captured.
  const int cell = EntryCell(id, Token(id).iPos - 1 + n);
  if (cell == 0 || LudoBoard::IsSafe(cell)) return false;
  const auto& there = TokensOn(cell);
  return std::any_of(there.begin(), there.end(), [&](int other) { return Token(other).name != Token(id).name; });
}

bool LudoTable::IsCanBeSafe(int id, int n) const {
  return n >= 1 && LudoBoard::IsSafe(EntryCell(id, Token(id).iPos - 1 + n));
}

bool LudoTable::IsCanBeLal(int id, int n) const {
  return n >= 1 && Token(id).iPos + n == static_cast<int>(Token(id).pathTile.size());
}

bool LudoTable::IsNotSafe(int id) const { return !LudoBoard::IsSafe(EntryCell(id, Token(id).iPos - 1)); }

void LudoTable::Open(int id) {
  Gotu& token = tokens_.at(static_cast<size_t>(id));
  // Only the flags change: `iPos` stays 1 and the token is on no cell until its first Step.
  token.isReadyToStart = false;
  token.isOnWay = true;
}

void LudoTable::Leave(int id) {
  const int cell = CellOf(id);
  if (cell == 0) return;
  auto& there = cells_[static_cast<size_t>(cell)];
  there.erase(std::remove(there.begin(), there.end(), id), there.end());
}

int LudoTable::Step(int id) {
  Gotu& token = tokens_.at(static_cast<size_t>(id));
  const int target = EntryCell(id, token.iPos);
  if (!token.isOnWay || target == 0) return 0;
  Leave(id);
  ++token.iPos;
  if (token.iPos == static_cast<int>(token.pathTile.size())) {
    // Home: the token leaves the board, so nobody can be captured on the centre.
    token.isFinish = true;
    token.isOnWay = false;
    token.isReadyToStart = false;
  } else {
    cells_[static_cast<size_t>(target)].push_back(id);
  }
  return target;
}

void LudoTable::Walk(int id, int steps) {
  // Steps left over once the token is home do nothing, as Step answers 0 for a token not on the
  // way.
  for (int i = 0; i < steps; ++i) Step(id);
}

std::vector<int> LudoTable::Captures(int id) const {
  std::vector<int> captured;
  const int cell = CellOf(id);
  if (cell == 0 || LudoBoard::IsSafe(cell)) return captured;
  // Tokens hidden by Finish are still listed on their cell, so they are captured too.
  for (int other : TokensOn(cell))
    if (Token(other).name != Token(id).name) captured.push_back(other);
  return captured;
}

void LudoTable::SendHome(int id) {
  Leave(id);
  Gotu& token = tokens_.at(static_cast<size_t>(id));
  token.iPos = 1;
  token.isReadyToStart = true;
  token.isOnWay = false;
  token.isFinish = false;
}

void LudoTable::Finish(int id) {
  // A token that walked in is already finished; the others keep `iPos` and their cell entry, by
  // which CellOf still finds them.
  if (Token(id).isFinish) return;
  Gotu& token = tokens_.at(static_cast<size_t>(id));
  token.isFinish = true;
  token.isReadyToStart = false;
  token.isOnWay = false;
}

}  // namespace jollivo::dicequest
