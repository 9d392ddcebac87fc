// The root's scale, alpha over parents and panels, anchors, corners, clipping and bounds.
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextureWidget.h"
#include "ui_support.h"

namespace engine::ui {
namespace {

using testing::near;
using testing::UiTest;

// Adds nothing to the shared fixture but a name for the suite. Positions are in UI pixels with the
// origin at the root's centre and y upwards, and most expected values follow from halving a size
// around a centre.
class LayoutTest : public UiTest {};

TEST_F(LayoutTest, APortraitRootOnAFullHdScreenAdjustsByTwoThirdsAndMapsUiPixelsToTheScreen) {
  EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 1280.0f / 1920);
  EXPECT_FLOAT_EQ(root->width(), 720);
  // The root is 720 by 1280, so (360, -640) is its bottom right corner. At 1.5 screen pixels per
  // UI pixel that becomes x 1080 and y 0 on the screen.
  Handle<Sprite> corner = sprite("Corner", 10, 10, 360, -640);
  const Vector3 screen = camera->worldToScreenPoint(corner->transform().position());
  EXPECT_NEAR(screen.x, 1080, 1e-3);
  EXPECT_NEAR(screen.y, 0, 1e-3);
  // The screen point keeps the z it got from the projection, so the way back lands at the same
  // depth and the round trip can be compared.
  const Vector3 back = corner->transform().parent()->inverseTransformPoint(camera->screenToWorldPoint(screen));
  EXPECT_NEAR(back.x, 360, 1e-3);
  EXPECT_NEAR(back.y, -640, 1e-3);
  root->setManualHeight(Root::kLandscapeHeight);
  Application::setScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 720.0f / 1080);
}

TEST_F(LayoutTest, FinalAlphaMultipliesEveryWidgetAndPanelAboveAndIsOneOnlyWhenAllAre) {
  Handle<Panel> outer = panel("Outer");
  Handle<Sprite> frame = sprite("Frame", 100, 100, 0, 0, &outer->gameObject());
  Handle<Sprite> icon = sprite("Icon", 10, 10, 0, 0, &frame->gameObject());
  EXPECT_EQ(icon->finalAlpha(), 1.0f);
  icon->setAlpha(0.5f);
  outer->setAlpha(0.5f);
  // The product is 0.5 for the icon, 1 for the frame and 0.5 for the panel. These values are exact
  // in binary, which is why an exact comparison works.
  EXPECT_EQ(icon->finalAlpha(), 0.25f);
  icon->setAlpha(1);
  outer->setAlpha(1);
  // A value just below 1 must not be rounded up to fully opaque.
  frame->setAlpha(0.999f);
  EXPECT_NE(icon->finalAlpha(), 1.0f);
  EXPECT_EQ(outer->finalAlpha(), 1.0f) << "a panel is faded by what is above it, not below";
}

TEST_F(LayoutTest, AnchorsFollowAResizedTargetInTheNextLateUpdateAndKeepThePivot) {
  Handle<Sprite> target = sprite("Target", 200, 100, 50, 0);
  Handle<Sprite> bar = sprite("Bar", 10, 10);
  bar->setPivot(Pivot::TopLeft);
  // The offsets are left, bottom, right and top. The target spans x -50 to 150 with its top at 50,
  // so the bar runs from -40 to 140 and from 30 to 50. With a top left pivot its position is (-40,
  // 50).
  bar->setAnchor(handleOf(target->gameObject()), 10, -20, -10, 0);
  bar->bottomAnchor.relative = 1;  // the bottom 20 below the target's top: a strip along it
  engine.step();
  EXPECT_EQ(bar->width(), 180);
  EXPECT_EQ(bar->height(), 20);
  EXPECT_TRUE(near(bar->transform().localPosition(), (Vector3{-40, 50, 0})));
  // The target grows around its centre to x -100 to 200, so the bar's left edge moves to -90 and
  // its width becomes 280.
  target->setWidth(300);
  EXPECT_EQ(bar->width(), 180) << "anchors apply in late update";
  engine.step();
  EXPECT_EQ(bar->width(), 280);
  EXPECT_TRUE(near(bar->transform().localPosition(), (Vector3{-90, 50, 0})));
}

TEST_F(LayoutTest, AWidgetInAnotherSpaceAnchorsThroughTheWorldAndTheBroadcastAppliesAtOnce) {
  Handle<GameObject> holder = GameObject::create("Holder", *rootObject);
  holder->transform().setLocalPosition({100, 100, 0});
  holder->transform().setLocalScale({2, 2, 1});
  Handle<Sprite> target = sprite("Target", 100, 50);
  Handle<Sprite> fill = sprite("Fill", 1, 1, 0, 0, holder.get());
  fill->setAnchor(handleOf(target->gameObject()), 0, 0, 0, 0);
  // The target's left edge at -50 becomes (-50 - 100) / 2 = -75 in the holder's space and its
  // right edge -25, hence a width of 50 centred on -50. Vertically -62.5 to -37.5 gives 25, also
  // centred on -50. No frame is run; the call itself applies the anchors.
  Widget::updateAnchorsInChildren(*holder);
  EXPECT_EQ(fill->width(), 50);
  EXPECT_EQ(fill->height(), 25);
  EXPECT_TRUE(near(fill->transform().localPosition(), (Vector3{-50, -50, 0})));
}

TEST_F(LayoutTest, APanelsAnchoredSidesSetItsClipRegionWhichStaysOnScreenWhileItScrolls) {
  Handle<Sprite> frame = sprite("Frame", 400, 600);
  Handle<Panel> list = panel("List");
  list->clipping = Panel::Clipping::SoftClip;
  // Each side is a target, a relative position and an offset. The frame spans -200 to 200 and -300
  // to 300, so the sides fall at -190 and 190, and at 300 and 75: a size of 380 by 225 centred on
  // y 187.5.
  list->leftAnchor = {handleOf(frame->gameObject()), 0, 10};
  list->rightAnchor = {handleOf(frame->gameObject()), 1, -10};
  list->topAnchor = {handleOf(frame->gameObject()), 1, 0};
  list->bottomAnchor = {handleOf(frame->gameObject()), 1, -225};  // a strip of 225 under the top
  engine.step();
  EXPECT_EQ(list->baseClipRegion, (Vector4{0, 187.5f, 380, 225}));
  const Corners onScreen = list->worldCorners();

  // Scrolling moves the panel and shifts its clip offset the opposite way, so the visible window
  // stays put. If the next anchor pass counted the move again, the base region would drift with
  // each scroll.
  ScrollView::movePanel(*list, {0, 120, 0});
  engine.step();
  EXPECT_EQ(list->baseClipRegion, (Vector4{0, 187.5f, 380, 225})) << "the offset already shows the move";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(list->worldCorners()[size_t(i)], onScreen[size_t(i)]));
}

TEST_F(LayoutTest, PanelCornersShiftWithTheClipOffsetAndAWidgetPartlyInsideIsVisible) {
  Handle<Panel> list = panel("List");
  list->clipping = Panel::Clipping::SoftClip;
  list->baseClipRegion = {0, 0, 200, 100};
  int moves = 0;
  list->onClipMove = [&](Panel&) { ++moves; };
  list->setClipOffset({0, -50});
  // Setting the same offset again must not notify a second time.
  list->setClipOffset({0, -50});
  EXPECT_EQ(moves, 1);
  const Corners c = list->localCorners();
  // The offset moves the region to y -100 to 0. Corner 0 is the bottom left and corner 2 the top
  // right.
  EXPECT_EQ(c[0], (Vector3{-100, -100, 0}));
  EXPECT_EQ(c[2], (Vector3{100, 0, 0}));
  struct Row {
    float y;
    bool visible;
  };
  // Items are 20 high. At 5 one covers -5 to 15 and overlaps the region; at 10 it covers 0 to 20
  // and only touches the edge, which does not count as visible.
  for (Row row : {Row{-50, true}, Row{5, true}, Row{10, false}, Row{-111, false}, Row{-105, true}}) {
    Handle<Sprite> item = sprite("Item", 50, 20, 0, row.y, &list->gameObject());
    EXPECT_EQ(list->isVisible(*item), row.visible) << "item at y " << row.y;
    destroy(handleOf(item->gameObject()));
  }
}

TEST_F(LayoutTest, ConstrainOffsetPullsContentInsideTheRegionLessItsSoftness) {
  Handle<Panel> view = panel("View");
  view->clipping = Panel::Clipping::SoftClip;
  view->baseClipRegion = {0, 0, 200, 100};
  view->clipSoftness = {0, 0};
  struct Row {
    Vector2 min, max;
    Vector3 offset;
  };
  // The region spans -100 to 100 by -50 to 50. Content reaching 150 on the right is pulled back by
  // 50; content too large for the region is lined up by one edge instead, here the top and the
  // right.
  const Row rows[] = {
      {{-50, -20}, {50, 20}, {0, 0, 0}},        // inside
      {{80, -20}, {150, 20}, {-50, 0, 0}},      // sticks out right
      {{-100, -300}, {100, 0}, {0, 50, 0}},     // taller than the region: its top to the top
      {{-300, -50}, {0, 50}, {100, 0, 0}},      // wider: its right edge leaves a gap, closed
  };
  for (const Row& row : rows) EXPECT_EQ(view->calculateConstrainOffset(row.min, row.max), row.offset);
  view->clipSoftness = {10, 10};
  // Softness takes 10 off each side, so the right limit is 90 and the pull grows from 50 to 60.
  EXPECT_EQ(view->calculateConstrainOffset({80, -20}, {150, 20}), (Vector3{-60, 0, 0}));
}

TEST_F(LayoutTest, BoundsCoverTheWidgetsBelowInTheAskedSpaceInactiveOnesWhenAsked) {
  Handle<GameObject> content = GameObject::create("Content", *rootObject);
  content->transform().setLocalPosition({10, 0, 0});
  sprite("A", 20, 20, 0, 0, content.get());
  Handle<Sprite> b = sprite("B", 20, 20, 100, 50, content.get());
  b->gameObject().setActive(false);
  // The first argument is the space of the result. In the parent's space A shifts by the content's
  // 10 and covers x 0 to 20; B is inactive and left out.
  Bounds active = calculateBounds(*content->transform().parent(), content->transform());
  EXPECT_TRUE(near(active.min(), (Vector3{0, -10, 0})));
  EXPECT_TRUE(near(active.max(), (Vector3{20, 10, 0})));
  // In the content's own space its position plays no part, so B's far corner is 100 + 10 by 50 +
  // 10.
  Bounds all = calculateBounds(content->transform(), content->transform(), true);
  EXPECT_TRUE(near(all.max(), (Vector3{110, 60, 0})));
}

TEST_F(LayoutTest, SizeChangesNotifyOnceFollowTheAspectLockAndResizeTheCollider) {
  Handle<Sprite> card = sprite("Card", 100, 50);
  Handle<BoxCollider> box = card->gameObject().addComponent<BoxCollider>();
  card->autoResizeBoxCollider = true;
  card->setPivot(Pivot::BottomLeft);
  int notices = 0;
  card->onSizeChanged.add([&] { ++notices; });
  card->setAspectLock(Widget::AspectLock::BasedOnWidth, 2);
  EXPECT_EQ(notices, 0) << "already 2:1";
  card->setWidth(300);
  EXPECT_EQ(card->height(), 150);
  // The lock derives the height from the width again, so 999 becomes 150. Nothing has changed
  // since setWidth, and the count of notices stays at 1.
  card->setSize(300, 999);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(box->size, (Vector3{300, 150, 1}));
  // With a bottom left pivot the widget extends up and right from its origin, so the collider's
  // centre lies at half the size.
  EXPECT_EQ(box->center, (Vector3{150, 75, 0}));
  // A negative width is clamped to zero.
  card->setWidth(-5);
  EXPECT_EQ(card->width(), 0);
}

TEST_F(LayoutTest, AnOverlayIsPlacedOverAnObjectSeenThroughAnotherCamera) {
  Handle<GameObject> gameView = GameObject::create("Game Camera");
  gameView->transform().setPosition({100, 0, -10});
  Handle<Camera> game = gameView->addComponent<Camera>();
  game->orthographicSize = 8;
  Handle<Sprite> badge = sprite("Badge", 40, 40);
  badge->transform().setPosition({0, 0, 0.5f});
  const Vector3 piece{104, -4, 0};  // a quarter of the view right, a quarter down
  // The two cameras stand in different places and show different areas, so what has to match is
  // the screen point, not the world position. Only x and y are moved; the badge keeps its own z.
  placeOver(badge->transform(), piece, *game, *camera);
  const Vector3 onScreen = camera->worldToScreenPoint(badge->transform().position());
  const Vector3 wanted = game->worldToScreenPoint(piece);
  EXPECT_NEAR(onScreen.x, wanted.x, 1e-2);
  EXPECT_NEAR(onScreen.y, wanted.y, 1e-2);
  EXPECT_FLOAT_EQ(badge->transform().position().z, 0.5f);
}

}  // namespace
}  // namespace engine::ui
