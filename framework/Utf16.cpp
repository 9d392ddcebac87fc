/*
 * Converts text between UTF-8 and UTF-16, reduces it to one ASCII byte per UTF-16 unit, and maps
 * its case. UTF-8 input is read through decodeOne, which yields one code point at a time and
 * U+FFFD for malformed bytes; appendUtf8 is its counterpart for writing. The one state kept
 * between calls is the locale that mapCase uses.
 */
#include "framework/Utf16.h"

#include <cstdint>
#include <cstring>

#include <locale.h>
#include <wctype.h>

namespace vintor::utf16 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[i] and moves i past it.
char32_t decodeOne(std::string_view text, std::size_t& i) {
  // The cast matters where char is signed: a byte of 0x80 or above would otherwise turn negative
  // and fail the comparisons below.
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t point = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, point = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, point = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, point = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or an impossible lead costs one byte, so decoding resumes at the
    // very next one.
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed: C3 41 gives U+FFFD and then "A".
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    point = (point << 6) | (byte(i++) & 0x3F);
  }
  // Refuses overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes to
  // 0, below its minimum of 0x80, and so becomes U+FFFD.
  if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
  return point;
}

void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

// Made once, on first use, and kept for the life of the process. It is null where the system has
// no such locale, and mapCase then changes ASCII letters only.
locale_t unicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

template <class Map>
std::string mapCase(std::string_view text, Map map, char32_t asciiFrom, char32_t asciiTo, int shift) {
  std::string out;
  out.reserve(text.size());
  locale_t locale = unicodeLocale();
  for (std::size_t i = 0; i < text.size();) {
    char32_t point = decodeOne(text, i);
    if (point < 0x80 || !locale) {
      if (point >= asciiFrom && point <= asciiTo) point = static_cast<char32_t>(static_cast<int>(point) + shift);
    } else {
      point = static_cast<char32_t>(map(static_cast<wint_t>(point), locale));
    }
    appendUtf8(out, point);
  }
  return out;
}

}  // namespace

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t point = decodeOne(text, i);
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00.
    if (point >= 0x10000) {
      point -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(point));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The ++i consumes the low surrogate here, so the loop does not meet it again as a lone one.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

// Works in one pass with put never ahead of i. For "aé b" the prefix "a" stays, the two bytes of
// "é" become one "?", and " b" slides down by one byte.
void MakeAsciiUnits(std::string& text) {
  std::size_t put = AsciiRunEnd(text);
  // A character's "?" or "??" is never longer than its bytes, so the text shrinks as it is
  // read and is written over behind the reading.
  for (std::size_t i = put; i < text.size();) {
    char32_t point = decodeOne(text, i);
    text[put++] = '?';
    if (point >= 0x10000) text[put++] = '?';
    std::size_t run = AsciiRunEnd(text, i);
    // Source and destination may overlap, which memmove allows and memcpy does not.
    std::memmove(text.data() + put, text.data() + i, run - i);
    put += run - i;
    i = run;
  }
  text.resize(put);
}

std::string ToAsciiUnits(std::string_view text) {
  std::string out(text);
  MakeAsciiUnits(out);
  return out;
}

std::string ToLower(std::string_view text) { return mapCase(text, towlower_l, U'A', U'Z', 'a' - 'A'); }

std::string ToUpper(std::string_view text) { return mapCase(text, towupper_l, U'a', U'z', 'A' - 'a'); }

}  // namespace vintor::utf16
