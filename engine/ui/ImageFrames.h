#pragma once
// Decoding of the pictures the animated image player shows: an animated GIF into its frames
// (each one the whole picture as it stands after that frame, with the frame's delay), or a
// still PNG or JPEG into one frame.
//
// Guarantees: bytes from outside are never trusted: a broken or truncated file is an error,
// never a crash, and a GIF whose frames together hold more than kMaxPixels (frames x width x
// height), or whose frame rectangles together do, is refused from a walk over its blocks,
// before any frame is decoded. A GIF frame's
// delay of 0 or 1 hundredth reads as kDefaultDelay (as browsers show them). Keeps no state:
// any thread.
//
//   std::string error;
//   auto frames = engine::ui::decodeImageFrames(bytes, error);
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Texture.h"

namespace engine::ui {

struct ImageFrame {
  std::shared_ptr<Texture> texture;
  float delay = 0;  // seconds this frame is shown
};

inline constexpr long kMaxAnimationPixels = Texture::kMaxPixels;
inline constexpr float kDefaultGifDelay = 0.1f;

// None, with `error` set, for anything that is not a whole GIF, PNG or JPEG within the budget.
std::optional<std::vector<ImageFrame>> decodeImageFrames(std::string_view bytes, std::string& error);

}  // namespace engine::ui
