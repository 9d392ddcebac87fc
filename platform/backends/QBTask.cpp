/*
 * Ties a job to its cancellation source and keeps a flag, set by the job's completion event, that
 * separates finished from not yet started.
 */
#include "platform/backends/QBTask.h"

namespace quenbrook::core {

QBTask::QBTask(std::shared_ptr<vintor::Job> task, std::shared_ptr<CancellationSource> tokenSource, int cancelAfterInSeconds)
    : task(std::move(task)), tokenSource(std::move(tokenSource)) {
  // The handler shares ownership of the flag instead of capturing this, so running it touches no
  // task member.
  if (this->task) completeId_ = this->task->OnJobComplete.add([completed = completed_](bool) { *completed = true; });
  if (this->tokenSource && cancelAfterInSeconds > 0) this->tokenSource->CancelAfter(int64_t(cancelAfterInSeconds) * 1000);
}

QBTask::~QBTask() {
  if (task) task->OnJobComplete.remove(completeId_);
}

bool QBTask::IsRunning() const { return task && task->IsRunning(); }

bool QBTask::Waiting() const { return task && !task->IsRunning() && !task->IsKilled() && !*completed_; }

void QBTask::Cancel() {
  if (tokenSource) tokenSource->Cancel();
}

}  // namespace quenbrook::core
