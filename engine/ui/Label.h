#pragma once
// A label: a widget that prints one text at a font size, laid out by one fixed metric that
// tests and screens share: a glyph is half the font size wide (a line of n glyphs is
// n x size / 2, rounded down) and a line is the font size high.
//
// How the text meets the widget's size (overflow):
// - ResizeFreely: no wrapping; the width becomes the widest line, the height the lines.
// - ResizeHeight: words wrap at the width; the height becomes the lines.
// - ClampContent: words wrap at the width; lines below the height are cut (one line at
//   least), the last one ending in "..." when ellipsis is on.
// - ShrinkContent: words wrap at the width; the font size shrinks (to 1 at least) until the
//   lines fit the height.
// A word longer than a line is broken between glyphs. Explicit "\n" always starts a line.
//
// Markup ([b] [i] [u] [s] [c] [/b] [/i] [/u] [/s] [/c] [-] [RRGGBB] [RRGGBBAA] [url=...]
// [/url]) is read only with supportEncoding on; tags take no room and "[[]" prints one "[".
// Without it every character prints as written.
// processedText() is what the renderer prints (markup kept, lines joined by "\n");
// printedText() is what the player reads (markup gone). Effects, the font name, bold and the
// alignment are stored for drawing only: the layout above never reads them. Each line is
// drawn inside the width layout gave it, placed in the label's rectangle by the alignment
// (automatic: the pivot's side, left, middle or right; the block of lines sits likewise at
// the pivot's top, middle or bottom). Main thread only.
//
//   label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
//   label->setWidth(100);
//   label->setText("Hello wonderful world");   // height() == 40 at size 20
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Label : public Widget {
 public:
  Label() : Widget(Look::Label) {}
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Effect { None, Shadow, Outline, Outline8 };
  enum class Alignment { Automatic, Left, Center, Right };

  Drawn<Effect> effect = Effect::None;
  Drawn<bool> bold = false;
  Drawn<std::string> font;  // the family the document names ("Poppins-Bold"); empty: the default one
  Drawn<Alignment> alignment = Alignment::Automatic;
  Drawn<Color> effectColor = Color::black();
  Drawn<Vector2> effectDistance = Vector2{1, 1};

  const std::string& text() const { return text_; }
  void setText(std::string text);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  Overflow overflow() const { return overflow_; }
  void setOverflow(Overflow overflow);
  bool ellipsis() const { return ellipsis_; }
  void setEllipsis(bool on);
  bool supportEncoding() const { return supportEncoding_; }
  void setSupportEncoding(bool on);

  const std::string& processedText() const { return processed_; }
  std::string printedText() const { return supportEncoding_ ? stripMarkup(processed_) : processed_; }
  int finalFontSize() const { return finalFontSize_; }
  int lineCount() const { return lineCount_; }
  int printedWidth() const { return printedWidth_; }
  int printedHeight() const { return lineCount_ * finalFontSize_; }

  // The text as a label with markup on shows it: tags gone, "[[]" as "[".
  static std::string stripMarkup(std::string_view text);
  // Width of a line of `glyphs` glyphs at `size`.
  static int lineWidth(int glyphs, int size) { return glyphs * size / 2; }

 protected:
  void sizeChanged() override { layout(); }

 private:
  void layout();

  std::string text_;
  int fontSize_ = 20;
  Overflow overflow_ = Overflow::ShrinkContent;
  bool ellipsis_ = false;
  bool supportEncoding_ = false;
  bool laying_ = false;
  std::string processed_;
  int finalFontSize_ = 20;
  int lineCount_ = 1;
  int printedWidth_ = 0;
};

}  // namespace engine::ui
