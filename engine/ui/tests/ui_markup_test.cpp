#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "engine/ui/Markup.h"

namespace engine::ui {
namespace {

// Each run as "text:flags:#rrggbbaa", flags b i u s l(ink) c(untinted).
std::string describe(const std::vector<std::vector<MarkupRun>>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += "|";
    for (const MarkupRun& r : line) {
      const Color32 c = r.color.toColor32();
      char hex[10];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
      out += "[" + r.text + ":" + (r.bold ? "b" : "") + (r.italic ? "i" : "") + (r.underline ? "u" : "") +
             (r.strike ? "s" : "") + (r.link ? "l" : "") + (r.tinted ? "" : "c") + ":" + hex + "]";
    }
  }
  return out;
}

TEST(MarkupLines, SplitTextIntoStyledRunsPerLine) {
  struct Case {
    const char* text;
    bool markup;
    const char* runs;
  };
  const Case cases[] = {
      {"plain [b]kept", false, "|[plain [b]kept::ffffffff]"},
      {"a[b]b[/b]c", true, "|[a::ffffffff][b:b:ffffffff][c::ffffffff]"},
      {"[ff0000]r[00ff0080]g[-]r[-]w", true, "|[r::ff0000ff][g::00ff0080][r::ff0000ff][w::ffffffff]"},
      {"[[]b] [x] [url=http://a]go[/url]", true, "|[[b] [x] ::ffffffff][go:l:ffffffff]"},
      {"[c][u]one\ntwo[/u][/c]", true, "|[one:uc:ffffffff]|[two:uc:ffffffff]"},
      {"[-]extra pop\n", true, "|[extra pop::ffffffff]|"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(markupLines(c.text, c.markup)), c.runs) << c.text;
}

// A label drawn frame after frame splits its text into the lines of the frame before: fewer
// lines or runs than last time leave nothing of the longer text behind.
TEST(MarkupLines, SplitIntoTheLastTextsLinesGivesWhatAFreshSplitGives) {
  const char* texts[] = {"[b]one[/b] two\nthree[ff0000]red\nfour", "a", "[u]x[/u]y\n[c]z", "", "\n\nlast[b]b"};
  std::vector<std::vector<MarkupRun>> kept;
  for (int round = 0; round < 2; ++round)
    for (const char* text : texts) {
      markupLines(text, true, kept);
      EXPECT_EQ(describe(kept), describe(markupLines(text, true))) << text;
    }
}

}  // namespace
}  // namespace engine::ui
