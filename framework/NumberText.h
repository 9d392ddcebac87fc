#pragma once
// Numbers read from text, with the rules every getter of the framework shares.
//
// Integers: blanks around the number and one leading sign are allowed, nothing else
// (" -12 " reads, "1.5" and "" do not). Singles and doubles also allow a decimal point,
// an exponent and "," group separators in the whole part ("1,000.5", "-2e3").
// Text that does not match raises FormatError; a number outside the type's range raises
// std::overflow_error (a double too small to hold reads as 0).
#include <cstdint>
#include <optional>
#include <string_view>

namespace vintor {

// T is std::int32_t, std::int64_t, std::uint32_t, float or double.
template <class T>
T ParseNumber(std::string_view text);

// nullopt where ParseNumber would raise.
template <class T>
std::optional<T> TryParseNumber(std::string_view text);

}  // namespace vintor
