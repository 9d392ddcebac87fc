#include "shell/downloads/AssetDLCManager.h"

#include <algorithm>

#include "engine/Application.h"

namespace quenbrook {

void AssetDLCManager::Initialize() {
  if (_IsInitialized) return;
  _InitOperationHandle = AssetContent::Initialize();
  _IsInitialized = true;
}

AssetDLCManager::Job AssetDLCManager::Start(ContentHandle operation, AssetDownloaderJob::ResultDone callback) {
  Job job = AssetDownloaderJob::Create(std::move(operation));
  job->label = job->DownloadOperation->Key();
  job->callback = std::move(callback);
  AddJob(job);
  return job;
}

AssetDLCManager::Job AssetDLCManager::DownloadAsset(const std::string& label, AssetDownloaderJob::ResultDone callback) {
  // No label starts nothing, and nobody is called back.
  if (label.empty()) {
    std::move(callback).Abandon();
    return nullptr;
  }
  return Start(AssetContent::DownloadDependencies({label}), std::move(callback));
}

AssetDLCManager::Job AssetDLCManager::DownloadAssetList(const std::vector<std::string>& labels,
                                                        AssetDownloaderJob::ResultDone callback) {
  // No labels start nothing, and nobody is called back.
  if (labels.empty()) {
    std::move(callback).Abandon();
    return nullptr;
  }
  Job job = Start(AssetContent::DownloadDependencies(labels), std::move(callback));
  job->labels = labels;
  return job;
}

AssetDLCManager::Job AssetDLCManager::LoadAsset(const std::string& address, AssetDownloaderJob::ResultDone callback) {
  // No address starts nothing, and nobody is called back.
  if (address.empty()) {
    std::move(callback).Abandon();
    return nullptr;
  }
  return Start(AssetContent::LoadAsset(address), std::move(callback));
}

AssetDLCManager::Job AssetDLCManager::LoadScene(const std::string& address, OnceCallback<void(bool)> onComplete) {
  // No address starts nothing, and nobody is called back.
  if (address.empty()) {
    std::move(onComplete).Abandon();
    return nullptr;
  }
  return Start(AssetContent::LoadScene(address), [onComplete = std::move(onComplete)](const ContentResult& result) mutable {
    std::move(onComplete).Run(!std::holds_alternative<std::monostate>(result));
  });
}

AssetDLCManager::Job AssetDLCManager::InstantiateObject(const std::string& templateAddress,
                                                        AssetDownloaderJob::ResultDone onComplete) {
  // No address starts nothing, and nobody is called back.
  if (templateAddress.empty()) {
    std::move(onComplete).Abandon();
    return nullptr;
  }
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
    std::move(onComplete).Run(ContentResult{});
    return nullptr;
  }
  return Start(AssetContent::Instantiate(templateAddress), std::move(onComplete));
}

void AssetDLCManager::GetDownloadSize(const std::string& address, OnceCallback<void(std::int64_t)> callback) {
  // No address asks nothing, and nobody is called back.
  if (address.empty()) return std::move(callback).Abandon();
  // An operation the content system drops unfinished takes the question along, unanswered.
  auto answer = std::make_shared<SilentIfStopped<void(std::int64_t)>>(std::move(callback));
  AssetContent::GetDownloadSize(address)->OnCompleted([answer](ContentOperation& operation) {
    const std::int64_t* bytes = std::get_if<std::int64_t>(&operation.Result());
    // No answer is not "nothing to download": a game never fetched must not count as cached.
    std::move(*answer).Run(bytes ? *bytes : -1);
  });
}

void AssetDLCManager::AddJob(const Job& job) {
  AddOperation(job->DownloadOperation);
  _DownloadsInProgress.push_back(job);
}

void AssetDLCManager::RemoveJob(const Job& job) {
  std::erase(_DownloadsInProgress, job);
}

void AssetDLCManager::AddOperation(const ContentHandle& handle) { _OperationList.push_back(handle); }

void AssetDLCManager::RemoveOperation(const ContentHandle& handle) { std::erase(_OperationList, handle); }

void AssetDLCManager::UnloadGameOperations() {
  for (const ContentHandle& handle : std::exchange(_OperationList, {})) {
    if (handle->IsValid()) AssetContent::Release(handle);
  }
}

void AssetDLCManager::StopAllOperations() {
  AssetContent::Release(_InitOperationHandle);
  UnloadGameOperations();
}

}  // namespace quenbrook
