// The rounded sprite and texture: their meshes as vertex lists, fixed aspect and sizing, the
// sprite's record and padding, and its gradient and open centre as the renderer draws them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/widgets/AnimatedTextures.h"
#include "ui/widgets/RoundUISprite.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::widgets {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vector2;
using engine::Vector3;

// The three lists run in parallel, one entry per vertex, with four vertices to a quad.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
};

// Asks the widget for its geometry directly, without a renderer. Each call starts from empty
// lists, so meshes taken before and after a change can be compared.
template <class W>
Mesh meshOf(const W& widget) {
  Mesh mesh;
  widget.fill(mesh.vertices, mesh.uvs, mesh.colors);
  return mesh;
}

// Offers one 100 x 60 sprite on an atlas of three entries. Only "framed" has borders, and "wide"
// has twice the width of its height.
class Rounded : public engine::ui::testing::UiTest {
 protected:
  Rounded() {
    auto icons = std::make_shared<engine::ui::Atlas>();
    icons->sprites["tile"] = engine::ui::SpriteFrame(100, 60);
    icons->sprites["wide"] = engine::ui::SpriteFrame(200, 100);
    icons->sprites["framed"] = engine::ui::SpriteFrame(100, 60, {10, 10, 10, 10});
    atlas = icons;
    sprite = GameObject::create("Tile", *rootObject)->addComponent<RoundUISprite>();
    sprite->setAtlas(atlas);
    sprite->setSpriteName("tile");
    sprite->setSize(100, 60);  // centred: x0 -50, y0 -30
  }
  std::shared_ptr<const engine::ui::Atlas> atlas;
  Handle<RoundUISprite> sprite;
};

TEST_F(Rounded, ARadiusOfZeroOrLessDrawsThePlainSprite) {
  for (float radius : {0.0f, -3.0f}) {
    sprite->setRound(radius);
    Mesh mesh = meshOf(*sprite);
    // A quad lists its corners from the bottom left clockwise: bottom left, top left, top right,
    // bottom right. The vertex indices used in the tests below rest on this order.
    EXPECT_EQ(mesh.vertices, (std::vector<Vector3>{{-50, -30, 0}, {-50, 30, 0}, {50, 30, 0}, {50, -30, 0}}));
  }
}

TEST_F(Rounded, SegmentsGrowWithTheRadiusUpToTwentyPerCorner) {
  struct Case {
    float radius;
    size_t quads;
  };
  // A corner gets one segment per two units of radius, up to 20. The mesh has one strip per
  // segment on the left, the centre quad, and as many strips on the right: radius 10 gives 5 + 1 +
  // 5 = 11 quads, radius 40 gives 20 + 1 + 20 = 41, and radius 100 stays at 41.
  for (const Case& c : {Case{2, 3}, Case{10, 11}, Case{40, 41}, Case{100, 41}}) {
    SCOPED_TRACE(c.radius);
    sprite->setRound(c.radius);
    Mesh mesh = meshOf(*sprite);
    EXPECT_EQ(mesh.vertices.size(), 4 * c.quads);
    EXPECT_EQ(mesh.uvs.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
  }
}

TEST_F(Rounded, TheFirstStripRunsTheStraightSideAndARadiusOfTwoCutsTheCornerStraight) {
  sprite->setRound(10);
  Mesh mesh = meshOf(*sprite);
  // The outermost strip stops 10 units short of either end, so on the left edge y runs from -30 +
  // 10 = -20 to 30 - 10 = 20.
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[0], {-50, -20, 0}));
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[1], {-50, 20, 0}));
  // The centre quad (the sixth) spans the full height between the corners.
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[20], {-40, -30, 0}));
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[22], {40, 30, 0}));
  // Texture radius: 10 of 100 units over the whole UV width.
  EXPECT_NEAR(mesh.uvs[20].x, 0.1f, 1e-5);

  sprite->setRound(2);
  mesh = meshOf(*sprite);
  // The left strip's bottom edge: from (x0, y0 + 2) to (x0 + 2, y0).
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[0], {-50, -28, 0}));
  EXPECT_TRUE(engine::ui::testing::near(mesh.vertices[3], {-48, -30, 0}));
}

TEST_F(Rounded, OnlyTheSimpleTypeRoundsAndAMissingSpriteDrawsNothing) {
  sprite->setRound(10);
  sprite->setSpriteName("framed");
  // Borders do not matter to the simple type: "framed" still gives 11 quads of 4 vertices, as any
  // sprite would at radius 10.
  EXPECT_EQ(meshOf(*sprite).vertices.size(), 44u);
  sprite->type = engine::ui::Sprite::Type::Sliced;
  EXPECT_EQ(meshOf(*sprite).vertices.size(), 4u * 9) << "nine slices, square";
  // The type goes back to simple first, so that the empty mesh can only come from the missing
  // name.
  sprite->type = engine::ui::Sprite::Type::Simple;
  sprite->setSpriteName("missing");
  EXPECT_FALSE(sprite->isValid());
  EXPECT_TRUE(meshOf(*sprite).vertices.empty());
}

TEST_F(Rounded, FixedAspectDrawsInACentredBand) {
  sprite->setSpriteName("wide");
  sprite->setSize(100, 100);
  sprite->setFixedAspect(true);
  engine.runFrames(1);
  // A picture twice as wide as high fills the 100 units of width and needs 50 of the height. That
  // is the middle half of the widget, from 0.25 to 0.75, or y from -25 to 25.
  EXPECT_EQ(sprite->drawRegion(), (engine::Vector4{0, 0.25f, 1, 0.75f}));
  EXPECT_EQ(sprite->drawingDimensions(), (engine::Vector4{-50, -25, 50, 25}));
  sprite->setFixedAspect(false);
  // Switching the fixed aspect off restores the full region at once, with no frame run in between.
  EXPECT_EQ(sprite->drawRegion(), (engine::Vector4{0, 0, 1, 1}));
}

TEST_F(Rounded, ATextureIsSizedEvenDrawnSquareAndPremultipliedOnlyByItsMaterialsShader) {
  Handle<RoundUITexture> picture = GameObject::create("Picture", *rootObject)->addComponent<RoundUITexture>();
  EXPECT_TRUE(meshOf(*picture).vertices.empty()) << "no texture, nothing drawn";
  picture->setMainTexture(std::make_shared<engine::Texture>(101, 51));
  picture->makePixelPerfect();
  // Both sides of the 101 x 51 texture are odd, and each goes up by one to the next even number.
  EXPECT_EQ(std::pair(picture->width(), picture->height()), std::pair(102, 52));
  EXPECT_EQ(meshOf(*picture).vertices.size(), 4u);
  picture->setRound(10);
  EXPECT_EQ(meshOf(*picture).vertices.size(), 44u);

  // Half alpha makes the premultiplied state visible in the mesh: red is 1 x 0.5 = 0.5 when the
  // colour is premultiplied and stays 1 when it is not.
  picture->setColor({1, 1, 1, 0.5f});
  struct Case {
    const char* material;
    const char* shader;
    float red;
  };
  EXPECT_EQ(picture->shader(), RoundUITexture::kDefaultShader) << "nothing set: the default";
  // The first row sets the premultiplied shader without a material and the colour stays as it was.
  // The second row sets the same shader through a material, and only then is red halved.
  for (const Case& c : {Case{"", "Unlit/Premultiplied Colored", 1}, Case{"Tile", "Unlit/Premultiplied Colored", 0.5f},
                        Case{"Tile", "Unlit/Transparent Colored", 1}}) {
    SCOPED_TRACE(std::string(c.material) + " " + c.shader);
    if (*c.material)
      picture->setMaterial(c.material, c.shader);
    else
      picture->setShader(c.shader);
    EXPECT_EQ(meshOf(*picture).colors[0].r, c.red);
  }
  // The state is kept until the material, shader or texture changes.
  picture->setMaterial("Tile", "Unlit/Premultiplied Colored");
  EXPECT_EQ(meshOf(*picture).colors[0].r, 0.5f);
  // Writing the field directly bypasses the setters, so the mesh keeps the earlier answer. The new
  // texture below makes the widget look at the shader again.
  picture->shaderName = "Unlit/Transparent Colored";
  EXPECT_EQ(meshOf(*picture).colors[0].r, 0.5f);
  picture->setMainTexture(std::make_shared<engine::Texture>(8, 8));
  EXPECT_EQ(meshOf(*picture).colors[0].r, 1);
}

TEST_F(Rounded, TheRecordComesFromTheAtlasAndItsPaddingNarrowsTheSimpleSprite) {
  Handle<RoundUISprite> unnamed = GameObject::create("Unnamed", *rootObject)->addComponent<RoundUISprite>();
  unnamed->setAtlas(atlas);
  unnamed->setSize(100, 60);
  engine.runFrames(1);
  // "framed" was added to the atlas last but comes first by name.
  EXPECT_EQ(unnamed->spriteName(), "framed") << "the atlas's first";
  ASSERT_TRUE(unnamed->GetAtlasSprite());
  EXPECT_EQ(unnamed->GetAtlasSprite()->border, (engine::Vector4{10, 10, 10, 10}));
  EXPECT_FALSE(sprite->GetSprite("missing"));

  // 100 x 60 with 10 units of padding on either side, in a widget of 120 x 60: the picture
  // keeps its 100 in the middle.
  AtlasSprite padded = *sprite->GetAtlasSprite();
  // padded is a copy, so changing it leaves the atlas's own record alone. The last check of this
  // test depends on that.
  padded.padding = {10, 0, 10, 0};
  sprite->SetAtlasSprite(padded);
  sprite->setSize(120, 60);
  // The widget runs from -60 to 60, and 10 units of padding at either end leave -50 to 50.
  EXPECT_EQ(sprite->drawingDimensions(), (engine::Vector4{-50, -30, 50, 30}));
  EXPECT_EQ(meshOf(*sprite).vertices, (std::vector<Vector3>{{-50, -30, 0}, {-50, 30, 0}, {50, 30, 0}, {50, -30, 0}}));
  sprite->flip = engine::ui::Sprite::Flip::Horizontally;
  // With 20 units on the left alone, the picture would run from -40 to 60. The flip moves the gap
  // to the right, which gives -60 to 40.
  padded.padding = {20, 0, 0, 0};
  sprite->SetAtlasSprite(padded);
  EXPECT_EQ(sprite->drawingDimensions(), (engine::Vector4{-60, -30, 40, 30})) << "a flip puts the padding on the other side";
  sprite->SetAtlasSprite(std::nullopt);
  EXPECT_EQ(sprite->spriteName(), "tile") << "the name kept";
  EXPECT_EQ(sprite->padding(), (engine::Vector4{})) << "the atlas's own record again";
}

// The renderer's pixels of a white 40 x 40 picture with 10-unit borders drawn at 100 x 100,
// shaded blue at the bottom to red at the top.
TEST_F(Rounded, TheRendererDrawsTheGradientAndASlicedSpriteWithoutItsCentre) {
  // White leaves the vertex colours unchanged, so the pixels read back are the gradient itself.
  auto white = std::make_shared<engine::Texture>(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) white->setPixel(x, y, {255, 255, 255, 255});
  auto panels = std::make_shared<engine::ui::Atlas>();
  panels->texture = white;
  panels->sprites["panel"] = engine::ui::SpriteFrame(40, 40, {10, 10, 10, 10});
  Handle<GameObject> holder = GameObject::create("Drawn", *rootObject);
  Handle<RoundUISprite> panel = holder->addComponent<RoundUISprite>();
  panel->setAtlas(panels);
  panel->setSpriteName("panel");
  panel->setSize(100, 100);
  panel->setApplyGradient(true);
  panel->setGradientTop({1, 0, 0, 1});
  panel->setGradientBottom({0, 0, 1, 1});

  using Type = engine::ui::Sprite::Type;
  using Pixel = engine::Color32;
  // Purple is the even mix of the two ends, with 128 for half of 255.
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, purple{128, 0, 128, 255}, none{0, 0, 0, 0};
  struct Probe {
    int x, y;
    Pixel expected;
  };
  struct Case {
    const char* what;
    Type type;
    bool fillCenter;
    std::vector<Probe> probes;
  };
  // Here y counts upwards, so 99 is the top row. The rows 94 and 5 lie inside the 10-unit borders:
  // a blend over the full height would give about 241 red at row 94, too far from 255 for the
  // tolerance, so these probes tell solid borders from a plain blend.
  const Case cases[] = {
      {"simple: a blend from edge to edge", Type::Simple, true, {{50, 99, red}, {50, 50, purple}, {50, 0, blue}}},
      {"sliced: the borders solid, the middle blends",
       Type::Sliced, true, {{50, 94, red}, {50, 50, purple}, {50, 5, blue}, {5, 50, purple}}},
      {"sliced without its centre", Type::Sliced, false, {{50, 50, none}, {5, 50, purple}, {50, 5, blue}, {50, 94, red}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->type = c.type;
    panel->setFillCenter(c.fillCenter);
    // 100 x 100 units are drawn to 100 x 100 pixels, so a probe's position equals its distance in
    // units from the bottom left corner.
    const std::shared_ptr<engine::Texture> shot = engine::render::capture(*holder, {-50, -50, 100, 100}, 100, 100);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
      const Pixel got = shot->pixel(p.x, p.y);
      // The blend is worked out per pixel row: within a few steps of the exact mix.
      EXPECT_NEAR(got.r, p.expected.r, 6);
      EXPECT_NEAR(got.g, p.expected.g, 6);
      EXPECT_NEAR(got.b, p.expected.b, 6);
      // Alpha is compared exactly, since a pixel is either drawn solid or, in the open centre, not
      // drawn at all.
      EXPECT_EQ(got.a, p.expected.a);
    }
  }
}

TEST_F(Rounded, AnAnimatedRoundTextureAdvancesOneFrameAfterAStallAndKeepsTimeWithoutADestination) {
  Handle<RoundUITexture> picture = GameObject::create("Thumb", *rootObject)->addComponent<RoundUITexture>();
  Handle<AnimatedRoundTexture> player = picture->gameObject().addComponent<AnimatedRoundTexture>();
  EXPECT_EQ(player->displayType, engine::ui::AnimatedImage::kRoundTexture);
  std::vector<engine::ui::ImageFrame> frames;
  // The textures are separate objects of different widths, so comparing pointers shows which frame
  // is on display.
  for (int i = 0; i < 3; ++i) frames.push_back({std::make_shared<engine::Texture>(4 + i, 4), 0});
  const std::vector<engine::ui::ImageFrame> recorded = frames;
  Handle<RoundUITexture> mirror = GameObject::create("Mirror", *rootObject)->addComponent<RoundUITexture>();
  player->AddExtraDestination(mirror);
  player->AddExtraDestination(mirror);
  // Ten frames a second makes the interval 0.1 s.
  player->startPlayingRecordedFrames(frames, 10, false, 0, 0, false);
  EXPECT_EQ(picture->mainTexture(), recorded[0].texture);

  // The stall covers three intervals, but only one frame is taken, so the index is 1 and does not
  // jump ahead. The next frame is due at now + 0.1 - 0.1, that is at once, which is why 1 ms is
  // enough for the following step.
  engine.runFrames(1, 0.35);  // three intervals late
  EXPECT_EQ(player->currentFrameIndex, 1);
  EXPECT_NEAR(player->nextFrameTime, engine::Time::time(), 1e-6) << "now + interval / speed - interval";
  EXPECT_EQ(mirror->mainTexture(), recorded[1].texture);
  engine.runFrames(1, 0.001);
  EXPECT_EQ(player->currentFrameIndex, 2);

  // Without a destination, and with its mirror gone, it keeps time all the same.
  Handle<RoundUITexture> elsewhere = GameObject::create("Elsewhere", *rootObject)->addComponent<RoundUITexture>();
  player->ChangeDestination(elsewhere);
  EXPECT_FALSE(picture->mainTexture()) << "the old destination is cleared";
  engine::destroyImmediate(elsewhere->gameObject());
  engine::destroyImmediate(mirror->gameObject());
  engine.runFrames(1, 0.1);
  // Index 2 was the last of three frames, so the next step wraps round to 0 even with nothing left
  // to draw on.
  EXPECT_EQ(player->currentFrameIndex, 0);
  // The mirror was added twice, and no entry for it may remain once it is destroyed.
  EXPECT_TRUE(player->extraDestinations.empty());
  engine.runFrames(1, 0.1);
  EXPECT_EQ(player->currentFrameIndex, 1);
}

TEST_F(Rounded, PlayingIntoARoundedTextureAddsItsAnimatedComponent) {
  Handle<RoundUITexture> picture = GameObject::create("Tile", *rootObject)->addComponent<RoundUITexture>();
  std::string failure;
  // The player is returned even though the file does not exist. The failure comes through the
  // callback, which has run by the end of the next frame.
  Handle<AnimatedRoundTexture> player =
      AnimatedRoundTexture::Play(*picture, "/no/such/file.gif", {}, [&](const std::string& why) { failure = why; });
  ASSERT_TRUE(player);
  EXPECT_EQ(player->destination, picture);
  engine.runFrames(1);
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(AnimatedRoundTexture::Play(*picture, "/no/such/file.gif"), player) << "one per widget";
}

}  // namespace
}  // namespace quenbrook::widgets
