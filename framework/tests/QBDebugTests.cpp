/*
 * Checks which messages pass QBDebug's numeric level and how the coloured forms wrap their text.
 * The fixture points the engine's log sink at a vector of "level: text" strings, and the tests
 * compare that vector. Sink and level are shared by the whole process, so the destructor puts both
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/QBDebug.h"

namespace vintor {
namespace {

class LevelledLog : public ::testing::Test {
 protected:
  LevelledLog() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
      lines.push_back(std::string(engine::toString(level)) + ": " + std::string(m));
    });
  }
  ~LevelledLog() override {
    engine::setLogSink(nullptr);
    QBDebug::SetLevel(100);
  }
  std::vector<std::string> lines;
};

// At level 100 the priorities up to and including 100 pass and 101 is dropped. At level 0 the call
// without a priority is dropped while priority 0 still passes, so four of the six calls leave a
// line.
TEST_F(LevelledLog, AMessageIsWrittenWhileTheLevelReachesItsPriority) {
  QBDebug::Log("plain");
  QBDebug::Log("at the level", 100);
  QBDebug::Log("above it", 101);
  QBDebug::LogError("failed");
  QBDebug::SetLevel(0);
  QBDebug::Log("quiet");
  QBDebug::Log("zero", 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(lines[0].find(':')), ": plain");
  EXPECT_EQ(lines[1].substr(lines[1].find(':')), ": at the level");
  EXPECT_EQ(lines[2], std::string(engine::toString(engine::LogLevel::Error)) + ": failed");
  EXPECT_EQ(lines[3].substr(lines[3].find(':')), ": zero");
}

TEST_F(LevelledLog, TheColouredFormsWrapTheTextOnOneLine) {
  QBDebug::RedLog("x", 50);
  // Empty text still leaves the space that follows the opening bold tag.
  QBDebug::GreenLog(std::string(), 50);
  QBDebug::YellowLog(42, 50);
  QBDebug::RedLog("hidden", 101);
  const std::string info = engine::toString(engine::LogLevel::Info);
  EXPECT_EQ(lines, (std::vector<std::string>{info + ": <color=red><b> x</b></color>", info + ": <color=green><b> </b></color>",
                                             info + ": <color=yellow><b> 42</b></color>"}));
}

TEST_F(LevelledLog, TheEnginesLogSwitchSilencesTheEngineButNotTheApp) {
  engine::setLogEnabled(false);
  engine::logWarning("engine diagnostics");
  QBDebug::Log("app line");
  QBDebug::LogError("app error");
  engine::setLogEnabled(true);
  const std::string info = engine::toString(engine::LogLevel::Info);
  const std::string error = engine::toString(engine::LogLevel::Error);
  EXPECT_EQ(lines, (std::vector<std::string>{info + ": app line", error + ": app error"}));
}

}  // namespace
}  // namespace vintor
