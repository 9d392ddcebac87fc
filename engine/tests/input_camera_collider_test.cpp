// Input, cameras, colliders and their queries, and the stage callbacks of the frame.
#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"

namespace engine {
namespace {

using testing::EngineTest;

// Events go in through the inject calls and are queued; the cases read the state back only after
// engine.step() has applied them, so each step stands for one frame.
class InputTest : public EngineTest {};

// Down and up of the same pointer and key are queued in one gap. Applied together, the press would
// be over before a frame could read it, so the up is held back one frame: Began in the first step,
// Ended in the second, gone in the third.
TEST_F(InputTest, ADownReadsForOneFrameAndATapInOneGapIsSpreadOverTwoFrames) {
  Input::injectPointerDown(7, {10, 20});
  Input::injectPointerUp(7, {12, 20});
  Input::injectKeyDown(KeyCode::Back);
  Input::injectKeyUp(KeyCode::Back);
  // No matching release is queued, so the button stays held in the second frame while its down
  // edge has already passed.
  Input::injectMouseButton(0, true);
  EXPECT_EQ(Input::pointerCount(), 0) << "nothing applies before the next frame";
  engine.step();
  ASSERT_EQ(Input::pointerCount(), 1);
  EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Began);
  // Back was injected and Escape is asked for: the two codes have to read as one key.
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  engine.step();
  EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Ended);
  EXPECT_EQ(Input::pointer(0).position, (Vector2{12, 20}));
  // Measured from the position of the frame before, 12 - 10 = 2, although both events were queued
  // in the same gap.
  EXPECT_EQ(Input::pointer(0).deltaPosition, (Vector2{2, 0}));
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Back));
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Back));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  engine.step();
  EXPECT_EQ(Input::pointerCount(), 0);
  EXPECT_FALSE(Input::getKeyUp(KeyCode::Back));
}

// A lifted pointer keeps its index through its Ended frame, so pointer 9 is still at index 1
// there. It moves down to index 0 one step later, which means that an index may name another
// finger in the next frame and only the id follows it.
TEST_F(InputTest, PointersAreIndexedInBeginOrderAndALiftShiftsLaterOnesDown) {
  Input::injectPointerDown(3, {1, 1});
  Input::injectPointerDown(9, {5, 5});
  engine.step();
  EXPECT_EQ(Input::pointer(0).id, 3);
  EXPECT_EQ(Input::pointer(1).id, 9);
  Input::injectPointerUp(3, {1, 1});
  Input::injectPointerMove(9, {8, 9});
  engine.step();
  EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Ended);
  EXPECT_EQ(Input::pointer(1).phase, PointerPhase::Moved);
  // The total runs from where the pointer began: (8, 9) - (5, 5) = (3, 4).
  EXPECT_EQ(Input::pointer(1).totalDelta(), (Vector2{3, 4}));
  engine.step();
  ASSERT_EQ(Input::pointerCount(), 1);
  EXPECT_EQ(Input::pointer(0).id, 9);
  EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Stationary);
  // With no move queued the delta falls back to zero instead of keeping the last frame's (3, 4).
  EXPECT_EQ(Input::pointer(0).deltaPosition, (Vector2{0, 0}));
  EXPECT_THROW(Input::pointer(1), std::out_of_range);
}

// Texts queued in one gap are joined in the order they came, and the next step empties the string
// even when nothing new was typed.
TEST_F(InputTest, TypedTextReadsInTheFrameItAppliesOnly) {
  Input::injectText("h");
  Input::injectText("i");
  engine.step();
  EXPECT_EQ(Input::inputString(), "hi");
  engine.step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, StageCallbacksRunByOrderThenAddingAndARemovedOneRunsNoMore) {
  std::string ran;
  engine.addStageCallback(FrameStage::Input, [&] { ran += "b"; }, 1);
  Engine::StageId c = engine.addStageCallback(FrameStage::Input, [&] { ran += "c"; }, 1);
  // Added last and without an order, yet it runs first, so the default order comes before 1. It
  // removes c while the stage is being walked, and c must not run even in that same frame.
  engine.addStageCallback(FrameStage::Input, [&] {
    ran += "a";
    engine.removeStageCallback(c);
    // Thrown after the other two effects, so they stand. The stage goes on to "b" regardless, and
    // the callback stays registered: two frames give "abab" and two counted failures.
    throw std::runtime_error("logged and counted");
  });
  engine.step();
  engine.step();
  EXPECT_EQ(ran, "abab");
  EXPECT_EQ(engine.callbackFailures(), 2);
  EXPECT_TRUE(log.contains("a frame stage callback threw: logged and counted"));
}

class CameraTest : public EngineTest {
 protected:
  // The screen size is static state of Application, so the destructor resets it to keep it from
  // reaching later tests.
  CameraTest() { Application::setScreenSize(1080, 1920); }
  ~CameraTest() override { Application::reset(); }
};

TEST_F(CameraTest, ScreenToWorldAndBackIsARoundTripThroughAnOffsetViewport) {
  Handle<GameObject> object = GameObject::create("Camera");
  object->transform().setPosition({3, -2, -10});
  Handle<Camera> camera = object->addComponent<Camera>();
  // Half the height of the view in world units: it spans 4 units over 1920 pixels, or 480 pixels a
  // unit, and its half width is 2 * 540 / 1920 = 0.5625.
  camera->orthographicSize = 2;
  camera->rect = {0.5f, 0, 0.5f, 1};  // right half: 540 x 1920
  EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 1920);
  // The viewport starts at x = 540, so its middle is 540 + 270 = 810. The z given is the distance
  // ahead of the camera: -10 + 10 = 0 in the world.
  const Vector3 centre = camera->screenToWorldPoint({810, 960, 10});
  EXPECT_FLOAT_EQ(centre.x, 3);
  EXPECT_FLOAT_EQ(centre.y, -2);
  EXPECT_FLOAT_EQ(centre.z, 0);
  // The viewport's top left corner: y is -2 + 2 = 0 and x is 3 - 0.5625 = 2.4375.
  const Vector3 top = camera->screenToWorldPoint({540, 1920, 0});
  EXPECT_FLOAT_EQ(top.y, 0);
  EXPECT_FLOAT_EQ(top.x, 3 - 2 * 540.0f / 1920);
  const Vector3 back = camera->worldToScreenPoint(camera->screenToWorldPoint({700, 333, 4}));
  // Looser than the check on z because a rounding error in world units grows 480 times when it is
  // turned into pixels.
  EXPECT_NEAR(back.x, 700, 1e-3);
  EXPECT_NEAR(back.y, 333, 1e-3);
  EXPECT_NEAR(back.z, 4, 1e-5);
  const Ray ray = camera->screenPointToRay({810, 960, 0});
  EXPECT_EQ(ray.direction, Vector3::forward());
  EXPECT_FLOAT_EQ(ray.origin.z, -10);
}

TEST_F(CameraTest, CamerasListByDepthAndTheHighestThatSeesALayerServesIt) {
  auto make = [](const char* name, float depth, int mask) {
    Handle<Camera> c = GameObject::create(name)->addComponent<Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    return c;
  };
  // Made in falling depth, so the rising order expected below can't come from the order of
  // creation. The UI camera sees layers 5 and 0, which gives each of those layers two candidates.
  Handle<Camera> popup = make("Popup", 5, 1 << 5), ui = make("UI", 1, 1 << 5 | 1), game = make("Game", -1, 1);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{game.get(), ui.get(), popup.get()}));
  EXPECT_EQ(Camera::forLayer(5), popup.get());
  EXPECT_EQ(Camera::forLayer(0), ui.get());
  EXPECT_EQ(Camera::forLayer(7), nullptr);
  // A disabled camera is passed over, and layer 5 falls to the next highest that sees it.
  popup->setEnabled(false);
  EXPECT_EQ(Camera::forLayer(5), ui.get());
}

class ColliderTest : public EngineTest {};

TEST_F(ColliderTest, QueriesFindLiveCollidersOnTheMaskNearestFirstAndEdgesCount) {
  Handle<GameObject> near = GameObject::create("Near"), far = GameObject::create("Far"), off = GameObject::create("Off");
  near->transform().setPosition({0, 0, 1});
  far->transform().setPosition({0, 0, 5});
  // Doubles the box to 20 by 20, so its face reaches x = 10 where the near one ends at 5. A ray at
  // x = 9.9 can therefore hit only the far box.
  far->transform().setLocalScale({2, 2, 2});
  Handle<BoxCollider> nearBox = near->addComponent<BoxCollider>();
  nearBox->size = {10, 10, 0};
  Handle<BoxCollider> farBox = far->addComponent<BoxCollider>();
  farBox->size = {10, 10, 0};
  off->addComponent<BoxCollider>();
  // This one stands at the origin, ahead of both others on the ray's line, so it would come first
  // if inactive objects counted.
  off->setActive(false);
  const Ray down({0, 0, -10}, {0, 0, 1});
  auto hits = Physics::RaycastAll(down);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, nearBox.get());
  // From z = -10 to the flat box at z = 1; the far box follows at 15.
  EXPECT_FLOAT_EQ(hits[0].distance, 11);
  EXPECT_EQ(Physics::Raycast(Ray({9.9f, 0, -10}, {0, 0, 1}))->collider, farBox.get()) << "scaled with its object";
  EXPECT_EQ(Physics::Raycast(Ray({5, 5, -10}, {0, 0, 1}))->collider, nearBox.get()) << "the edge is inside";
  far->setLayer(3);
  EXPECT_EQ(Physics::RaycastAll(down, kInfinity, 1 << 3).size(), 1u);
  nearBox->setEnabled(false);
  // Mask 1 admits layer 0 alone, where the disabled near box and the inactive object are; the far
  // box is on layer 3 by now.
  EXPECT_FALSE(Physics::Raycast(down, kInfinity, 1)) << "disabled and inactive colliders are not hit";
  // The far box is the one collider left to hit, and at 15 it lies past the limit of 10.
  EXPECT_FALSE(Physics::Raycast(down, 10)) << "beyond the distance";
}

TEST_F(ColliderTest, TwoDimensionalShapesFollowTheirTransformAndZeroSizeTouchesNothing) {
  Handle<GameObject> a = GameObject::create("Box"), b = GameObject::create("Circle");
  a->transform().setPosition({10, 0, 0});
  a->transform().setRotation(Quaternion::euler({0, 0, 90}));
  // The quarter turn takes the offset along: the centre is (10, 1) and the box covers x 9.5 to
  // 10.5 and y -1 to 3. The point at y = 2.9 would be missed if the offset were not turned.
  Handle<BoxCollider2D> box = a->addComponent<BoxCollider2D>();
  box->size = {4, 1};  // turned: 1 wide, 4 tall
  box->offset = {1, 0};  // turned: one up
  b->transform().setLocalScale({1, 3, 1});
  Handle<CircleCollider2D> circle = b->addComponent<CircleCollider2D>();
  circle->radius = 1;
  EXPECT_EQ(Physics2D::OverlapPoint({10, 2.9f}), box.get());
  EXPECT_EQ(Physics2D::OverlapPoint({10.6f, 1}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2.9f}), circle.get()) << "radius scaled by the larger axis";
  const Bounds bounds = box->bounds();
  EXPECT_NEAR(bounds.size().x, 1, 1e-5);
  EXPECT_NEAR(bounds.size().y, 4, 1e-5);
  EXPECT_EQ(Physics2D::GetRayIntersection(Ray({0, 0, -5}, {0, 0, 1}))->collider, circle.get());
  // A radius of zero does not even cover its own centre.
  circle->radius = 0;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// A box whose object is scaled to nothing on an axis of its face (a hidden hand of cards) is
// flat there and takes no hit away from that line (none at all when scaled to nothing on every
// axis), as a box of no size takes none; scaled back, it takes them again.
TEST_F(ColliderTest, ABoxScaledToNothingTakesNoHit) {
  Handle<GameObject> object = GameObject::create("Hidden");
  object->transform().setPosition({0, 0, 1});
  Handle<BoxCollider> box = object->addComponent<BoxCollider>();
  box->size = {10, 10, 1};
  // A child of the scaled object, so one scale change flattens the 3D and the 2D box together.
  Handle<BoxCollider2D> flat = GameObject::create("Flat", *object)->addComponent<BoxCollider2D>();
  flat->size = {10, 10};
  // At full scale the boxes reach 5 from the middle, so (40, 40) must miss at every scale tried
  // here.
  const Ray far({40, 40, -10}, {0, 0, 1});
  for (const Vector3 scale : {Vector3{0, 0, 0}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
    SCOPED_TRACE(scale.x + 2 * scale.y);
    object->transform().setLocalScale(scale);
    EXPECT_FALSE(Physics::Raycast(far)) << "far from where it was";
    if (scale == Vector3{}) {
      EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}))) << "nor at its middle";
    }
    // Asked at the box's own depth, z = 1, so that only x and y can rule the point out.
    EXPECT_FALSE(box->overlapPoint({40, 40, 1}));
    EXPECT_EQ(Physics2D::OverlapPoint({40, 40}), nullptr);
  }
  object->transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(Physics::Raycast(Ray({4, 4, -10}, {0, 0, 1}))->collider, box.get());
  EXPECT_EQ(Physics2D::OverlapPoint({4, 4}), flat.get());
  EXPECT_FALSE(Physics::Raycast(far));
}

}  // namespace
}  // namespace engine
