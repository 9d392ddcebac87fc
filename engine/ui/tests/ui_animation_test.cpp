// Frame animation and the animated image player, on GIFs written here with the GIF library.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/core_support.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

using engine::testing::EngineTest;

struct GifFrame {
  int colour;  // index into red, green, blue
  int delay;   // hundredths of a second
};

int appendTo(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
  return length;
}

// A GIF of `side` x `side` pixels whose frames each cover a 2 x 2 corner in one colour.
std::string gif(const std::vector<GifFrame>& frames, int side = 2) {
  std::string out;
  int error = 0;
  GifFileType* g = EGifOpen(&out, appendTo, &error);
  const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(g, true);
  EGifPutScreenDesc(g, side, side, 2, 0, map);
  for (const GifFrame& f : frames) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, f.delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(g, 0, 0, 2, 2, false, nullptr);
    GifPixelType line[2] = {GifPixelType(f.colour), GifPixelType(f.colour)};
    for (int y = 0; y < 2; ++y) EGifPutLine(g, line, 2);
  }
  EGifCloseFile(g, &error);
  GifFreeMapObject(map);
  return out;
}

class Animation : public EngineTest {
 protected:
  std::string file(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  Handle<AnimatedImage> player() {
    Handle<GameObject> tile = GameObject::create("Tile");
    picture = tile->addComponent<TextureWidget>();
    return tile->addComponent<AnimatedImage>();
  }
  // The colour index the widget shows (from its top-left pixel).
  int shown() const {
    if (!picture->texture()) return -1;
    const Color32 c = picture->texture()->pixel(0, picture->texture()->height() - 1);
    return c.r ? 0 : c.g ? 1 : c.b ? 2 : 3;
  }

  Handle<TextureWidget> picture;
};

TEST_F(Animation, AThreeFrameGifShowsEachFrameForItsDelayAndStartsOver) {
  Handle<AnimatedImage> image = player();
  std::vector<float> progress;
  int failures = 0;
  image->play(file("three.gif", gif({{0, 25}, {1, 50}, {2, 25}})), [&](float p) { progress.push_back(p); },
              [&](const std::string&) { ++failures; });
  engine.step(0.125);  // decodes and shows frame 0
  EXPECT_EQ(progress, std::vector<float>{1});
  EXPECT_EQ(image->state(), AnimatedImage::State::Playing);
  ASSERT_EQ(image->frames.size(), 3u);
  EXPECT_EQ(shown(), 0);
  engine.runFrames(2, 0.125);
  EXPECT_EQ(shown(), 1);
  engine.runFrames(3, 0.125);
  EXPECT_EQ(shown(), 1);
  engine.runFrames(1, 0.125);  // the first two delays are over
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(image->currentFrameIndex, 2);
  // Saving memory, every frame is copied into the one display texture.
  image->memorySaving = true;
  engine.runFrames(2, 0.125);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(picture->texture(), image->displayTexture);
  EXPECT_EQ(failures, 0);

  // A still picture is one frame.
  Texture still(3, 2);
  image->play(file("still.png", still.encodeToPNG()));
  engine.step(0.125);
  EXPECT_EQ(image->frames.size(), 1u);
  EXPECT_EQ(picture->texture()->width(), 3);
}

TEST_F(Animation, ABadFileFailsOnceAndNeverCrashes) {
  const std::string good = gif({{0, 10}, {1, 10}, {2, 10}});
  // A tiny picture whose first frame claims a 65535 x 65535 rectangle.
  std::string forged = good;
  const size_t descriptor = forged.find('\x2c', 13 + 12);
  forged.replace(descriptor + 5, 4, "\xff\xff\xff\xff");
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() / 2), "truncated"},
      // 4096 x 4096 twice: over the budget from the walk, though each frame is tiny.
      {"over the budget", gif({{0, 10}, {1, 10}}, 4096), "pixels"},
      {"a forged frame rectangle", forged, "pixels"},
      {"not a picture", "hello", "not a GIF"},
      // A 1 x 1 screen holding a zero-wide image: the GIF library fails it without an error code.
      {"a zero-wide image", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x00\x00\x01\x00\x00\x02\x00\x3b", 26),
       "does not decode"},
  };
  for (const Case& c : cases) {
    Handle<AnimatedImage> image = player();
    std::vector<std::string> reasons;
    bool loaded = false;
    image->play(file("bad.gif", c.bytes), [&](float) { loaded = true; },
                [&](const std::string& why) { reasons.push_back(why); });
    engine.runFrames(3);
    ASSERT_EQ(reasons.size(), 1u) << c.name;
    EXPECT_NE(reasons[0].find(c.reason), std::string::npos) << reasons[0];
    EXPECT_FALSE(loaded);
    EXPECT_EQ(image->state(), AnimatedImage::State::Failed);
  }
  std::vector<std::string> reasons;
  player()->play("/no/such/file.gif", {}, [&](const std::string& why) { reasons.push_back(why); });
  EXPECT_TRUE(reasons.empty());  // never from inside play
  engine.runFrames(2);
  EXPECT_EQ(reasons.size(), 1u);
}

TEST_F(Animation, FrameAnimationWalksThePrefixedSpritesInNameOrderLoopingOrOnce) {
  auto atlas = std::make_shared<Atlas>();
  for (const char* name : {"coin_2", "coin_0", "coin_1", "gem_0"}) atlas->sprites[name] = {10, 10};
  Handle<Sprite> coin = GameObject::create("Coin")->addComponent<Sprite>();
  coin->setAtlas(atlas);
  Handle<FrameAnimation> spin = coin->gameObject().addComponent<FrameAnimation>();
  spin->setNamePrefix("coin_");
  spin->framesPerSecond = 4;
  engine.step(0);
  EXPECT_EQ(spin->frames(), 3);
  EXPECT_EQ(coin->spriteName(), "coin_0");
  engine.runFrames(2, 0.25);
  EXPECT_EQ(coin->spriteName(), "coin_2");
  engine.step(0.25);
  EXPECT_EQ(coin->spriteName(), "coin_0");

  spin->loop = false;
  engine.step(1.0);  // a long frame covers several
  EXPECT_EQ(coin->spriteName(), "coin_2");
  EXPECT_FALSE(spin->isPlaying());
  Time::setTimeScale(0);  // game time: a held clock holds it
  spin->resetToBeginning();
  engine.step(1.0);
  EXPECT_EQ(coin->spriteName(), "coin_0");
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace engine::ui
