// Bodies: the fixed step's integration, the contacts that decide who gives way, the contact
// starts and their faults, and that the same inputs give the same trace bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <string>

#include "core_support.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CollisionExit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::trace;

constexpr float kDt = 0.02f;

// Each fixed step: velocity zeroed and `force` added along y, as the lane battle's units push;
// `onFixed` replaces that when set. Contact starts go to the trace as "<object>.Enter(<other>)",
// and with `traceExits` their ends as "<object>.Exit(<other>)".
class Pusher : public Behaviour, public physics::CollisionExitListener {
 public:
  float force = 0;
  std::function<void(Pusher&)> onFixed;
  std::function<void(Pusher&, const Collision&)> onCollision;
  int steps = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    if (onFixed) return onFixed(*this);
    auto body = getComponent<Rigidbody>();
    body->addForce({0, force, 0});
    body->setVelocity({});
  }
  void OnCollisionEnter(const Collision& collision) override {
    trace.add(gameObject().name() + ".Enter(" + collision.name() + ")");
    if (onCollision) onCollision(*this, collision);
  }
  void OnCollisionExit(const Collision& collision) override {
    if (traceExits) trace.add(gameObject().name() + ".Exit(" + collision.name() + ")");
  }

 public:
  bool traceExits = false;
};

class BodyTest : public EngineTest {
 protected:
  BodyTest() { Time::setFixedDeltaTime(kDt); }
  ~BodyTest() override { Time::setTimeScale(1); }

  // A body at local y (under `parent` when given) with a 10 x height x 10 box, pushing with `force`.
  Handle<Rigidbody> body(const std::string& name, float y, float mass, float force, float height = 10,
                         GameObject* parent = nullptr) {
    Handle<GameObject> object = parent ? GameObject::create(name, *parent) : GameObject::create(name);
    object->transform().setLocalPosition({0, y, 0});
    object->addComponent<BoxCollider>()->size = {10, height, 10};
    Handle<Rigidbody> b = object->addComponent<Rigidbody>();
    b->setMass(mass);
    object->addComponent<Pusher>()->force = force;
    return b;
  }
  static float y(const Handle<Rigidbody>& b) { return b->transform().localPosition().y; }
  // Frames of one fixed step each (the first frame after making bodies starts their pushers).
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
};

TEST_F(BodyTest, OpposingPushesSettleByForceAndMass) {
  struct Row {
    float lowForce, highForce, mass;
    float laneScale;  // the lane's world scale: the UI root's on a portrait screen, or none
  };
  for (const Row row : {Row{1000, -1000, 1, 1}, Row{2000, -1000, 1, 1}, Row{1000, -2000, 3, 1},
                        Row{2000, -1000, 1, 2.0f / 1280}}) {
    Handle<GameObject> lane = GameObject::create("Lane");
    lane->transform().setLocalScale({row.laneScale, row.laneScale, row.laneScale});
    Handle<Rigidbody> low = body("Low", 0, row.mass, row.lowForce, 10, lane.get());
    Handle<Rigidbody> high = body("High", 10, row.mass, row.highForce, 10, lane.get());
    steps(1);
    // Both move by their own force, then the overlap is split by the equal masses.
    const float lowMove = row.lowForce / row.mass * kDt * kDt, highMove = row.highForce / row.mass * kDt * kDt;
    const float perStep = (lowMove + highMove) / 2;  // F * dt^2 / 2m toward the weaker side
    steps(20);
    EXPECT_NEAR(y(low), 20 * perStep, 1e-3f) << row.lowForce << " against " << row.highForce << " in lane units";
    EXPECT_NEAR(y(high) - y(low), 10, 1e-3f) << "they stay face to face";
    if (row.lowForce + row.highForce == 0) {
      EXPECT_NEAR(y(low), 0, 1e-5f) << "neither moves";
    }
    destroyImmediate(lane);
  }
}

TEST_F(BodyTest, ATeamChainPushesAsOneWithItsSummedForcesAndMasses) {
  Handle<Rigidbody> back = body("BlueBack", 0, 1, 600);
  Handle<Rigidbody> front = body("BlueFront", 10, 2, 300);
  Handle<Rigidbody> red = body("Red", 20, 3, -1500);
  red->transform().setLocalScale({-1, -1, 1});  // a red unit is turned by half a turn
  steps(1);
  trace.take();
  steps(25);
  const float perStep = (600.0f + 300 - 1500) / (1 + 2 + 3) * kDt * kDt;
  EXPECT_NEAR(y(back), 25 * perStep, 1e-3f);
  EXPECT_NEAR(y(front), 10 + 25 * perStep, 1e-3f);
  EXPECT_NEAR(y(red), 20 + 25 * perStep, 1e-3f);
  EXPECT_EQ(trace.take(), "") << "the touching pairs started once, in the first step";
}

TEST_F(BodyTest, AKinematicBarrierHoldsAPushingBodyAndStartsOneContact) {
  Handle<Rigidbody> barrier = body("Barrier", 100, 1, 0);
  barrier->setKinematic(true);
  auto box = barrier->getComponent<BoxCollider>();
  box->size = {80, 70, 50};
  box->center = {0, 5, 0};
  Handle<Rigidbody> pusher = body("Pusher", 60, 5, 5000);  // its top 5 below the barrier's bottom (70)
  steps(60);
  EXPECT_EQ(y(barrier), 100);
  EXPECT_NEAR(y(pusher), 65, 1e-4f) << "held face to face under the barrier";
  EXPECT_EQ(trace.take(), "Barrier.Enter(Pusher) Pusher.Enter(Barrier)");
}

TEST_F(BodyTest, AnAddedForceActsInItsStepOnlyAndSettingTheVelocityKeepsIt) {
  Handle<Rigidbody> b = body("Free", 0, 2, 0);
  auto pusher = b->getComponent<Pusher>();
  steps(1);
  pusher->onFixed = [](Pusher& self) {
    if (self.steps != 2) return;
    auto body = self.getComponent<Rigidbody>();
    body->addForce({0, 100, 0});
    body->setVelocity({0, 1, 0});
  };
  steps(1);
  EXPECT_EQ(b->velocity().y, 0) << "no force, no velocity yet";
  steps(1);
  const float v = 1.0f + 100.0f / 2 * kDt;
  EXPECT_EQ(b->velocity().y, v);
  EXPECT_EQ(b->pendingForce().y, 0) << "cleared after its step";
  const float after = y(b);
  steps(1);
  EXPECT_EQ(b->velocity().y, v) << "the next step adds nothing";
  EXPECT_EQ(y(b), after + v * kDt);

  b->setConstraints(Rigidbody::FreezePositionX);
  b->addForce({500, 0, 0});
  steps(1);
  EXPECT_EQ(b->transform().position().x, 0) << "a frozen axis keeps its place";
  EXPECT_EQ(b->velocity().x, 0);
}

// Two free bodies that meet leave together with their summed momentum over their summed mass,
// whichever is heavier or faster, and one of them standing still.
TEST_F(BodyTest, TwoFreeBodiesThatMeetLeaveTogetherWithTheirMomentumOverTheirMass) {
  struct Row {
    float m1, v1, m2, v2;
  };
  for (const Row row : {Row{1, 100, 1, -100}, Row{1, 300, 3, -100}, Row{2, 50, 1, 0}, Row{1, 200, 4, 50}}) {
    SCOPED_TRACE(::testing::Message() << row.m1 << " at " << row.v1 << " meets " << row.m2 << " at " << row.v2);
    Handle<Rigidbody> low = body("Low", 0, row.m1, 0);
    Handle<Rigidbody> high = body("High", 20, row.m2, 0);
    for (const auto& [b, v] : {std::pair{low, row.v1}, std::pair{high, row.v2}}) {
      b->getComponent<Pusher>()->onFixed = [](Pusher&) {};
      b->setVelocity({0, v, 0});
    }
    steps(20);  // 10 apart, the slowest pair closing at 50 a second: met within 0.2 s of the 0.4
    const float shared = (row.m1 * row.v1 + row.m2 * row.v2) / (row.m1 + row.m2);
    EXPECT_NEAR(low->velocity().y, shared, 1e-3f);
    EXPECT_NEAR(high->velocity().y, shared, 1e-3f);
    EXPECT_NEAR(y(high) - y(low), 10, 1e-3f) << "face to face, moving on together";
    destroyImmediate(low->gameObject());
    destroyImmediate(high->gameObject());
  }
}

TEST_F(BodyTest, ATouchingPairStartsOnceUntilItSeparatesPastTheReleaseGap) {
  Handle<Rigidbody> a = body("A", 0, 1, 0);
  Handle<Rigidbody> b = body("B", 10, 1, 0);
  for (const auto& each : {a, b}) each->getComponent<Pusher>()->traceExits = true;
  steps(1);
  EXPECT_EQ(trace.take(), "A.Enter(B) B.Enter(A)");
  auto box = b->getComponent<BoxCollider>();
  box->size = {10, 12, 10};  // overlaps: pushed apart to face to face
  steps(2);
  box->size = {10, 11, 10};  // a gap of 0.5 opens: within the release gap
  steps(2);
  box->size = {10, 12, 10};  // face to face again
  steps(2);
  EXPECT_EQ(trace.take(), "") << "a resize neither ends it nor starts it again";
  b->transform().setPosition({0, 50, 0});
  steps(1);
  EXPECT_EQ(trace.take(), "A.Exit(B) B.Exit(A)") << "apart past the release gap";
  b->transform().setPosition({0, 10, 0});
  steps(1);
  EXPECT_EQ(trace.take(), "A.Enter(B) B.Enter(A)") << "touching again";

  box->size = {10, 0, 10};  // touches nothing
  steps(1);
  EXPECT_EQ(trace.take(), "") << "a box of no size ends silently";
  box->size = {10, 12, 10};
  steps(1);
  EXPECT_EQ(trace.take(), "A.Enter(B) B.Enter(A)");
  box->setEnabled(false);
  steps(1);
  EXPECT_EQ(trace.take(), "") << "a disabled box ends silently";
  box->setEnabled(true);
  steps(1);
  EXPECT_EQ(trace.take(), "A.Enter(B) B.Enter(A)");
}

TEST_F(BodyTest, ChildBoxesAreToldByTheirObjectsName) {
  Handle<Rigidbody> bull = body("Bull", 0, 1, 0);
  Handle<GameObject> front = GameObject::create("fronBoxCollider", bull->gameObject());
  front->transform().setLocalPosition({0, 6, 0});
  front->addComponent<BoxCollider>()->size = {10, 2, 10};
  body("Other", 12, 1, 0);
  steps(1);
  EXPECT_EQ(trace.take(), "Bull.Enter(Other) Other.Enter(fronBoxCollider)");
}

TEST_F(BodyTest, APickupMadeKinematicOnContactStaysWhereItWas) {
  Handle<Rigidbody> pickup = body("Pickup", 30, 1, 0);
  pickup->gameObject().setTag("Consumable");
  Handle<Rigidbody> bull = body("Bull", 0, 1, 2000);
  float heldAt = 0;
  bull->getComponent<Pusher>()->onCollision = [&](Pusher&, const Collision& collision) {
    if (collision.tag() != "Consumable") return;
    collision.collider.setEnabled(false);
    collision.rigidbody->setKinematic(true);
    heldAt = collision.gameObject.transform().position().y;
  };
  steps(60);
  EXPECT_EQ(trace.take(), "Pickup.Enter(Bull) Bull.Enter(Pickup)");
  ASSERT_TRUE(pickup->isKinematic());
  EXPECT_EQ(y(pickup), heldAt);
  EXPECT_GT(y(bull), heldAt + 10) << "the bull went on through";
}

TEST_F(BodyTest, TimeScaleZeroHoldsTheStepAndOneGoesOnFromWhereItWas) {
  Handle<Rigidbody> b = body("Mover", 0, 1, 1000);
  Handle<Rigidbody> wall = body("Wall", 20, 1, 0);
  wall->setKinematic(true);
  steps(3);
  const float before = y(b);
  const int stepsBefore = b->getComponent<Pusher>()->steps;
  Time::setTimeScale(0);
  b->transform().setPosition({0, 12, 0});  // into the wall: no contact while paused
  steps(30);
  EXPECT_EQ(b->getComponent<Pusher>()->steps, stepsBefore);
  EXPECT_EQ(y(b), 12);
  EXPECT_EQ(trace.take(), "");
  b->transform().setPosition({0, before, 0});
  Time::setTimeScale(1);
  steps(1);
  const float v = 0 + 1000.0f / 1 * kDt;
  EXPECT_EQ(y(b), before + v * kDt) << "one step on from where it was";
}

// A 5-lane match's worth of bodies from a seed; every body's y after every step, as bytes.
std::string matchTrace(uint64_t seed, const std::function<Handle<Rigidbody>(std::string, float, float, float)>& make,
                       const std::function<void()>& step) {
  Random::seed(seed);
  std::vector<Handle<Rigidbody>> bodies;
  for (int lane = 0; lane < 5; ++lane)
    for (int i = 0; i < 8; ++i) {
      const bool blue = i < 4;
      Handle<Rigidbody> b = make("L" + std::to_string(lane) + "_" + std::to_string(i), blue ? i * 10.0f : 40 + i * 10.0f,
                                 Random::range(20.0f, 80.0f), (blue ? 1 : -1) * Random::range(20000.0f, 80000.0f));
      Vector3 p = b->transform().position();
      b->transform().setPosition({lane * 100.0f, p.y, 0});
      bodies.push_back(b);
    }
  std::string out;
  for (int s = 0; s < 300; ++s) {
    step();
    for (const auto& b : bodies) {
      const float y = b->transform().position().y;
      char bytes[sizeof y];
      std::memcpy(bytes, &y, sizeof y);
      out.append(bytes, sizeof y);
    }
  }
  for (const auto& b : bodies) destroyImmediate(handleOf(b->gameObject()));
  return out;
}

TEST_F(BodyTest, TheSameSeedAndInputsGiveTheSameTraceBitForBit) {
  auto make = [this](std::string name, float y, float mass, float force) { return body(name, y, mass, force); };
  auto step = [this] { steps(1); };
  const std::string first = matchTrace(7, make, step);
  const std::string second = matchTrace(7, make, step);
  EXPECT_EQ(first.size(), 300u * 40 * sizeof(float));
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first == matchTrace(8, make, step)) << "the trace depends on the inputs";
}

TEST_F(BodyTest, AHandlerThatDestroysABodyMidPhaseFreesNothingUnderTheWalk) {
  Handle<Rigidbody> a = body("A", 0, 1, 0);
  Handle<Rigidbody> b = body("B", 10, 1, 0);
  body("C", 20, 1, 0);
  a->getComponent<Pusher>()->onCollision = [](Pusher&, const Collision& collision) {
    destroy(handleOf(collision.gameObject));
  };
  steps(1);
  EXPECT_EQ(trace.take(), "A.Enter(B)") << "B is told nothing more, nor is its pair with C";
  EXPECT_FALSE(b);
  steps(2);
  EXPECT_EQ(trace.take(), "");
  EXPECT_EQ(engine.callbackFailures(), 0);
}

TEST_F(BodyTest, NonFiniteInputsAreRefusedAndTheBodyKeepsItsLastFiniteState) {
  Handle<Rigidbody> b = body("Odd", 5, 1, 0);
  b->getComponent<Pusher>()->onFixed = [](Pusher&) {};
  b->setMass(0);
  EXPECT_EQ(b->mass(), Rigidbody::kMinMass);
  EXPECT_TRUE(log.contains("mass"));
  b->setVelocity({0, 2, 0});
  b->setVelocity({0, std::nanf(""), 0});
  b->addForce({0, std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(b->velocity().y, 2);
  EXPECT_EQ(b->pendingForce().y, 0);
  steps(1);
  const float at = y(b);
  EXPECT_EQ(at, 5 + 2 * kDt);
  b->addForce({0, 3e38f, 0});  // over the minimum mass: an infinite velocity
  steps(1);
  EXPECT_EQ(b->velocity().y, 2);
  EXPECT_EQ(y(b), at);
  EXPECT_TRUE(log.contains("not finite"));
}

TEST_F(BodyTest, APileThatSpreadsFarReachesABodyBeyondItsNeighbours) {
  // Ten boxes 10 high in one place, each ten times as heavy as the one before: each new one
  // drives the pile below it down by about its height, so in one step the first goes down
  // nearly a hundred, through a light body 12.5 below it that was no neighbour of any box.
  std::vector<Handle<Rigidbody>> pile;
  float mass = 1;
  for (int i = 0; i < 10; ++i, mass *= 10) pile.push_back(body("P" + std::to_string(i), 0.5f * float(i), mass, 0));
  Handle<Rigidbody> far = body("Far", -5 - 12.5f - 5, 1, 0);
  steps(1);
  const std::string starts = trace.take();
  EXPECT_NE(starts.find("P3.Enter(Far) Far.Enter(P3)"), std::string::npos) << starts;
  // As every pair walked in every pass leaves them, bit for bit.
  EXPECT_EQ(y(pile[0]), -0x1.645d18p+5f);
  EXPECT_EQ(y(pile[9]), 0x1.5d1748p+2f);
  EXPECT_EQ(y(far), -0x1.d17458p+3f) << "driven up out of the pile's way, not left inside it";
}
}  // namespace
}  // namespace engine
