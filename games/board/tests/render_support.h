#pragma once
// The local player's rendered avatar as the picture tests need it: a 20 x 40 figure in a clear
// 100 x 100 square (cropped, 19 x 39), or none; each ask is counted and must be for the local
// player.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Texture.h"
#include "platform/social/AvatarRenderer.h"

namespace jollivo::dicequest::testing {

struct FigureRender : quenbrook::AvatarRenderer {
  void FetchAvatarRender(bool isMyPlayer, RenderDone callback) override {
    ++asked;
    EXPECT_TRUE(isMyPlayer);
    std::shared_ptr<engine::Texture> picture;
    if (answer) {
      picture = std::make_shared<engine::Texture>(100, 100);
      for (int x = 40; x < 60; ++x)
        for (int y = 10; y < 50; ++y) picture->setPixel(x, y, {200, 100, 50, 255});
    }
    std::move(callback).Run(picture);
  }
  bool answer = true;
  int asked = 0;
};

}  // namespace jollivo::dicequest::testing
