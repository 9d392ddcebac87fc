#pragma once
// One tile of the home screen: a game of the catalogue ("tp" "game"), whose values are the
// game's, or a tile with its own pictures and texts. A tile with a layout entry takes its
// sort position and banner flag from it; the entry is looked up once and dropped on each
// refresh of the tiles. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/BaseModel.h"
#include "shell/catalogue/IGameTileDetails.h"

namespace quenbrook {

class LayoutConfig;

class HomeTileDetails : public vintor::core::BaseModel, public IGameTileDetails {
 public:
  using BaseModel::BaseModel;

  std::string Id() const { return text("item"); }
  std::int32_t Sort() const { return GetInt("sort"); }
  std::string TileType() const { return text("tp"); }
  bool IsBanner() const { return GetBool("isbt"); }
  std::string ThumbLarge() const { return text("thumb_l"); }
  std::string ThumbSmall() const { return text("thumb_s"); }
  std::string BannerColorHex() const { return text("bcol"); }
  std::string BGColorHex() const { return text("bg"); }
  std::string TileTitle() const { return text("title"); }
  std::string TileDesc() const { return text("desc"); }
  std::string TileRibbonColorHex() const { return text("rcol"); }
  std::string TileRibbonText() const { return text("rtxt"); }

  bool IsGame() const { return TileType() == "game"; }
  // The catalogue's game of a game tile; none for an own tile or a game the catalogue lacks.
  std::shared_ptr<GameItem> GameDetails() const;
  bool IsSubPackage() const;
  std::string Title() const;
  std::string Desc() const;
  std::string QuipToDisplay() const;
  std::string RibbonText() const;
  engine::Color RibbonColor() const;
  engine::Color BGColor() const;
  engine::Color BannerColor() const;
  bool IsHighlighted() const;
  std::string TileThumbImgUrl();
  std::string TileThumbFileName();
  std::string TileThumbAnimImgUrl() const;
  std::string TileThumbAnimFileName() const;
  std::shared_ptr<LayoutConfig> GameLayoutDetails();
  // The layout entry's values when there is one, else the tile's own.
  bool ShouldShowAsBanner() override;
  int GetSort() override;
  // Drops the kept layout entry.
  void Refresh() { _layoutConfig.reset(); }
  void StopDownload() override;

  // IGameTileDetails
  std::string GetTileId() override { return Id(); }
  bool IsTileHighlighted() override { return IsHighlighted(); }
  bool IsGameContainerPackage() override;
  std::shared_ptr<GameItem> GetGame() override { return GameDetails(); }
  std::string GetThumbImgUrl() override { return TileThumbImgUrl(); }
  std::string GetThumbFileName() override { return TileThumbFileName(); }
  std::string GetThumbAnimImgUrl() override { return TileThumbAnimImgUrl(); }
  std::string GetThumbAnimFileName() override { return TileThumbAnimFileName(); }
  std::string GetThumbFallbackImgUrl() override { return TileThumbImgUrl(); }
  std::string GetTileThumbFallbackFileName() override { return TileThumbFileName(); }
  engine::Color GetBannerColor() override { return BannerColor(); }
  engine::Color GetBGColor() override { return BGColor(); }
  engine::Color GetTileRibbonColor() override { return RibbonColor(); }
  std::string GetTileRibbonText() override { return RibbonText(); }
  std::string GetDesc() override { return Desc(); }
  std::string GetTitle() override { return Title(); }
  std::string GetQuipToDisplay() override { return QuipToDisplay(); }
  bool CanShowAnimation() override { return GetSort() < 1; }
  std::shared_ptr<AssetDownloaderJob> GetDownloaderJob() override;

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }
  std::shared_ptr<LayoutConfig> _layoutConfig;
};

}  // namespace quenbrook
