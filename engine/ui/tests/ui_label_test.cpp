// Labels: the fixed metric, the overflows, and markup that takes no room.
#include "engine/ui/Label.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

// Checks text layout through plain numbers: in these cases a glyph is half the font size wide and
// a line is as high as the font size, so at size 20 each glyph takes 10 by 20. A test sets up a
// label, changes its text or settings and reads the result at once, without running a frame.
class LabelTest : public testing::UiTest {
 protected:
  Handle<Label> label(int w, int h) {
    Handle<Label> l = GameObject::create("Label", *rootObject)->addComponent<Label>();
    l->setSize(w, h);
    return l;
  }
};

TEST_F(LabelTest, EachOverflowFitsTheTextByTheFixedMetric) {
  using O = Label::Overflow;
  // The first w and h are the size given to the label; the last three numbers are the size and
  // font size expected after layout.
  struct Row {
    const char* what;
    O overflow;
    int w, h;
    bool ellipsis;
    const char* text;
    const char* printed;
    int width, height, fontSize;
  };
  // At 10 per glyph, a width of 100 holds ten glyphs. "Hello world" needs 110 and wraps, while
  // "Hello w..." is exactly ten, dots included. A label narrower than one glyph still places one
  // on each line. Shrinking stops at 18, where eleven glyphs of 9 take 99; at 19 they would need
  // 104.5.
  const Row rows[] = {
      {"free: one line", O::ResizeFreely, 1, 1, false, "Play", "Play", 40, 20, 20},
      {"free: lines only at \\n", O::ResizeFreely, 1, 1, false, "Hello\nWorld!", "Hello\nWorld!", 60, 40, 20},
      {"height: one line", O::ResizeHeight, 100, 1, false, "Hello", "Hello", 100, 20, 20},
      {"height: wraps at the word", O::ResizeHeight, 100, 1, false, "Hello world", "Hello\nworld", 100, 40, 20},
      {"height: a long word breaks", O::ResizeHeight, 50, 1, false, "abcdefghij", "abcde\nfghij", 50, 40, 20},
      {"height: narrower than a glyph", O::ResizeHeight, 5, 1, false, "ab", "a\nb", 5, 40, 20},
      {"clamp: cut", O::ClampContent, 100, 20, false, "Hello wonderful world", "Hello", 100, 20, 20},
      {"clamp: ellipsis", O::ClampContent, 100, 20, true, "Hello wonderful world", "Hello w...", 100, 20, 20},
      {"clamp: ellipsis on line 2", O::ClampContent, 100, 40, true, "Hello wonderful world", "Hello\nwonderf...", 100, 40, 20},
      {"clamp: fits, no dots", O::ClampContent, 100, 40, true, "Hello world", "Hello\nworld", 100, 40, 20},
      {"shrink: to one line", O::ShrinkContent, 100, 20, false, "Hello world", "Hello world", 100, 20, 18},
  };
  for (const Row& row : rows) {
    Handle<Label> l = label(row.w, row.h);
    l->setEllipsis(row.ellipsis);
    l->setOverflow(row.overflow);
    l->setText(row.text);
    EXPECT_EQ(l->printedText(), row.printed) << row.what;
    EXPECT_EQ(l->width(), row.width) << row.what;
    EXPECT_EQ(l->height(), row.height) << row.what;
    EXPECT_EQ(l->finalFontSize(), row.fontSize) << row.what;
    destroy(handleOf(l->gameObject()));
  }
}

TEST_F(LabelTest, ALabelLaysOutAgainWhenItsSizeOrFontChanges) {
  Handle<Label> l = label(100, 1);
  l->setOverflow(Label::Overflow::ResizeHeight);
  l->setText("Hello world");
  EXPECT_EQ(l->height(), 40);
  // The text needs 110, so it wraps at 100 and fits on one line at 120. At font size 40 a glyph is
  // 20 wide, the text needs 220 and wraps again, giving two lines of 40.
  l->setWidth(120);
  EXPECT_EQ(l->height(), 20);
  l->setFontSize(40);
  EXPECT_EQ(l->height(), 80);
  EXPECT_EQ(l->lineCount(), 2);
}

TEST_F(LabelTest, MarkupIsReadOnlyWithItsFlagAndTakesNoRoom) {
  struct Row {
    bool encoding;
    const char* text;
    const char* printed;
    int width;
  };
  // Only glyphs count towards the width. [note] is no tag, so it prints as written, while [c] is
  // one and disappears, leaving seven glyphs with the trailing space. The last row has five bytes
  // but three characters, and so measures 30.
  const Row rows[] = {
      {true, "[ff0000]Red[-] [b]x[/b]", "Red x", 50},
      {true, "[FF000080][u][url=https://x.y/?a=1]link[/url][/u][-]", "link", 40},
      {true, "a[[]b", "a[b", 30},
      {true, "[note] [c]", "[note] ", 70},
      {false, "[b]x", "[b]x", 40},
      {false, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 30},
  };
  for (const Row& row : rows) {
    Handle<Label> l = label(1, 1);
    l->setSupportEncoding(row.encoding);
    l->setOverflow(Label::Overflow::ResizeFreely);
    l->setText(row.text);
    EXPECT_EQ(l->printedText(), row.printed) << row.text;
    EXPECT_EQ(l->width(), row.width) << row.text;
    destroy(handleOf(l->gameObject()));
  }
}

TEST_F(LabelTest, ClampingMarkupKeepsItsTagsForTheRendererAndCutsOnlyGlyphs) {
  Handle<Label> l = label(50, 20);
  l->setSupportEncoding(true);
  l->setOverflow(Label::Overflow::ClampContent);
  l->setEllipsis(true);
  l->setText("[b]Welcome[/b] back");
  // A width of 50 holds five glyphs, two letters and three dots. The opening tag stays without
  // using any of that room; the closing tag lies beyond the cut and does not appear.
  EXPECT_EQ(l->processedText(), "[b]We...");
  EXPECT_EQ(Label::stripMarkup(l->processedText()), "We...");
}

}  // namespace
}  // namespace engine::ui
