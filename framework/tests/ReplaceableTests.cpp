#include "framework/Replaceable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FrameworkEngineTest.h"

namespace vintor {
namespace {

struct Counter : Replaceable<Counter> {
  int count = 0;
};

// A manager made with arguments, and so without a built-in default.
struct Tally : Replaceable<Tally> {
  explicit Tally(int start) : count(start) {}
  void Dispose() { Unmake(); }
  int count;
};

// Default-constructible, yet one at a time: no built-in default either.
struct Solo : Replaceable<Solo> {
  static constexpr bool kOneAtATime = true;
};

class Replaceables : public testing::FrameworkEngineTest {};

std::string InstanceError(auto instance) {
  try {
    instance();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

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

// The last one made is the instance until it goes or gives up its turn; an earlier one does
// not come back, and with none the error names the type.
TEST_F(Replaceables, AManagerMadeWithArgumentsHasNoDefault) {
  EXPECT_FALSE(Tally::HasInstance());
  EXPECT_NE(InstanceError([] { Tally::Instance(); }).find("Tally: none has been made"), std::string::npos);
  {
    Replaceable<Tally>::Made first(1);
    EXPECT_EQ(&Tally::Instance(), &*first);
    {
      Replaceable<Tally>::Made second(2);
      EXPECT_EQ(Tally::Instance().count, 2);
    }
    EXPECT_FALSE(Tally::HasInstance()) << "the first does not come back";
    Replaceable<Tally>::Made third(3);
    Tally installed(9);
    Tally::SetInstance(&installed);
    EXPECT_EQ(Tally::Instance().count, 9);
    Tally::SetInstance(nullptr);
    third->Dispose();
    EXPECT_FALSE(Tally::HasInstance()) << "disposed, it stays alive but is no longer the instance";
  }
  EXPECT_THROW(Tally::Instance(), std::logic_error);
}

TEST_F(Replaceables, AOneAtATimeManagerRefusesASecond) {
  EXPECT_FALSE(Solo::HasInstance());
  EXPECT_NE(InstanceError([] { Solo::Instance(); }).find("Solo: none has been made"), std::string::npos);
  {
    Replaceable<Solo>::Made only;
    EXPECT_THROW(Replaceable<Solo>::Made second, std::logic_error);
    EXPECT_EQ(&Solo::Instance(), &*only) << "the refused second takes nothing away";
  }
  EXPECT_FALSE(Solo::HasInstance());
  Replaceable<Solo>::Made again;
  EXPECT_TRUE(Solo::HasInstance()) << "once the first is gone, another may be made";
}

}  // namespace
}  // namespace vintor
