#pragma once
// Where the home screen places its game tiles: each category's tiles, in tile order, fill rows
// of two (party games and games) or three ("2 Players, 1 Device") from row 0, column 0; a
// banner takes a row of its own. A category outside the three has no last column, so its
// tiles never wrap, and gets no columns and the 0.33 width factor.
//
//   std::map<QBGameCategory, std::vector<QBGameTileDetail>> grid = PlaceGameTiles(HomeTileManager::GetAllGamesShowInHomeScreen());
//
// Pure data; main thread like its callers.
#include <map>
#include <string>
#include <vector>

#include "shell/catalogue/HomeTileManager.h"

namespace quenbrook::home {

inline constexpr int kNumberOfGameTileInPartyGame = 2;
inline constexpr int kNumberOfGameTileInCommonGame = 2;
inline constexpr int kNumberOfGameTileInSingleDeviceGame = 3;

struct QBGameTileDetail {
  int RowIndex = 0;
  int ColumnIndex = 0;
  std::string GameId;
  bool operator==(const QBGameTileDetail&) const = default;
};

int GetNumberOfColumnsFor(QBGameCategory category);
// The share of the screen width a normal tile takes.
float TileWidthFactorFor(QBGameCategory category);

// One category's tiles as (banner flag, tile id), in order.
std::vector<QBGameTileDetail> PlaceGameTiles(QBGameCategory category,
                                             const std::vector<std::pair<bool, std::string>>& tiles);
std::map<QBGameCategory, std::vector<QBGameTileDetail>> PlaceGameTiles(
    const std::map<QBGameCategory, HomeTileManager::Tiles>& categories);
// The rows a category's placed tiles take: the last one's row + 1, 0 for none.
int RowCount(const std::vector<QBGameTileDetail>& placed);

}  // namespace quenbrook::home
