/*
 * Sorts the movable tokens into groups by asking the table about each one, then takes the first
 * token of the best group that has any.
 */
#include "games/board/match/BotPlay.h"

namespace jollivo::dicequest {

int BotPlay::AICode(const LudoTable& table, const std::vector<int>& movable, int n, const SeatDice::Draw& draw) {
  if (movable.empty()) return -1;
  enum Group { kCapture, kOpen, kSafe, kHome, kUnsafe, kGroups };
  std::vector<int> groups[kGroups];
  for (int id : movable) {
    // Each token joins the first group whose question it answers yes, or none.
    if (table.IsKillToOther(id, n)) groups[kCapture].push_back(id);
    else if (table.IsCanBeOpen(id)) groups[kOpen].push_back(id);
    else if (table.IsCanBeSafe(id, n)) groups[kSafe].push_back(id);
    else if (table.IsCanBeLal(id, n)) groups[kHome].push_back(id);
    else if (table.IsNotSafe(id)) groups[kUnsafe].push_back(id);
  }
  // The coin is drawn only when both groups have tokens, so the number of draws depends on the
  // position.
  auto pick = [&](Group first, Group second) -> const std::vector<int>* {
    if (!groups[first].empty() && !groups[second].empty()) return draw(0, 2) == 0 ? &groups[first] : &groups[second];
    if (!groups[first].empty()) return &groups[first];
    if (!groups[second].empty()) return &groups[second];
    return nullptr;
  };
  const std::vector<int>* taken = pick(kCapture, kOpen);
  if (!taken) taken = pick(kSafe, kHome);
  if (!taken && !groups[kUnsafe].empty()) taken = &groups[kUnsafe];
  // Needs `draw` to leave out its upper bound: with three movable tokens, draw(0, 3) must give 0
  // to 2.
  if (!taken) return movable[static_cast<size_t>(draw(0, static_cast<int>(movable.size())))];
  // Groups were filled in the order of `movable`, so the front is the lowest index.
  return taken->front();
}

}  // namespace jollivo::dicequest
