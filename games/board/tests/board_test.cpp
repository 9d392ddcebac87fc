// The board's numbers: paths, special cells, zones, depths, cell sizes and token layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/board/match/LudoBoard.h"

namespace jollivo::dicequest {
namespace {

// The tables below are indexed in this order, so a row's position decides which seat it describes.
const char* const kSeats[] = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};

bool OnPath(const std::vector<int>& path, int cell) { return std::find(path.begin(), path.end(), cell) != path.end(); }

// Cells are numbered from 1, fifteen to a row, so 24 to 39 is one row down and 113 is the centre.
// A path has 51 loop cells, 5 of the home column and the centre, 57 in all.
TEST(Board, EveryPathRunsFiftyOneLoopCellsItsHomeColumnAndTheCentre) {
  EXPECT_EQ(LudoBoard::PathOf("GreenPlayer"),
            (std::vector<int>{24,  39,  54,  69,  84,  100, 101, 102, 103, 104, 105, 120, 135, 134, 133,
                              132, 131, 130, 144, 159, 174, 189, 204, 219, 218, 217, 202, 187, 172, 157,
                              142, 126, 125, 124, 123, 122, 121, 106, 91,  92,  93,  94,  95,  96,  82,
                              67,  52,  37,  22,  7,   8,   23,  38,  53,  68,  83,  113}));
  // Each tail is the last loop cell, the five home cells and the centre. The cell next to the
  // centre is stepped over: red goes from 111 straight to 113, without 112.
  const std::vector<int> tails[] = {{106, 107, 108, 109, 110, 111, 113},
                                    {8, 23, 38, 53, 68, 83, 113},
                                    {120, 119, 118, 117, 116, 115, 113},
                                    {218, 203, 188, 173, 158, 143, 113}};
  const int starts[] = {92, 24, 134, 202};
  for (int s = 0; s < 4; ++s) {
    const auto& path = LudoBoard::PathOf(kSeats[s]);
    ASSERT_EQ(path.size(), 57u) << kSeats[s];
    EXPECT_EQ(path.front(), starts[s]);
    EXPECT_EQ(std::vector<int>(path.end() - 7, path.end()), tails[s]) << kSeats[s];
    EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), 57u) << "no cell twice on " << kSeats[s];
    // The loop has 52 cells and a path covers 51, leaving out the one just behind its start. Red
    // starts on 92 and turns in at 106, so 91 is the cell it never reaches.
    EXPECT_EQ(OnPath(path, 91), s != 0) << "91 is on every path but red's: " << kSeats[s];
  }
  // An unknown seat gives an empty path, not an error.
  EXPECT_TRUE(LudoBoard::PathOf("PurplePlayer").empty());
}

// One start cell, five home cells and the centre make 7, so a token can finish after 6 steps.
TEST(Board, DeveloperPathsAreTheStartCellTheHomeColumnAndTheCentre) {
  EXPECT_EQ(LudoBoard::PathOf("RedPlayer", true), (std::vector<int>{92, 107, 108, 109, 110, 111, 113}));
  EXPECT_EQ(LudoBoard::PathOf("BluePlayer", true), (std::vector<int>{202, 203, 188, 173, 158, 143, 113}));
}

TEST(Board, GameModeTwoOpeningWalksLandOnSixteenDistinctCells) {
  const int expected[4][4] = {{92, 123, 9, 111}, {24, 37, 135, 83}, {134, 103, 217, 115}, {202, 189, 91, 143}};
  std::set<int> cells;
  for (int s = 0; s < 4; ++s) {
    const auto& path = LudoBoard::PathOf(kSeats[s]);
    for (int i = 0; i < 4; ++i) {
      // The walk is counted from 1, so the index is one less. On a path of 57 the walks are 1, 48,
      // 13 and 56: for green, indexes 0, 47, 12 and 55, which hold 24, 37, 135 and 83.
      const int cell = path[size_t(LudoBoard::OpeningWalk(i, int(path.size())) - 1)];
      EXPECT_EQ(cell, expected[s][i]) << kSeats[s] << " token " << i;
      cells.insert(cell);
    }
  }
  EXPECT_EQ(cells.size(), 16u);
  // The developer paths are 7 cells: the long walks stop on the cell before the centre.
  for (int i = 0; i < 4; ++i) EXPECT_LE(LudoBoard::OpeningWalk(i, 7), 6);
  // The full walk of 48 doesn't fit 7 cells and is cut to 6, which is index 5: red's 111, one
  // before the centre.
  EXPECT_EQ(LudoBoard::OpeningWalk(1, 7), 6);
  EXPECT_EQ(LudoBoard::OpeningWalk(0, 7), 1);
}

TEST(Board, SafeStarAndArrowCellsAreExact) {
  EXPECT_EQ(LudoBoard::SafeCells(), (std::vector<int>{92, 37, 24, 103, 134, 189, 202, 123}));
  EXPECT_EQ(LudoBoard::StarCells(), (std::vector<int>{37, 103, 189, 123}));
  EXPECT_EQ(LudoBoard::ArrowCells(), (std::vector<int>{106, 8, 120, 218}));
  const auto& loop = LudoBoard::Loop();
  // The starts lie 13 apart on the loop, and each star is 8 past a start: from 92, eight steps
  // reach 37 and thirteen reach 24.
  for (int k : {0, 8, 13, 21, 26, 34, 39, 47}) EXPECT_TRUE(LudoBoard::IsSafe(loop[size_t(k)])) << k;
  EXPECT_FALSE(LudoBoard::IsSafe(91));
  EXPECT_TRUE(LudoBoard::IsStar(37));
  EXPECT_FALSE(LudoBoard::IsStar(92));
  struct Case {
    int cell, angle;
    float r, g, b;
  };
  // Arrows stand where a path leaves the loop for its home column, each turned and coloured for
  // its own seat.
  for (Case c : {Case{106, 0, 0.8f, 0, 0}, Case{8, -90, 0, 0.8f, 0}, Case{120, 180, 0.8f, 0.7376f, 0.0128f},
                 Case{218, 90, 0, 0, 0.8f}}) {
    auto arrow = LudoBoard::ArrowOf(c.cell);
    ASSERT_TRUE(arrow) << c.cell;
    EXPECT_EQ(arrow->ratation, c.angle);
    EXPECT_NEAR(arrow->clr[0], c.r, 1e-4);
    EXPECT_NEAR(arrow->clr[1], c.g, 1e-4);
    EXPECT_NEAR(arrow->clr[2], c.b, 1e-4);
    EXPECT_NEAR(arrow->clr[3], 0.8f, 1e-4);
  }
  // 107 is the home cell right after red's arrow cell; it has no arrow of its own.
  EXPECT_FALSE(LudoBoard::ArrowOf(107));
}

TEST(Board, ZonesTintYardsStartCellsHomeColumnsAndCentreArms) {
  using C = BoardColour;
  struct Case {
    int cell;
    std::optional<C> zone;
  };
  // The cells around the centre, 112, 98, 128 and 114, carry a colour although no token path uses
  // them. The centre, the arrow cells and ordinary loop cells carry none.
  for (Case c : {Case{1, C::Red}, Case{112, C::Red}, Case{92, C::Red}, Case{98, C::Green}, Case{15, C::Green},
                 Case{128, C::Blue}, Case{211, C::Blue}, Case{114, C::Yellow}, Case{225, C::Yellow},
                 Case{113, std::nullopt}, Case{106, std::nullopt}, Case{8, std::nullopt}, Case{120, std::nullopt},
                 Case{218, std::nullopt}, Case{93, std::nullopt}}) {
    EXPECT_EQ(LudoBoard::ZoneOf(c.cell), c.zone) << c.cell;
  }
  int tinted[4] = {};
  for (int n = 1; n <= 225; ++n)
    if (auto zone = LudoBoard::ZoneOf(n)) ++tinted[int(*zone)];
  // Each colour has a yard of 6 by 6, which is 36, then its start cell, five home cells and one
  // arm at the centre: 36 + 1 + 5 + 1 = 43.
  for (int count : tinted) EXPECT_EQ(count, 43);
}

TEST(Board, DepthGrowsBySevenARowAndCellsAreWholePixels) {
  // The row is (cell - 1) / 15, counted from 0, and the depth is 100 + 7 * row. Cell 15 is still
  // in row 0, 16 gives 107, and 113 in row 7 gives 149.
  for (auto [cell, depth] : std::vector<std::pair<int, int>>{{1, 100}, {15, 100}, {16, 107}, {113, 149}, {225, 198}})
    EXPECT_EQ(LudoBoard::DepthOf(cell), depth) << cell;
  // 1000 / 15 is 66.67, which is cut to 66, so fifteen cells cover 990 and 10 pixels stay unused.
  EXPECT_EQ(LudoBoard::CellWidth(1000), 66);
  EXPECT_EQ(LudoBoard::CellWidth(1000) * 15, 990);
}

// The row for k tokens is at index k - 1. The offsets are symmetric about 0, so a group stays
// centred on its cell.
TEST(Board, TokensOnOneCellShrinkAndSpreadByTheirCount) {
  const std::vector<std::pair<float, std::vector<float>>> expected{
      {1.0f, {0}},
      {0.7f, {-12, 12}},
      {0.6f, {-12, 0, 12}},
      {0.5f, {-15, -5, 5, 15}},
      {0.5f, {-20, -10, 0, 10, 20}},
      {0.45f, {-20, -12, -4, 4, 12, 20}},
      {0.45f, {-21, -14, -7, 0, 7, 14, 21}}};
  for (int k = 1; k <= 7; ++k) {
    auto layout = LudoBoard::LayoutFor(k);
    EXPECT_FLOAT_EQ(layout.scale, expected[size_t(k - 1)].first) << k;
    EXPECT_EQ(layout.offsets, expected[size_t(k - 1)].second) << k;
  }
  // Beyond the tables: the last scale, offsets spread evenly over [-21, 21].
  auto eight = LudoBoard::LayoutFor(8);
  EXPECT_FLOAT_EQ(eight.scale, 0.45f);
  ASSERT_EQ(eight.offsets.size(), 8u);
  EXPECT_FLOAT_EQ(eight.offsets.front(), -21);
  EXPECT_FLOAT_EQ(eight.offsets.back(), 21);
  // Eight tokens leave seven gaps over a width of 42, which is 6 each.
  EXPECT_FLOAT_EQ(eight.offsets[1] - eight.offsets[0], 6);
  // Sixteen is every token of all four seats on one cell, the most a full match can ask for.
  EXPECT_EQ(LudoBoard::LayoutFor(16).offsets.size(), 16u);
}

// These paths begin one cell off the track, beside the start: 77 lies directly above 92, and 149
// directly below 134. Unlike the token paths they include the cell next to the centre, 112 for
// red, so they have 9 cells.
TEST(Board, EmojiPathsRunFromBesideTheStartCellToTheCentre) {
  EXPECT_EQ(LudoBoard::EmojiPathOf("RedPlayer"), (std::vector<int>{77, 92, 107, 108, 109, 110, 111, 112, 113}));
  EXPECT_EQ(LudoBoard::EmojiPathOf("YellowPlayer"),
            (std::vector<int>{149, 134, 119, 118, 117, 116, 115, 114, 113}));
}

}  // namespace
}  // namespace jollivo::dicequest
