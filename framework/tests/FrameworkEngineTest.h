#pragma once
// The fixture of the framework's tests that need frames: a test-mode engine, its log
// captured, and a trace that routines and behaviours write to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/tests/foundation_support.h"

namespace vintor::testing {

struct Trace {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  // "<line>@<frame>", so a test reads when each thing happened.
  void at(const std::string& line) { add(line + "@" + std::to_string(engine::Time::frameCount())); }
  // The lines since the last take, joined by spaces.
  std::string take() {
    std::string joined;
    for (auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
    lines.clear();
    return joined;
  }
};

class FrameworkEngineTest : public ::testing::Test {
 protected:
  engine::testing::LogCapture log;  // first in, last out: it sees the engine's teardown too
  engine::Engine engine{engine::Engine::Mode::Test};
  Trace trace;
};

}  // namespace vintor::testing
