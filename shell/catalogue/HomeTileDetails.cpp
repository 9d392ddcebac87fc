/*
 * Answers what a home tile shows, either from the game it stands for or from its own fields. Most
 * getters go through GameDetails, which looks the game up by the tile's id at each call and gives
 * none for a tile that isn't a game. Sort and banner come from the layout index first, so test and
 * campaign changes there override the tile's own values, and the banner choice in turn picks an
 * own tile's picture.
 */
#include "shell/catalogue/HomeTileDetails.h"

#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameLayoutManager.h"
#include "shell/downloads/AssetDownloaderJob.h"

namespace quenbrook {

namespace {

// An own tile without a colour shows none, rather than white.
engine::Color colourOrClear(const std::string& hex) {
  return hex.empty() ? engine::Color::clear() : vintor::Util::GetColor(hex);
}

}  // namespace

std::shared_ptr<GameItem> HomeTileDetails::GameDetails() const {
  return IsGame() ? GameItemManager::GetGame(Id()) : nullptr;
}

bool HomeTileDetails::IsSubPackage() const {
  auto game = GameDetails();
  return game && game->IsSubGame();
}

// Three cases: the game's title, the tile's own title when it isn't a game, and empty for a game
// tile whose game isn't found. The texts below follow the same pattern.
std::string HomeTileDetails::Title() const {
  auto game = GameDetails();
  return game ? game->Title() : (IsGame() ? "" : TileTitle());
}

std::string HomeTileDetails::Desc() const {
  auto game = GameDetails();
  return game ? game->Desc() : (IsGame() ? "" : TileDesc());
}

std::string HomeTileDetails::QuipToDisplay() const {
  auto game = GameDetails();
  // For an own tile, Desc() comes down to TileDesc().
  return game ? game->QuipToDisplay() : (IsGame() ? "" : Desc());
}

std::string HomeTileDetails::RibbonText() const {
  auto game = GameDetails();
  return game ? game->RibbonText() : (IsGame() ? "" : TileRibbonText());
}

// Unlike the texts, the colours fall back to the tile's own fields even when a game tile's game
// isn't found.
engine::Color HomeTileDetails::RibbonColor() const {
  if (auto game = GameDetails()) return game->RibbonColor();
  return vintor::Util::GetColorByCode(TileRibbonColorHex());
}

engine::Color HomeTileDetails::BGColor() const {
  if (auto game = GameDetails()) return game->BGColor();
  return colourOrClear(BGColorHex());
}

engine::Color HomeTileDetails::BannerColor() const {
  if (auto game = GameDetails()) return game->BannerColor();
  return colourOrClear(BannerColorHex());
}

bool HomeTileDetails::IsHighlighted() const {
  auto game = GameDetails();
  return game && game->IsHighlighted();
}

std::string HomeTileDetails::TileThumbImgUrl() {
  if (IsGame()) {
    auto game = GameDetails();
    return game ? game->TileThumbImgUrl() : "";
  }
  return ShouldShowAsBanner() ? ThumbLarge() : ThumbSmall();
}

// An own tile's file name is the hash of its picture address, so it changes when
// ShouldShowAsBanner switches between the large and small picture.
std::string HomeTileDetails::TileThumbFileName() {
  if (IsGame()) {
    auto game = GameDetails();
    return game ? game->TileThumbFileName() : vintor::Util::SHA1Encode("");
  }
  return vintor::Util::SHA1Encode(TileThumbImgUrl());
}

// Only games have an animated picture; an own tile gives an empty address.
std::string HomeTileDetails::TileThumbAnimImgUrl() const {
  auto game = GameDetails();
  return game ? game->TileThumbAnimImgUrl() : "";
}

std::string HomeTileDetails::TileThumbAnimFileName() const {
  auto game = GameDetails();
  return game ? game->TileThumbAnimFileName() : vintor::Util::SHA1Encode("");
}

// An entry once found is kept, and later changes set on it show here; a miss is looked up again at
// the next call.
std::shared_ptr<LayoutConfig> HomeTileDetails::GameLayoutDetails() {
  if (!_layoutConfig) _layoutConfig = GameLayoutManager::GetLayoutConfig(Id());
  return _layoutConfig;
}

bool HomeTileDetails::ShouldShowAsBanner() {
  if (auto layout = GameLayoutDetails()) return layout->IsBannerTile();
  return IsBanner();
}

// A campaign's sort of -1 in the layout entry therefore wins over a tile's own sort of, say, 4.
int HomeTileDetails::GetSort() {
  if (auto layout = GameLayoutDetails()) return layout->SortId();
  return Sort();
}

bool HomeTileDetails::IsGameContainerPackage() {
  auto game = GameDetails();
  return game && game->IsGamePackage();
}

std::shared_ptr<AssetDownloaderJob> HomeTileDetails::GetDownloaderJob() {
  auto game = GameDetails();
  return game ? game->downloaderJob : nullptr;
}

void HomeTileDetails::StopDownload() {
  auto game = GameDetails();
  // Does nothing for an own tile or a game without a job.
  if (game && game->downloaderJob) game->downloaderJob->StopDownload();
}

}  // namespace quenbrook
