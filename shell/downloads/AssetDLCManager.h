#pragma once
// The app's front to the content system: starts its initialisation, downloads, scene and
// asset loads and instantiations, each watched by an AssetDownloaderJob that answers once,
// and remembers every operation so that a game's content is released when the player leaves
// the game (UnloadGameOperations).
//
//   AssetDLCManager::LoadScene(game->AssetDetailList()->front()->Address(), [](bool) { started(); });
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/OnceCallback.h"
#include "shell/downloads/AssetDownloaderJob.h"

namespace quenbrook {

class AssetDLCManager {
 public:
  using Job = std::shared_ptr<AssetDownloaderJob>;

  static bool IsInitialized() { return _IsInitialized; }
  // Once per run.
  static void Initialize();
  // Each returns its job, or none (and starts nothing, calling nobody back) for an empty label,
  // list or address.
  static Job DownloadAsset(const std::string& label, AssetDownloaderJob::ResultDone callback);
  static Job DownloadAssetList(const std::vector<std::string>& labels, AssetDownloaderJob::ResultDone callback);
  static Job LoadAsset(const std::string& address, AssetDownloaderJob::ResultDone callback);
  // onComplete(true) once the scene is up; onComplete(false) once when it fails, is stopped or
  // reaches the job's time limit. No job and no call for an empty address.
  static Job LoadScene(const std::string& address, OnceCallback<void(bool)> onComplete);
  // Offline: onComplete with none at once, and no job.
  static Job InstantiateObject(const std::string& templateAddress, AssetDownloaderJob::ResultDone onComplete);
  // Bytes still to download, -1 when the content system gives no answer; without a job; no
  // call at all for an empty address, nor when the content system drops the operation.
  static void GetDownloadSize(const std::string& address, OnceCallback<void(std::int64_t)> callback);

  static void AddJob(const Job& job);
  static void RemoveJob(const Job& job);
  static void AddOperation(const ContentHandle& handle);
  static void RemoveOperation(const ContentHandle& handle);
  // Releases every operation started since the last call, in start order.
  static void UnloadGameOperations();
  // The initialisation too.
  static void StopAllOperations();

  static const std::vector<ContentHandle>& OperationList() { return _OperationList; }
  static const std::vector<Job>& DownloadsInProgress() { return _DownloadsInProgress; }

 private:
  static Job Start(ContentHandle operation, AssetDownloaderJob::ResultDone callback);

  static inline bool _IsInitialized = false;
  static inline ContentHandle _InitOperationHandle;
  static inline std::vector<ContentHandle> _OperationList;
  static inline std::vector<Job> _DownloadsInProgress;
};

}  // namespace quenbrook
