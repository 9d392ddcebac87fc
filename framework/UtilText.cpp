#include "framework/UtilText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "framework/Extensions.h"
#include "framework/Utf16.h"

namespace vintor::Util {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isDigit(c) || isLetter(c); }
bool isAtext(char c) { return isAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos; }

// White space as the patterns' "\s" knows it: the ASCII controls, NEL and the Unicode
// space, line and paragraph separators.
bool isSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text a "whole text" rule judges: a "$" anchor also matches before one final "\n".
std::string_view body(std::string_view text) {
  return !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
}

// Whole-text rules over ASCII classes: the text, or the text less a final "\n", passes.
template <class Rule>
bool wholeText(std::string_view text, Rule rule) {
  return rule(text) || (text != body(text) && rule(body(text)));
}

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

std::string without(std::string_view text, bool (*drop)(char16_t)) {
  std::u16string units = utf16::FromUtf8(text);
  std::erase_if(units, drop);
  return utf16::ToUtf8(units);
}

bool isPunctuationOfNumbers(char16_t c) { return c == '-' || c == '(' || c == ')'; }

}  // namespace

std::string ToTitleCase(std::string_view text) {
  std::u16string units = utf16::FromUtf8(text);
  if (units.size() < 2) return utf16::ToUpper(text);
  std::size_t first = units[0] >= 0xD800 && units[0] <= 0xDBFF ? 2 : 1;
  std::string head = utf16::ToUtf8(std::u16string_view(units).substr(0, first));
  return utf16::ToUpper(head) + std::string(text.substr(head.size()));
}

std::string ToTitleCaseMultipleWords(std::string_view text) {
  const icu::Locale english("en", "US");
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
  unicode.toLower(english);
  unicode.toTitle(nullptr, english);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

std::string GetFormattedLocalisedString(std::string_view text, const std::vector<std::string>& values) {
  static constexpr const char* kPlaceholders[] = {"{0}", "{1}", "{2}", "{3}", "{4}"};
  std::string out(text);
  for (std::size_t i = 0; i < std::min<std::size_t>(values.size(), 5); ++i) {
    std::string_view placeholder = kPlaceholders[i];
    std::string replaced;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
      replaced.append(out, from, at - from).append(values[i]);
    replaced.append(out, from);
    out = std::move(replaced);
  }
  return out;
}

std::string GetStringSeparatedByPipeSymbol(std::string_view first, std::string_view second) {
  if (second.empty()) return "[010b19]" + std::string(first);
  return "[010b19]" + std::string(first) + " [9FA3A8]| " + std::string(second) + "[-]";
}

std::string GetDisplayMessageForOnlineStatus(std::int32_t status) {
  switch (status) {
    case 1:
    case 2: return "BUSY";
    case 3: return "ONLINE";
    default: return "OFFLINE";
  }
}

bool IsEmailValid(std::string_view text) {
  // Unanchored, the pattern needs only its shortest form around some "@": one local
  // character right before it, then a first domain label up to a dot (a run of letters,
  // digits and hyphens that starts and ends with a letter or digit), then one letter or
  // digit after that dot. Whatever else an address has can be left out of the match.
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at == 0 || !isAtext(text[at - 1])) continue;
    std::size_t start = at + 1;
    if (start >= text.size() || !isAlnum(text[start])) continue;
    std::size_t end = start;
    while (end < text.size() && (isAlnum(text[end]) || text[end] == '-')) ++end;
    if (end + 1 < text.size() && text[end] == '.' && isAlnum(text[end - 1]) && isAlnum(text[end + 1])) return true;
  }
  return false;
}

bool IsNameValid(std::string_view text) {
  // White space includes "\n", so the final-line-break rule adds nothing here.
  std::u16string units = utf16::FromUtf8(text);
  return !units.empty() && std::all_of(units.begin(), units.end(), [](char16_t c) {
    return (c < 0x80 && isAlnum(char(c))) || isSpace(c) ||
           std::u16string_view(u"():;$@!%*?&#^-_.").find(c) != std::u16string_view::npos;
  });
}

bool IsPlayerNameValid(std::string_view text) {
  return wholeText(text, [](std::string_view t) {
    return !t.empty() && isLetter(t[0]) &&
           std::all_of(t.begin() + 1, t.end(), [](char c) { return isAlnum(c) || c == '_' || c == '.'; });
  });
}

bool IsContactNumberValid(std::string_view text) {
  // "Exactly ten digits" is also "ten digits from the start", so one test covers both.
  std::size_t at = text.find_first_not_of('+');
  std::size_t digits = 0;
  while (at != std::string_view::npos && at + digits < text.size() && isDigit(text[at + digits])) ++digits;
  return digits >= 10;
}

bool IsMobileNumberValid(std::string_view text, std::int32_t length) {
  if (length < 0) return false;
  return wholeText(text, [length](std::string_view t) { return t.size() == std::size_t(length) && allDigits(t); });
}

bool IsNumberValid(std::string_view text) {
  return wholeText(text, [](std::string_view t) { return !t.empty() && allDigits(t); });
}

std::string Trim(std::string_view text) {
  const std::u16string units = utf16::FromUtf8(text);
  size_t begin = 0, end = units.size();
  while (begin < end && isSpace(units[begin])) ++begin;
  while (end > begin && isSpace(units[end - 1])) --end;
  return utf16::ToUtf8(std::u16string_view(units).substr(begin, end - begin));
}

std::string GetStrippedPhoneNumber(std::string_view text) {
  return without(text, [](char16_t c) { return isSpace(c) || isPunctuationOfNumbers(c); });
}

std::string StripNumberForSearch(std::string_view text) { return without(text, isPunctuationOfNumbers); }

bool ContainsTerm(std::string_view text, std::string_view term) {
  return StringExtensions::Contains(text, term, StringComparison::OrdinalIgnoreCase);
}

}  // namespace vintor::Util
