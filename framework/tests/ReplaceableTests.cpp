#include "framework/Replaceable.h"

#include <gtest/gtest.h>

#include "FrameworkEngineTest.h"

namespace vintor {
namespace {

struct Counter : Replaceable<Counter> {
  int count = 0;
};

class Replaceables : public testing::FrameworkEngineTest {};

// An installed instance wins over the run's own, which wins over the built-in default; each
// layer comes back when the one above it goes.
TEST_F(Replaceables, InstalledThenTheRunsOwnThenTheBuiltInDefault) {
  Counter& builtIn = Counter::Instance();
  {
    Replaceable<Counter>::Made made;
    Counter& own = Counter::Instance();
    EXPECT_NE(&own, &builtIn);
    own.count = 7;
    Counter installed;
    Counter::SetInstance(&installed);
    EXPECT_EQ(&Counter::Instance(), &installed);
    Counter::SetInstance(nullptr);
    EXPECT_EQ(Counter::Instance().count, 7);
  }
  EXPECT_EQ(&Counter::Instance(), &builtIn) << "the run's own goes with its maker";
}

}  // namespace
}  // namespace vintor
