#pragma once
// One running content operation, watched by a job: its progress every frame, a 100-second
// limit, and one answer. A success answers with the operation's result; a failure, a stop and
// the time limit answer with none; the answer comes once, and an operation that succeeds
// after its job was stopped answers no one.
//
//   auto job = AssetDLCManager::DownloadAsset("dicequest", [](const ContentResult& r) { ... });
//   if (job->IsRunning()) bar.set(job->progress);
//
// Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Job.h"
#include "framework/OnceCallback.h"
#include "shell/downloads/AssetContent.h"

namespace quenbrook {

class AssetDownloaderJob : public std::enable_shared_from_this<AssetDownloaderJob> {
  struct Private {};

 public:
  // Monostate for none.
  using ResultDone = OnceCallback<void(const ContentResult&)>;
  static constexpr float kTimeLimitSeconds = 100;

  // Starts watching at once; set the label and the completion right after.
  static std::shared_ptr<AssetDownloaderJob> Create(ContentHandle operation);
  AssetDownloaderJob(Private, ContentHandle operation) : DownloadOperation(std::move(operation)) {}

  std::shared_ptr<vintor::Job> DownloaderJob() const { return m_Job; }
  bool IsRunning() const { return m_Job && m_Job->IsRunning(); }
  bool IsKilled() const { return m_Job && m_Job->IsKilled(); }
  // The completion then gets none.
  void StopDownload();

  ContentHandle DownloadOperation;
  ResultDone callback;
  // 0 to 1; 1 once the operation is done.
  float progress = 0;
  std::string label;
  std::vector<std::string> labels;

 private:
  static engine::Routine Track(std::shared_ptr<AssetDownloaderJob> self);
  void OnComplete(ContentOperation& operation);
  void OnJobComplete(bool killed);

  std::shared_ptr<vintor::Job> m_Job;
};

}  // namespace quenbrook
