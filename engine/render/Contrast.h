#pragma once
// The contrast check: for a frame, how well each visible label's text stands out from the
// pixels under it, as the contrast ratio of relative luminances ((L1 + 0.05) / (L2 + 0.05),
// from 1 to 21). The frame is drawn twice, with and without its labels: a label's ink is
// where the two differ inside its rectangle, and what lies under that ink is the frame
// without labels (so the widgets over a label hide it, and a label no pixel of shows is
// not measured); a label whose rectangle a later label reaches is drawn once more, alone
// among the widgets, so the other's text is never taken for its own. The text colour is the
// label's tint times its markup colour, blended at its alpha onto what is under it. A label's ratio is the one its ink reaches at nine in ten
// of its pixels, so a glyph's anti-aliased rim or a thin line crossing it does not decide.
// Main thread only.
//
//   for (const LabelContrast& low : lowContrast(renderer, engine::ui::buildDrawList(), 3))
//     ADD_FAILURE() << low.path << " \"" << low.text << "\" at " << low.ratio << ":1";
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Legibility.h"  // contrastRatio
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"

namespace engine::render {

struct LabelContrast {
  std::string path;  // the label's object, from its scene's top ("UI Root/Card/Title")
  std::string text;  // what the player reads
  float ratio = 21;
  // Large text (kLargeSize UI pixels and up, or kLargeBoldSize in bold) reads at a lower ratio.
  bool large = false;
};
inline constexpr int kLargeSize = 24, kLargeBoldSize = 19;

// Every visible label of the list, measured. Leaves the renderer showing the whole list.
std::vector<LabelContrast> labelContrasts(Renderer& renderer, const ui::DrawList& list);
// Those below `minimum`.
std::vector<LabelContrast> lowContrast(Renderer& renderer, const ui::DrawList& list, float minimum);
// Those below `minimum`, or below `largeMinimum` when their text is large.
std::vector<LabelContrast> lowContrast(Renderer& renderer, const ui::DrawList& list, float minimum,
                                       float largeMinimum);

}  // namespace engine::render
