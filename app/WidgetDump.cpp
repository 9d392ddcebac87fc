/*
 * Walks the loaded objects and writes one text line for each visible widget, leaning on the UI
 * test driver for visibility, screen position and path, so the dump sees the screen as the driver
 * does.
 */
#include "app/WidgetDump.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/ui/testing/Driver.h"

namespace app {
namespace {

using engine::ui::testing::Driver;

// Label is asked for first, so an object with both a label and a sprite counts as a label,
// matching the text dumpScreen adds for it.
const char* kindOf(const engine::GameObject& object) {
  if (object.getComponent<engine::ui::Label>()) return "label";
  if (object.getComponent<engine::ui::Sprite>()) return "sprite";
  return "widget";
}

}  // namespace

std::vector<std::string> dumpScreen() {
  std::vector<std::string> lines;
  engine::GameObject::visitLoaded(false, [&](const engine::GameObject& object) {
    auto widget = object.getComponent<engine::ui::Widget>();
    if (!widget || !Driver::visible(engine::handleOf(const_cast<engine::GameObject&>(object)))) return false;
    std::string at = "-";  // no UI camera sees it
    try {
      // May throw, and at is assigned only afterwards, so a widget without a screen point keeps
      // "-" and still gets its line. A centre of (359.6, 640.2) becomes "360,640".
      const engine::Vector2 centre = Driver::screenPoint(object);
      at = std::to_string(std::lround(centre.x)) + "," + std::to_string(std::lround(centre.y));
    } catch (const engine::ui::testing::DriverError&) {
    }
    std::string line = Driver::pathOf(object) + " " + kindOf(object) + " " + at + " " +
                       std::to_string(widget->width()) + "x" + std::to_string(widget->height());
    if (auto label = object.getComponent<engine::ui::Label>()) line += " \"" + label->printedText() + "\"";
    lines.push_back(std::move(line));
    return false;
  });
  return lines;
}

}  // namespace app
