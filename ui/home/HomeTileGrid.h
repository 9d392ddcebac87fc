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
#include <memory>
#include <optional>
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

// The category a game section shows; none for the other sections.
std::optional<QBGameCategory> CategoryOf(HomeScreenUISection section);

// The content rows of each listed section, in order: the online strip 1 when it may show,
// each game section its grid's rows, the feedback and group-invite tiles 1, the suggested
// friends 1 while suggestions are held (suggestions < 0: none held), any other 0.
std::vector<int> RowsInEachSection(const std::vector<HomeScreenUISection>& sections,
                                   const std::map<QBGameCategory, std::vector<QBGameTileDetail>>& grid,
                                   bool canShowOnlineFriends, int suggestions);

// The section shown at a table index (eWhatsNew, which nothing shows, outside the list). Once every suggestion was dismissed (held but empty),
// the suggested-friends row has removed its section from the table, so from that section on
// each index shows the next listed one. This holds while the list puts the sections above
// the suggested friends after them, as the default order does.
HomeScreenUISection UISectionFor(const std::vector<HomeScreenUISection>& sections, int tableSection,
                                 bool suggestionsDismissed);

// The footer's height: 200 under the single-device games, 2 under the others.
int FooterHeightFor(HomeScreenUISection section);

// The two-wide rows of the sub-game screen and the logged panel, by row number: the games in
// order, two to a row, a banner always alone and a game just before a banner alone too.
// {N, N, B, N} gives {0: [0, 1], 1: [2], 2: [3]}.
std::map<int, std::vector<int>> PairRows(const std::vector<bool>& isBanner);
// The entry at that slot of a paired row, with its index; none and −1 when the row has no
// such slot or its index is outside the list.
template <class T>
std::pair<std::shared_ptr<T>, int> EntryInRow(const std::vector<std::shared_ptr<T>>& list, const std::vector<int>& row,
                                              size_t slot) {
  if (slot >= row.size() || row[slot] < 0 || row[slot] >= int(list.size())) return {nullptr, -1};
  return {list[size_t(row[slot])], row[slot]};
}

}  // namespace quenbrook::home
