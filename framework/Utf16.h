#pragma once
// Conversions between the framework's UTF-8 text and UTF-16 code units, for the operations
// whose rules are stated per code unit (digests, scrambling, key order).
//
// Malformed UTF-8 and lone surrogates both become U+FFFD, so a conversion never fails.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vintor::utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// One byte per UTF-16 code unit: the unit itself below 128, "?" for every other one (so a
// character outside the Basic Multilingual Plane gives "??").
std::string ToAsciiUnits(std::string_view text);
// The same, in place.
void MakeAsciiUnits(std::string& text);

// Where the run of ASCII bytes that starts at `from` ends: the first byte from there that is
// 128 or above, or the text's size. Inline: the writer asks it of every key it orders.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t from = 0) {
  // Eight bytes at a time while none of them has its top bit set.
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (std::uint64_t word; from + 8 <= text.size(); from += 8) {
    std::memcpy(&word, text.data() + from, 8);
    if (word & kHighBits) break;
  }
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
  return from;
}

// Simple (one to one) Unicode case mapping of every character; ASCII-only where the
// system offers no Unicode character tables.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

}  // namespace vintor::utf16
