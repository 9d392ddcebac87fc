/*
 * Checks the process-wide clock and log. Both can be redirected, the clock by a ManualClockScope
 * and the log by a LogCapture or a sink set directly, and the replacement has to be gone when a
 * test ends: later tests expect the system clock and stderr again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "foundation_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::ManualClockScope;

TEST(ManualClock, AdvancingMovesRealTimeAndTheWallClockTogetherWhileSettingTheDateMovesOnlyTheDate) {
  ManualClockScope scope;
  ManualClock& c = scope.manual;
  EXPECT_EQ(c.monotonicMicros(), 0);
  EXPECT_EQ(utcMillis(), ManualClock::kDefaultUtcMillis);

  // Each step is under a millisecond and would be lost if rounded down by itself; together they
  // make 1000 microseconds, or 1 ms.
  c.advanceMicros(500);
  c.advanceMicros(500);  // sub-millisecond steps add up on the wall clock too
  EXPECT_EQ(c.monotonicMicros(), 1000);
  EXPECT_EQ(utcMillis(), ManualClock::kDefaultUtcMillis + 1);

  c.advanceMicros(-5'000'000);  // real time never goes back
  EXPECT_EQ(c.monotonicMicros(), 1000);

  // At 999 ms past the second, utcSeconds() rounds down. One more millisecond carries it into the
  // next second.
  c.setUtcMillis(1'800'000'000'999);
  EXPECT_EQ(c.monotonicMicros(), 1000);
  EXPECT_EQ(utcSeconds(), 1'800'000'000);
  c.advanceMillis(1);
  EXPECT_EQ(utcMillis(), 1'800'000'001'000);
  EXPECT_EQ(utcSeconds(), 1'800'000'001);
}

TEST(ProcessClock, IsTheSystemClockUnlessAnotherIsInstalled) {
  {
    ManualClockScope scope;
    EXPECT_EQ(&clock(), &scope.manual);
  }
  auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  EXPECT_NEAR(double(utcMillis()), double(system), 5000.0);
  int64_t before = clock().monotonicMicros();
  // Equality is allowed, as two reads can fall within the same microsecond.
  EXPECT_GE(clock().monotonicMicros(), before);
}

TEST(Log, TheSinkSeesLevelAndMessageOnlyWhileLoggingIsOn) {
  LogCapture capture;
  logInfo("engine up");
  logWarning("slow frame");
  logError("scene missing");
  setLogEnabled(false);
  logError("hidden");
  EXPECT_FALSE(logEnabled());
  // Logging is turned back on before the ASSERT, which can leave the test early and would
  // otherwise keep the log off for the tests that follow.
  setLogEnabled(true);

  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::pair(LogLevel::Info, std::string("engine up")));
  EXPECT_EQ(lines[1], std::pair(LogLevel::Warning, std::string("slow frame")));
  EXPECT_EQ(lines[2], std::pair(LogLevel::Error, std::string("scene missing")));
}

TEST(Log, WithoutASinkItWritesTaggedLinesToStderr) {
  ::testing::internal::CaptureStderr();
  logWarning("no scene named \"Lobby\"");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[engine] warning: no scene named \"Lobby\"\n");
}

TEST(Log, SinkCallsAreSerialisedAndASinkThatLogsDoesNotDeadlock) {
  std::vector<std::string> seen;  // no lock of its own: the log serialises calls
  setLogSink([&](LogLevel, std::string_view message) {
    // A plain vector is enough only because sink calls never overlap. The message is copied, since
    // a view does not own its text.
    seen.emplace_back(message);
    if (message == "nested") logInfo("from inside the sink");  // goes to stderr
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) logInfo("line");
    });
  for (auto& t : threads) t.join();
  ::testing::internal::CaptureStderr();
  logInfo("nested");
  std::string err = ::testing::internal::GetCapturedStderr();
  // The sink refers to the local vector, so it has to be removed before that vector goes out of
  // scope.
  setLogSink(nullptr);

  // 4 threads times 200 lines plus "nested" make 801. The line logged inside the sink is not among
  // them, as it went to stderr.
  EXPECT_EQ(seen.size(), 801u);
  EXPECT_EQ(err, "[engine] info: from inside the sink\n");
}

}  // namespace
}  // namespace engine
