/*
 * Holds the board's fixed tables and answers questions about them without keeping any changing
 * state. One row per seat in Seats() feeds the paths, emoji paths, zones and seat names, and
 * Loop() supplies the shared cells that BuildPath cuts into a route for each seat. Names are
 * looked up through SeatNamed, which may find nothing, while colours index the table directly.
 * Tables are built on first use and handed out by reference, so callers may keep those references.
 */
#include "games/board/match/LudoBoard.h"

#include <algorithm>
#include <array>
#include <string>

namespace jollivo::dicequest {
namespace {

struct SeatTable {
  const char* name;
  BoardColour colour;
  // Index in Loop() of the seat's start cell; the seats lie 13 cells apart, a quarter of the loop.
  int loopOffset;
  std::array<int, 5> homeColumn;
  std::vector<int> emojiPath;
  // Each colour's tint: its 6 by 6 yard is added to these.
  std::array<int, 7> zoneExtra;
  int yardTop, yardLeft;  // first row and column of the yard
};

// The rows must stay in the order of the BoardColour enum, because SeatOf and PathOf use the
// colour's value as the index.
const std::array<SeatTable, 4>& Seats() {
  static const std::array<SeatTable, 4> seats{{
      {"RedPlayer", BoardColour::Red, 0, {107, 108, 109, 110, 111}, {77, 92, 107, 108, 109, 110, 111, 112, 113},
       {92, 107, 108, 109, 110, 111, 112}, 1, 1},
      {"GreenPlayer", BoardColour::Green, 13, {23, 38, 53, 68, 83}, {25, 24, 23, 38, 53, 68, 83, 98, 113},
       {24, 23, 38, 53, 68, 83, 98}, 1, 10},
      {"YellowPlayer", BoardColour::Yellow, 26, {119, 118, 117, 116, 115}, {149, 134, 119, 118, 117, 116, 115, 114, 113},
       {134, 119, 118, 117, 116, 115, 114}, 10, 10},
      {"BluePlayer", BoardColour::Blue, 39, {203, 188, 173, 158, 143}, {201, 202, 203, 188, 173, 158, 143, 128, 113},
       {202, 203, 188, 173, 158, 143, 128}, 10, 1},
  }};
  return seats;
}

const SeatTable* SeatNamed(std::string_view name) {
  for (const auto& seat : Seats())
    if (name == seat.name) return &seat;
  return nullptr;
}

const SeatTable& SeatOf(BoardColour colour) { return Seats()[static_cast<size_t>(colour)]; }

// Gives 51 + 5 + 1 = 57 cells, or 1 + 5 + 1 = 7 for a developer path. Green begins at loop[13] =
// 24, leaves the loop at loop[11] = 8 and turns into 23.
std::vector<int> BuildPath(const SeatTable& seat, bool developer) {
  const auto& loop = LudoBoard::Loop();
  std::vector<int> path;
  // The 52nd loop cell, the one just before the start cell, is never entered.
  const int loopCells = developer ? 1 : static_cast<int>(loop.size()) - 1;
  // The remainder carries a seat past the end of the list: blue starts at index 39, so its step k
  // = 13 lands on loop[0], cell 92.
  for (int k = 0; k < loopCells; ++k) path.push_back(loop[static_cast<size_t>((seat.loopOffset + k) % 52)]);
  path.insert(path.end(), seat.homeColumn.begin(), seat.homeColumn.end());
  path.push_back(LudoBoard::kCentre);
  return path;
}

bool Contains(const std::vector<int>& cells, int cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

const std::vector<int>& LudoBoard::Loop() {
  static const std::vector<int> loop{92,  93,  94,  95,  96,  82,  67,  52,  37,  22,  7,   8,   9,
                                     24,  39,  54,  69,  84,  100, 101, 102, 103, 104, 105, 120, 135,
                                     134, 133, 132, 131, 130, 144, 159, 174, 189, 204, 219, 218, 217,
                                     202, 187, 172, 157, 142, 126, 125, 124, 123, 122, 121, 106, 91};
  return loop;
}

const std::vector<int>& LudoBoard::PathOf(std::string_view seatName, bool developer) {
  static const auto paths = [] {
    std::array<std::array<std::vector<int>, 2>, 4> built;
    for (size_t i = 0; i < 4; ++i) built[i] = {BuildPath(Seats()[i], false), BuildPath(Seats()[i], true)};
    return built;
  }();
  static const std::vector<int> none;
  const SeatTable* seat = SeatNamed(seatName);
  if (!seat) return none;
  return paths[static_cast<size_t>(seat->colour)][developer ? 1 : 0];
}

const std::vector<int>& LudoBoard::EmojiPathOf(std::string_view seatName) {
  static const std::vector<int> none;
  const SeatTable* seat = SeatNamed(seatName);
  return seat ? seat->emojiPath : none;
}

// An unknown name answers Red, so a caller can't tell it from the real red seat by this result
// alone.
BoardColour LudoBoard::ColourOf(std::string_view seatName) {
  const SeatTable* seat = SeatNamed(seatName);
  return seat ? seat->colour : BoardColour::Red;
}

const char* LudoBoard::SeatNameOf(BoardColour colour) { return SeatOf(colour).name; }

const char* LudoBoard::ColourName(BoardColour colour) {
  static const char* const names[] = {"red", "green", "yellow", "blue"};
  return names[static_cast<size_t>(colour)];
}

// Indexes outside 0 to 3 wrap both ways: 5 gives red, and -1 becomes 3, yellow. Adding 4 is needed
// because the C++ remainder of a negative number is not positive.
BoardColour LudoBoard::ColourOfIndex(int index) {
  static const BoardColour colours[] = {BoardColour::Blue, BoardColour::Red, BoardColour::Green, BoardColour::Yellow};
  return colours[static_cast<size_t>(((index % 4) + 4) % 4)];
}

// Each start cell is followed by the star cell eight steps further along the loop, as 92 and then
// 37.
const std::vector<int>& LudoBoard::SafeCells() {
  static const std::vector<int> cells{92, 37, 24, 103, 134, 189, 202, 123};
  return cells;
}

const std::vector<int>& LudoBoard::StarCells() {
  static const std::vector<int> cells{37, 103, 189, 123};
  return cells;
}

// These must match the cases in ArrowOf; each is the 51st cell of one seat's full path.
const std::vector<int>& LudoBoard::ArrowCells() {
  static const std::vector<int> cells{106, 8, 120, 218};
  return cells;
}

bool LudoBoard::IsSafe(int cell) { return Contains(SafeCells(), cell); }
bool LudoBoard::IsStar(int cell) { return Contains(StarCells(), cell); }

std::optional<LudoBoard::Arrow> LudoBoard::ArrowOf(int cell) {
  // The standard colours times 0.8 in all four channels.
  switch (cell) {
    case 106: return Arrow{{0.8f, 0, 0, 0.8f}, 0};
    case 8: return Arrow{{0, 0.8f, 0, 0.8f}, -90};
    case 120: return Arrow{{0.8f, 0.922f * 0.8f, 0.016f * 0.8f, 0.8f}, 180};
    case 218: return Arrow{{0, 0, 0.8f, 0.8f}, 90};
    default: return std::nullopt;
  }
}

std::optional<BoardColour> LudoBoard::ZoneOf(int cell) {
  if (cell < 1 || cell > kCellCount) return std::nullopt;
  // Zones are tested red, green, blue, yellow; they do not overlap, so the order never shows.
  for (BoardColour colour : {BoardColour::Red, BoardColour::Green, BoardColour::Blue, BoardColour::Yellow}) {
    const SeatTable& seat = SeatOf(colour);
    const int r = RowOf(cell), c = ColumnOf(cell);
    // Yards span rows and columns 1 to 6 or 10 to 15. Cell 24 is in row 2, column 9, outside
    // green's yard, and is green only through zoneExtra.
    const bool inYard = r >= seat.yardTop && r < seat.yardTop + 6 && c >= seat.yardLeft && c < seat.yardLeft + 6;
    if (inYard || std::find(seat.zoneExtra.begin(), seat.zoneExtra.end(), cell) != seat.zoneExtra.end()) return colour;
  }
  return std::nullopt;
}

LudoBoard::TokenLayout LudoBoard::LayoutFor(int tokens) {
  static const std::array<TokenLayout, 7> layouts{{
      {1.0f, {0}},
      {0.7f, {-12, 12}},
      {0.6f, {-12, 0, 12}},
      {0.5f, {-15, -5, 5, 15}},
      {0.5f, {-20, -10, 0, 10, 20}},
      {0.45f, {-20, -12, -4, 4, 12, 20}},
      {0.45f, {-21, -14, -7, 0, 7, 14, 21}},
  }};
  // No tokens means no offsets, so a caller that reads offsets[0] must ask for at least one token.
  if (tokens <= 0) return {1.0f, {}};
  if (tokens <= 7) return layouts[static_cast<size_t>(tokens - 1)];
  // Eight or more (a safe cell of a four-seat match): the last row's scale, spread evenly
  // over the last row's width.
  TokenLayout spread{0.45f, {}};
  // Eight tokens stand 42 / 7 = 6 apart, from -21 to 21.
  for (int i = 0; i < tokens; ++i) spread.offsets.push_back(-21.0f + 42.0f * float(i) / float(tokens - 1));
  return spread;
}

// On a 7-cell path token 1 walks min(48, 6) = 6 steps; on a 57-cell path all four table values
// stand. An empty path gives 0.
int LudoBoard::OpeningWalk(int index, int pathLength) {
  const int steps = kStartPositions[std::clamp(index, 0, 3)];
  return std::min(steps, std::max(pathLength - 1, 0));
}

}  // namespace jollivo::dicequest
