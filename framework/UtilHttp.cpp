/*
 * Sends HTTP requests as coroutines and keeps a process-wide flag telling whether the internet
 * answers. The command functions build a routine for a runner to step, and its frame owns the
 * request until the callback has returned. The ping loop writes the flag and GET reads it before
 * sending, so the two meet in that one atomic. The settings sit behind a mutex; the loop's job and
 * frame marker have no lock and belong to the main thread.
 */
#include "framework/UtilHttp.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/Ping.h"
#include "framework/Job.h"
#include "framework/UtilHash.h"

namespace vintor::Util {

namespace {

std::mutex settingsMutex;
ReachabilitySettings settings;

std::atomic<bool> internetReachable{true};
std::atomic<std::int32_t> requestNumber{0};
std::shared_ptr<Job> isCheckingForInternet;  // main thread
// Expires with the loop's frame, however the loop ends: KillAllJobs frees the frame but leaves
// the job's flags as they were, so the flags alone cannot tell a stopped loop.
std::weak_ptr<const bool> reachabilityLoopFrame;  // main thread

// The parameter lives in the coroutine frame and is released with it, which is what makes
// reachabilityLoopFrame expire.
engine::Routine reachabilityLoop(std::shared_ptr<const bool> /*frame*/) { co_await TestInternetConnection(); }

engine::Routine post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                     SilentIfStopped<void(const HttpRequest&)> callback) {
  HttpRequest request("POST", std::move(url));
  for (auto& [name, value] : headers) request.setRequestHeader(name, value);
  request.setBody(std::move(body));
  co_await request.send();
  if (request.isDone()) std::move(callback).Run(request);
}

engine::Routine get(std::string url, SilentIfStopped<void(const HttpRequest*)> callback) {
  if (!IsInternetReachable()) {
    std::move(callback).Run(nullptr);
    co_return;
  }
  HttpRequest request("GET", std::move(url));
  co_await request.send();
  if (request.isDone()) std::move(callback).Run(&request);
}

// Takes one attempt's outcome and starts the next. With attempts 3 the operation is told 2, then
// 1, then 0; a failure after that arrives here with 0 and stops. The operation is shared because a
// done callback may run long after TryApiCall has returned.
void retry(bool succeeded, std::int32_t attempts, const std::shared_ptr<RetriedOperation>& operation) {
  if (succeeded || attempts <= 0) return;
  std::int32_t left = attempts - 1;
  (*operation)(left, [left, operation](bool ok) { retry(ok, left, operation); });
}

}  // namespace

void ConfigureReachability(ReachabilitySettings s) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(s);
}

ReachabilitySettings ReachabilitySettingsInUse() {
  std::lock_guard lock(settingsMutex);
  return settings;
}

engine::Routine ExecuteGetCommand(std::string url, HttpGetDone callback) {
  return get(std::move(url), std::move(callback));
}

engine::Routine ExecutePostCommand(std::string url, std::string body, HttpDone callback) {
  return post(std::move(url), std::move(body), {{"Content-Type", "application/x-www-form-urlencoded"}},
              std::move(callback));
}

engine::Routine ExecutePostCommandWithBasicAuth(std::string url, std::string userName, std::string password,
                                                std::string body, HttpDone callback) {
  std::string credentials = Base64Encode(userName + ":" + password);
  return post(std::move(url), std::move(body),
              {{"Content-Type", "application/json"}, {"Authorization", "Basic " + credentials}}, std::move(callback));
}

engine::Routine ExecutePingCommand(std::string address, float timeoutSeconds, SilentIfStopped<void(float)> callback) {
  constexpr float kStep = 0.1f;
  engine::Ping ping(std::move(address));
  float elapsed = 0;
  while (!ping.isDone()) {
    co_await engine::waitSeconds(kStep);
    elapsed += kStep;
    // Leaves before isDone is asked again, so a reply arriving during the last step still counts
    // as a time-out.
    if (elapsed >= timeoutSeconds) break;
  }
  std::move(callback).Run(elapsed);
}

engine::Routine TestInternetConnection() {
  constexpr float kMaxTime = 5;
  for (;;) {
    // Set anew each round, so a ping that ended without calling back would leave the 5 s wait. The
    // callback can write it by reference because this frame stays suspended on the job meanwhile.
    float nextWait = kMaxTime;
    co_await Job::CreateAsRoutine(
        ExecutePingCommand(ReachabilitySettingsInUse().pingHost, kMaxTime, [&nextWait](float elapsed) {
          bool answered = elapsed < kMaxTime;
          SetInternetReachable(answered);
          nextWait = answered ? 20 : kMaxTime;
        }));
    co_await engine::waitSeconds(nextWait);
  }
}

void StartInternetReachabilityCheck() {
  // A loop that has ended (killed) must not keep a new one from starting.
  if (isCheckingForInternet && isCheckingForInternet->IsRunning() && !isCheckingForInternet->IsPaused() &&
      !reachabilityLoopFrame.expired())
    return;
  if (isCheckingForInternet) isCheckingForInternet->Kill();
  // Moved into the routine so that its frame is the sole owner; a copy kept elsewhere would make a
  // killed loop look alive.
  auto frame = std::make_shared<const bool>(true);
  reachabilityLoopFrame = frame;
  isCheckingForInternet = Job::Create(reachabilityLoop(std::move(frame)));
}

bool IsInternetReachable() { return internetReachable.load(); }
void SetInternetReachable(bool reachable) { internetReachable.store(reachable); }

std::int32_t GetRequestNumber() { return requestNumber.fetch_add(1) + 1; }

// Enters as if an attempt had just failed, so zero or negative attempts make no call.
void TryApiCall(std::int32_t attempts, RetriedOperation operation) {
  retry(false, attempts, std::make_shared<RetriedOperation>(std::move(operation)));
}

}  // namespace vintor::Util
