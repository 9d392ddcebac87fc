#pragma once
// A horizontal strip of game icons on a pooled grid, each with the game's small thumbnail,
// its title and a glow. A tap on an icon lights its glow (other glows stay as they are) and
// reports (index, game). An empty list leaves the strip as it was.
//
// An icon whose thumbnail does not come asks again, half a second after the first failure
// and then on the capped back-off of vintor::RetryBackoff, while it shows the same game; its
// title shows at once. SmallGameTile is an icon that, given no game, is the "See More"
// entry: the more-options picture tinted with its colour text (white when that is no
// colour).
// Main thread only; picture answers for a game no longer shown are dropped.
//
//   strip->OnGameIconClickedCallBack.add([](int index, std::shared_ptr<GameItem> game) { pick(game); });
//   strip->LoadGamesIntoScroll(GameItemManager::AllGames(), false);
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "framework/RetryBackoff.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class GamesListScrollView : public lists::QBPoolableGridItem {
 public:
  static constexpr float kFetchDelay = 0.02f, kAdjustDelay = 0.05f;

  engine::Handle<widgets::RoundUITexture> mGameTexture;
  engine::Handle<engine::ui::Widget> mGameTextureParentWid;
  engine::Handle<engine::ui::Label> mGameName;
  engine::Handle<engine::GameObject> mHightlightGlow;
  std::shared_ptr<GameItem> mGameItemDetail;

  // The title-case flag has no effect.
  void InitializeGameIcons(std::shared_ptr<GameItem> game, bool shouldShowHighLightGlow, bool isNameInTitleCase);
  void ShowHighLight();
  const std::shared_ptr<GameItem>& GetGameItemDetail() const { return mGameItemDetail; }
  void FetchGameIconImage();
  // The picture at the height of its parent widget, its aspect kept.
  void AdjustTextureToParentEle();

 protected:
  void Awake() override;

 private:
  vintor::RetryBackoff retry_;
};

class SmallGameTile : public GamesListScrollView {
 public:
  static constexpr const char* kSeeMore = "See More";

  engine::Handle<engine::GameObject> mMoreOptionIcon;
  std::shared_ptr<engine::Texture> mMoreOptionsBgImage;
  std::string mMoreOptionBgColor;

  // A game: as InitializeGameIcons. None: the "See More" entry in that colour.
  void FillGameDetailsIntoGameItem(std::shared_ptr<GameItem> game, bool shouldShowHighLightGlow,
                                   const std::string& moreOptionBgColor, bool isNameInTitleCase);
  void ShowMoreOptionsImage();

 protected:
  void Awake() override;
};

class GamesCoverFlowScroll : public engine::Behaviour {
 public:
  engine::Handle<lists::QBPoolableGrid> mGameListPoolableGrid;
  // Snaps the nearest icon to the centre; nothing else drives it.
  engine::Handle<engine::ui::CenterOnChild> mGameIconInCentre;
  bool mshouldShowHighLightGlowByDefault = false;
  std::vector<std::shared_ptr<GameItem>> mGamesAddedInScroll;
  engine::Event<int, std::shared_ptr<GameItem>> OnGameIconClickedCallBack;

  void LoadGamesIntoScroll(std::vector<std::shared_ptr<GameItem>> games, bool shouldShowHighLightGlowByDefault);
  void FillGameDetailsInScroll(int index, lists::QBPoolableGridItem& item);
  void OnGameIconSelected(int index, lists::QBPoolableGridItem& item);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<int, lists::QBPoolableGridItem&>::Id updateId_ = 0, clickId_ = 0;
};

}  // namespace quenbrook::home
