#pragma once
// What a home tile widget reads of the tile it shows, whether that is a game of the catalogue
// or a tile of the home-tiles document. Main thread.
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace quenbrook {

class GameItem;
class AssetDownloaderJob;

class IGameTileDetails {
 public:
  virtual ~IGameTileDetails() = default;
  virtual std::string GetTileId() = 0;
  virtual int GetSort() = 0;
  virtual bool ShouldShowAsBanner() = 0;
  virtual bool IsTileHighlighted() = 0;
  virtual bool IsGameContainerPackage() = 0;
  virtual std::shared_ptr<GameItem> GetGame() = 0;
  virtual std::string GetThumbImgUrl() = 0;
  virtual std::string GetThumbFileName() = 0;
  virtual std::string GetThumbAnimImgUrl() = 0;
  virtual std::string GetThumbAnimFileName() = 0;
  virtual std::string GetThumbFallbackImgUrl() = 0;
  virtual std::string GetTileThumbFallbackFileName() = 0;
  virtual engine::Color GetBannerColor() = 0;
  virtual engine::Color GetBGColor() = 0;
  virtual engine::Color GetTileRibbonColor() = 0;
  virtual std::string GetTileRibbonText() = 0;
  virtual std::string GetDesc() = 0;
  virtual std::string GetTitle() = 0;
  virtual std::string GetQuipToDisplay() = 0;
  virtual bool CanShowAnimation() = 0;
  virtual std::shared_ptr<AssetDownloaderJob> GetDownloaderJob() = 0;
  virtual void StopDownload() = 0;
};

}  // namespace quenbrook
