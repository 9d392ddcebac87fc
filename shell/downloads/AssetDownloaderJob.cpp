#include "shell/downloads/AssetDownloaderJob.h"

#include "shell/downloads/AssetDLCManager.h"

namespace quenbrook {

std::shared_ptr<AssetDownloaderJob> AssetDownloaderJob::Create(ContentHandle operation) {
  auto job = std::make_shared<AssetDownloaderJob>(Private{}, std::move(operation));
  job->m_Job = vintor::Job::Create(Track(job));
  std::weak_ptr<AssetDownloaderJob> weak = job;
  job->m_Job->OnJobComplete.add([weak](bool killed) {
    if (auto self = weak.lock()) self->OnJobComplete(killed);
  });
  job->DownloadOperation->OnCompleted([weak](ContentOperation& operation) {
    if (auto self = weak.lock()) self->OnComplete(operation);
  });
  job->m_Job->Kill(kTimeLimitSeconds);
  return job;
}

engine::Routine AssetDownloaderJob::Track(std::shared_ptr<AssetDownloaderJob> self) {
  while (!self->DownloadOperation->IsDone()) {
    self->progress = self->DownloadOperation->PercentComplete();
    co_await engine::nextFrame();
  }
  self->progress = 1;
}

void AssetDownloaderJob::StopDownload() {
  if (m_Job) m_Job->Kill();
}

void AssetDownloaderJob::OnComplete(ContentOperation& operation) {
  // A job already stopped (perhaps not yet noticed) answers with none, from its completion.
  if (IsKilled()) return;
  if (operation.Status() != ContentStatus::Succeeded) {
    m_Job->Kill();
    return;
  }
  std::move(callback).Run(operation.Result());
}

void AssetDownloaderJob::OnJobComplete(bool killed) {
  // What is left unanswered answers now: with none after a stop, a failure or the time limit;
  // with the result when the operation had ended before its completion was set.
  bool succeeded = !killed && DownloadOperation->Status() == ContentStatus::Succeeded;
  std::move(callback).Run(succeeded ? DownloadOperation->Result() : ContentResult{});
  AssetDLCManager::RemoveJob(shared_from_this());
}

}  // namespace quenbrook
