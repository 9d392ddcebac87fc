#pragma once
// The Ludo board's reference data: cells 1 to 225 row by row from the top-left, the one loop
// of 52 cells every colour shares, each seat's path of 57 cells from its start cell to the
// centre, the safe, star and arrow cells, the colour zones, the emoji paths, the cells'
// drawing depths and how the tokens standing on one cell are laid out.
//
// The numbers never turn with the player's colour: "BluePlayer" always walks the blue path,
// whichever colour the board's base shows at its seat.
//
//   const auto& path = LudoBoard::PathOf("GreenPlayer");   // 24, 39, ..., 83, 113
//   int depth = LudoBoard::DepthOf(16);                    // 107
// Pure data and functions: safe from any thread.
#include <optional>
#include <string_view>
#include <vector>

namespace jollivo::dicequest {

enum class BoardColour { Red, Green, Yellow, Blue };

struct LudoBoard {
  static constexpr int kColumns = 15;
  static constexpr int kCellCount = 225;
  static constexpr int kCentre = 113;
  static constexpr int kPathLength = 57;
  // Entry i is how many steps token i first walks in game mode 2 (it starts on the board).
  static constexpr int kStartPositions[4] = {1, 48, 13, 56};

  // Arrow cells mark where a colour turns into its home column.
  struct Arrow {
    float clr[4];
    int ratation;  // degrees about the screen normal
  };

  // How the tokens on one cell stand: every token at one scale, token i at offsets[i].
  struct TokenLayout {
    float scale;
    std::vector<float> offsets;
  };

  // The 52 loop cells from red's start cell, in the direction of travel.
  static const std::vector<int>& Loop();
  // The seat's path ("RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"): 51 loop cells
  // from its start cell, its home column, then the centre. The developer paths are the start
  // cell, the home column and the centre only, so tokens reach home in a few moves. An
  // unknown seat name has an empty path.
  static const std::vector<int>& PathOf(std::string_view seatName, bool developer = false);
  // Nine cells from the yard cell beside the start cell to the centre.
  static const std::vector<int>& EmojiPathOf(std::string_view seatName);
  static BoardColour ColourOf(std::string_view seatName);
  static const char* SeatNameOf(BoardColour colour);
  // "red", "green", "yellow", "blue": the object name of the seat's tokens.
  static const char* ColourName(BoardColour colour);
  // The menus' colour index: 0 blue, 1 red, 2 green, 3 yellow.
  static BoardColour ColourOfIndex(int index);

  static const std::vector<int>& SafeCells();   // listSafeTileIndex
  static const std::vector<int>& StarCells();   // listStatTileIndex
  static const std::vector<int>& ArrowCells();  // listArrowTileIndex
  static bool IsSafe(int cell);
  static bool IsStar(int cell);
  static std::optional<Arrow> ArrowOf(int cell);
  // The colour whose zone tints the cell; the centre and the loop's plain cells have none.
  static std::optional<BoardColour> ZoneOf(int cell);

  static int RowOf(int cell) { return (cell - 1) / kColumns + 1; }
  static int ColumnOf(int cell) { return (cell - 1) % kColumns + 1; }
  // Lower rows draw over higher ones: 100 on the top row, 198 on the bottom row.
  static int DepthOf(int cell) { return 100 + 7 * (RowOf(cell) - 1); }
  // Whole pixels: the board is 15 cells of this width.
  static int CellWidth(int areaWidth) { return areaWidth / kColumns; }
  static TokenLayout LayoutFor(int tokens);
  // The steps token `index` walks at the start of game mode 2 on a path of `pathLength` cells;
  // a short path stops it on the cell before the centre rather than past its end.
  static int OpeningWalk(int index, int pathLength);
};

}  // namespace jollivo::dicequest
