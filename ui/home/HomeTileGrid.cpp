/*
 * Turns each category's ordered tiles into row and column positions, then derives from those
 * positions the row counts a sectioned table needs. PlaceGameTiles builds the grid, with
 * GetNumberOfColumnsFor deciding where a row wraps, and RowsInEachSection reads it back through
 * CategoryOf and RowCount. The functions keep no state between calls, so their order matters only
 * in that the grid must exist before its rows are counted.
 */
#include "ui/home/HomeTileGrid.h"

namespace quenbrook::home {

int GetNumberOfColumnsFor(QBGameCategory category) {
  switch (category) {
    case QBGameCategory::ePartyGame: return kNumberOfGameTileInPartyGame;
    case QBGameCategory::eCommonGame: return kNumberOfGameTileInCommonGame;
    case QBGameCategory::eSingleDeviceGame: return kNumberOfGameTileInSingleDeviceGame;
  }
  return 0;
}

float TileWidthFactorFor(QBGameCategory category) {
  return category == QBGameCategory::ePartyGame || category == QBGameCategory::eCommonGame ? 0.48f : 0.33f;
}

// Walks the tiles with a cursor on the next free cell. With two columns, normal, banner, normal,
// normal, normal gives (0,0), (1,0), (2,0), (2,1), (3,0).
std::vector<QBGameTileDetail> PlaceGameTiles(QBGameCategory category,
                                             const std::vector<std::pair<bool, std::string>>& tiles) {
  // -1 for a category without columns: no column ever equals it, so nothing wraps.
  const int lastColumn = GetNumberOfColumnsFor(category) - 1;
  std::vector<QBGameTileDetail> placed;
  int row = 0, column = 0;
  for (const auto& [isBanner, id] : tiles) {
    if (isBanner) {
      // Closes a part-filled row. After a full row the cursor already stands at column 0 of a
      // fresh one, and a second step would leave an empty row.
      if (column != 0) ++row;
      placed.push_back({row, 0, id});
      ++row;
      column = 0;
      continue;
    }
    placed.push_back({row, column, id});
    if (column == lastColumn) {
      ++row;
      column = 0;
    } else {
      ++column;
    }
  }
  return placed;
}

std::map<QBGameCategory, std::vector<QBGameTileDetail>> PlaceGameTiles(
    const std::map<QBGameCategory, HomeTileManager::Tiles>& categories) {
  std::map<QBGameCategory, std::vector<QBGameTileDetail>> grid;
  for (const auto& [category, tiles] : categories) {
    std::vector<std::pair<bool, std::string>> entries;
    // Null tiles are dropped before placing, so they leave no gap. A category left without tiles
    // still gets an entry, an empty one that counts as 0 rows.
    for (const auto& tile : tiles)
      if (tile) entries.emplace_back(tile->ShouldShowAsBanner(), tile->GetTileId());
    grid[category] = PlaceGameTiles(category, entries);
  }
  return grid;
}

// Relies on placement order: row numbers never fall, so the last tile sits in the last row.
int RowCount(const std::vector<QBGameTileDetail>& placed) { return placed.empty() ? 0 : placed.back().RowIndex + 1; }

std::optional<QBGameCategory> CategoryOf(HomeScreenUISection section) {
  switch (section) {
    case HomeScreenUISection::ePartyGames: return QBGameCategory::ePartyGame;
    case HomeScreenUISection::eGamesGame: return QBGameCategory::eCommonGame;
    case HomeScreenUISection::eSingleDeviceGame: return QBGameCategory::eSingleDeviceGame;
    default: return std::nullopt;
  }
}

std::vector<int> RowsInEachSection(const std::vector<HomeScreenUISection>& sections,
                                   const std::map<QBGameCategory, std::vector<QBGameTileDetail>>& grid,
                                   bool canShowOnlineFriends, int suggestions) {
  std::vector<int> rows;
  for (HomeScreenUISection section : sections) {
    if (std::optional<QBGameCategory> category = CategoryOf(section)) {
      const auto placed = grid.find(*category);
      // A category missing from the grid still adds a 0, which keeps the result index for index
      // with the sections.
      rows.push_back(placed == grid.end() ? 0 : RowCount(placed->second));
      continue;
    }
    switch (section) {
      case HomeScreenUISection::eOnlineFriend: rows.push_back(canShowOnlineFriends ? 1 : 0); break;
      case HomeScreenUISection::eAppFeedBack:
      case HomeScreenUISection::eWhatsAppInvite: rows.push_back(1); break;
      case HomeScreenUISection::eSuggestedFriends: rows.push_back(suggestions > 0 ? 1 : 0); break;
      default: rows.push_back(0);
    }
  }
  return rows;
}

HomeScreenUISection UISectionFor(const std::vector<HomeScreenUISection>& sections, int tableSection,
                                 bool suggestionsDismissed) {
  if (tableSection < 0 || tableSection >= int(sections.size())) return HomeScreenUISection::eWhatsNew;
  const HomeScreenUISection listed = sections[tableSection];
  // Compares enum values, not places in the list. The last index has no next entry and returns its
  // own section.
  if (suggestionsDismissed && int(listed) >= int(HomeScreenUISection::eSuggestedFriends) &&
      tableSection + 1 < int(sections.size()))
    return sections[tableSection + 1];
  return listed;
}

std::map<int, std::vector<int>> PairRows(const std::vector<bool>& isBanner) {
  std::map<int, std::vector<int>> rows;
  std::vector<int> row;
  const int count = int(isBanner.size());
  for (int game = 0; game < count; ++game) {
    row.push_back(game);
    const bool last = game + 1 == count;
    // The test of last comes before the look ahead, so isBanner is not read past its end.
    if (row.size() == 2 || isBanner[size_t(game)] || last || isBanner[size_t(game) + 1]) {
      // The key is the map's size before the insertion, which numbers the rows 0, 1, 2 without
      // gaps.
      rows[int(rows.size())] = std::move(row);
      row.clear();
    }
  }
  return rows;
}

int FooterHeightFor(HomeScreenUISection section) { return section == HomeScreenUISection::eSingleDeviceGame ? 200 : 2; }

}  // namespace quenbrook::home
