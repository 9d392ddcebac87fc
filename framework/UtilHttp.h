#pragma once
// The utility library's HTTP commands and its view of whether the internet can be reached.
//
// The commands are routines: nothing is sent until a job (or any routine runner) steps
// them; they wait while the request is in flight and call back on the main thread once it
// has finished, with the finished request (HttpRequest.h: error text, status line under
// "STATUS", headers, body), which lives only for the call: copy what is needed. A routine
// that is stopped before the request finishes never calls back (its completion is
// abandoned) and cancels the request.
// HTTP failures are not errors here: the callback reads them from the request.
//
// Main thread, except GetRequestNumber (any thread).
//
//   Job::Create(Util::ExecuteGetCommand(url, [](const HttpRequest* request) {
//     if (!request) { /* the internet is known to be unreachable */ }
//   }));
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "framework/HttpRequest.h"
#include "framework/OnceCallback.h"

namespace vintor::Util {

struct ReachabilitySettings {
  // Any reliably reachable public IPv4 host serves.
  std::string pingHost = "8.8.8.8";
};
void ConfigureReachability(ReachabilitySettings settings);
ReachabilitySettings ReachabilitySettingsInUse();

using HttpDone = OnceCallback<void(const HttpRequest&)>;
// Given no request when the internet is known to be unreachable.
using HttpGetDone = OnceCallback<void(const HttpRequest*)>;

// A POST of the body (UTF-8) with the one header Content-Type:
// application/x-www-form-urlencoded, whatever the body is. Sent even while the internet is
// thought unreachable.
engine::Routine ExecutePostCommand(std::string url, std::string body, HttpDone callback);
// The same with Content-Type: application/json and Authorization: Basic (Base64 of
// "user:password").
engine::Routine ExecutePostCommandWithBasicAuth(std::string url, std::string userName, std::string password,
                                                std::string body, HttpDone callback);
// A GET with no extra headers; while IsInternetReachable() is false it calls back at once
// with no request and sends nothing.
engine::Routine ExecuteGetCommand(std::string url, HttpGetDone callback);

// One ping to an IPv4 address, looked at every 0.1 s of game time until it is done or the
// time-out is reached; the callback gets the time looked for (a multiple of 0.1): below the
// time-out when the reply came, at or above it when it did not.
// Stopped early, it answers nobody.
engine::Routine ExecutePingCommand(std::string address, float timeoutSeconds, SilentIfStopped<void(float)> callback);
// Pings the settings' host for ever: reachable (next ping in 20 s) when it answered within
// 5 s, unreachable (next ping in 5 s) when not. Ends only when its job is killed.
engine::Routine TestInternetConnection();
// Starts the loop above in a job unless one is running unpaused (a paused or ended one is
// killed and replaced).
void StartInternetReachabilityCheck();

// The shared flag the requests update: true until something finds otherwise.
bool IsInternetReachable();
void SetInternetReachable(bool reachable);

// 1, 2, 3, ... over the process; any thread.
std::int32_t GetRequestNumber();

// Calls the operation until it reports success, at most `attempts` times; each call is
// told how many attempts are left after it (the first attempts - 1, the last 0). An
// operation that never reports ends the chain.
using RetriedOperation = std::function<void(std::int32_t attemptsLeft, std::function<void(bool)> done)>;
void TryApiCall(std::int32_t attempts, RetriedOperation operation);

}  // namespace vintor::Util
