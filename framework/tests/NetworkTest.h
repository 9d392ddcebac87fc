#pragma once
// The fixture of the HTTP and picture tests: frames, fresh app folders, a local HTTP server,
// and a way to let frames run until real network work has come back.
#include <chrono>
#include <functional>
#include <thread>

#include "AppFolders.h"
#include "FrameworkEngineTest.h"
#include "LocalHttpServer.h"
#include "framework/UtilHttp.h"

namespace vintor::testing {

class NetworkTest : public FrameworkEngineTest {
 protected:
  NetworkTest() { Util::SetInternetReachable(true); }
  ~NetworkTest() override { Util::SetInternetReachable(true); }

  // Frames, a millisecond of real time apart, until `done` holds (at most `seconds`).
  bool runUntilReal(const std::function<bool()>& done, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      engine.step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Frames for a while of real time, for things that must not happen.
  void runRealFor(double seconds) {
    runUntilReal([] { return false; }, seconds);
  }

  AppFolders folders;
  LocalHttpServer server;
};

}  // namespace vintor::testing
