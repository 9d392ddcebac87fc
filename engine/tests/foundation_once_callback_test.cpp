/*
 * Checks a move-only callback that is run at most once and must be run, moved on or abandoned
 * before it goes away.
 */
#include "engine/OnceCallback.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

TEST(OnceCallbackTest, RunsOnceAndAMoveCarriesTheDutyAlong) {
  int runs = 0;
  OnceCallback<void(int)> done = [&](int value) { runs += value; };
  OnceCallback<void(int)> carried = std::move(done);
  EXPECT_FALSE(done);
  std::move(carried).Run(2);
  // The second run does nothing: the sum stays 2 rather than becoming 7.
  std::move(carried).Run(5);
  EXPECT_EQ(runs, 2);
}

TEST(OnceCallbackTest, ACompletionCarriesAnotherAlongAndAnEmptyFunctionMakesAnEmptyOne) {
  std::string heard;
  OnceCallback<void(std::string)> inner = [&](std::string text) { heard = text; };
  // The lambda owns the inner callback, and running it changes it, hence mutable.
  OnceCallback<void(bool)> outer = [inner = std::move(inner)](bool ok) mutable { std::move(inner).Run(ok ? "yes" : "no"); };
  std::move(outer).Run(true);
  EXPECT_EQ(heard, "yes");
  EXPECT_FALSE(OnceCallback<void(bool)>(std::function<void(bool)>()));
  EXPECT_FALSE(OnceCallback<void()>(static_cast<void (*)()>(nullptr)));
}

TEST(OnceCallbackTest, AnAbandonedCompletionEndsQuietlyAndSoDoesWhatItCarries) {
  bool ran = false;
  OnceCallback<void()> inner = [&] { ran = true; };
  OnceCallback<void()> done = [&, inner = std::move(inner)]() mutable { std::move(inner).Run(); };
  // Abandoning the outer callback also drops the inner one, which is still armed and must not
  // complain.
  std::move(done).Abandon();
  EXPECT_FALSE(done);
  EXPECT_FALSE(ran);
  {
    SilentIfStopped<void()> stopped = [&] { ran = true; };
    // Neither object is run or abandoned; this type may simply go out of scope.
    SilentIfStopped<void()> moved = std::move(stopped);
  }
  EXPECT_FALSE(ran);
}

#ifndef NDEBUG
TEST(OnceCallbackDeathTest, AnArmedCompletionThatVanishesFailsInDebug) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH({ OnceCallback<void()> done = [] {}; }, "without an answer");
  // Assigning over an armed callback loses it just as destroying it does.
  EXPECT_DEATH(
      {
        OnceCallback<void()> done = [] {};
        done = [] {};
      },
      "without an answer");
}
#endif

}  // namespace
}  // namespace engine
