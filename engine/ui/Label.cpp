#include "engine/ui/Label.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Markup.h"

namespace engine::ui {
namespace {

// One piece of text as layout sees it.
struct Item {
  enum class Kind { Glyph, Space, Tag, Newline } kind;
  std::string source;  // as written
  std::string shown;   // as printed (empty for tags)
};

std::vector<Item> tokenize(std::string_view text, bool markup) {
  std::vector<Item> items;
  for (size_t i = 0; i < text.size();) {
    if (markup && text[i] == '[') {
      if (text.substr(i, 3) == "[[]") {
        items.push_back({Item::Kind::Glyph, "[[]", "["});
        i += 3;
        continue;
      }
      const size_t close = text.find(']', i + 1);
      if (close != std::string_view::npos && isMarkupTag(text.substr(i + 1, close - i - 1))) {
        items.push_back({Item::Kind::Tag, std::string(text.substr(i, close - i + 1)), {}});
        i = close + 1;
        continue;
      }
    }
    size_t len = 1;  // a glyph is a UTF-8 sequence: a lead byte and its continuations
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    std::string glyph(text.substr(i, len));
    const Item::Kind kind = glyph == "\n" ? Item::Kind::Newline : glyph == " " ? Item::Kind::Space : Item::Kind::Glyph;
    items.push_back({kind, glyph, kind == Item::Kind::Newline ? std::string() : glyph});
    i += len;
  }
  return items;
}

bool takesRoom(const Item& item) { return item.kind == Item::Kind::Glyph || item.kind == Item::Kind::Space; }

struct Line {
  std::vector<Item> items;
  int glyphs = 0;
  size_t firstSource = 0;  // index of its first item in the tokenized text
  bool wrapped = false;    // started by wrapping, not by the text's start or a "\n"
};

void trimTrailingSpaces(Line& line) {
  while (!line.items.empty() && line.items.back().kind == Item::Kind::Space) {
    line.items.pop_back();
    --line.glyphs;
  }
}

// Greedy word wrap at maxWidth (none when < 0).
std::vector<Line> wrap(const std::vector<Item>& items, int size, int maxWidth) {
  std::vector<Line> lines(1);
  auto fits = [&](int glyphs) { return maxWidth < 0 || Label::lineWidth(glyphs, size) <= maxWidth; };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    Line* line = &lines.back();
    if (line->items.empty()) line->firstSource = i;
    if (item.kind == Item::Kind::Newline) {
      lines.push_back({{}, 0, i + 1});
      continue;
    }
    if (!takesRoom(item)) {
      line->items.push_back(item);
      continue;
    }
    if (fits(line->glyphs + 1) || line->glyphs == 0) {  // a glyph wider than the line still goes on one
      if (item.kind == Item::Kind::Space && line->glyphs == 0 && line->wrapped) continue;  // a wrapped line starts with its word, not the space before it
      line->items.push_back(item);
      ++line->glyphs;
      continue;
    }
    if (item.kind == Item::Kind::Space) {  // the space that ends a full line
      lines.push_back({{}, 0, i + 1, true});
      continue;
    }
    // The word being written moves to a new line, unless it fills the line alone.
    Line next;
    next.wrapped = true;
    auto space = std::find_if(line->items.rbegin(), line->items.rend(), [](const Item& x) { return x.kind == Item::Kind::Space; });
    if (space != line->items.rend()) {
      auto from = space.base();  // after the space
      next.items.assign(from, line->items.end());
      line->items.erase(from, line->items.end());
      trimTrailingSpaces(*line);
      line->glyphs = int(std::count_if(line->items.begin(), line->items.end(), takesRoom));
      next.glyphs = int(std::count_if(next.items.begin(), next.items.end(), takesRoom));
    }
    next.firstSource = i - next.items.size();
    next.items.push_back(item);
    ++next.glyphs;
    lines.push_back(std::move(next));
  }
  return lines;
}

std::string join(const std::vector<Line>& lines) {
  std::string out;
  for (size_t l = 0; l < lines.size(); ++l) {
    if (l) out += '\n';
    for (const Item& item : lines[l].items) out += item.source;
  }
  return out;
}

int widest(const std::vector<Line>& lines, int size) {
  int w = 0;
  for (const Line& line : lines) w = std::max(w, Label::lineWidth(line.glyphs, size));
  return w;
}

}  // namespace

std::string Label::stripMarkup(std::string_view text) {
  std::string out;
  for (const Item& item : tokenize(text, true)) out += item.kind == Item::Kind::Newline ? "\n" : item.shown;
  return out;
}

void Label::setText(std::string text) {
  if (text == text_) return;  // the same text is laid out already: a frame that sets it again does nothing
  text_ = std::move(text);
  layout();
}
void Label::setFontSize(int size) {
  fontSize_ = std::max(size, 0);
  layout();
}
void Label::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  layout();
}
void Label::setEllipsis(bool on) {
  ellipsis_ = on;
  layout();
}
void Label::setSupportEncoding(bool on) {
  if (on != supportEncoding_) DrawChanges::mark();  // the same text reads another way
  supportEncoding_ = on;
  layout();
}

void Label::layout() {
  if (laying_) return;  // the size this sets comes back through sizeChanged
  laying_ = true;
  const std::vector<Item> items = tokenize(text_, supportEncoding_);
  int size = fontSize_;
  std::vector<Line> lines;
  switch (overflow_) {
    case Overflow::ResizeFreely:
      lines = wrap(items, size, -1);
      setSize(widest(lines, size), int(lines.size()) * size);
      break;
    case Overflow::ResizeHeight:
      lines = wrap(items, size, width());
      setHeight(int(lines.size()) * size);
      break;
    case Overflow::ShrinkContent:
      for (;; --size) {
        lines = wrap(items, size, width());
        if (size <= 1 || int(lines.size()) * size <= height()) break;
      }
      break;
    case Overflow::ClampContent: {
      lines = wrap(items, size, width());
      const size_t keep = size_t(std::max(1, size > 0 ? height() / size : 1));
      if (lines.size() > keep) {
        lines.resize(keep);
        if (ellipsis_) {
          // The last line refilled from its start with as much as fits before the dots.
          Line& last = lines.back();
          const size_t from = last.firstSource;
          last.items.clear();
          last.glyphs = 0;
          for (size_t i = from; i < items.size() && items[i].kind != Item::Kind::Newline; ++i) {
            if (takesRoom(items[i]) && lineWidth(last.glyphs + 4, size) > width()) break;
            last.items.push_back(items[i]);
            last.glyphs += takesRoom(items[i]);
          }
          trimTrailingSpaces(last);
          for (int dot = 0; dot < 3; ++dot) {
            last.items.push_back({Item::Kind::Glyph, ".", "."});
            ++last.glyphs;
          }
        }
      }
      break;
    }
  }
  std::string processed = join(lines);
  if (processed != processed_ || size != finalFontSize_) DrawChanges::mark();
  processed_ = std::move(processed);
  finalFontSize_ = size;
  lineCount_ = int(lines.size());
  printedWidth_ = widest(lines, size);
  laying_ = false;
}

}  // namespace engine::ui
