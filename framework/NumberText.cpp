/*
 * Turns text into numbers in two layers. The inner parsers check the syntax by hand, leave the
 * conversion to std::from_chars and report an Outcome without throwing; the two public templates
 * turn that outcome into an exception or an empty optional. Integers are read as an unsigned
 * magnitude and then range-checked for the target type, while float and double share one parser
 * that reads a double.
 */
#include "framework/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/Errors.h"

namespace vintor {

namespace {

// Format and Overflow stay apart so that ParseNumber can raise a different exception for each;
// TryParseNumber treats them alike.
enum class Outcome { Ok, Format, Overflow };

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes the sign off itself because std::from_chars accepts no "+". The digit check before the
// conversion means the whole text is consumed, so a range error is the one failure left to test
// for. The output is written only on Ok.
template <class T>
Outcome parseInteger(std::string_view text, T& out) {
  text = trimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return Outcome::Format;
  for (char c : text) {
    if (!isDigit(c)) return Outcome::Format;
  }
  // Magnitude first, so "-0" reads as 0 even for unsigned types.
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error == std::errc::result_out_of_range) return Outcome::Overflow;
  (void)end;
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (negative) {
    if (magnitude == 0) {
      out = 0;
      return Outcome::Ok;
    }
    if constexpr (std::is_unsigned_v<T>) {
      return Outcome::Overflow;
    } else {
      // The negative side reaches one further than the positive: for a 32-bit type 2147483648
      // passes here and 2147483649 does not. Subtracting 1 before the cast and again after the
      // negation lets the lowest 64-bit value through without signed overflow.
      if (magnitude > max + 1) return Outcome::Overflow;
      out = static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
      return Outcome::Ok;
    }
  }
  if (magnitude > max) return Outcome::Overflow;
  out = static_cast<T>(magnitude);
  return Outcome::Ok;
}

// Validates the text and copies it without blanks and group separators, noting where the
// first significant digit sits so that an out-of-range result can be told apart as too
// large (overflow) or too small (zero).
Outcome parseReal(std::string_view text, double& out) {
  text = trimBlanks(text);
  std::string clean;
  clean.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
  bool anyDigit = false;
  // Grows with each whole digit from the first non-zero one and shrinks with each zero between the
  // point and the first non-zero digit: "123" gives 3 and "0.001" gives -2. The exponent is added
  // later.
  long magnitude = 0;  // decimal position of the first significant digit, from the point
  bool significant = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      anyDigit = true;
      if (c != '0') significant = true;
      if (significant) ++magnitude;
      // Separators are skipped wherever they follow a digit of the whole part, without checking
      // group sizes: "1,000" and "10,00" both read as 1000. After the point a comma is a format
      // error.
      clean.push_back(c);
    } else if (c == ',' && anyDigit) {
      continue;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    clean.push_back(text[i++]);
    for (; i < text.size() && isDigit(text[i]); ++i) {
      anyDigit = true;
      if (!significant) {
        if (text[i] != '0') significant = true;
        else --magnitude;
      }
      clean.push_back(text[i]);
    }
  }
  if (!anyDigit) return Outcome::Format;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    clean.push_back(text[i++]);
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      clean.push_back(text[i++]);
    }
    long exponent = 0;
    std::size_t digitsFrom = i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      // Stops growing once it reaches 100000, so a very long exponent cannot overflow the counter;
      // its digits are still copied for the conversion.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      clean.push_back(text[i]);
    }
    if (i == digitsFrom) return Outcome::Format;
    magnitude += negativeExponent ? -exponent : exponent;
  }
  if (i != text.size()) return Outcome::Format;

  // std::from_chars rejects a leading "+", so it is stepped over. The copy is not empty here,
  // since at least one digit was seen.
  const char* first = clean.data() + (clean[0] == '+');
  auto [end, error] = std::from_chars(first, clean.data() + clean.size(), out);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // The range error does not say which end was passed, so the position decides: "1e400" gives
    // 401 and is an overflow, "1e-400" gives -399 and becomes zero with its sign kept.
    if (significant && magnitude > 0) return Outcome::Overflow;
    out = clean[0] == '-' ? -0.0 : 0.0;
  }
  return Outcome::Ok;
}

template <class T>
Outcome parse(std::string_view text, T& out) {
  if constexpr (std::is_integral_v<T>) {
    return parseInteger(text, out);
  } else {
    double wide = 0;
    Outcome outcome = parseReal(text, wide);
    if (outcome != Outcome::Ok) return outcome;
    if constexpr (std::is_same_v<T, float>) {
      // A value can fit a double and still not a float: "1e39" turns infinite when narrowed and is
      // reported as an overflow.
      if (std::isinf(static_cast<float>(wide))) return Outcome::Overflow;
    }
    out = static_cast<T>(wide);
    return Outcome::Ok;
  }
}

}  // namespace

template <class T>
T ParseNumber(std::string_view text) {
  T value{};
  switch (parse(text, value)) {
    case Outcome::Ok:
      return value;
    case Outcome::Format:
      throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\"");
    case Outcome::Overflow:
      break;
  }
  throw std::overflow_error("Value was either too large or too small for the type: \"" + std::string(text) + "\"");
}

template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
  T value{};
  if (parse(text, value) != Outcome::Ok) return std::nullopt;
  return value;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new number type needs a line in both groups.
template std::int32_t ParseNumber<std::int32_t>(std::string_view);
template std::int64_t ParseNumber<std::int64_t>(std::string_view);
template std::uint32_t ParseNumber<std::uint32_t>(std::string_view);
template float ParseNumber<float>(std::string_view);
template double ParseNumber<double>(std::string_view);
template std::optional<std::int32_t> TryParseNumber<std::int32_t>(std::string_view);
template std::optional<std::int64_t> TryParseNumber<std::int64_t>(std::string_view);
template std::optional<std::uint32_t> TryParseNumber<std::uint32_t>(std::string_view);
template std::optional<float> TryParseNumber<float>(std::string_view);
template std::optional<double> TryParseNumber<double>(std::string_view);

}  // namespace vintor
