#pragma once
// A poller of the tracked players' online states. A pass asks the refresh function about the
// ids in batches of kBatchSize, all batches under way together, and when every batch has
// ended starts the next pass if it polls. While there is nothing to ask (no ids, or the
// friend list not yet fetched) it looks again every kRetrySeconds, polling or not. What the
// refresh function learns goes to the bus; the poller itself raises nothing.
//
// One chain of passes at a time: a pass that finds ids cancels the one before it, and a
// retry wait cancels the source it replaces, so StopService always ends the polling.
//
//   QBOnlineStatusService poller(refresh, [&] { return chat.GetUserIdsToTrack(); }, nullptr, false);
//   poller.StartService(true);   // polls
//   poller.StopService();        // stops, keeping whether it polls
//
// Main thread only; the waits follow the frame clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/CancellationSource.h"
#include "engine/Routine.h"
#include "framework/Job.h"

namespace quenbrook {

class QBOnlineStatusService {
 public:
  using RefreshFunc = std::function<engine::Routine(std::vector<std::string> ids, CancellationToken token)>;
  using UserListFunc = std::function<std::vector<std::string>()>;

  static constexpr int kBatchSize = 100;
  static constexpr double kRetrySeconds = 10.0;

  QBOnlineStatusService(RefreshFunc refreshFunc, UserListFunc getUserListFunc, std::function<void()> stopRefreshCallback,
                        bool shouldPoll);
  ~QBOnlineStatusService();
  QBOnlineStatusService(const QBOnlineStatusService&) = delete;
  QBOnlineStatusService& operator=(const QBOnlineStatusService&) = delete;

  // A value given is kept as whether to poll; then a pass starts.
  void StartService(std::optional<bool> shouldPoll = std::nullopt);
  // A value given is kept as whether to poll; then the current pass stops.
  void StopService(std::optional<bool> shouldPoll = std::nullopt);
  // Cancels the current pass and runs the stop callback.
  void StopRefresh();
  void RefreshOnlineState();

  bool ShouldPoll() const { return _shouldPoll; }
  // A pass or its retry wait is running.
  bool IsRunning() const { return pass_ && pass_->IsRunning(); }

 private:
  engine::Routine Pass();

  RefreshFunc _refreshFunc;
  UserListFunc _getUserListFunc;
  std::function<void()> _stopRefreshCallback;
  bool _shouldPoll;
  std::shared_ptr<CancellationSource> _cts;
  std::shared_ptr<vintor::Job> pass_;
};

}  // namespace quenbrook
