// Trigger contacts: when pairs touch, what each side is told and when, and the faults that
// handlers changing colliders mid-phase must not cause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_support.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/RandomPoint.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::trace;

// Frames count from here, so a table's cases each start at frame 1.
int64_t frameBase = 0;

// Writes "<frame>:<object>.<Event>(<other object>)" for each trigger callback; a hook may act
// from inside one.
class ContactLog : public Behaviour {
 public:
  // Called after the event is in the trace, so a hook that destroys or disables a side can't lose
  // the line that set it off.
  std::function<void(ContactLog&, const char* event, Collider& other)> onContact;

 protected:
  void OnTriggerEnter(Collider& other) override { note("Enter", other); }
  void OnTriggerStay(Collider& other) override { note("Stay", other); }
  void OnTriggerExit(Collider& other) override { note("Exit", other); }
  // A Collider2D passes as a Collider, so one note() serves both families and the event's name
  // tells them apart.
  void OnTriggerEnter2D(Collider2D& other) override { note("Enter2D", other); }
  void OnTriggerStay2D(Collider2D& other) override { note("Stay2D", other); }
  void OnTriggerExit2D(Collider2D& other) override { note("Exit2D", other); }

 private:
  void note(const char* event, Collider& other) {
    // Both names are read before the hook runs. This also makes every traced callback a check that
    // the other collider can still be read, which matters most for the exits of destroyed objects.
    trace.add(std::to_string(Time::frameCount() - frameBase) + ":" + gameObject().name() + "." + event + "(" +
              other.gameObject().name() + ")");
    if (onContact) onContact(*this, event, other);
  }
};

// Most cases build objects, run one frame at a time and compare the whole trace, so the order of
// the callbacks is checked along with their presence.
class ContactTest : public EngineTest {
 protected:
  // The base outlives a test, so a value left by nextCase() in an earlier one has to be cleared
  // here.
  ContactTest() { frameBase = 0; }
  // Layer collisions, layer names and the screen size are static and would otherwise carry over
  // into the next test.
  ~ContactTest() override {
    Physics2D::resetLayerCollisions();
    LayerMask::resetNames();
    Application::reset();
  }

  // An object with a ContactLog at `position`.
  Handle<GameObject> logged(const std::string& name, Vector3 position = {}) {
    Handle<GameObject> object = GameObject::create(name);
    object->transform().setPosition(position);
    object->addComponent<ContactLog>();
    return object;
  }
  // Made as a trigger, since two colliders that are both solid are told nothing by these
  // callbacks.
  Handle<BoxCollider2D> box2D(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
    Handle<BoxCollider2D> box = logged(name, {at.x, at.y, 0})->addComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return box;
  }
  // Taking the trace also empties it, so each call returns the events since the last take,
  // normally those of one frame.
  std::string frame() {
    engine.step(1.0 / 60);
    return trace.take();
  }
  // A table's case ends: its objects go, and the next case's frames count from 1.
  void nextCase(std::initializer_list<Handle<GameObject>> objects) {
    for (const Handle<GameObject>& object : objects) destroyImmediate(object);
    // Destroying a side of a touching pair tells the survivor at once, so the trace is emptied
    // after the objects are gone; the other way round, those exits would show up in the next case.
    trace.take();
    frameBase = Time::frameCount();
  }
};

TEST_F(ContactTest, AGlidingCupEntersInTheFirstFrameItOverlapsStaysAndExitsAndTheSlotHearsOfTheCup) {
  Handle<BoxCollider2D> cup = box2D("Cup", {-3, 0});
  box2D("Slot", {0, 0});
  // Across the slot in 0.2 s, moved where tweens move things: 12 frames of half a unit.
  engine.addStageCallback(FrameStage::Animation, [&] {
    // Frame n puts the cup at x = -3 + n / 2. Frame 4 is at -1 and shares an edge only, frame 5 at
    // -0.5 enters, and frame 8 at 1 exits. The clamp stops it at x = 3 in frame 12.
    const double t = std::min(Time::time() / 0.2, 1.0);
    cup->transform().setPosition({float(-3 + 6 * t), 0, 0});
  });
  std::string seen;
  // Two frames more than the glide lasts, to show that nothing follows the exit. Silent frames add
  // nothing to the string.
  for (int i = 0; i < 14; ++i)
    if (std::string told = frame(); !told.empty()) seen += (seen.empty() ? "" : " ") + told;
  EXPECT_EQ(seen,
            "5:Cup.Enter2D(Slot) 5:Slot.Enter2D(Cup) 6:Cup.Stay2D(Slot) 6:Slot.Stay2D(Cup) "
            "7:Cup.Stay2D(Slot) 7:Slot.Stay2D(Cup) 8:Cup.Exit2D(Slot) 8:Slot.Exit2D(Cup)")
      << "at x = -1 and x = 1 the boxes only share an edge";
}

// Touching takes shared area, or volume for solid boxes; a common edge, corner, face or point does
// not count. Each row builds a fresh pair and asks whether its first frame tells anything.
TEST_F(ContactTest, PairsTouchOnlyWhereTheirShapesShareArea) {
  using Build = std::function<void(GameObject& a, GameObject& b)>;
  // The flag is there for the row where both boxes are solid, which has to stay silent although
  // they overlap.
  auto box2 = [](GameObject& o, Vector2 size, bool trigger = true) {
    Handle<BoxCollider2D> c = o.addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
  };
  // The rows place circles 5 apart in z and still expect contact when they overlap in x and y, so
  // depth plays no part in 2D.
  auto circle = [](GameObject& o, float radius) {
    Handle<CircleCollider2D> c = o.addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = true;
  };
  // A size of zero on one axis makes a flat box, which still has a face to touch with; zero on two
  // axes leaves a line, which touches nothing.
  auto box3 = [](GameObject& o, Vector3 size) {
    Handle<BoxCollider> c = o.addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = true;
  };
  auto at = [](GameObject& o, Vector3 p) { o.transform().setPosition(p); };
  auto turned = [](GameObject& o, Vector3 euler) { o.transform().setRotation(Quaternion::euler(euler)); };
  struct Case {
    const char* what;
    Build build;
    bool touch;
  };
  // Numbers behind the close rows: a 2 by 2 box turned 45 degrees covers |x| + |y| up to 1.414. A
  // unit box at 1.3 has its near corner at (0.8, 0.8), sum 1.6, outside; at 1 the corner is (0.5,
  // 0.5), sum 1, inside. A unit circle at 1.8 is 1.13 from the box's corner (1, 1) and misses; at
  // 1.6 it is 0.85 away and touches. Near 1000 a float moves in steps of about 0.00006, so edges
  // that meet by arithmetic need some tolerance.
  const Case cases[] = {
      {"2D boxes sharing an edge", [&](auto& a, auto& b) { box2(a, {1, 1}), box2(b, {1, 1}), at(b, {1, 0, 0}); }, false},
      {"2D boxes sharing a corner", [&](auto& a, auto& b) { box2(a, {1, 1}), box2(b, {1, 1}), at(b, {1, 1, 0}); }, false},
      {"2D boxes overlapping by one unit", [&](auto& a, auto& b) { box2(a, {2, 2}), box2(b, {2, 2}), at(b, {1, 0, 0}); }, true},
      {"2D boxes laid edge to edge by arithmetic, far out",
       [&](auto& a, auto& b) { box2(a, {0.2f, 1}), at(a, {1000.3f, 0, 0}), box2(b, {0.2f, 1}), at(b, {1000.5f, 0, 0}); }, false},
      {"a zero-width 2D box inside another", [&](auto& a, auto& b) { box2(a, {2, 2}), box2(b, {0, 1}); }, false},
      {"a box turned 45 degrees, its bounds but not its shape over another",
       [&](auto& a, auto& b) { box2(a, {2, 2}), turned(a, {0, 0, 45}), box2(b, {1, 1}), at(b, {1.3f, 1.3f, 0}); }, false},
      {"a box turned 45 degrees whose side crosses another's corner",
       [&](auto& a, auto& b) { box2(a, {2, 2}), turned(a, {0, 0, 45}), box2(b, {1, 1}), at(b, {1, 1, 0}); }, true},
      {"circles meeting at one point", [&](auto& a, auto& b) { circle(a, 1), circle(b, 1), at(b, {2, 0, 5}); }, false},
      {"circles overlapping, z apart", [&](auto& a, auto& b) { circle(a, 1), circle(b, 1), at(b, {1.9f, 0, 5}); }, true},
      {"a circle by a box's corner, within its bounds only",
       [&](auto& a, auto& b) { box2(a, {2, 2}), circle(b, 1), at(b, {1.8f, 1.8f, 0}); }, false},
      {"a circle over a box's corner", [&](auto& a, auto& b) { box2(a, {2, 2}), circle(b, 1), at(b, {1.6f, 1.6f, 0}); }, true},
      {"a circle against a box's side", [&](auto& a, auto& b) { box2(a, {2, 2}), circle(b, 1), at(b, {2, 0, 0}); }, false},
      {"two overlapping boxes, neither a trigger",
       [&](auto& a, auto& b) { box2(a, {2, 2}, false), box2(b, {2, 2}, false); }, false},
      {"two triggers of one object", [&](auto& a, auto&) { box2(a, {2, 2}), box2(a, {1, 1}); }, false},
      {"3D boxes sharing a face", [&](auto& a, auto& b) { box3(a, {1, 1, 1}), box3(b, {1, 1, 1}), at(b, {0, 0, 1}); }, false},
      {"3D boxes overlapping", [&](auto& a, auto& b) { box3(a, {2, 2, 2}), box3(b, {2, 2, 2}), at(b, {1, 1, 1}); }, true},
      {"a 3D box turned 45 degrees, its bounds but not its shape over another",
       [&](auto& a, auto& b) { box3(a, {2, 2, 2}), turned(a, {0, 0, 45}), box3(b, {1, 1, 1}), at(b, {1.3f, 1.3f, 0}); }, false},
      {"flat 3D boxes sharing area in one plane",
       [&](auto& a, auto& b) { box3(a, {2, 2, 0}), box3(b, {2, 2, 0}), at(b, {1, 1, 0}); }, true},
      {"flat 3D boxes in parallel planes", [&](auto& a, auto& b) { box3(a, {2, 2, 0}), box3(b, {2, 2, 0}), at(b, {1, 1, 0.5f}); }, false},
      {"flat 3D boxes crossing at an angle",
       [&](auto& a, auto& b) { box3(a, {2, 2, 0}), box3(b, {2, 2, 0}), turned(b, {90, 0, 0}); }, false},
      {"a flat box cutting through a solid one", [&](auto& a, auto& b) { box3(a, {2, 2, 2}), box3(b, {2, 2, 0}), at(b, {1, 1, 0.5f}); }, true},
      {"a flat box lying on a solid one's face", [&](auto& a, auto& b) { box3(a, {2, 2, 2}), box3(b, {2, 2, 0}), at(b, {0, 0, 1}); }, false},
      {"a 3D box with one size only", [&](auto& a, auto& b) { box3(a, {2, 2, 2}), box3(b, {1, 0, 0}); }, false},
      {"a 2D circle and a 3D box at one place", [&](auto& a, auto& b) { circle(a, 1), box3(b, {2, 2, 2}); }, false},
  };
  for (const Case& c : cases) {
    Handle<GameObject> a = logged("A"), b = logged("B");
    c.build(*a, *b);
    const std::string seen = frame();
    // Compares just whether something was told; the trace itself is printed when a row fails.
    EXPECT_EQ(!seen.empty(), c.touch) << c.what << ": " << seen;
    nextCase({a, b});
  }
}

// Neighbours overlap by 1 - 0.75 = 0.25, while the box after next is 1.5 away and leaves a gap of
// 0.5. So 120 boxes make 119 pairs, whichever axis they are strung along.
TEST_F(ContactTest, ACrowdStrungAlongALaneMeetsEachNeighbourWhicheverWayTheLaneRuns) {
  // Boxes of one unit 0.75 apart: each overlaps the next one and not the one after.
  constexpr int kBoxes = 120;
  const struct {
    const char* what;
    Vector2 step;
  } lanes[] = {{"along x", {0.75f, 0}}, {"along y", {0, 0.75f}}, {"along y, far out", {0, -0.75f}}};
  for (const auto& lane : lanes) {
    std::vector<Handle<GameObject>> objects;
    // The third lane starts far from the origin and runs toward smaller y, so the order of
    // position is the reverse of the order of creation.
    const Vector2 start = lane.step.y < 0 ? Vector2{5000, 9000} : Vector2{0, 0};
    for (int i = 0; i < kBoxes; ++i) {
      // Every other box sits a little off the lane's middle, within its width of two units.
      const Vector2 across = lane.step.x != 0 ? Vector2{0, i % 2 * 0.5f} : Vector2{i % 2 * 0.5f, 0};
      objects.push_back(handleOf(box2D("B" + std::to_string(i), start + lane.step * float(i) + across)->gameObject()));
    }
    const std::string seen = frame();
    std::vector<std::string> expected;
    // Pairs are expected in the order their colliders were made, also in the lane that runs
    // downward: the order told must not depend on where the boxes lie.
    for (int i = 0; i + 1 < kBoxes; ++i) {
      const std::string a = "B" + std::to_string(i), b = "B" + std::to_string(i + 1);
      expected.push_back("1:" + a + ".Enter2D(" + b + ") 1:" + b + ".Enter2D(" + a + ")");
    }
    std::string joined;
    for (const std::string& pair : expected) joined += (joined.empty() ? "" : " ") + pair;
    EXPECT_EQ(seen, joined) << lane.what;
    // nextCase() takes a braced list, which can't be filled from a vector, so the boxes go here
    // and the empty call clears the trace and restarts the frame count.
    for (const Handle<GameObject>& object : objects) destroyImmediate(object);
    nextCase({});
  }
}

// In each row B's shape changes without B's own position being set, so a shape kept from the frame
// before must be renewed for changes in its parents, size and offset too.
TEST_F(ContactTest, AColliderThatDidNotMoveFollowsEveryChangeThatMovesItsShape) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D& b, GameObject& parent)> act;
  };
  // B reaches x = 0.6 and A starts at 0.5. Halving the parent's scale brings B's reach to 0.3, a
  // quarter turn or the shrink to 0.1; the other rows carry it clear of A. Each of them has to end
  // the contact.
  const Case cases[] = {
      {"its parent moves", [](BoxCollider2D&, GameObject& parent) { parent.transform().setLocalPosition({4, 0, 0}); }},
      {"its parent scales", [](BoxCollider2D&, GameObject& parent) { parent.transform().setLocalScale({0.5f, 1, 1}); }},
      {"its parent turns",
       [](BoxCollider2D&, GameObject& parent) { parent.transform().setLocalRotation(Quaternion::euler({0, 0, 90})); }},
      {"it shrinks", [](BoxCollider2D& b, GameObject&) { b.size = {0.2f, 0.2f}; }},
      {"its offset moves", [](BoxCollider2D& b, GameObject&) { b.offset = {0, 5}; }},
      {"it hangs under another object",
       [](BoxCollider2D& b, GameObject&) {
         Handle<GameObject> away = GameObject::create("Away");
         away->transform().setPosition({0, 40, 0});
         // Without keeping the world position B takes its local place under the new parent, which
         // carries it up to y = 40.
         b.transform().setParent(&away->transform(), false);
       }},
  };
  for (const Case& c : cases) {
    // B's long thin box under its parent reaches 0.1 into A's; B itself is never moved.
    Handle<BoxCollider2D> a = box2D("A", {1, 0});
    Handle<GameObject> parent = GameObject::create("Parent");
    // Half of 1.2 is 0.6, which gives the 0.1 of overlap with A's left edge at 0.5.
    Handle<BoxCollider2D> b = box2D("B", {0, 0}, {1.2f, 0.2f});
    b->transform().setParent(&parent->transform(), false);
    EXPECT_EQ(frame(), "1:A.Enter2D(B) 1:B.Enter2D(A)") << c.what;
    EXPECT_EQ(frame(), "2:A.Stay2D(B) 2:B.Stay2D(A)") << c.what;
    c.act(*b, *parent);
    // The exit comes in the first frame after the change, and the empty frame after it shows that
    // the pair is really gone.
    EXPECT_EQ(frame(), "3:A.Exit2D(B) 3:B.Exit2D(A)") << c.what;
    EXPECT_EQ(frame(), "") << c.what;
    // B goes with whatever parent it has now, which is "Away" in the last row. In the other rows
    // that is the same object as `parent`, so the list names it twice and the second handle is
    // already empty when its turn comes.
    nextCase({handleOf(a->gameObject()), handleOf(b->transform().parent()->gameObject()), parent});
  }
}

// Pairs already touching are told first, in the order they were made; new ones follow, sorted
// among themselves by their colliders' creation.
TEST_F(ContactTest, PairsMadeInOneFrameGoByTheirCollidersAndLaterFramesKeepTheOrderMade) {
  Handle<BoxCollider2D> a = box2D("A", {10, 0});
  box2D("B", {0, 0}, {2, 2});
  box2D("C", {0.5f, 0});
  EXPECT_EQ(frame(), "1:B.Enter2D(C) 1:C.Enter2D(B)");
  // A now overlaps both others. It was made before them, yet its pairs come after B and C's,
  // because that pair is a frame older.
  a->transform().setPosition({0.5f, 0.5f, 0});
  EXPECT_EQ(frame(), "2:B.Stay2D(C) 2:C.Stay2D(B) 2:A.Enter2D(B) 2:B.Enter2D(A) 2:A.Enter2D(C) 2:C.Enter2D(A)");
  EXPECT_EQ(frame(), "3:B.Stay2D(C) 3:C.Stay2D(B) 3:A.Stay2D(B) 3:B.Stay2D(A) 3:A.Stay2D(C) 3:C.Stay2D(A)");
}

// A side that is switched off still exists and hears its own exit; a destroyed one is told
// nothing, and only its partner gets the exit.
TEST_F(ContactTest, ADisabledOrDeactivatedSideEndsThePairForBothAndADestroyedOneForTheSurvivorOnly) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D& b)> act;
    const char* told;
  };
  const Case cases[] = {
      {"disabled", [](BoxCollider2D& b) { b.setEnabled(false); }, "2:A.Exit2D(B) 2:B.Exit2D(A)"},
      {"deactivated", [](BoxCollider2D& b) { b.gameObject().setActive(false); }, "2:A.Exit2D(B) 2:B.Exit2D(A)"},
      {"destroyed", [](BoxCollider2D& b) { destroy(b.gameObject()); }, "2:A.Exit2D(B)"},
  };
  for (const Case& c : cases) {
    Handle<BoxCollider2D> a = box2D("A", {0, 0}), b = box2D("B", {0.5f, 0});
    // Taken while B is alive: in the last row the collider's handle no longer leads to the object
    // by the time the case is cleaned up.
    Handle<GameObject> objectB = handleOf(b->gameObject());
    Engine::StageId id = engine.addStageCallback(FrameStage::Animation, [&] {
      // Acts in frame 2 alone. The other two frames run below must stay silent, since an exit is
      // told once.
      if (Time::frameCount() - frameBase == 2) c.act(*b);  // in the frame, before its contact phase
    });
    EXPECT_EQ(frame(), "1:A.Enter2D(B) 1:B.Enter2D(A)");
    engine.runFrames(3, 1.0 / 60);
    EXPECT_EQ(trace.take(), c.told) << c.what;
    // The callback holds references to this pass's `c` and `b`, so it must be gone before they
    // are.
    engine.removeStageCallback(id);
    nextCase({handleOf(a->gameObject()), objectB});
  }
}

// Frames are still counted in the pause, which is why the first events after three paused frames
// carry the number 5.
TEST_F(ContactTest, AtTimeScaleZeroNothingIsToldUntilGameTimeMovesAgain) {
  box2D("A", {0, 0});
  Handle<BoxCollider2D> b = box2D("B", {0.5f, 0}), c = box2D("C", {5, 0});
  EXPECT_EQ(frame(), "1:A.Enter2D(B) 1:B.Enter2D(A)");
  Time::setTimeScale(0);
  b->setEnabled(false);
  // Moved onto A during the pause. The new touch and B's end both wait, and are told together in
  // the first running frame, the exit before the enter.
  c->transform().setPosition({-0.5f, 0, 0});
  engine.runFrames(3, 1.0 / 60);
  EXPECT_EQ(trace.take(), "");
  Time::setTimeScale(1);
  EXPECT_EQ(frame(), "5:A.Exit2D(B) 5:B.Exit2D(A) 5:A.Enter2D(C) 5:C.Enter2D(A)");
  // A collider freed in a pause cannot wait: its partner hears of it as it goes.
  Time::setTimeScale(0);
  destroy(c->gameObject());
  EXPECT_EQ(frame(), "6:A.Exit2D(C)");
  Time::setTimeScale(1);
  // A was told in the pause already, so the exit must not come a second time.
  EXPECT_EQ(frame(), "");
}

TEST_F(ContactTest, AnIgnoredLayerPairNeverTouchesAndUnignoringItEntersNextFrame) {
  Handle<BoxCollider2D> a = box2D("A", {0, 0}), b = box2D("B", {0.5f, 0});
  a->gameObject().setLayer(8);
  b->gameObject().setLayer(9);
  // Given as 9, 8 and lifted below as 8, 9: the order of the two layers makes no difference.
  Physics2D::IgnoreLayerCollision(9, 8);
  for (const char* name : {"C", "D"}) {  // 3D boxes meet on every pair of layers
    Handle<BoxCollider> box = logged(name, {100, 0, 0})->addComponent<BoxCollider>();
    box->isTrigger = true;
    // The same two layers as A and B, so this pair shows that the ignore setting acts on 2D
    // contacts alone.
    box->gameObject().setLayer(name[0] == 'C' ? 8 : 9);
  }
  EXPECT_EQ(frame(), "1:C.Enter(D) 1:D.Enter(C)");
  EXPECT_EQ(frame(), "2:C.Stay(D) 2:D.Stay(C)");
  Physics2D::IgnoreLayerCollision(8, 9, false);
  // A and B have overlapped all along; lifting the ignore makes them a new pair, told as Enter and
  // after the older pair.
  EXPECT_EQ(frame(), "3:C.Stay(D) 3:D.Stay(C) 3:A.Enter2D(B) 3:B.Enter2D(A)");
  // Ignoring the layers of a touching pair ends it like a separation, with an exit on both sides.
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_EQ(frame(), "4:C.Stay(D) 4:D.Stay(C) 4:A.Exit2D(B) 4:B.Exit2D(A)");
}

TEST_F(ContactTest, AHandlerThatMovesItsObjectAwayGetsExitNextFrameNotInTheSameOne) {
  Handle<BoxCollider2D> a = box2D("A", {0, 0});
  box2D("B", {0.5f, 0});
  // The hook moves A during its own Enter. B still gets its Enter in that frame, because pairs are
  // not tested again while they are being told. It runs again on the exit and sets the same place,
  // which changes nothing.
  a->getComponent<ContactLog>()->onContact = [](ContactLog& self, const char*, Collider&) {
    self.transform().setPosition({50, 0, 0});
  };
  EXPECT_EQ(frame(), "1:A.Enter2D(B) 1:B.Enter2D(A)");
  EXPECT_EQ(frame(), "2:A.Exit2D(B) 2:B.Exit2D(A)");
}

// Only A carries a hook, and A is in both pairs, so what it does to the first pair has to be
// respected while the second is still to be told.
TEST_F(ContactTest, HandlersThatDestroyOrDisableEitherSideMidPhaseTouchNoFreedMemory) {
  using Hook = std::function<void(ContactLog&, const char*, Collider&)>;
  struct Case {
    const char* what;
    Hook hook;  // on A
    const char* first;
    const char* second;
  };
  // Narrows a hook to A's Enter with B, so it acts once and not again on C or on the exits. `act`
  // is captured by value because the returned lambda outlives this call.
  auto onEnteringB = [](auto act) {
    return [act](ContactLog& self, const char* event, Collider& other) {
      if (std::string(event) == "Enter2D" && other.gameObject().name() == "B") act(self, other);
    };
  };
  // A destroyed side gets no further callbacks, not even the Enter still due to it, while its
  // partners hear Enter and then Exit at the end of the same frame. Disabling is milder:
  // everything due in that frame is still told to both sides, and the exits come a frame later.
  const Case cases[] = {
      {"A destroys B", onEnteringB([](ContactLog&, Collider& other) { destroy(other.gameObject()); }),
       "1:A.Enter2D(B) 1:A.Enter2D(C) 1:C.Enter2D(A) 1:A.Exit2D(B)", "2:A.Stay2D(C) 2:C.Stay2D(A)"},
      {"A destroys itself", onEnteringB([](ContactLog& self, Collider&) { destroy(self.gameObject()); }),
       "1:A.Enter2D(B) 1:B.Enter2D(A) 1:C.Enter2D(A) 1:B.Exit2D(A) 1:C.Exit2D(A)", ""},
      {"A disables B's collider", onEnteringB([](ContactLog&, Collider& other) { other.setEnabled(false); }),
       "1:A.Enter2D(B) 1:B.Enter2D(A) 1:A.Enter2D(C) 1:C.Enter2D(A)",
       "2:A.Exit2D(B) 2:B.Exit2D(A) 2:A.Stay2D(C) 2:C.Stay2D(A)"},
  };
  for (const Case& c : cases) {
    // B covers x 0 to 1 and C covers -1 to 0. They share an edge only, so A's two pairs are the
    // only ones.
    Handle<BoxCollider2D> a = box2D("A", {0, 0}), b = box2D("B", {0.5f, 0}), cc = box2D("C", {-0.5f, 0});
    // Collected before any hook runs, since afterwards `a` or `b` may no longer lead to an object.
    Handle<GameObject> objects[] = {handleOf(a->gameObject()), handleOf(b->gameObject()), handleOf(cc->gameObject())};
    a->getComponent<ContactLog>()->onContact = c.hook;
    EXPECT_EQ(frame(), c.first) << c.what;
    EXPECT_EQ(frame(), c.second) << c.what;
    nextCase({objects[0], objects[1], objects[2]});
  }
}

// No frame runs between the destroy and the check: the exit is told from within
// destroyImmediate(), and B's name in it shows that B can still be read at that moment.
TEST_F(ContactTest, AColliderFreedBetweenFramesTellsItsPartnerAtOnceWhileItCanStillBeRead) {
  box2D("A", {0, 0});
  Handle<BoxCollider2D> b = box2D("B", {0.5f, 0});
  EXPECT_EQ(frame(), "1:A.Enter2D(B) 1:B.Enter2D(A)");
  destroyImmediate(b->gameObject());
  EXPECT_EQ(trace.take(), "1:A.Exit2D(B)");
  EXPECT_EQ(frame(), "");
}

TEST_F(ContactTest, ATapThroughTheLaneCameraHitsTheNearestLaneOnTheMaskAndSkipsAnInactiveOne) {
  Application::setScreenSize(1080, 1920);
  LayerMask::setLayerName(10, "Lane");
  Handle<Camera> camera = GameObject::create("LaneCamera")->addComponent<Camera>();
  camera->transform().setPosition({0, 0, -10});
  auto box = [](const char* name, Vector3 at, Vector3 size, int layer) {
    Handle<GameObject> object = GameObject::create(name);
    object->transform().setPosition(at);
    object->setLayer(layer);
    object->addComponent<BoxCollider>()->size = size;
    return object;
  };
  Handle<GameObject> near = box("NearLane", {0, 0, 2}, {2, 10, 0}, 10);
  box("FarLane", {0, 0, 6}, {2, 10, 0}, 10);
  // At 11 from the camera it is ahead of the lanes at 12 and 16, so only the mask keeps the tap
  // from stopping here.
  box("Board", {0, 0, 1}, {20, 20, 0}, 0);  // nearest of all, on another layer
  // A name that no layer has adds no bit, so the mask is that of "Lane" alone.
  const int lanes = LayerMask::GetMask({"Lane", "NoSuchLayer"});
  EXPECT_EQ(lanes, 1 << 10);
  const Ray tap = camera->screenPointToRay({540, 1000, 0});
  ASSERT_TRUE(Physics::Raycast(tap, kInfinity, lanes));
  EXPECT_EQ(Physics::Raycast(tap, kInfinity, lanes)->collider->gameObject().name(), "NearLane");
  EXPECT_EQ(Physics::Raycast(tap)->collider->gameObject().name(), "Board");
  near->setActive(false);
  EXPECT_EQ(Physics::Raycast(tap, kInfinity, lanes)->collider->gameObject().name(), "FarLane");
}

// The size of 4 by 1 around (3, -2) gives x from 1 to 5 and y from -2.5 to -1.5. The box is flat
// in z, so the points must have z = 0 as well.
TEST_F(ContactTest, ARandomPointLiesInsideAColliderBoundsAndASeedDrawsTheSamePoints) {
  Handle<BoxCollider2D> area = box2D("SpawnArea", {3, -2}, {4, 1});
  const Bounds bounds = area->bounds();
  EXPECT_EQ(bounds.min(), (Vector3{1, -2.5f, 0}));
  EXPECT_EQ(bounds.max(), (Vector3{5, -1.5f, 0}));
  auto draw = [&](uint64_t seed) {
    // Seeded again on each call, so a draw depends on its seed and not on how many numbers were
    // taken before it.
    Random::seed(seed);
    std::vector<Vector3> points;
    for (int i = 0; i < 1000; ++i) points.push_back(physics::randomPointIn(bounds));
    return points;
  };
  const std::vector<Vector3> points = draw(7);
  Vector3 lo = points[0], hi = points[0];
  for (Vector3 p : points) {
    ASSERT_TRUE(bounds.contains(p)) << p.x << ", " << p.y << ", " << p.z;
    lo = Vector3::min(lo, p), hi = Vector3::max(hi, p);
  }
  // Each limit leaves a strip of 0.1 out of a width of 4, or one fortieth, which a thousand evenly
  // spread draws reach at both ends.
  EXPECT_LT(lo.x, 1.1f) << "the draws spread over the whole box";
  EXPECT_GT(hi.x, 4.9f);
  // Compared exactly, without a tolerance: the same seed has to repeat the same floats.
  EXPECT_EQ(draw(7), points);
  EXPECT_NE(draw(8), points);
}

}  // namespace
}  // namespace engine
