#pragma once
// An asynchronous task paired with the source that cancels it. The task is a job, our unit
// of asynchronous work; cancelling the source is how its holder asks it to stop, so the
// job's routine watches the token of that source. Hand a task over before it has completed:
// a job that ended earlier cannot be told from one that has not started.
//
//   auto source = std::make_shared<CancellationSource>();
//   QBTask task(vintor::Job::Create(Fetch(source->Token()), false), source, 60);
//
// Main thread only.
#include <memory>

#include "backend/clients/CancellationSource.h"
#include "framework/Job.h"

namespace quenbrook::core {

class QBTask {
 public:
  // With cancelAfterInSeconds above 0 the source is cancelled after that many seconds.
  QBTask(std::shared_ptr<vintor::Job> task, std::shared_ptr<CancellationSource> tokenSource, int cancelAfterInSeconds);
  ~QBTask();
  QBTask(const QBTask&) = delete;
  QBTask& operator=(const QBTask&) = delete;

  std::shared_ptr<vintor::Job> task;
  std::shared_ptr<CancellationSource> tokenSource;

  // Started and neither completed nor killed.
  bool IsRunning() const;
  // Not started yet.
  bool Waiting() const;
  // Cancels the source at once.
  void Cancel();

 private:
  std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
  vintor::ConcurrentEvent<bool>::Id completeId_ = 0;
};

}  // namespace quenbrook::core
