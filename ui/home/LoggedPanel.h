#pragma once
// The entry flow's last panel: every home tile, two a row (a banner alone), in a recycling
// vertical list. A tap on a tile only logs "Test" and remembers the tile; when the app comes
// back to the foreground after that, the player is credited 10 score and 20 coins once and
// the leaderboard popup opens for the tile's title. Further taps are ignored until then.
//
// Guarantees:
// - The row objects are made once, from the template, when the list has none: as many as
//   the panel's height holds rows of maxHeight (rounded), plus two, named "0", "1", ...
// - Every enabling clears the tapped flag and 0.3 s later refills the rows from the tiles.
// Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "shell/catalogue/HomeTileDetails.h"

namespace quenbrook::home {

class LoggedPanel : public engine::Behaviour {
 public:
  static constexpr float kGridDelay = 0.3f;
  static constexpr float kMaxTileHeight = 256, kTileWidthFactor = 0.45f;
  static constexpr int kExtraRows = 2;
  static constexpr int kScoreCredit = 10, kCoinCredit = 20;
  static constexpr const char* kTapEvent = "Test";
  static constexpr const char* kLeaderboard = "Leaderboards";

  LoggedPanel();

  engine::Handle<engine::GameObject> GameItemRowTemplate;
  engine::Handle<engine::ui::ScrollView> scrollView;
  engine::Handle<engine::ui::WrapContent> wrapContent;

  std::vector<std::shared_ptr<HomeTileDetails>> tileDetailList;
  std::map<int, std::vector<int>> indexDict;
  int lastRowIndex = 0, gameIndex = 0;
  float minWidth = 0, maxWidth = 0, maxHeight = 0;
  bool isGameClicked = false;
  std::shared_ptr<HomeTileDetails> tappedTile;

  void UpdateGrid();
  void LoadGames();
  // Every caller starts over: the index is rebuilt from row 0 and tile 0.
  void SetUpIndexing();
  void SetUpPoolableRows();
  void OnInitializeItem(engine::GameObject& row, int wrapIndex, int realIndex);
  void OnGameClicked(int index);
  void OnGameLoaded(bool) { isGameClicked = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace quenbrook::home
