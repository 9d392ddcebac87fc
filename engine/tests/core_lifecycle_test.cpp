// The lifecycle order written at the top of Component.h, recorded on a small tree.
#include "core_support.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Threads.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Probe;
using testing::trace;

// Drives small trees of Probe behaviours through activation, frames, destruction, exceptions and
// application events, and compares the callbacks that ran with an expected string. Probes write
// "name.Callback" to a shared trace that take() empties, so each expectation depends on where the
// previous one stood. Activation callbacks run inside the call that causes them, while Start and
// the callbacks of destroy() wait for a step. Probes made with a false last argument leave the
// per-frame callbacks out of the trace.
class LifecycleTest : public EngineTest {};

// A (B (D), C) with a second, disabled behaviour "C2" on C; built while A is inactive.
TEST_F(LifecycleTest, ATreeGoesThroughTheDocumentedOrder) {
  Handle<GameObject> a = GameObject::create("A");
  a->setActive(false);
  a->addComponent<Probe>("", false);
  Handle<GameObject> b = probed("B", a.get(), false);
  probed("D", b.get(), false);
  Handle<GameObject> c = probed("C", a.get(), false);
  // C carries two probes, so this one gets a name of its own to tell their entries apart.
  c->addComponent<Probe>("C2", false)->setEnabled(false);
  EXPECT_EQ(trace.take(), "") << "nothing runs for objects that are not active";

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* expected;
  };
  // The steps build on one another and cannot be reordered: each begins in the state the one
  // before it left, and C2 is enabled only in the sixth.
  const Step steps[] = {
      {"activation: parents first, Awake then OnEnable per behaviour; a disabled one gets Awake only",
       [&] { a->setActive(true); },
       "A.Awake A.OnEnable B.Awake B.OnEnable D.Awake D.OnEnable C.Awake C.OnEnable C2.Awake"},
      {"the first frame starts them in the order they were added", [&] { engine.step(); },
       "A.Start B.Start D.Start C.Start"},
      {"deactivation: children first, in sibling order", [&] { a->setActive(false); },
       "D.OnDisable B.OnDisable C.OnDisable A.OnDisable"},
      {"reactivation: OnEnable only", [&] { a->setActive(true); }, "A.OnEnable B.OnEnable D.OnEnable C.OnEnable"},
      {"no second Start", [&] { engine.step(); }, ""},
      {"enabling the disabled one", [&] { c->getComponents<Probe>()[1]->setEnabled(true); }, "C2.OnEnable"},
      {"it starts next frame", [&] { engine.step(); }, "C2.Start"},
      {"destroy waits for the end of the frame", [&] { destroy(a); }, ""},
      {"then children first, each OnDisable then OnDestroy", [&] { engine.step(); },
       "D.OnDisable D.OnDestroy B.OnDisable B.OnDestroy C.OnDisable C.OnDestroy C2.OnDisable C2.OnDestroy "
       "A.OnDisable A.OnDestroy"},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(trace.take(), step.expected) << step.what;
  }
}

TEST_F(LifecycleTest, DeactivatingAParentWhoseChildIsInactiveLeavesTheChildAlone) {
  Handle<GameObject> a = probed("A", nullptr, false);
  Handle<GameObject> b = probed("B", a.get(), false);
  b->setActive(false);
  EXPECT_EQ(trace.take(), "A.Awake A.OnEnable B.Awake B.OnEnable B.OnDisable");
  // B is already disabled through its own flag, so only A has an OnDisable to run.
  a->setActive(false);
  b->setActive(true);  // still under an inactive parent: no state change, no callback
  EXPECT_EQ(trace.take(), "A.OnDisable");
  // B's own flag was set again while A was inactive, so activating A now enables both, parent
  // first.
  a->setActive(true);
  EXPECT_EQ(trace.take(), "A.OnEnable B.OnEnable");
  destroy(b);
  destroy(b);  // twice: a no-op
  // B is destroyed before its first frame: it gets no Start, but having been awake it still gets
  // OnDisable and OnDestroy.
  engine.step();
  EXPECT_EQ(trace.take(), "A.Start B.OnDisable B.OnDestroy");
}

TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsAndUpdatesNextFrame) {
  Time::setFixedDeltaTime(1.0f / 60);  // one fixed step per frame
  Handle<GameObject> host = probed("Host");
  Handle<GameObject> late = GameObject::create("Late");
  // The second frame adds the probe from inside Host.Update, so Late's Awake and OnEnable land
  // between Host's Update and LateUpdate.
  host->getComponent<Probe>()->onUpdate = [&](Probe&) {
    if (Time::frameCount() == 2) late->addComponent<Probe>();
  };
  engine.step();
  // Fixed steps come ahead of Start within a frame, so a behaviour has no FixedUpdate in the frame
  // it starts: Host in this one, Late in the third.
  EXPECT_EQ(trace.take(), "Host.Awake Host.OnEnable Host.Start Host.Update Host.LateUpdate");
  engine.step();
  EXPECT_EQ(trace.take(), "Host.FixedUpdate Host.Update Late.Awake Late.OnEnable Host.LateUpdate")
      << "no Update in the frame it came";
  engine.step();
  EXPECT_EQ(trace.take(), "Host.FixedUpdate Late.Start Host.Update Late.Update Host.LateUpdate Late.LateUpdate")
      << "the fixed steps before its Start are not its own";
}

TEST_F(LifecycleTest, AScenesBehavioursAllAwakeBeforeAnyStartsAndStartBeforeTheirFirstUpdate) {
  SceneManager::registerScene("Room", [] {
    Handle<GameObject> x = GameObject::create("X");
    x->addComponent<Probe>();
    GameObject::create("Y", *x)->addComponent<Probe>();
    trace.add("built");  // no callback while the scene is being built
  });
  SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode) { trace.add("loaded(" + s.name() + ")"); });
  SceneManager::loadScene("Room");
  engine.step();
  // X and Y are active when their probes are added, yet "built" comes first: callbacks are held
  // back until the builder returns, and the loaded event follows the last OnEnable.
  EXPECT_EQ(trace.take(), "built X.Awake X.OnEnable Y.Awake Y.OnEnable loaded(Room)");
  engine.step();
  EXPECT_EQ(trace.take(), "X.Start Y.Start X.Update Y.Update X.LateUpdate Y.LateUpdate");
}

TEST_F(LifecycleTest, DisablingABehaviourStopsItsUpdatesAndDestroyingOneSkipsOnDestroyWithoutAwake) {
  Handle<GameObject> a = probed("A");
  engine.step();
  trace.take();
  a->getComponent<Probe>()->setEnabled(false);
  engine.step();
  EXPECT_EQ(trace.take(), "A.OnDisable");

  Handle<GameObject> sleeping = GameObject::create("Sleeping");
  sleeping->setActive(false);
  // Added under an inactive object, so Awake has not run when the object is destroyed.
  sleeping->addComponent<Probe>();
  destroy(sleeping);
  engine.step();
  EXPECT_EQ(trace.take(), "") << "never awake: neither OnDisable nor OnDestroy";
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedWithItsObjectAndCountedAndTheFrameGoesOn) {
  Handle<GameObject> bad = probed("Bad", nullptr, false);
  Handle<GameObject> good = probed("Good", nullptr, false);
  // Bad was created first and updates ahead of Good, so the exception has to be caught per
  // callback for Good to reach its own Update.
  bad->getComponent<Probe>()->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  engine.runFrames(2);
  EXPECT_EQ(good->getComponent<Probe>()->updates, 2);
  EXPECT_EQ(bad->getComponent<Probe>()->updates, 2) << "it is not dropped for having thrown";
  // One failure for each of the two frames.
  EXPECT_EQ(engine.callbackFailures(), 2);
  EXPECT_TRUE(log.contains("Update of engine::testing::Probe on \"Bad\" threw: boom"));
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedEvenWithTheEnginesOwnLogOff) {
  Handle<GameObject> bad = probed("Bad", nullptr, false);
  // probed() has already run OnEnable once. Deactivating here lets the hook be installed first and
  // then fire on the next activation.
  bad->setActive(false);
  bad->getComponent<Probe>()->onEnable = [](Probe&) { throw std::runtime_error("enable failed"); };
  // Stays off while both exceptions are thrown: the first inside setActive below, the second when
  // the frame runs the posted function.
  setLogEnabled(false);
  bad->setActive(true);
  mainThreadQueue().post([] { throw std::runtime_error("queued failed"); });
  engine.runFrames(1);
  setLogEnabled(true);
  EXPECT_TRUE(log.contains("OnEnable of engine::testing::Probe on \"Bad\" threw: enable failed"));
  EXPECT_TRUE(log.contains("queued failed"));
}

TEST_F(LifecycleTest, ApplicationEventsReachEveryLiveBehaviourInTheDocumentedOrder) {
  probed("A", nullptr, false);
  Handle<GameObject> off = probed("Off", nullptr, false);
  off->setActive(false);  // awake, then deactivated: still live
  // Has no behaviour, so no event may show its name.
  GameObject::create("Never")->setActive(false);
  // Drops the Awake, OnEnable and OnDisable entries of the setup.
  trace.take();

  // Each event reaches all behaviours before the next event begins. Pausing sends FocusLost and
  // then Pause; resuming goes the other way round, Resume before Focus.
  engine.setApplicationPaused(true);
  EXPECT_EQ(trace.take(), "A.FocusLost Off.FocusLost A.Pause Off.Pause");
  engine.setApplicationPaused(true);
  EXPECT_EQ(trace.take(), "") << "no change, no event";
  engine.setApplicationPaused(false);
  EXPECT_EQ(trace.take(), "A.Resume Off.Resume A.Focus Off.Focus");

  Application::quit();
  engine.step();
  Application::reset();
  // A gets its Start in the quitting frame before Quit. Off is inactive and so never started, but
  // Quit reaches it because it was awake.
  EXPECT_EQ(trace.take(), "A.Start A.Quit Off.Quit");
  // The engine still reports the quit after Application has been reset.
  EXPECT_TRUE(engine.hasQuit());
}

}  // namespace
}  // namespace engine
