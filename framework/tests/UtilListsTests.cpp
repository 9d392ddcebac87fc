/*
 * Exercises the Util list helpers on small literal inputs whose answers can be worked out by hand:
 * searching and filtering, ordering, shuffling, random choice, and a few number helpers. The tests
 * share no fixture, but some touch engine-wide state. The shuffle test installs its own clock and
 * puts it back at the end, while the two random tests seed engine::Random before they draw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "framework/UtilLists.h"

namespace vintor {
namespace {

struct Card {
  int cost;
  std::string name;
};
using CardPtr = std::shared_ptr<Card>;

TEST(UtilLists, FirstMatchAndFiltersTreatAnAbsentSequenceAsTheirTableSays) {
  std::vector<int> numbers{4, 7, 9};
  EXPECT_EQ(Util::FirstOrDefault(numbers, [](int n) { return n > 5; }), 7);
  EXPECT_EQ(Util::FirstOrDefault(numbers), 4);
  // An empty std::function counts as no predicate; calling it would throw std::bad_function_call.
  EXPECT_EQ(Util::FirstOrDefault(numbers, std::function<bool(int)>{}), 4);
  EXPECT_EQ(Util::FirstOrDefault(std::vector<CardPtr>{}, [](const CardPtr&) { return true; }), nullptr);
  // Value records (the camera list's kind): no match is an empty record.
  std::vector<Card> cameras{{1, "back"}, {2, "front"}};
  EXPECT_EQ(Util::FirstOrDefault(cameras, [](const Card& c) { return c.name == "front"; }).cost, 2);
  // Card::cost has no initialiser, so the 0 below holds only if the fallback record is
  // value-initialised.
  Card none = Util::FirstOrDefault(cameras, [](const Card& c) { return c.name == "wide"; });
  EXPECT_EQ(none.cost, 0);
  EXPECT_EQ(none.name, "");

  // A null list pointer behaves like an empty list. The predicates are chosen so that only absence
  // can explain the answers: All is true even though its predicate rejects everything.
  std::shared_ptr<std::vector<int>> absent;
  EXPECT_TRUE(Util::FilterList(absent, [](int) { return true; }).empty());
  EXPECT_EQ(Util::Count(absent, [](int) { return true; }), 0);
  EXPECT_EQ(Util::IndexOf(absent, [](int) { return true; }), -1);
  EXPECT_TRUE(Util::All(absent, [](int) { return false; }));
  EXPECT_FALSE(Util::Any(absent, [](int) { return true; }));
  EXPECT_TRUE(Util::ToNonNullList(absent).empty());
  EXPECT_FALSE(Util::Contains(absent, 1));

  EXPECT_EQ(Util::FilterList(numbers, [](int n) { return n % 2 == 1; }), (std::vector<int>{7, 9}));
  EXPECT_EQ(Util::IndexOf(numbers, [](int n) { return n == 9; }), 2);
  // The first occurrence of each value keeps its place; removing duplicates by sorting would give
  // 1, 2, 3 instead.
  EXPECT_EQ(Util::UniqueList(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
  std::vector<std::string> names{"Ann", "bob"};
  EXPECT_TRUE(Util::Contains(names, "bob"));
  EXPECT_FALSE(Util::Contains(names, "Bob"));
}

TEST(UtilLists, ComparisonsAndMaxBy) {
  std::vector<Card> cards{{3, "a"}, {7, "b"}, {7, "c"}, {1, "d"}};
  auto ascending = Util::GetComparisonAscending<Card>(&Card::cost);
  EXPECT_EQ(ascending(cards[0], cards[1]), -1);
  // Only cost is compared, so "b" and "c" tie at 7.
  EXPECT_EQ(ascending(cards[1], cards[2]), 0);
  EXPECT_EQ(Util::GetComparisonDescending<Card>(&Card::cost)(cards[0], cards[1]), 1);
  // On a tie the earlier element wins, so "b" is kept over "c". The reversed comparison on the
  // next line makes the lowest cost, 1, the maximum.
  EXPECT_EQ(Util::MaxBy(cards, &Card::cost).name, "b");
  EXPECT_EQ(Util::MaxBy(cards, &Card::cost, [](int a, int b) { return b - a; }).name, "d");
  EXPECT_THROW(Util::MaxBy(std::vector<Card>{}, &Card::cost), std::logic_error);
  std::vector<Card> sorted = cards;
  std::ranges::stable_sort(sorted, Util::Less(ascending));
  EXPECT_EQ(sorted.front().name, "d");
}

TEST(UtilLists, ShuffleCopiesAndRepeatsWithinOneMillisecond) {
  engine::ManualClock clock;
  engine::setClock(&clock);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int> first = Util::Shuffle(list);
  // The manual clock has not moved since the first call, so the order repeats.
  EXPECT_EQ(Util::Shuffle(list), first);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Sorting the shuffled copy back shows that no element was lost or doubled.
  std::vector<int> sortedBack = first;
  std::ranges::sort(sortedBack);
  EXPECT_EQ(sortedBack, list);
  clock.advanceMillis(1);
  EXPECT_NE(Util::Shuffle(list), first);
  EXPECT_EQ(Util::Shuffle(std::vector<int>{5}), std::vector<int>{5});
  EXPECT_TRUE(Util::Shuffle(std::vector<int>{}).empty());
  // The clock is a local variable, so the engine must let go of its address before the test
  // returns.
  engine::setClock(nullptr);
}

TEST(UtilLists, WeightedChoiceFollowsTheRunningTotal) {
  engine::Random::seed(7);
  struct W {
    int weight;
    char name;
  };
  auto pick = [](std::vector<W> items) { return Util::GetWeightedRandom(items, &W::weight).name; };
  for (int i = 0; i < 50; ++i) {
    // With a total of zero the last item is chosen. In the next two cases an item of weight 0 is
    // never picked, whether it stands before or after the weighted one.
    EXPECT_EQ(pick({{0, 'a'}, {0, 'b'}, {0, 'c'}}), 'c');
    EXPECT_EQ(pick({{0, 'a'}, {5, 'b'}}), 'b');
    EXPECT_EQ(pick({{5, 'a'}, {0, 'b'}}), 'a');
  }
  EXPECT_EQ(pick({}), '\0');
  EXPECT_THROW(pick({{-1, 'a'}}), std::out_of_range);
}

TEST(UtilLists, RandomNumbersStayInTheirRanges) {
  engine::Random::seed(11);
  for (int i = 0; i < 200; ++i) {
    int n = Util::GetRandomNumber(3, 6);
    EXPECT_TRUE(n >= 3 && n < 6);
    float f = Util::GetRandomNumber(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1.0f && f < 2.0f);
  }
  // The upper bound is exclusive, yet equal bounds return that bound; only reversed bounds throw.
  EXPECT_EQ(Util::GetRandomNumber(4, 4), 4);
  EXPECT_THROW(Util::GetRandomNumber(5, 4), std::out_of_range);
}

TEST(UtilLists, Values) {
  std::vector<int> even{5, 1, 4, 2};
  // Median sorts the caller's list in place: 5, 1, 4, 2 becomes 1, 2, 4, 5, and the middle pair
  // gives (2 + 4) / 2 = 3.
  EXPECT_EQ(Util::Median(even), 3);
  EXPECT_EQ(even, (std::vector<int>{1, 2, 4, 5}));
  std::vector<int> negative{-1, -2};
  // The mean of -1 and -2 is -1.5, which is cut towards zero.
  EXPECT_EQ(Util::Median(negative), -1);
  EXPECT_TRUE(Util::IsNumber(JsonValue(2.5)));
  EXPECT_TRUE(Util::IsNumber(JsonValue(2)));
  EXPECT_FALSE(Util::IsNumber(JsonValue("2")));
  EXPECT_FALSE(Util::IsNumber(JsonValue(true)));
  EXPECT_FALSE(Util::IsNumber(JsonValue()));
}

}  // namespace
}  // namespace vintor
