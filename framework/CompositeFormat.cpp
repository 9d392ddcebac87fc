/*
 * Builds the text in one pass over the format: plain characters are copied, doubled braces become
 * single ones, and a placeholder is parsed with readNumber and replaced by its argument. Malformed
 * input ends in badFormat, so a caller gets the whole text or a FormatError, never a partial
 * result.
 */
#include "framework/CompositeFormat.h"

#include <cstdlib>

#include "framework/Errors.h"

namespace vintor {

namespace {

[[noreturn]] void badFormat() { throw FormatError("Input string was not in a correct format."); }

std::size_t readNumber(std::string_view text, std::size_t& at) {
  std::size_t start = at;
  std::size_t value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + std::size_t(text[at] - '0');
    // Checked at each digit, so value is at most 1,000,000 before the next multiplication and
    // cannot overflow.
    if (value > 1'000'000) badFormat();
    ++at;
  }
  // Refuses "{}" and "{ 0}", where no digit follows.
  if (at == start) badFormat();
  return value;
}

}  // namespace

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      badFormat();
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    std::size_t at = i + 1;
    std::size_t index = readNumber(format, at);
    long width = 0;
    if (at < format.size() && format[at] == ',') {
      ++at;
      bool left = at < format.size() && format[at] == '-';
      if (left) ++at;
      width = long(readNumber(format, at)) * (left ? -1 : 1);
    }
    if (at < format.size() && format[at] == ':') {
      while (at < format.size() && format[at] != '}') ++at;
    }
    if (at >= format.size() || format[at] != '}') badFormat();
    if (index >= arguments.size()) badFormat();
    const std::string& value = arguments[index];
    // Width 5 with "42" gives a pad of 3, placed before the text, or after it for -5; a longer
    // text is not cut.
    std::size_t pad = std::size_t(std::labs(width)) > value.size() ? std::size_t(std::labs(width)) - value.size() : 0;
    if (width > 0) out.append(pad, ' ');
    out += value;
    if (width < 0) out.append(pad, ' ');
    // Leaves i on the closing brace, which the loop's ++i then passes.
    i = at;
  }
  return out;
}

}  // namespace vintor
