/*
 * Tests for a substring, either on the bytes as given or on upper-cased copies of both strings.
 */
#include "framework/Extensions.h"

#include <string>

#include "framework/Utf16.h"

namespace vintor {

bool StringExtensions::Contains(std::string_view text, std::string_view substring, StringComparison comparison) {
  switch (comparison) {
    case StringComparison::CurrentCulture:
    case StringComparison::InvariantCulture:
    case StringComparison::Ordinal:
      // An empty substring is found at position 0, so every text contains it, here and in the case
      // below.
      return text.find(substring) != std::string_view::npos;
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
    case StringComparison::OrdinalIgnoreCase:
      return utf16::ToUpper(text).find(utf16::ToUpper(substring)) != std::string::npos;
  }
  throw std::invalid_argument("comp is not a member of");
}

}  // namespace vintor
