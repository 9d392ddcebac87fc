/*
 * One atomic int holds the code, stored before the quit request so it is set once the run stops.
 */
#include "engine/ExitStatus.h"

#include <atomic>

#include "engine/Application.h"

namespace engine {
namespace {
std::atomic<int> status{0};
}  // namespace

void quitWithStatus(int code) {
  status.store(code);
  Application::quit();
}

int exitStatus() { return status.load(); }
void resetExitStatus() { status.store(0); }

}  // namespace engine
