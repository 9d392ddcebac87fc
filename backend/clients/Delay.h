#pragma once
// A wait in the middle of a manager's operation: `then` runs on the main thread once `ms`
// milliseconds of real time have passed, in the routine of a job of its own, so the wait
// follows the engine's clock like every other (a test moves it by running frames).
//
//   RunAfterDelay(delayMs, [weak] { if (auto self = weak.lock()) self->Fetch(); });
//
// Main thread only.
#include <cstdint>
#include <functional>

namespace quenbrook {

void RunAfterDelay(int32_t ms, std::function<void()> then);

}  // namespace quenbrook
