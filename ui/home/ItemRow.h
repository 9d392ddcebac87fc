#pragma once
// A table row of up to three game tiles in a grid widget: one full-width banner, or two or
// three normal tiles centred on the row. The row's height follows its first tile's picture
// (its height + 20), and in a table the cells after it move to meet it. A tile whose index is
// negative, or any tile after a banner, is hidden.
//
//   row->SetGameTilesInGrid(a, b, nullptr, 0, 1, -1, onClick, 230, 480, 256, onLoaded, false);
//
// Main thread only.
#include <memory>

#include "engine/ui/Grid.h"
#include "ui/home/ItemTile.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class ItemRow : public lists::QBTableCell {
 public:
  static constexpr int kRowPadding = 20;

  engine::Handle<GameTile> FirstColTile, SecondColTile, ThirdColTile;
  engine::Handle<engine::ui::Grid> grid;

  // Two columns (the third tile, when there is one, is left alone).
  void SetRowLayout(bool isBanner, int firstIndex, int secondIndex, float minWidth, float maxWidth, float maxHeight,
                    ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded);
  // Three columns.
  void SetRowLayout(bool isBanner, int firstIndex, int secondIndex, int thirdIndex, float minWidth, float maxWidth,
                    float maxHeight, ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded);
  void SetGridPosition(bool isBanner, bool hasThreeTiles);
  // After the first tile has fitted its picture.
  void HandleTexUpdated(int width, int height);

  void OnStart() override;

 private:
  void LayoutTile(GameTile* tile, bool hidden, int index, float minWidth, float maxWidth, float maxHeight,
                  const ItemTile::ClickHandler& onClick, const ItemTile::LoadedHandler& onLoaded);
  void FinishLayout(bool isBanner, bool hasThreeTiles);
};

class GameItemRow : public ItemRow {
 public:
  engine::Handle<engine::GameObject> Padding;  // shown under the last row

  // The home screen's three-column fill; `first` must be present.
  void SetGameTilesInGrid(std::shared_ptr<IGameTileDetails> first, std::shared_ptr<IGameTileDetails> second,
                          std::shared_ptr<IGameTileDetails> third, int firstIndex, int secondIndex, int thirdIndex,
                          ItemTile::ClickHandler onClick, float minWidth, float maxWidth, float maxHeight,
                          ItemTile::LoadedHandler onLoaded, bool isLastRow);
  // The two-column fills of the logged panel and the sub-game screen.
  void SetGameItemButton(std::shared_ptr<IGameTileDetails> left, std::shared_ptr<IGameTileDetails> right,
                         int leftIndex, int rightIndex, float minWidth, float maxWidth, float maxHeight,
                         ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded, bool isLastRow);
  void SetGameItemButton(std::shared_ptr<GameItem> left, std::shared_ptr<GameItem> right, int leftIndex,
                         int rightIndex, float minWidth, float maxWidth, float maxHeight,
                         ItemTile::ClickHandler onClick, ItemTile::LoadedHandler onLoaded, bool isLastRow);

 private:
  void ShowPadding(bool isLastRow);
};

}  // namespace quenbrook::home
