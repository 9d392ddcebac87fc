/*
 * Fills a recycling tile list shortly after each enabling and pays a reward when the player comes
 * back from a tapped game. The delayed refill measures the panel, makes the pool of row objects if
 * the list has none, then loads the tiles and binds them to rows through an index from row number
 * to tile numbers. Later scrolling asks for rows through a callback on the list, which is attached
 * last and dropped on disabling. A tap and the next return to the foreground are linked by two
 * fields, the tapped flag and the remembered tile, and both must be set for the reward.
 */
#include "ui/home/LoggedPanel.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/ui/Panel.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/ItemRow.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

// The delayed call in OnEnable finds the method by this name, so the two strings must match.
LoggedPanel::LoggedPanel() { registerOperation("UpdateGrid", &LoggedPanel::UpdateGrid); }

void LoggedPanel::OnEnable() {
  isGameClicked = false;
  invoke("UpdateGrid", kGridDelay);
}

void LoggedPanel::OnDisable() {
  if (wrapContent) wrapContent->onInitializeItem = nullptr;
}

void LoggedPanel::OnDestroy() { OnDisable(); }

void LoggedPanel::UpdateGrid() {
  const engine::ui::Panel* panel = scrollView ? scrollView->getComponent<engine::ui::Panel>().get() : nullptr;
  const float width = panel ? panel->baseClipRegion->z : 0;
  minWidth = kTileWidthFactor * width;
  maxWidth = width;
  // Must be set before the pool is made, which divides the panel's height by it; until the first
  // refill it is 0.
  maxHeight = kMaxTileHeight;
  SetUpPoolableRows();
  // LoadGames fills the pool from row 0, so the list is first brought back to its start.
  if (scrollView) scrollView->resetPosition();
  LoadGames();
  if (wrapContent)
    wrapContent->onInitializeItem = [self = engine::handleOf(*this)](engine::GameObject& row, int wrap, int real) {
      if (self) self->OnInitializeItem(row, wrap, real);
    };
}

void LoggedPanel::SetUpPoolableRows() {
  if (!wrapContent || !GameItemRowTemplate || wrapContent->transform().childCount() > 0) return;
  const engine::ui::Panel* panel = scrollView ? scrollView->getComponent<engine::ui::Panel>().get() : nullptr;
  // A panel 1000 high gives 1000 / 256 = 3.9, rounded to 4, and so 6 row objects with the two
  // extra. Without a panel only those two are made.
  const int fits = panel ? int(std::lround(panel->baseClipRegion->w / maxHeight)) : 0;
  for (int i = 0; i < fits + kExtraRows; ++i) {
    engine::Handle<engine::GameObject> row = engine::instantiate(*GameItemRowTemplate, &wrapContent->transform());
    row->setName(std::to_string(i));
    row->transform().setLocalScale({1, 1, 1});
    row->transform().setLocalPosition({0, 0, 0});
    row->setActive(false);
  }
}

void LoggedPanel::LoadGames() {
  tileDetailList = HomeTileManager::HomeTiles();
  SetUpIndexing();
  if (!wrapContent) return;
  const int rows = int(indexDict.size());
  engine::Transform& content = wrapContent->transform();
  for (int position = 0; position < content.childCount(); ++position) {
    engine::GameObject& child = content.child(position)->gameObject();
    // With 6 row objects and 4 indexed rows, objects 0 to 3 are shown and filled while 4 and 5 are
    // hidden.
    child.setActive(position < rows);
    if (position < rows) OnInitializeItem(child, 0, position);
  }
  // The toolkit numbers a vertical list's rows downwards from 0.
  wrapContent->minIndex = 0;
  wrapContent->maxIndex = rows - 1;
  wrapContent->sortAlphabetically();
}

void LoggedPanel::SetUpIndexing() {
  std::vector<bool> banners;
  // A null tile counts as no banner but keeps its slot, so the positions here stay valid indexes
  // into tileDetailList.
  for (const std::shared_ptr<HomeTileDetails>& tile : tileDetailList) banners.push_back(tile && tile->IsBanner());
  indexDict = PairRows(banners);
  lastRowIndex = int(indexDict.size());
  gameIndex = tileDetailList.empty() ? 0 : int(tileDetailList.size()) - 1;
}

void LoggedPanel::OnInitializeItem(engine::GameObject& row, int, int realIndex) {
  // The sign is dropped, so real index -3 and 3 both mean row 3. A number outside the index leaves
  // the row object as it was.
  const auto entry = indexDict.find(std::abs(realIndex));
  if (entry == indexDict.end()) return;
  const std::vector<int>& tiles = entry->second;
  const auto [left, leftIndex] = EntryInRow(tileDetailList, tiles, 0);
  const auto [right, rightIndex] = EntryInRow(tileDetailList, tiles, 1);
  auto* gameRow = row.getComponent<GameItemRow>().get();
  if (!left || !gameRow) return;
  gameRow->SetGameItemButton(std::shared_ptr<IGameTileDetails>(left), std::shared_ptr<IGameTileDetails>(right), leftIndex,
                             rightIndex, minWidth, maxWidth, maxHeight, [this](int tapped) { OnGameClicked(tapped); },
                             [this](bool loaded) { OnGameLoaded(loaded); }, false);
}

void LoggedPanel::OnGameClicked(int index) {
  if (isGameClicked) return;
  analytics::GameAnalyticsManager::LogEvent(QBConstants::PlatformAppName, kTapEvent);
  isGameClicked = true;
  // An index out of range still sets the flag but remembers no new tile.
  if (index >= 0 && index < int(tileDetailList.size()) && tileDetailList[size_t(index)])
    tappedTile = tileDetailList[size_t(index)];
}

void LoggedPanel::OnApplicationPause(bool paused) {
  if (paused || !isGameClicked || !tappedTile) return;
  // Cleared before the credit, so another return without a new tap pays nothing. The credit does
  // not depend on a popup manager being there.
  isGameClicked = false;
  PlayerProfile::UpdateScore(kScoreCredit);
  PlayerProfile::UpdateCoins(kCoinCredit);
  if (engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance())
    popups->ShowLeaderboard(true, tappedTile->GetTitle(), kLeaderboard);
  tappedTile = nullptr;
}

}  // namespace quenbrook::home
