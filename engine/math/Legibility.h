#pragma once
// How well one colour reads on another: the contrast ratio of their relative luminances
// ((L1 + 0.05) / (L2 + 0.05), from 1 to 21; alpha is not read), and the shade of an ink that
// reads at a ratio, for text whose colour comes from outside (a game's banner colour).
//
//   const Color label = readableOn(bannerColor, Color::white(), 4.5f);  // the banner's hue, dark enough
#include "engine/math/Color.h"

namespace engine {

float contrastRatio(Color a, Color b);

// `ink` itself when it already reads at `ratio` on `background`; otherwise the least shade of
// it toward black or white (whichever reads better on the background) that does, or that end
// itself when no shade gets there. Alpha is kept.
Color readableOn(Color ink, Color background, float ratio);

}  // namespace engine
