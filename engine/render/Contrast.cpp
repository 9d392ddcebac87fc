/*
 * Measures label legibility from rendered pixels. labelContrasts() draws the list without and then
 * with its labels, reads both pictures back, and takes the pixels that differ inside a label's
 * visible box as its ink. At each of those it computes a ratio from the label's own colour, given
 * by textColorOf(), and the background pixel, then keeps one low ratio for the label.
 * lowContrast() filters that result.
 */
#include "engine/render/Contrast.h"

#include <algorithm>
#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"
#include "engine/ui/Markup.h"
#include "engine/ui/testing/Driver.h"

namespace engine::render {
namespace {

Color colorOf(Color32 p) { return {float(p.r) / 255, float(p.g) / 255, float(p.b) / 255, float(p.a) / 255}; }

// The label's text colour: its tint times the colour of the most of its text.
Color textColorOf(const ui::DrawItem& item, const ui::Label& label) {
  Color ink = Color::white();
  bool tinted = true;
  size_t most = 0;
  // The longest run decides, the first one on a tie. With no runs at all the ink stays white and
  // takes the label's tint.
  for (const auto& line : ui::markupLines(label.processedText(), label.supportEncoding()))
    for (const ui::MarkupRun& run : line)
      if (run.text.size() > most) most = run.text.size(), ink = run.color, tinted = run.tinted;
  if (tinted) ink = {ink.r * item.color.r, ink.g * item.color.g, ink.b * item.color.b, ink.a};
  // The item's alpha counts even for a run that its tint does not colour, so a faded label fades
  // all its text.
  ink.a *= item.color.a;
  return ink;
}

}  // namespace

std::vector<LabelContrast> labelContrasts(Renderer& renderer, const ui::DrawList& list) {
  ui::DrawList under = list;
  std::erase_if(under.items, [](const ui::DrawItem& item) { return item.kind == ui::DrawKind::Label; });
  renderer.draw(under);
  const std::shared_ptr<Texture> background = renderer.readPixels();
  renderer.draw(list);
  const std::shared_ptr<Texture> shown = renderer.readPixels();

  std::vector<LabelContrast> measured;
  bool redrawn = false;
  for (size_t n = 0; n < list.items.size(); ++n) {
    const ui::DrawItem& item = list.items[n];
    const ui::Label* label = ui::labelOf(item);
    if (!label || label->printedText().empty()) continue;
    const Color text = textColorOf(item, *label);
    // The part of the label inside its clip and the picture, rounded outwards to whole pixels:
    // 10.3 to 20.2 covers columns 10 up to, but not including, 21.
    const int x0 = std::max(0, int(std::floor(std::max(item.rect.xMin(), item.clip.xMin()))));
    const int y0 = std::max(0, int(std::floor(std::max(item.rect.yMin(), item.clip.yMin()))));
    const int x1 = std::min(shown->width(), int(std::ceil(std::min(item.rect.xMax(), item.clip.xMax()))));
    const int y1 = std::min(shown->height(), int(std::ceil(std::min(item.rect.yMax(), item.clip.yMax()))));
    // A label drawn over this one's rectangle would have its text read as this one's (over a
    // widget that hides this one, say): this one is then drawn alone, with no other label.
    std::shared_ptr<Texture> alone;
    const bool reached = std::any_of(list.items.begin() + long(n) + 1, list.items.end(), [&](const ui::DrawItem& later) {
      return later.kind == ui::DrawKind::Label && later.rect.xMin() < x1 && x0 < later.rect.xMax() &&
             later.rect.yMin() < y1 && y0 < later.rect.yMax();
    });
    if (reached) {
      ui::DrawList only = under;
      // `under` has lost its labels, so the label's place in it is the number of other items
      // before it: after widget, label, widget it goes in at 2, not 3. Widgets that come later
      // still cover it.
      only.items.insert(only.items.begin() + long(std::count_if(list.items.begin(), list.items.begin() + long(n),
                                                                [](const ui::DrawItem& before) {
                                                                  return before.kind != ui::DrawKind::Label;
                                                                })),
                        item);
      renderer.draw(only);
      alone = renderer.readPixels();
      redrawn = true;
    }
    const Texture& drawn = alone ? *alone : *shown;
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color32 before = background->pixel(x, y);
        if (drawn.pixel(x, y) == before) continue;
        const Color under = colorOf(before);
        // Blended from the label's colour, not read from the drawn pixel, so a half-covered glyph
        // edge counts at the full text colour. Black at alpha 0.5 over white gives 0.5 grey.
        const Color seen{text.r * text.a + under.r * (1 - text.a), text.g * text.a + under.g * (1 - text.a),
                         text.b * text.a + under.b * (1 - text.a), 1};
        ratios.push_back(contrastRatio(seen, under));
      }
    if (ratios.empty()) continue;  // nothing of it shows
    // With 200 ink pixels this is index 20 in rising order; with fewer than ten it is index 0, the
    // lowest ratio.
    const auto tenth = ratios.begin() + long(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    const int size = label->finalFontSize();
    const bool large = size >= kLargeSize || (label->bold && size >= kLargeBoldSize);
    measured.push_back({ui::testing::Driver::pathOf(*item.object), label->printedText(), *tenth, large});
  }
  if (redrawn) renderer.draw(list);  // showing the whole list again
  return measured;
}

std::vector<LabelContrast> lowContrast(Renderer& renderer, const ui::DrawList& list, float minimum) {
  return lowContrast(renderer, list, minimum, minimum);
}

std::vector<LabelContrast> lowContrast(Renderer& renderer, const ui::DrawList& list, float minimum,
                                       float largeMinimum) {
  std::vector<LabelContrast> low = labelContrasts(renderer, list);
  // A ratio equal to its limit passes. With limits 4.5 and 3, a ratio of 3.5 is dropped for large
  // text and kept for other text.
  std::erase_if(low, [=](const LabelContrast& c) { return c.ratio >= (c.large ? largeMinimum : minimum); });
  return low;
}

}  // namespace engine::render
