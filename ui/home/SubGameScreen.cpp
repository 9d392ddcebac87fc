/*
 * Shows the games of one package as rows of tiles and starts the tapped one. ShowSubGames stores
 * the list and title, enabling the screen turns the list into a row index, and a delayed routine
 * tells the grid how many rows to fill. Row updates and SelectGame both go through that index,
 * whose values are positions in gameList, so the list and index must change together.
 */
#include "ui/home/SubGameScreen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/util/QBConstants.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "platform/social/PushnotificationManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/home/GameLaunchChecks.h"
#include "ui/home/GameLoading.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/ItemRow.h"
#include "ui/screens/HUDManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::home {

void SubGameScreen::ShowSubGames(const std::string& title, std::vector<std::shared_ptr<GameItem>> subGames,
                                 AbstractGameScreen*) {
  // The list and title are stored before the screen is shown, because OnEnable builds the index
  // and the navigation bar from them.
  gameList = std::move(subGames);
  GameTitle = title;
  ShowHUD();
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::SubGame, false, {}, false, false);
}

void SubGameScreen::OnEnable() {
  // Stops a fill still waiting from an earlier showing, which would otherwise populate the grid a
  // second time.
  cancelInvoke();
  stopAllRoutines();
  PushnotificationManager::Instance().SendPushTags();
  isGameClicked = false;
  GameAnalyticsEventTracker::Instance().LogUIOpen(QBConstants::PlatformAppName, GameAnalyticsEventTracker::screen,
                                                  kUiName, "");
  maxHeight = kMaxTileHeight;
  if (screens::ScreenManager* screens = screens::ScreenManager::Current()) {
    maxWidth = screens->ActualScreenSize().x;
    // On a screen 1000 wide, maxWidth is 1000 and minWidth 480, so two tiles of minimum width fit
    // side by side with 40 to spare.
    minWidth = kTileWidthFactor * maxWidth;
  }
  SetUpIndexing();
  startRoutine(ShowGames(), "show games");
  // Added before the grid is populated, since ShowGames waits first. The handler holds a bare
  // this, so OnDisable has to remove it.
  if (lists::QBPoolableGrid* table = GamesTable.get())
    updateId_ = table->OnRowUpdate.add([this](int index, lists::QBPoolableGridItem& row) { HandleTableRowUpdate(index, row); });
  ShowHUD();
}

void SubGameScreen::OnDisable() {
  if (lists::QBPoolableGrid* table = GamesTable.get()) table->OnRowUpdate.remove(updateId_);
  updateId_ = 0;
}

void SubGameScreen::ShowHUD() {
  // The bar keeps this callback beyond the call, so it holds a handle and does nothing once the
  // screen is gone.
  screens::HUDManager::ShowNavigationBar(GameTitle, [self = engine::handleOf(*this)] {
    if (self) self->HandleBackButton();
  }, nullptr, "", "", false, nullptr, false);
  screens::HUDManager::ShowTabBar(true);
}

engine::Routine SubGameScreen::ShowGames() {
  co_await engine::waitSeconds(kPopulateDelay);
  if (GamesTable) GamesTable->Populate(int(indexDict.size()), 0, true, -1, -1);
  co_await engine::waitSeconds(kLoadedDelay);
  ScreenLoaded();
}

// A null game counts as no banner but keeps its place, so positions still match gameList. Three
// games that are not banners give rows {0, 1} and {2}: lastRowIndex is 2, and gameIndex, the last
// game's position, is also 2.
void SubGameScreen::SetUpIndexing() {
  std::vector<bool> banners;
  for (const std::shared_ptr<GameItem>& game : gameList) banners.push_back(game && game->ShouldShowAsBanner());
  indexDict = PairRows(banners);
  lastRowIndex = int(indexDict.size());
  gameIndex = gameList.empty() ? 0 : int(gameList.size()) - 1;
}

void SubGameScreen::HandleTableRowUpdate(int index, lists::QBPoolableGridItem& row) {
  // The sign of the index is dropped for the lookup, so -2 and 2 give the same games; an index
  // outside the map leaves the row untouched.
  const auto entry = indexDict.find(std::abs(index));
  if (entry == indexDict.end()) return;
  const std::vector<int>& games = entry->second;
  const auto [left, leftIndex] = EntryInRow(gameList, games, 0);
  const auto [right, rightIndex] = EntryInRow(gameList, games, 1);
  row.gameObject().setName(std::to_string(index));
  auto* gameRow = row.gameObject().getComponent<GameItemRow>().get();
  if (!left || !gameRow) return;
  // The last argument marks the final row: with three rows it is true for index 2.
  gameRow->SetGameItemButton(left, right, leftIndex, rightIndex, minWidth, maxWidth, maxHeight,
                             [this](int tapped) { OnGameClicked(tapped); }, [this](bool loaded) { OnGameLoaded(loaded); },
                             int(indexDict.size()) == index + 1);
}

void SubGameScreen::OnGameClicked(int index) {
  const engine::Handle<SubGameScreen> self = engine::handleOf(*this);
  // The launching flag is passed as a function, so the checks read its value when they ask, not a
  // copy from the time of the tap.
  launch::CheckSubGame(
      gameList, index, [self] { return self && self->isGameClicked; },
      [self](std::shared_ptr<GameItem> game) {
        if (!self) return;
        // Set before loading starts, so a further tap during the load already finds it.
        self->isGameClicked = true;
        GameLoading::Load(kUiName, std::move(game),
                          [self](bool success, std::shared_ptr<GameItem> loaded) {
                            if (self) self->OnGameDownloaded(success, loaded);
                          },
                          nullptr);
      });
}

void SubGameScreen::OnGameDownloaded(bool success, const std::shared_ptr<GameItem>&) {
  if (success && !isGameClicked) isGameClicked = true;
}

// Looks up the first game with this id, then the row and column holding it. Game 3 in a row of {2,
// 3} has slot 1 and so uses the second column's tile. The callback receives the tile's place and a
// function that acts as a tap; nothing is launched here.
void SubGameScreen::SelectGame(const std::string& itemId, const TileFound& callback) {
  if (itemId.empty() || !callback) return;
  int index = -1;
  for (size_t i = 0; i < gameList.size() && index < 0; ++i)
    if (gameList[i] && gameList[i]->GetTileId() == itemId) index = int(i);
  if (index < 0 || !GamesTable) return;
  for (const auto& [rowNumber, games] : indexDict) {
    const auto slot = std::find(games.begin(), games.end(), index);
    if (slot == games.end()) continue;
    // The grid is asked for the live row, which may not exist for a game in the index; the
    // callback is then not called.
    const lists::QBPoolableGrid::Item row = GamesTable->GetRow(rowNumber);
    auto* gameRow = row ? row->gameObject().getComponent<GameItemRow>().get() : nullptr;
    if (!gameRow) return;
    GameTile* tile = slot - games.begin() == 1 ? gameRow->SecondColTile.get() : gameRow->FirstColTile.get();
    if (!tile) return;
    callback(tile->gameObject().transform().position(), float(tile->Width()), float(tile->Height()),
             [self = engine::handleOf(*this), index] {
               if (self) self->OnGameClicked(index);
             });
    return;
  }
}

void SubGameScreen::HandleBackButton() {
  isGameClicked = false;
  GameLoader::SetLoadedItem(nullptr);
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Home, false, {}, true, false);
}

}  // namespace quenbrook::home
