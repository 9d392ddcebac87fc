/*
 * Lays out a table row of tiles and fills it with games. Each fill method first runs SetRowLayout,
 * which sizes the grid cells, shows or hides tiles and hooks the first tile's OnTexUpdated, and
 * then hands the items to the tiles, which start their downloads. Once the first tile has fitted
 * its picture, HandleTexUpdated gives the row its new height and tells the table. Layout comes
 * before the items because the tiles read their banner flag and sizes from it.
 */
#include "ui/home/ItemRow.h"

#include "shell/catalogue/GameItem.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::home {

void ItemRow::OnStart() {
  for (const engine::Handle<engine::ui::Widget>& widget : gameObject().getComponentsInChildren<engine::ui::Widget>())
    if (widget) widget->updateAnchors();
}

// Serves the second and third tiles, which are never banners, hence the fixed false. A tile
// switched off here comes back through SetTileLayout when the row is reused.
void ItemRow::LayoutTile(GameTile* tile, bool hidden, int index, float minWidth, float maxWidth, float maxHeight,
                         const ItemTile::ClickHandler& onClick, const ItemTile::LoadedHandler& onLoaded) {
  if (!tile) return;
  if (hidden || index < 0)
    tile->gameObject().setActive(false);
  else
    tile->SetTileLayout(false, index, minWidth, maxWidth, maxHeight, onClick, onLoaded);
}

void ItemRow::SetRowLayout(bool isBanner, int firstIndex, int secondIndex, float minWidth, float maxWidth,
                           float maxHeight, ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded) {
  if (grid) {
    grid->cellWidth = minWidth;
    // A normal cell is a square of minWidth; a banner's cell takes the full maxHeight instead.
    grid->cellHeight = isBanner ? maxHeight : minWidth;
  }
  if (FirstColTile) FirstColTile->SetTileLayout(isBanner, firstIndex, minWidth, maxWidth, maxHeight, onClick, onLoaded);
  LayoutTile(SecondColTile.get(), isBanner, secondIndex, minWidth, maxWidth, maxHeight, onClick, onLoaded);
  FinishLayout(isBanner, false);
}

void ItemRow::SetRowLayout(bool isBanner, int firstIndex, int secondIndex, int thirdIndex, float minWidth,
                           float maxWidth, float maxHeight, ItemTile::ClickHandler onClick,
                           ItemTile::LoadedHandler onLoaded) {
  if (grid) {
    grid->cellWidth = minWidth;
    grid->cellHeight = isBanner ? maxHeight : minWidth;
  }
  if (FirstColTile) FirstColTile->SetTileLayout(isBanner, firstIndex, minWidth, maxWidth, maxHeight, onClick, onLoaded);
  LayoutTile(SecondColTile.get(), isBanner, secondIndex, minWidth, maxWidth, maxHeight, onClick, onLoaded);
  LayoutTile(ThirdColTile.get(), isBanner, thirdIndex, minWidth, maxWidth, maxHeight, onClick, onLoaded);
  // Counts as three only when both later indexes are real and the third tile exists; otherwise the
  // row is placed as two.
  FinishLayout(isBanner, !isBanner && secondIndex >= 0 && thirdIndex >= 0 && ThirdColTile);
}

void ItemRow::FinishLayout(bool isBanner, bool hasThreeTiles) {
  SetGridPosition(isBanner, hasThreeTiles);
  engine::Handle<ItemRow> self = engine::handleOf(*this);
  // An existing callback is kept. GameTile::Recycle clears it, so a recycled tile is hooked again
  // at its next layout. The callback holds a handle, not this, so a picture that comes after the
  // row is gone does nothing.
  if (FirstColTile && !FirstColTile->OnTexUpdated)
    FirstColTile->OnTexUpdated = [self](int width, int height) {
      if (self) self->HandleTexUpdated(width, height);
    };
}

void ItemRow::SetGridPosition(bool isBanner, bool hasThreeTiles) {
  if (!grid) return;
  grid->reposition();
  // With cells 230 wide, three tiles shift the grid by -230 and two by -115. A lone normal tile
  // also gets -115 and so keeps the left column.
  const float x = isBanner ? 0 : (hasThreeTiles ? -1.0f : -0.5f) * grid->cellWidth;
  grid->gameObject().transform().setLocalPosition({x, 0, 0});
}

// Reached from the first tile's AspectResizeTexture: a picture 236 high makes the row 256.
// SetTileAsBanner resizes the tile but does not fit the picture again, so this does not call
// itself in a loop.
void ItemRow::HandleTexUpdated(int, int height) {
  const int rowHeight = int(float(height) + kRowPadding);
  if (ParentWidget) ParentWidget->setSize(ParentWidget->width(), rowHeight);
  for (GameTile* tile : {FirstColTile.get(), SecondColTile.get(), ThirdColTile.get()}) {
    if (!tile) continue;
    tile->maxHeight = float(rowHeight);
    tile->SetTileAsBanner(tile->IsBanner);
  }
  // The row was placed at its old height: the cells after it move to meet it again.
  if (PoolableTable) PoolableTable->RepositionAfterFirst();
}

void GameItemRow::ShowPadding(bool isLastRow) {
  if (Padding) Padding->setActive(isLastRow);
}

void GameItemRow::SetGameTilesInGrid(std::shared_ptr<IGameTileDetails> first, std::shared_ptr<IGameTileDetails> second,
                                     std::shared_ptr<IGameTileDetails> third, int firstIndex, int secondIndex,
                                     int thirdIndex, ItemTile::ClickHandler onClick, float minWidth, float maxWidth,
                                     float maxHeight, ItemTile::LoadedHandler onLoaded, bool isLastRow) {
  // Without a first item nothing is touched: tiles, handlers and padding stay as they were.
  if (!first) return;
  const bool isBanner = first->ShouldShowAsBanner();
  SetRowLayout(isBanner, firstIndex, secondIndex, thirdIndex, minWidth, maxWidth, maxHeight, std::move(onClick),
               std::move(onLoaded));
  if (FirstColTile) FirstColTile->SetItem(first);
  if (!isBanner) {
    if (second && SecondColTile) SecondColTile->SetItem(second);
    if (third && ThirdColTile) ThirdColTile->SetItem(third);
  }
  ShowPadding(isLastRow);
}

void GameItemRow::SetGameItemButton(std::shared_ptr<IGameTileDetails> left, std::shared_ptr<IGameTileDetails> right,
                                    int leftIndex, int rightIndex, float minWidth, float maxWidth, float maxHeight,
                                    ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded, bool isLastRow) {
  // A missing left item does not stop this fill: the row is laid out as normal tiles and the right
  // item is still set.
  const bool isBanner = left && left->ShouldShowAsBanner();
  SetRowLayout(isBanner, leftIndex, rightIndex, minWidth, maxWidth, maxHeight, std::move(onClick), std::move(onLoaded));
  if (left && FirstColTile) FirstColTile->SetItem(left);
  if (right && !isBanner && SecondColTile) SecondColTile->SetItem(right);
  // The two-column layout leaves the third tile alone, so one shown by an earlier three-column
  // fill must be switched off here.
  if (ThirdColTile) ThirdColTile->gameObject().setActive(false);
  ShowPadding(isLastRow);
}

void GameItemRow::SetGameItemButton(std::shared_ptr<GameItem> left, std::shared_ptr<GameItem> right, int leftIndex,
                                    int rightIndex, float minWidth, float maxWidth, float maxHeight,
                                    ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded, bool isLastRow) {
  // The banner flag comes from the left game, so without one the row is left unchanged.
  if (!left) return;
  const bool isBanner = left->IsBanner();
  SetRowLayout(isBanner, leftIndex, rightIndex, minWidth, maxWidth, maxHeight, std::move(onClick), std::move(onLoaded));
  if (FirstColTile) FirstColTile->SetItem(left);
  if (right && !left->ShouldShowAsBanner() && SecondColTile) SecondColTile->SetItem(right);
  ShowPadding(isLastRow);
}

}  // namespace quenbrook::home
