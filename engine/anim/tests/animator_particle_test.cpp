/*
 * Steps an animator and a particle system through frames of 1/60 s in a test-mode engine and
 * compares their state with times worked out by hand. The animator half builds its controller in
 * code, and a behaviour on the same object records when clip events reach it. The particle half
 * sets an emitter with round numbers, so that counts and positions follow from the elapsed time.
 * Both fixtures rest on the shared one, whose engine is built before their constructors create
 * objects, and which collects the logged warnings and counts the frames that move the draw clock.
 */
#include <gtest/gtest.h>

#include "anim_support.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace engine::anim {
namespace {

using testing::AnimTest;
using testing::near;

// Records when its operations run and the argument of the event that called them.
class Listener : public Behaviour {
 public:
  Listener() {
    // The operation is handed a plain Behaviour, so it casts back to the type that registered it.
    // The cast holds because a Listener registers this for itself.
    registerOperation("OnCount", [](Behaviour& self) {
      auto& me = static_cast<Listener&>(self);
      me.calls.push_back(Time::time());
      // An event's argument isn't passed to the operation; it is read from the animator, which has
      // a firing event while it delivers one and null afterwards.
      if (Handle<Animator> animator = me.getComponent<Animator>(); animator && animator->firingEvent())
        me.arguments.push_back(animator->firingEvent()->intParameter);
    });
  }
  std::vector<double> calls;
  std::vector<int> arguments;
};

// The event of "Done" names an operation that Listener never registers, which gives the
// unknown-operation test its warning. "Done" leaves by exit time alone: the whole of its 0.5-s
// clip, then "Idle".
std::shared_ptr<const AnimatorController> countdown() {
  AnimatorController c;
  c.states = {{"Idle", "idle", 1, true, {}},
              {"Count", "count", 1, true, {{0.3f, "OnCount", 7, 0, ""}}},
              {"Done", "done", 0.5f, false, {{0, "Missing", 0, 0, ""}}}};
  c.transitions = {{"Idle", "Count", "count", {}, false, 1},
                   {"Count", "Done", "", {{"Finish", true}}, false, 1},
                   {"Done", "Idle", "", {}, true, 1}};
  return std::make_shared<AnimatorController>(std::move(c));
}

struct AnimatorTest : AnimTest {
  AnimatorTest() {
    object = GameObject::create("Counter");
    listener = object->addComponent<Listener>();
    animator = object->addComponent<Animator>();
    animator->setController(countdown());
  }
  Handle<GameObject> object;
  Handle<Listener> listener;
  Handle<Animator> animator;
};

TEST_F(AnimatorTest, TriggersBoolsAndExitTimesMoveTheStateMachine) {
  EXPECT_EQ(animator->currentState(), "Idle");
  engine.runFrames(3, 1.0 / 60);
  EXPECT_EQ(animator->currentState(), "Idle");
  // A trigger only asks for the transition: the state changes in the next frame, and that uses the
  // trigger up.
  animator->setTrigger("count");
  engine.runFrames(1, 1.0 / 60);
  EXPECT_EQ(animator->currentState(), "Count");
  EXPECT_FALSE(animator->isTriggerSet("count"));  // used up by the transition

  animator->setBool("Finish", true);
  engine.runFrames(1, 1.0 / 60);
  EXPECT_EQ(animator->currentState(), "Done");
  // 0.45 s is short of the 0.5-s clip, and the further 0.1 s takes it past the end.
  runSeconds(0.45);
  EXPECT_EQ(animator->currentState(), "Done");
  runSeconds(0.1);  // the clip's end: back to Idle
  EXPECT_EQ(animator->currentState(), "Idle");

  // Reset before a frame has run, the trigger must leave no transition behind.
  animator->setTrigger("count");
  animator->resetTrigger("count");
  engine.runFrames(2, 1.0 / 60);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FALSE(animator->play("Nowhere"));
  EXPECT_EQ(animator->currentState(), "Idle");
}

// The clip lasts 1 s with its event at 0.3, so running 2 / speed covers two passes. At speed 2
// that is 1 s of game time, with calls at 0.15 and 0.65 s.
TEST_F(AnimatorTest, AClipEventCallsItsOperationOncePerPassAtItsTimeScaledBySpeed) {
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    listener->calls.clear();
    animator->speed = speed;
    animator->play("Count");
    const double enteredAt = Time::time();
    runSeconds(2 / speed);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_NEAR(listener->calls[0] - enteredAt, 0.3 / speed, 1e-4);
    EXPECT_NEAR(listener->calls[1] - enteredAt, 1.3 / speed, 1e-4);
  }
  // The arguments aren't cleared between the speeds: two passes at two speeds leave four sevens.
  EXPECT_EQ(listener->arguments, (std::vector<int>{7, 7, 7, 7}));
  EXPECT_EQ(animator->firingEvent(), nullptr);
}

TEST_F(AnimatorTest, AnUnknownOperationIsLoggedAndDisabledOrZeroSpeedAnimatorsHold) {
  animator->play("Done");
  // Cleared after play(), so the warning counted has to come from the frames. There are two frames
  // but one warning: the event at time 0 fires on entering and not again.
  warnings.clear();
  engine.runFrames(2, 1.0 / 60);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Missing\""), std::string::npos);

  // Either half second alone would carry "Count" past its event at 0.3, so an empty call list
  // shows that both ways of holding work.
  animator->play("Count");
  animator->setEnabled(false);
  runSeconds(0.5);
  animator->setEnabled(true);
  animator->speed = 0;
  runSeconds(0.5);
  EXPECT_TRUE(listener->calls.empty());
  EXPECT_EQ(animator->normalizedTime(), 0);
}

// The lookup goes by clip name, "done", not by the state's name, "Done".
TEST_F(AnimatorTest, ClipLengthsByNameAreOneWhenTheClipIsMissing) {
  EXPECT_FLOAT_EQ(animator->clipLength("done"), 0.5f);
  EXPECT_FLOAT_EQ(animator->clipLength("FloatingNumberAnimation"), 1);
}

// --- particles ---

struct ParticleTest : AnimTest {
  ParticleTest() {
    object = GameObject::create("Burst");
    object->transform().setPosition({10, 0, 0});
    particles = object->addComponent<ParticleSystem>();
    particles->duration = 0.5f;
    particles->emissionCount = 5;  // one every 0.1 s
    particles->lifetime = 1;
    particles->startSpeed = 60;
  }
  Handle<GameObject> object;
  Handle<ParticleSystem> particles;
};

TEST_F(ParticleTest, PlayedParticlesEmitOverTheDurationAndPlayingEndsWithTheLastLifetime) {
  EXPECT_FALSE(particles->isPlaying());
  particles->play();
  EXPECT_TRUE(particles->isPlaying());
  runSeconds(0.25);
  EXPECT_EQ(particles->particleCount(), 3);  // due at 0, 0.1, 0.2
  std::vector<Vector3> at = particles->particlePositions();
  // The first left at once along +x: 0.25 s at 60 units a second.
  EXPECT_TRUE(near(at[0], {25, 0, 0}, 1e-2f));
  // At 0.75 s all five are out, the last since 0.4 s, and the first has 0.25 s still to live.
  runSeconds(0.5);
  EXPECT_EQ(particles->particleCount(), 5);
  EXPECT_FALSE(particles->isEmitting());

  // A plain stop() leaves live particles to age. The two runs after it end at 1.35 and 1.45 s, on
  // either side of the last one's end at 1.4 s.
  particles->stop();
  runSeconds(0.6);  // the last, emitted at 0.4 s, lives until 1.4 s
  EXPECT_TRUE(particles->isPlaying());
  runSeconds(0.1);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(ParticleTest, AStopThatClearsEndsAtOnceAndPauseHoldsEverything) {
  particles->loop = true;
  particles->play();
  runSeconds(0.25);
  particles->pause();
  EXPECT_FALSE(particles->isPlaying());
  const std::vector<Vector3> held = particles->particlePositions();
  runSeconds(1);
  EXPECT_EQ(particles->particlePositions().size(), held.size());
  EXPECT_TRUE(near(particles->particlePositions()[0], held[0]));
  particles->play();
  EXPECT_TRUE(particles->isPlaying());
  // Played time is now 2.25 s, as the paused second doesn't count. Alive are those emitted from
  // 1.3 to 2.2 s, one every 0.1 s: ten.
  runSeconds(2);  // looping: five a cycle, each living a second
  EXPECT_EQ(particles->particleCount(), 10);
  particles->stop(ParticleSystem::Stop::EmittingAndClear);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->particleCount(), 0);
}

// The figure gives three boxes and the single frame one dot, since the second particle is due only
// at 0.1 s. The dot started at the object's x of 10 and moved 60 / 60 = 1 unit, to 11.
TEST_F(ParticleTest, ParticlesAreDotsOfTheDrawListInSortingOrder) {
  Handle<SkeletonAnimation> s = figure();
  s->sortingOrder = 3;
  particles->sortingOrder = 4;
  particles->play();
  engine.runFrames(1, 1.0 / 60);
  std::vector<WorldItem> items = worldDrawList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, WorldItem::Kind::Box);
  EXPECT_EQ(items[3].kind, WorldItem::Kind::Dot);
  EXPECT_TRUE(near(items[3].position, {11, 0, 0}, 1e-2f));
  EXPECT_EQ(items[3].owner, object);
}

TEST_F(ParticleTest, LiveParticlesMoveTheDrawClockEachStepAndOnceMoreAsTheLastGoes) {
  EXPECT_EQ(framesThatMoveTheDrawClock(3), 0) << "not played";
  particles->play();
  // These 60 frames take the system to 1 s. The first particle goes about then, but four others
  // are still moving.
  EXPECT_EQ(framesThatMoveTheDrawClock(60), 60) << "emitting, then ageing";
  particles->pause();
  EXPECT_EQ(framesThatMoveTheDrawClock(3), 0) << "paused";
  particles->play();
  // The last, emitted at 0.4 s, goes at 1.4 s: 24 frames on, the one that sees it go among them.
  EXPECT_EQ(framesThatMoveTheDrawClock(30), 24);
  EXPECT_FALSE(particles->isPlaying());
  particles->play();
  engine.runFrames(3, 1.0 / 60);
  const uint64_t before = DrawChanges::now();
  // Clearing live particles changes the drawing outside a step, so the clock has to move within
  // the call itself.
  particles->stop(ParticleSystem::Stop::EmittingAndClear);
  EXPECT_NE(DrawChanges::now(), before) << "the live ones cleared";
  EXPECT_EQ(framesThatMoveTheDrawClock(3), 0) << "cleared";
}

}  // namespace
}  // namespace engine::anim
