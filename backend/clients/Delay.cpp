#include "backend/clients/Delay.h"

#include "engine/Routine.h"
#include "framework/Job.h"

namespace quenbrook {

namespace {
engine::Routine waitThen(double seconds, std::function<void()> then) {
  co_await engine::waitRealSeconds(seconds);
  then();
}
}  // namespace

void RunAfterDelay(int32_t ms, std::function<void()> then) {
  vintor::Job::Create(waitThen(ms > 0 ? ms / 1000.0 : 0.0, std::move(then)));
}

}  // namespace quenbrook
