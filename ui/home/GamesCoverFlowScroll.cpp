/*
 * Shows games as icon tiles in a pooled grid and passes taps on to listeners. LoadGamesIntoScroll
 * stores the list and populates the grid, whose row updates come back through
 * FillGameDetailsInScroll to give a tile its game. The tile then waits briefly, downloads its icon
 * and fits it to its parent. Tiles are reused for other games, so delayed calls are cancelled and
 * late downloads checked against the current game.
 */
#include "ui/home/GamesCoverFlowScroll.h"

#include <utility>
#include <variant>

#include "framework/UtilDevice.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"

namespace quenbrook::home {

void GamesListScrollView::Awake() {
  // invoke() finds these by name, so the strings here and in the invoke calls must match.
  registerOperation("FetchGameIconImage", &GamesListScrollView::FetchGameIconImage);
  registerOperation("AdjustTextureToParentEle", &GamesListScrollView::AdjustTextureToParentEle);
}

void GamesListScrollView::InitializeGameIcons(std::shared_ptr<GameItem> game, bool shouldShowHighLightGlow, bool) {
  mGameItemDetail = std::move(game);
  // Drops the fetch, retry or resize still due for the tile's previous game.
  cancelInvoke();
  retry_.Reset();
  if (mHightlightGlow) mHightlightGlow->setActive(shouldShowHighLightGlow);
  if (mGameName) mGameName->setText(mGameItemDetail ? mGameItemDetail->Title() : "");
  // A tile given another game within this delay never starts the first one's download, which
  // spares requests during a fast scroll.
  invoke("FetchGameIconImage", kFetchDelay);
}

void GamesListScrollView::ShowHighLight() {
  if (mHightlightGlow) mHightlightGlow->setActive(true);
}

void GamesListScrollView::FetchGameIconImage() {
  if (!mGameItemDetail) return;
  const engine::Handle<GamesListScrollView> self = engine::handleOf(*this);
  // Weak, so a slow download does not keep a removed game alive.
  const std::weak_ptr<GameItem> asked = mGameItemDetail;
  FileDownloader::DownloadFile(
      mGameItemDetail->Thumb_Small_FileName(), mGameItemDetail->Thumb_Small_ImgUrl(), FileType::Image,
      FileDownloader::Callback([self, asked](bool success, const std::string&, const FileObject& file) {
        // If the tile went from game A to game B, A's answer ends here, with neither a picture nor
        // a retry. The null test matters: an expired game locks to null and would otherwise equal
        // an empty tile.
        if (!self || !self->mGameItemDetail || self->mGameItemDetail != asked.lock()) return;
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        // A reported success without a usable texture is retried like a failure, after the delay
        // retry_ gives next.
        if (!success || !picture || !*picture) {
          self->invoke("FetchGameIconImage", float(self->retry_.Next()));
          return;
        }
        self->retry_.Reset();
        if (self->mGameTexture) self->mGameTexture->setMainTexture(*picture);
        self->invoke("AdjustTextureToParentEle", kAdjustDelay);
      }),
      0, "", GameItem::DownloadRootPath());
}

// Fits the icon to the parent's height from the picture's own dimensions; does nothing until a
// texture is set.
void GamesListScrollView::AdjustTextureToParentEle() {
  if (!mGameTexture || !mGameTextureParentWid || !mGameTexture->mainTexture()) return;
  const engine::Texture& picture = *mGameTexture->mainTexture();
  QBUtility::ResizeToHeight(*mGameTexture, mGameTextureParentWid->height(), picture.height(), picture.width());
}

void SmallGameTile::Awake() {
  // The base must run too, or its two operations would not be registered for this tile.
  GamesListScrollView::Awake();
  registerOperation("ShowMoreOptionsImage", &SmallGameTile::ShowMoreOptionsImage);
}

// A null game turns the tile into the "see more" one; a real game hides that icon again, as the
// tile may have shown it before.
void SmallGameTile::FillGameDetailsIntoGameItem(std::shared_ptr<GameItem> game, bool shouldShowHighLightGlow,
                                                const std::string& moreOptionBgColor, bool isNameInTitleCase) {
  if (game) {
    if (mMoreOptionIcon) mMoreOptionIcon->setActive(false);
    InitializeGameIcons(std::move(game), shouldShowHighLightGlow, isNameInTitleCase);
    return;
  }
  // Cleared so that an icon download still under way finds no game and is ignored.
  mGameItemDetail = nullptr;
  cancelInvoke();
  mMoreOptionBgColor = moreOptionBgColor;
  if (mGameName) mGameName->setText(kSeeMore);
  if (mMoreOptionIcon) mMoreOptionIcon->setActive(true);
  invoke("ShowMoreOptionsImage", kFetchDelay);
}

void SmallGameTile::ShowMoreOptionsImage() {
  if (!mGameTexture) return;
  mGameTexture->setMainTexture(mMoreOptionsBgImage);
  mGameTexture->setColor(vintor::Util::GetColor(mMoreOptionBgColor));
  if (mGameTextureParentWid && mMoreOptionsBgImage)
    QBUtility::AspectResizeTexture(*mGameTexture, float(mGameTextureParentWid->height()),
                                   float(mGameTextureParentWid->width()), true, true, mMoreOptionsBgImage->height(),
                                   mMoreOptionsBgImage->width());
}

void GamesCoverFlowScroll::OnEnable() {
  lists::QBPoolableGrid* grid = mGameListPoolableGrid.get();
  if (!grid) return;
  // Rows are filled only through this listener, so the scroll must be enabled before Populate
  // raises its updates.
  updateId_ = grid->OnRowUpdate.add([this](int index, lists::QBPoolableGridItem& item) { FillGameDetailsInScroll(index, item); });
  clickId_ = grid->OnRowClicked.add([this](int index, lists::QBPoolableGridItem& item) { OnGameIconSelected(index, item); });
}

void GamesCoverFlowScroll::OnDisable() {
  if (lists::QBPoolableGrid* grid = mGameListPoolableGrid.get()) {
    grid->OnRowUpdate.remove(updateId_);
    grid->OnRowClicked.remove(clickId_);
  }
  updateId_ = clickId_ = 0;
}

void GamesCoverFlowScroll::LoadGamesIntoScroll(std::vector<std::shared_ptr<GameItem>> games,
                                               bool shouldShowHighLightGlowByDefault) {
  // Stored before Populate, because the row updates read from this list.
  mGamesAddedInScroll = std::move(games);
  mshouldShowHighLightGlowByDefault = shouldShowHighLightGlowByDefault;
  if (!mGamesAddedInScroll.empty() && mGameListPoolableGrid)
    mGameListPoolableGrid->Populate(int(mGamesAddedInScroll.size()), 0, true, -1, -1);
}

void GamesCoverFlowScroll::FillGameDetailsInScroll(int index, lists::QBPoolableGridItem& item) {
  auto* icon = dynamic_cast<GamesListScrollView*>(&item);
  // Ignores rows of another item type and indexes outside the current list, such as any index
  // after an empty load.
  if (!icon || index < 0 || index >= int(mGamesAddedInScroll.size())) return;
  icon->InitializeGameIcons(mGamesAddedInScroll[size_t(index)], mshouldShowHighLightGlowByDefault, false);
}

void GamesCoverFlowScroll::OnGameIconSelected(int index, lists::QBPoolableGridItem& item) {
  auto* icon = dynamic_cast<GamesListScrollView*>(&item);
  if (!icon) return;
  icon->ShowHighLight();
  // The index comes from the grid but the game from the tile itself, so listeners get what the
  // tile is showing.
  if (OnGameIconClickedCallBack.size() > 0) OnGameIconClickedCallBack.raise(index, icon->GetGameItemDetail());
}

}  // namespace quenbrook::home
