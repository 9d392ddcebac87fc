#pragma once
// The platform's avatar renderer for as long as it lives, answering every render at once with
// a 64 x 64 picture whose only opaque pixels are a 30 x 60 figure at x 10..39, y 0..59: what a
// picture cropped to the figure should keep.
#include <memory>
#include <utility>

#include "engine/Texture.h"
#include "platform/social/AvatarRenderer.h"

namespace quenbrook::testing {

struct FigureRenders : AvatarRenderer {
  FigureRenders() { SetInstance(this); }
  ~FigureRenders() override { SetInstance(nullptr); }
  FigureRenders(const FigureRenders&) = delete;
  FigureRenders& operator=(const FigureRenders&) = delete;

  void FetchAvatarRender(bool, RenderDone callback) override {
    auto picture = std::make_shared<engine::Texture>(64, 64);
    for (int x = 10; x < 40; ++x)
      for (int y = 0; y < 60; ++y) picture->setPixel(x, y, {10, 20, 30, 255});
    std::move(callback).Run(picture);
  }
};

}  // namespace quenbrook::testing
