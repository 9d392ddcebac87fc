#pragma once
// One game of the game catalogue, over its object of the game-items document.
//
// A game that has an entry in the loaded home layout takes its sort position, banner flag,
// banner colour and pictures from that entry. Values the home screen reads on every redraw
// (tile pictures and their cache names, the quip, the layout entry once found, the sub-games)
// are worked out once and kept: a catalogue refresh makes new GameItem objects rather than
// changing these. Texts missing from the object read as the empty text.
//
// A minimum app version ("ver") is compared with the app's version number part by number
// part, so 1.10 is newer than 1.9; write it as a text ("1.10"): as a JSON number its trailing
// zeros are lost.
//
//   if (game->IsDownloadable()) loader.Load(game);
//
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/GameItemFields.h"
#include "shell/catalogue/GameItemParts.h"
#include "shell/catalogue/IGameTileDetails.h"

namespace quenbrook {

class LayoutConfig;
class GameMap;

class GameItem : public vintor::core::BaseModel,
                 public IGameTileDetails,
                 public std::enable_shared_from_this<GameItem> {
 public:
  using BaseModel::BaseModel;

  // The folder of downloaded tile and splash pictures: the cache folder's "Quenbrook/Images",
  // where the picture downloads are stored.
  static std::string DownloadRootPath();

  std::string GameCode() const { return text(GameItemFields::GameCode); }
  std::string Name() const { return text(GameItemFields::GameName); }
  std::string Title() const { return text(GameItemFields::Title); }
  std::string GameProduct() const { return text(GameItemFields::GameProduct); }
  std::string Desc() const { return text(GameItemFields::Description); }
  std::vector<std::string> ShortQuips() const { return GetStringList(GameItemFields::ShortQuips); }
  std::vector<std::string> LongQuips() const { return GetStringList(GameItemFields::LongQuips); }
  std::string url() const { return text(GameItemFields::Url); }
  bool HasUrl() const { return HasKey(GameItemFields::Url); }
  std::string GameType() const { return text(GameItemFields::GameType); }
  std::string Orientation() const { return text(GameItemFields::GameOrientation); }
  bool IsLandScape() const { return Orientation() == "l"; }
  bool IsGamePackage() const { return GameType() == "m"; }
  std::string Cohort() const { return text(GameItemFields::Cohort); }
  std::string FirstGameCohort() const { return text(GameItemFields::FirstGameCohort); }
  std::string RibbonText() const { return text(GameItemFields::RibbonText); }
  std::string RewardDetails() const { return text(GameItemFields::RewardDetails); }
  std::string ContestName() const { return text(GameItemFields::ContestName); }
  std::string BannerColorHex() const { return text(GameItemFields::BannerColor); }
  std::string RibbonColorHex() const { return text(GameItemFields::RibbonColor); }
  std::string BGColorHex() const { return text(GameItemFields::BGColor); }
  bool IsSubGame() const { return GetBool(GameItemFields::IsSubGame); }
  bool IsHighlighted() const { return GetBool(GameItemFields::IsHighLighted); }
  bool SupportAudioChat() const { return GetBool(GameItemFields::SupportsAudioChat); }
  bool DisableTouch() const { return GetBool(GameItemFields::DisableTouch); }
  bool IsOnlineOnly() const { return GetBool(GameItemFields::IsOnlineOnly); }
  // "var_<code>": the variant reported when onboarding is forced into this game.
  std::string ForcedVariantName() const { return "var_" + GameCode(); }
  std::int32_t GameCategory() const { return GetInt(GameItemFields::GameCategory); }
  std::int32_t GetGameCategory() const { return GameCategory(); }
  // QBGamePlayMode numbers of the tile's badges.
  std::vector<std::int32_t> GamePlayMode() const;

  // The layout entry of the game; looked up again on each read until there is one.
  std::shared_ptr<LayoutConfig> GameLayoutDetails();
  std::int32_t SortId();
  bool IsBanner();
  engine::Color BannerColor();
  engine::Color RibbonColor() const;
  engine::Color BGColor() const;

  // Layout entry's picture when it has that key, else the game's own.
  std::string Thumb_Small_ImgUrl();
  std::string Thumb_Large_ImgUrl();
  std::string Thumb_Small_AnimImgUrl();
  std::string Thumb_Large_AnimImgUrl();
  // Always the game's own pictures.
  std::string Thumb_Small_Fallback_ImgUrl() const { return text(GameItemFields::Thumb_Small); }
  std::string Thumb_Large_Fallback_ImgUrl() const { return text(GameItemFields::Thumb_Large); }
  std::string TileThumbImgUrl();
  std::string ImgUrl() { return TileThumbImgUrl(); }
  std::string TileThumbAnimImgUrl();
  std::string TileThumbFallbackImgUrl();
  // Cache file names: the SHA-1 of the address.
  std::string Thumb_Small_FileName();
  std::string Thumb_Large_FileName();
  std::string Thumb_Small_Fallback_FileName() const;
  std::string Thumb_Large_Fallback_FileName() const;
  std::string TileThumbFileName();
  std::string TileThumbAnimFileName();
  std::string TileThumbFallbackFileName();
  // Without a layout entry the game's "splash"; with an entry that has "splash", the game's
  // large thumbnail; with an entry without it, the game's "splash".
  std::string SplashUrl();
  std::string SplashFileName();
  // The quip of the tile, drawn once among the long quips of a banner or the short ones.
  std::string QuipToDisplay();

  // None when the game has no "assets"; an empty list when it has an empty array.
  std::optional<std::vector<std::shared_ptr<AssetDetails>>> AssetDetailList() const;
  bool IsDownloadable() const;
  float RequiredVersion() const { return GetFloat(GameItemFields::RequiredVersion); }
  // True without "ver"; else the app's version is at least "ver".
  bool DoesClientSupportGame() const;
  bool SupportsGameInvite() const { return GetBool(GameItemFields::SupportsInvite) && DoesClientSupportGame(); }
  // 2: ask the player to update the app; 3: hide the tile; 0 when missing.
  std::int32_t GameUpdateStatus() const;
  bool ShowUpdateAppAlert() const { return GameUpdateStatus() == 2; }
  bool CanShowTile() const { return GameUpdateStatus() != 3; }

  std::optional<std::vector<std::shared_ptr<GameModeDetails>>> GameModes() const;
  std::shared_ptr<GameModeDetails> GetGameModeDetails(std::int32_t mode) const;
  // The first mode played by several: Multi_Single, Multi_Group or Multi_Team.
  std::shared_ptr<GameModeDetails> PvpMode() const;
  std::shared_ptr<quenbrook::GameDescDetails> GameDescDetails() const;

  // The game map's entries of this package.
  std::vector<std::shared_ptr<GameMap>> SubGameMapList() const;
  // The catalogue's games of this package, by sort; none for a sub-game.
  std::optional<std::vector<std::shared_ptr<GameItem>>> SubGames();
  // The package a sub-game belongs to, or none.
  std::shared_ptr<GameItem> ParentPackage() const;

  // The asset download of the game, set by whoever starts loading its scene.
  std::shared_ptr<AssetDownloaderJob> downloaderJob;

  // IGameTileDetails
  std::string GetTileId() override { return Id().value_or(""); }
  int GetSort() override { return SortId(); }
  bool ShouldShowAsBanner() override { return IsBanner(); }
  bool IsTileHighlighted() override { return IsHighlighted(); }
  bool IsGameContainerPackage() override { return IsGamePackage(); }
  std::shared_ptr<GameItem> GetGame() override { return shared_from_this(); }
  std::string GetThumbImgUrl() override { return TileThumbImgUrl(); }
  std::string GetThumbFileName() override { return TileThumbFileName(); }
  std::string GetThumbAnimImgUrl() override { return TileThumbAnimImgUrl(); }
  std::string GetThumbAnimFileName() override { return TileThumbAnimFileName(); }
  std::string GetThumbFallbackImgUrl() override { return TileThumbFallbackImgUrl(); }
  std::string GetTileThumbFallbackFileName() override { return TileThumbFallbackFileName(); }
  engine::Color GetBannerColor() override { return BannerColor(); }
  engine::Color GetBGColor() override { return BGColor(); }
  engine::Color GetTileRibbonColor() override { return RibbonColor(); }
  std::string GetTileRibbonText() override { return RibbonText(); }
  std::string GetDesc() override { return Desc(); }
  std::string GetTitle() override { return Title(); }
  std::string GetQuipToDisplay() override { return QuipToDisplay(); }
  bool CanShowAnimation() override { return SortId() < 1; }
  std::shared_ptr<AssetDownloaderJob> GetDownloaderJob() override { return downloaderJob; }
  void StopDownload() override;

  // A document with empty "thumb_s", "thumb_l", "desc", "title" and "url".
  static vintor::JsonObjectPtr GetEmptyGameItemDocument();

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }
  // The text of the key in the layout entry when the entry has it, else the game's.
  std::string fromLayoutOrGame(const char* key);

  std::shared_ptr<LayoutConfig> _layoutConfig;
  std::optional<std::string> _randomQuip;
  std::optional<std::string> _tileThumbUrl, _tileThumbFileName;
  std::optional<std::string> _tileThumbAnimUrl, _tileThumbAnimFileName;
  std::optional<std::string> _tileThumbFallbackUrl, _tileThumbFallbackFileName;
  std::optional<std::vector<std::shared_ptr<GameItem>>> _SubGames;
};

}  // namespace quenbrook
