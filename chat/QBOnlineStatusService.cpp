/*
 * Runs a coroutine that asks for the tracked ids, refreshes them in batches and loops while
 * polling is on. The coroutine is steered from outside through two members: _cts, whose
 * cancellation ends the current chain, and _shouldPoll, read when the batches have ended. Each
 * chain keeps its own token, so it notices its cancellation even after a newer chain has replaced
 * _cts.
 */
#include "chat/QBOnlineStatusService.h"

#include <algorithm>

#include "engine/Threads.h"
#include "engine/Time.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

namespace {

bool FriendsFetched() { return QBFriendManager::HasInstance() && QBFriendManager::Instance().JollivoFriends() != nullptr; }

}  // namespace

QBOnlineStatusService::QBOnlineStatusService(RefreshFunc refreshFunc, UserListFunc getUserListFunc,
                                             std::function<void()> stopRefreshCallback, bool shouldPoll)
    : _refreshFunc(std::move(refreshFunc)),
      _getUserListFunc(std::move(getUserListFunc)),
      _stopRefreshCallback(std::move(stopRefreshCallback)),
      _shouldPoll(shouldPoll) {}

QBOnlineStatusService::~QBOnlineStatusService() {
  // The coroutine uses this object's members, so it is cancelled and killed here. The stop
  // callback is not run.
  if (_cts) _cts->Cancel();
  if (pass_) pass_->Kill();
}

void QBOnlineStatusService::StartService(std::optional<bool> shouldPoll) {
  engine::assertMainThread("QBOnlineStatusService::StartService");
  if (shouldPoll) _shouldPoll = *shouldPoll;
  RefreshOnlineState();
}

void QBOnlineStatusService::StopService(std::optional<bool> shouldPoll) {
  engine::assertMainThread("QBOnlineStatusService::StopService");
  if (shouldPoll) _shouldPoll = *shouldPoll;
  StopRefresh();
}

void QBOnlineStatusService::StopRefresh() {
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
  // Runs even when there was no source to cancel. Pass calls this as well, so the callback is
  // heard at the start of each refresh and not just on a stop.
  if (_stopRefreshCallback) _stopRefreshCallback();
}

void QBOnlineStatusService::RefreshOnlineState() {
  engine::assertMainThread("QBOnlineStatusService::RefreshOnlineState");
  // The earlier job is not killed here; it ends when the new pass cancels its source.
  pass_ = vintor::Job::Create(Pass());
}

engine::Routine QBOnlineStatusService::Pass() {
  while (true) {
    std::vector<std::string> ids = _getUserListFunc ? _getUserListFunc() : std::vector<std::string>{};
    if (!ids.empty() && FriendsFetched()) {
      StopRefresh();
      auto source = std::make_shared<CancellationSource>();
      _cts = source;
      const CancellationToken token = source->Token();
      std::vector<std::shared_ptr<vintor::Job>> batches;
      // For 250 ids the batches are 0 to 99, 100 to 199 and 200 to 249; min keeps the last one
      // inside the list.
      for (size_t from = 0; from < ids.size(); from += kBatchSize) {
        const size_t to = std::min(ids.size(), from + kBatchSize);
        std::vector<std::string> batch(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                       ids.begin() + static_cast<std::ptrdiff_t>(to));
        batches.push_back(vintor::Job::Create(_refreshFunc(std::move(batch), token)));
      }
      auto ended = engine::waitUntil([batches, token] {
        // Cancellation ends the wait at once; otherwise the slowest batch decides when the next
        // pass may begin.
        return token.IsCancellationRequested() ||
               std::none_of(batches.begin(), batches.end(), [](const auto& job) { return job->IsRunning(); });
      });
      co_await ended;
      if (token.IsCancellationRequested()) {
        for (const auto& job : batches) job->Kill();
        co_return;
      }
      // Read after the wait, so a change made while the batches ran counts for this pass.
      if (!_shouldPoll) co_return;
      continue;
    }
    // Nothing to ask yet: look again later, whether polling or not. The wait's source replaces
    // the one before it, cancelled, so no earlier chain runs on out of StopService's reach.
    if (_cts) _cts->Cancel();
    auto source = std::make_shared<CancellationSource>();
    _cts = source;
    const CancellationToken token = source->Token();
    const double until = engine::Time::time() + kRetrySeconds;
    // Checked once a frame, so a stop is noticed on the next frame and not after the full wait.
    while (engine::Time::time() < until) {
      if (token.IsCancellationRequested()) co_return;
      co_await engine::nextFrame();
    }
    // The time may run out in the same frame as a cancellation, and the loop then ends without
    // having seen it.
    if (token.IsCancellationRequested()) co_return;
  }
}

}  // namespace quenbrook
