#pragma once
// The screen of a package's games under the package's title: two tiles a row, a banner
// alone, on a pooled grid of GameItemRows. A tap runs the sub-game launch checks, which send
// a downloadable game to the loading scene; from then on taps are ignored until the screen
// is shown again or its back button clears the launching flag. Back forgets the loader's
// game and shows Home at once.
//
// Guarantees:
// - Each showing logs the UI open, cancels what the last one left running, rebuilds the row
//   index from the list and fills the grid 0.01 s later (loaded 0.2 s after that).
// - The row-update handler is added on enable and removed on disable, so a row is filled
//   once per row-update however often the screen was shown.
// Main thread only.
//
//   subGames->ShowSubGames("Party pack", package->SubGames(), nullptr);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class SubGameScreen : public screens::AbstractGameScreen {
 public:
  static constexpr float kPopulateDelay = 0.01f, kLoadedDelay = 0.2f;
  static constexpr float kMaxTileHeight = 256, kTileWidthFactor = 0.48f;
  static constexpr const char* kUiName = "jollivo";

  using TileFound = std::function<void(engine::Vector3 position, float width, float height, std::function<void()> tap)>;

  engine::Handle<lists::QBPoolableGrid> GamesTable;
  std::vector<std::shared_ptr<GameItem>> gameList;
  std::string GameTitle;
  std::map<int, std::vector<int>> indexDict;
  int lastRowIndex = 0, gameIndex = 0;
  float minWidth = 0, maxWidth = 0, maxHeight = 0;
  bool isGameClicked = false;

  // The parent is not used.
  void ShowSubGames(const std::string& title, std::vector<std::shared_ptr<GameItem>> subGames,
                    AbstractGameScreen* parent);
  void SetTitle(const std::string& title) { GameTitle = title; }
  void OnGameClicked(int index);
  // Where the game's tile is, and an action that taps it; nothing for an id not listed or a
  // row not on screen.
  void SelectGame(const std::string& itemId, const TileFound& callback);
  void HandleBackButton();
  void HandleTableRowUpdate(int index, lists::QBPoolableGridItem& row);
  void OnGameDownloaded(bool success, const std::shared_ptr<GameItem>& game);
  void OnGameLoaded(bool) {}
  // Every caller starts over: the index is rebuilt from row 0 and game 0.
  void SetUpIndexing();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowHUD();
  engine::Routine ShowGames();

  engine::Event<int, lists::QBPoolableGridItem&>::Id updateId_ = 0;
};

}  // namespace quenbrook::home
