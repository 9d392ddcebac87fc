/*
 * Writes one line for each draw item, with its fields in a fixed order and the optional ones only
 * where they apply.
 */
#include "engine/ui/TextRender.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/testing/Driver.h"

namespace engine::ui {
namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    // The added backslash keeps a quote inside the text distinct from the closing one.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string textRender(const DrawList& list) {
  std::string out;
  for (const DrawItem& item : list.items) {
    // An item without an object still gets its line, with a question mark as path.
    out += item.object ? testing::Driver::pathOf(*item.object) : "?";
    out += ' ';
    out += toString(item.kind);
    // Item rectangles measure y upward, so height 720 and yMax 700 print as y 20. Position and
    // size round separately, so their sum can differ by one from the rounded far edge.
    const long x = std::lround(item.rect.xMin()), y = std::lround(float(list.height) - item.rect.yMax());
    out += ' ' + std::to_string(x) + ',' + std::to_string(y) + ' ' + std::to_string(std::lround(item.rect.width)) +
           'x' + std::to_string(std::lround(item.rect.height));
    if (const Label* label = labelOf(item)) {
      out += ' ';
      appendQuoted(out, label->printedText());
    }
    if (!item.spriteName.empty()) {
      out += " sprite ";
      appendQuoted(out, item.spriteName);
    }
    if (item.kind == DrawKind::Texture && item.texture) {
      out += " texture ";
      appendQuoted(out, item.texture->name());
    }
    if (item.object) {
      if (Handle<Button> button = item.object->getComponent<Button>())
        out += button->isEnabled() && button->enabled() ? " button enabled" : " button disabled";
    }
    out += '\n';
  }
  return out;
}

}  // namespace engine::ui
