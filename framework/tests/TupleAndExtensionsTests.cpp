/*
 * Covers two small helpers: tuples that print, change and hash their values, and the map and
 * string extensions, mainly at their edges of null, empty and out-of-range input.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/Extensions.h"
#include "framework/Tuple.h"

namespace vintor {
namespace {

TEST(Tuple, PrintsItsValuesSeparatedByBars) {
  EXPECT_EQ((Tuple<std::string, std::string>::Create("a", "b").ToString()), "a|b");
  // Booleans print capitalised, as True and False, unlike C++ streams.
  EXPECT_EQ((Tuple<std::string, std::string, bool>::Creat("a", "b", true).ToString()), "a|b|True");
  auto four = Tuple<std::string, std::string, bool, int>::Creat("GE-3", "coins", false, 2);
  EXPECT_EQ(four.ToString(), "GE-3|coins|False|2");
  // Called with an argument, the accessor replaces that value in place, and ToString shows it at
  // once.
  four.Fourth(5);
  four.First("GE-4");
  EXPECT_EQ(four.ToString(), "GE-4|coins|False|5");
}

TEST(Tuple, HashesItsValuesAndRefusesANullOne) {
  Tuple<std::string, int> pair("a", 1);
  // The hash is the XOR of the hashes of the values, so their order does not enter into it.
  EXPECT_EQ(pair.GetHashCode(), std::hash<std::string>{}("a") ^ std::hash<int>{}(1));
  Tuple<std::shared_ptr<int>, int> withNull(nullptr, 1);
  EXPECT_THROW(withNull.GetHashCode(), std::invalid_argument);
}

TEST(DictionaryExtensions, AppendOverwritesSharedKeysAndSkipsEmptyMaps) {
  using Map = std::map<std::string, std::string>;
  Map common{{"app", "jv"}, {"v", "2"}};
  Map empty;
  // An empty target stays empty: Append adds nothing to it even though the source has two entries.
  DictionaryExtensions::Append(&empty, &common);
  EXPECT_TRUE(empty.empty());
  Map parameters{{"v", "1"}};
  DictionaryExtensions::Append(&parameters, &common);
  // The shared key v went from 1 to 2 and app was added, so the result equals the source.
  EXPECT_EQ(parameters, common);
  // A null source is ignored. The map type is spelled out because nullptr gives the compiler
  // nothing to deduce it from.
  DictionaryExtensions::Append<Map>(&parameters, nullptr);
  EXPECT_EQ(parameters.size(), 2u);
}

TEST(StringExtensions, ContainsUnderTheChosenComparison) {
  EXPECT_TRUE(StringExtensions::Contains("PLAYER ONE", "one", StringComparison::OrdinalIgnoreCase));
  EXPECT_FALSE(StringExtensions::Contains("PLAYER ONE", "one", StringComparison::Ordinal));
  // The bytes are UTF-8 for an upper and a lower case accented E, so this comparison folds case
  // beyond ASCII.
  EXPECT_TRUE(StringExtensions::Contains("\xC3\x89LODIE", "\xC3\xA9lo", StringComparison::InvariantCultureIgnoreCase));
  EXPECT_TRUE(StringExtensions::Contains("abc", "", StringComparison::CurrentCulture));
  // A value outside the enumeration throws instead of falling back to some comparison.
  EXPECT_THROW(StringExtensions::Contains("a", "a", static_cast<StringComparison>(9)), std::invalid_argument);
}

}  // namespace
}  // namespace vintor
