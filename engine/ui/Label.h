#pragma once
// A label: a widget that prints one text at a font size. Headless, a glyph is half the font
// size wide (UTF-8 continuation bytes take no room), which is what printedWidth reports;
// a renderer with real fonts overrides it.
//
// How the width follows the text (overflow):
// - ResizeFreely: setting the text or the size makes the width the printed width.
// - ClampContent and ShrinkContent: the width is the caller's; the text is cut or shrunk.
// Main thread only.
//
//   label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
//   label->setText("Play");   // width() == printedWidth()
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Label : public Widget {
 public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely };

  const std::string& text() const { return text_; }
  void setText(std::string text) {
    text_ = std::move(text);
    fit();
  }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) {
    fontSize_ = size < 0 ? 0 : size;
    fit();
  }
  Overflow overflow() const { return overflow_; }
  void setOverflow(Overflow overflow) {
    overflow_ = overflow;
    fit();
  }

  virtual int printedWidth() const {
    int glyphs = 0;
    for (unsigned char c : text_) glyphs += (c & 0xC0) != 0x80;
    return glyphs * fontSize_ / 2;
  }

 private:
  void fit() {
    if (overflow_ == Overflow::ResizeFreely) setWidth(printedWidth());
  }

  std::string text_;
  int fontSize_ = 20;
  Overflow overflow_ = Overflow::ShrinkContent;
};

}  // namespace engine::ui
