#pragma once
// The way into and out of a hosted game: whether its content is on the device, downloading
// it, loading its scene as the only scene, and leaving it back to the main scene through the
// interim scene. Remembers the game most recently handed to Download (LoadedItem, kept after
// the game is left) and the deep-link data handed to it.
//
//   GameLoader::Download(item, [](auto job, GameLoadStatus s) { ... }, [](bool ok, GameLoadStatus s) { ... });
//   GameLoader::UnloadGame(nullptr);   // interim scene, then "QBMain"
//
// Main thread only; every answer arrives on it through the content system's jobs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "shell/downloads/AssetDLCManager.h"

namespace quenbrook {

class GameItem;

enum class GameLoadStatus : int32_t { RemoteDownload = 0, Cache = 1, Failed = 2 };

class GameLoader {
 public:
  using Job = std::shared_ptr<AssetDownloaderJob>;
  // A plain callback, not a completion: a scene that fails to load is never reported.
  using LoadCallback = std::function<void(bool)>;

  static const std::shared_ptr<GameItem>& LoadedItem() { return loadedItem_; }
  // The first-time tutorial's sub-game step names the game to open.
  static void SetLoadedItem(std::shared_ptr<GameItem> item) { loadedItem_ = std::move(item); }
  static const vintor::JsonObjectPtr& DeepLinkData() { return deepLinkData_; }

  // None for an empty name; onComplete(true) once the scene is up, no call on failure.
  static Job LoadScene(const std::string& sceneName, LoadCallback onComplete = nullptr);
  // Drops the current screens first. onComplete(true) once the scene is up, onComplete(false)
  // once when the load fails, is stopped or reaches the job's time limit, so a launch never
  // waits for ever; false at once (and no job) for an empty address.
  static Job LoadGameScene(const std::string& address, LoadCallback onComplete);
  // None for an empty label (list); onComplete(false) on failure, stop or time limit.
  static Job DownloadAsset(const std::string& sceneLabel, LoadCallback onComplete);
  static Job DownloadAssetList(const std::vector<std::string>& sceneLabels, LoadCallback onComplete);
  // Bytes still to fetch, -1 when unknown; no call for an empty address.
  static void GetDownloadSize(const std::string& address, OnceCallback<void(std::int64_t)> callback);
  static void IsBundleCached(const std::string& address, OnceCallback<void(bool)> callback);

  static void Download(const std::shared_ptr<GameItem>& item, std::function<void(Job, GameLoadStatus)> onDownloadStart,
                       std::function<void(bool, GameLoadStatus)> onDownloadComplete);
  static void StartGame(const std::shared_ptr<GameItem>& item, LoadCallback OnGameLoadComplete);
  static void UnloadGame(std::function<void()> OnUnloadStart);

  static void UpdateDeeplinkData(vintor::JsonObjectPtr deeplinkData);
  static void ClearDeeplinkData() { deepLinkData_ = nullptr; }

  static std::optional<std::string> GameItemId();
  static std::string GameCode();
  static std::string GameName();
  static std::string Cohort();
  static std::string FirstGameCohort();
  static bool IsPlayingFirstTime();
  // The loaded game is played in landscape; false without one.
  static bool IsLoadedGameLandscape();

  // For tests: forgets the loaded item and the deep-link data.
  static void Reset();

  // The address of the game's scene: its first asset's; empty without one.
  static std::string FirstAddress(const GameItem& item);

 private:
  static inline std::shared_ptr<GameItem> loadedItem_;
  static inline vintor::JsonObjectPtr deepLinkData_;
};

}  // namespace quenbrook
