/*
 * Decides what counts as a markup tag, escapes text that must not be read as one, and splits
 * marked-up text into lines of evenly styled runs. markupLines scans once from left to right: a
 * tag changes the current style and prints nothing, while other text joins the last run or opens a
 * new one when the style differs. The label's layout asks the same isMarkupTag, so measuring and
 * drawing agree on which brackets are tags.
 */
#include "engine/ui/Markup.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

bool isHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Needs six or eight hex digits, which isMarkupTag has checked before; std::stoi throws on text
// that is not a number. "FF8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1.
Color colorOf(std::string_view hex) {
  auto channel = [&](size_t at) { return float(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255.0f; };
  return {channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
}

}  // namespace

void SetPlainText(Label& label, std::string_view text) {
  // The label's setting is read at this moment. Turning encoding on or off later does not redo the
  // escaping, so set it first.
  label.setText(label.supportEncoding() ? EscapeMarkup(text) : std::string(text));
}

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '[') {
      // Escaping the opening bracket is enough, since a tag cannot start without one: "[b]"
      // becomes "[[]b]" and prints as "[b]".
      out += "[[]";
    } else {
      out += c;
    }
  }
  return out;
}

bool isMarkupTag(std::string_view inside) {
  // Matched exactly, so "[B]" is plain text, while hex colours may use either case.
  static constexpr std::string_view kSimple[] = {"b", "i", "u", "s", "c", "/b", "/i", "/u", "/s", "/c", "-", "/url"};
  for (std::string_view t : kSimple)
    if (inside == t) return true;
  if ((inside.size() == 6 || inside.size() == 8) && isHex(inside)) return true;
  return inside.starts_with("url=");
}

std::vector<std::vector<MarkupRun>> markupLines(std::string_view text, bool markup) {
  std::vector<std::vector<MarkupRun>> lines;
  markupLines(text, markup, lines);
  return lines;
}

void markupLines(std::string_view text, bool markup, std::vector<std::vector<MarkupRun>>& lines) {
  // Lines and runs already there are written over in place (their strings keep their storage);
  // `line` and `used` say where the text has got to, and what is left over goes at the end.
  if (lines.empty()) lines.emplace_back();
  size_t line = 0, used = 0;
  MarkupRun style;
  static std::vector<Color> colors;  // the open colours; kept for its capacity
  // The previous text may have left colours open; they must not carry over into this one.
  colors.clear();
  auto print = [&](std::string_view s) {
    std::vector<MarkupRun>& runs = lines[line];
    // Compares what is drawn, not which tags were met: "a[b][/b]c" stays one run, "ac".
    const auto same = [&style](const MarkupRun& last) {
      return last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
             last.underline == style.underline && last.strike == style.strike && last.link == style.link &&
             last.tinted == style.tinted;
    };
    // `used == 0` is tested first because there is no earlier run on this line to compare with.
    if (used == 0 || !same(runs[used - 1])) {
      if (used == runs.size()) runs.emplace_back();
      MarkupRun& run = runs[used++];
      run.text.clear();
      run.color = style.color;
      run.bold = style.bold, run.italic = style.italic, run.underline = style.underline;
      run.strike = style.strike, run.link = style.link, run.tinted = style.tinted;
    }
    runs[used - 1].text += s;
  };
  // Cuts off runs left from an earlier, longer use of this line.
  const auto endLine = [&] { lines[line].resize(used); };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      endLine();
      if (++line == lines.size()) lines.emplace_back();
      // Only the run count restarts; the style and open colours carry on into the next line.
      used = 0;
      ++i;
      continue;
    }
    if (markup && text[i] == '[') {
      if (text.substr(i, 3) == "[[]") {
        print("[");
        i += 3;
        continue;
      }
      const size_t close = text.find(']', i + 1);
      const std::string_view tag = close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
      if (close != std::string_view::npos && isMarkupTag(tag)) {
        // Styles are switches, not counters: after "[b][b]x[/b]" the text is no longer bold.
        if (tag == "b" || tag == "/b") style.bold = tag == "b";
        else if (tag == "i" || tag == "/i") style.italic = tag == "i";
        else if (tag == "u" || tag == "/u") style.underline = tag == "u";
        else if (tag == "s" || tag == "/s") style.strike = tag == "s";
        else if (tag == "c" || tag == "/c") style.tinted = tag == "/c";
        else if (tag == "/url") style.link = false;
        else if (tag.starts_with("url=")) style.link = true;
        else if (tag == "-") {
          // Colours do nest: in "[FF0000]a[00FF00]b[-]c[-]d", c is red again and d is white. A
          // "[-]" with none open just leaves white.
          if (!colors.empty()) colors.pop_back();
          style.color = colors.empty() ? Color::white() : colors.back();
        } else {
          colors.push_back(colorOf(tag));
          style.color = colors.back();
        }
        i = close + 1;
        continue;
      }
    }
    // One byte at a time is enough: no byte inside a multi-byte UTF-8 character equals "[" or a
    // newline, so its bytes end up together in one run.
    print(text.substr(i, 1));
    ++i;
  }
  // The last line has no newline to close it. Empty text therefore gives one line without runs,
  // and "a\n\nb" gives three, the middle one empty.
  endLine();
  lines.resize(line + 1);
  for (auto& runs : lines) std::erase_if(runs, [](const MarkupRun& run) { return run.text.empty(); });
}

}  // namespace engine::ui
