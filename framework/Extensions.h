#pragma once
// Two small helpers: merging common parameters into a parameter map (analytics events), and
// a substring test under a chosen comparison (display names).
#include <stdexcept>
#include <string_view>

namespace vintor {

struct DictionaryExtensions {
  // Copies every common entry into the parameters, replacing values under shared keys.
  // Nothing happens when either map is absent or empty.
  template <class Map>
  static void Append(Map* parameters, const Map* commonParameters) {
    if (!parameters || !commonParameters || commonParameters->empty() || parameters->empty()) return;
    for (const auto& [key, value] : *commonParameters) (*parameters)[key] = value;
  }
};

// The platform's comparison kinds, with its numbers.
enum class StringComparison {
  CurrentCulture = 0,
  CurrentCultureIgnoreCase = 1,
  InvariantCulture = 2,
  InvariantCultureIgnoreCase = 3,
  Ordinal = 4,
  OrdinalIgnoreCase = 5,
};

struct StringExtensions {
  // Whether the substring occurs in the text. The culture kinds compare as their ordinal
  // counterparts; the ignore-case kinds fold case per character. A value outside the kinds
  // raises std::invalid_argument.
  static bool Contains(std::string_view text, std::string_view substring, StringComparison comparison);
};

}  // namespace vintor
