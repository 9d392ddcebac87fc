/*
 * Works out what a game tile shows and what a game offers, from the game's own object, its home
 * layout entry and the game map. Tile reads go through GameLayoutDetails to find the entry;
 * IsBanner then picks the small or large picture, and kept stores the chosen address or file name.
 * Packages and sub-games reach each other through the map, whose ids GameItemManager turns back
 * into GameItem objects. The stored values are plain members filled on first read without a lock,
 * so even a getter can change the object.
 */
#include "shell/catalogue/GameItem.h"

#include <algorithm>

#include "backend/clients/models/QBVersion.h"
#include "engine/Application.h"
#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "framework/UtilLists.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameLayoutManager.h"
#include "shell/catalogue/GameMapManager.h"
#include "shell/downloads/AssetDownloaderJob.h"

namespace quenbrook {

namespace {

using core::models::QBVersion;

// A version without a dot ("2") is a whole major version.
QBVersion versionOf(std::string text) {
  // "2" becomes "2.0" while "1.10" passes unchanged, so an app at "2.0" meets a "ver" of "2".
  if (text.find('.') == std::string::npos) text += ".0";
  return QBVersion(std::move(text));
}

// The name depends on the address alone: games with the same picture address share a file name,
// and a changed address gets a new one.
std::string cacheName(const std::string& address) { return vintor::Util::SHA1Encode(address); }

// Fills the slot on the first call and returns a copy of it from then on. An empty text counts as
// filled, so an address missing at the first read stays empty for the life of the object.
std::string kept(std::optional<std::string>& slot, const std::function<std::string()>& make) {
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

std::string GameItemFields::JSONFileName() { return PlatformDocument("gameitems"); }

std::string GameItem::DownloadRootPath() { return FileDownloader::ImagesRootPath(); }

std::vector<std::int32_t> GameItem::GamePlayMode() const {
  std::vector<std::int32_t> modes;
  if (vintor::JsonArrayPtr array = Get<vintor::JsonArrayPtr>(GameItemFields::GamePlayMode)) {
    for (const vintor::JsonValue& value : *array) {
      // Entries that are not whole numbers are skipped: [1, "x", 2] gives 1 and 2.
      if (const std::int64_t* number = value.getIf<std::int64_t>()) modes.push_back(static_cast<std::int32_t>(*number));
    }
  }
  return modes;
}

std::shared_ptr<LayoutConfig> GameItem::GameLayoutDetails() {
  // Only a hit is kept. Until an entry turns up, values come from the game's own object, and a
  // tile address or file name kept by then does not change when the entry arrives.
  if (!_layoutConfig) _layoutConfig = GameLayoutManager::GetLayoutConfig(GetTileId());
  return _layoutConfig;
}

std::int32_t GameItem::SortId() {
  // Once there is an entry, the game's own "sort" is not consulted: 5 in the entry and 2 in the
  // game gives 5.
  if (auto layout = GameLayoutDetails()) return layout->SortId();
  return GetInt(GameItemFields::SortId);
}

bool GameItem::IsBanner() {
  if (auto layout = GameLayoutDetails()) return layout->IsBannerTile();
  return GetBool(GameItemFields::IsBannerTile);
}

engine::Color GameItem::BannerColor() {
  // Unlike the position and the banner flag, the colour falls back to the game's own when the
  // entry sets none.
  if (auto layout = GameLayoutDetails(); layout && layout->HasBannerColor()) return layout->BannerColor();
  return vintor::Util::GetColor(BannerColorHex());
}

engine::Color GameItem::RibbonColor() const { return vintor::Util::GetColor(RibbonColorHex()); }
engine::Color GameItem::BGColor() const { return vintor::Util::GetColor(BGColorHex()); }

std::string GameItem::fromLayoutOrGame(const char* key) {
  // Having the key is enough for the entry to win: if it holds no readable text there, the result
  // is empty, not the game's picture.
  if (auto layout = GameLayoutDetails(); layout && layout->HasKey(key)) return layout->GetString(key).value_or("");
  return text(key);
}

std::string GameItem::Thumb_Small_ImgUrl() { return fromLayoutOrGame(GameItemFields::Thumb_Small); }
std::string GameItem::Thumb_Large_ImgUrl() { return fromLayoutOrGame(GameItemFields::Thumb_Large); }
std::string GameItem::Thumb_Small_AnimImgUrl() { return fromLayoutOrGame(GameItemFields::Thumb_Small_Anim); }
std::string GameItem::Thumb_Large_AnimImgUrl() { return fromLayoutOrGame(GameItemFields::Thumb_Large_Anim); }

std::string GameItem::TileThumbImgUrl() {
  return kept(_tileThumbUrl, [this] { return IsBanner() ? Thumb_Large_ImgUrl() : Thumb_Small_ImgUrl(); });
}
std::string GameItem::TileThumbAnimImgUrl() {
  return kept(_tileThumbAnimUrl, [this] { return IsBanner() ? Thumb_Large_AnimImgUrl() : Thumb_Small_AnimImgUrl(); });
}
std::string GameItem::TileThumbFallbackImgUrl() {
  // The layout only decides the size here; both candidates are the game's own pictures.
  return kept(_tileThumbFallbackUrl,
              [this] { return IsBanner() ? Thumb_Large_Fallback_ImgUrl() : Thumb_Small_Fallback_ImgUrl(); });
}

std::string GameItem::Thumb_Small_FileName() { return cacheName(Thumb_Small_ImgUrl()); }
std::string GameItem::Thumb_Large_FileName() { return cacheName(Thumb_Large_ImgUrl()); }
std::string GameItem::Thumb_Small_Fallback_FileName() const { return cacheName(Thumb_Small_Fallback_ImgUrl()); }
std::string GameItem::Thumb_Large_Fallback_FileName() const { return cacheName(Thumb_Large_Fallback_ImgUrl()); }

std::string GameItem::TileThumbFileName() {
  return kept(_tileThumbFileName, [this] { return IsBanner() ? Thumb_Large_FileName() : Thumb_Small_FileName(); });
}
std::string GameItem::TileThumbAnimFileName() {
  // Hashes the kept address, so the name still matches TileThumbAnimImgUrl if a layout entry
  // arrives between the two reads.
  return kept(_tileThumbAnimFileName, [this] { return cacheName(TileThumbAnimImgUrl()); });
}
std::string GameItem::TileThumbFallbackFileName() {
  return kept(_tileThumbFallbackFileName,
              [this] { return IsBanner() ? Thumb_Large_Fallback_FileName() : Thumb_Small_Fallback_FileName(); });
}

std::string GameItem::SplashUrl() {
  auto layout = GameLayoutDetails();
  if (layout && layout->HasKey(GameItemFields::Splash)) return text(GameItemFields::Thumb_Large);
  return text(GameItemFields::Splash);
}

std::string GameItem::SplashFileName() { return cacheName(SplashUrl()); }

std::string GameItem::QuipToDisplay() {
  // Only a non-empty quip is final; after an empty one the next call draws again.
  if (_randomQuip && !_randomQuip->empty()) return *_randomQuip;
  vintor::JsonArrayPtr quips = Get<vintor::JsonArrayPtr>(IsBanner() ? GameItemFields::LongQuips : GameItemFields::ShortQuips);
  if (!quips || quips->empty()) return _randomQuip.value_or("");
  const vintor::JsonValue& drawn = (*quips)[vintor::Util::GetRandomNumber(0, static_cast<std::int32_t>(quips->size()))];
  const auto quip = drawn.stringIf();
  // A drawn entry that is not text clears the slot, so this call returns the empty text.
  _randomQuip = quip ? std::optional<std::string>(*quip) : std::nullopt;
  return _randomQuip.value_or("");
}

std::optional<std::vector<std::shared_ptr<AssetDetails>>> GameItem::AssetDetailList() const {
  return GetModelListFromArray(GameItemFields::Assets,
                               [](const vintor::JsonObjectPtr& asset) { return std::make_shared<AssetDetails>(asset); });
}

// The array only has to be present: an empty "assets" still counts as downloadable when the app
// version fits.
bool GameItem::IsDownloadable() const { return Get<vintor::JsonArrayPtr>(GameItemFields::Assets) && DoesClientSupportGame(); }

bool GameItem::DoesClientSupportGame() const {
  if (!HasKey(GameItemFields::RequiredVersion)) return true;
  std::optional<int> order =
      versionOf(engine::Application::version()).CompareTo(versionOf(GetAsString(GameItemFields::RequiredVersion)));
  // A minimum that is no version cannot be met.
  return order && *order >= 0;
}

std::int32_t GameItem::GameUpdateStatus() const {
  // With 0 for a missing key, ShowUpdateAppAlert is false and CanShowTile is true.
  return HasKey(GameItemFields::UpdateStatus_Android) ? GetInt(GameItemFields::UpdateStatus_Android) : 0;
}

std::optional<std::vector<std::shared_ptr<GameModeDetails>>> GameItem::GameModes() const {
  return GetModelListFromArray(GameItemFields::Modes,
                               [](const vintor::JsonObjectPtr& mode) { return std::make_shared<GameModeDetails>(mode); });
}

// Null both when the game has no modes and when none has this number. GameModes builds new objects
// on each call, so compare results by their mode, not by pointer.
std::shared_ptr<GameModeDetails> GameItem::GetGameModeDetails(std::int32_t mode) const {
  auto modes = GameModes();
  if (!modes) return nullptr;
  return vintor::Util::FirstOrDefault(*modes, [mode](const auto& details) { return details->Mode() == mode; });
}

std::shared_ptr<GameModeDetails> GameItem::PvpMode() const {
  auto modes = GameModes();
  if (!modes) return nullptr;
  return vintor::Util::FirstOrDefault(*modes, [](const auto& details) {
    auto mode = static_cast<GameMode>(details->Mode());
    return mode == GameMode::Multi_Single || mode == GameMode::Multi_Group || mode == GameMode::Multi_Team;
  });
}

// The result is never null, even when the game has no such object, so a null test cannot tell
// whether there is a description.
std::shared_ptr<quenbrook::GameDescDetails> GameItem::GameDescDetails() const {
  return std::make_shared<quenbrook::GameDescDetails>(Get<vintor::JsonObjectPtr>(GameItemFields::GameDescDetails));
}

std::vector<std::shared_ptr<GameMap>> GameItem::SubGameMapList() const {
  return GameMapManager::GetSubGames(Id().value_or(""));
}

std::optional<std::vector<std::shared_ptr<GameItem>>> GameItem::SubGames() {
  if (IsSubGame()) return std::nullopt;
  // An empty list is kept too, so a package found without games is not looked up again.
  if (_SubGames) return _SubGames;
  std::vector<std::shared_ptr<GameItem>> games;
  for (const auto& map : SubGameMapList()) {
    // The map may name games the catalogue does not have; those are left out.
    if (auto game = GameItemManager::GetGame(map->SubGameId())) games.push_back(game);
  }
  // Positions 3, 1, 3 come out as 1, 3, 3, with the two equal games still in map order.
  std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a->SortId() < b->SortId(); });
  _SubGames = std::move(games);
  return _SubGames;
}

// Looked up on each call and not stored: the package already holds its sub-games, and a pointer
// back would keep both alive.
std::shared_ptr<GameItem> GameItem::ParentPackage() const {
  if (!IsSubGame()) return nullptr;
  auto map = GameMapManager::GetParentGameForSub(Id().value_or(""));
  return map ? GameItemManager::GetGame(map->Id().value_or("")) : nullptr;
}

void GameItem::StopDownload() {
  // Without a job there is nothing to stop. The job stays set afterwards.
  if (downloaderJob) downloaderJob->StopDownload();
}

// Each call makes a new document, so a caller can fill it in without touching another's.
vintor::JsonObjectPtr GameItem::GetEmptyGameItemDocument() {
  auto document = vintor::JsonObject::make();
  for (const char* key : {GameItemFields::Thumb_Small, GameItemFields::Thumb_Large, GameItemFields::Description,
                          GameItemFields::Title, GameItemFields::Url}) {
    document->set(key, "");
  }
  return document;
}

}  // namespace quenbrook
