// Scene loads: when they apply, what they replace, and their events.
#include "core_support.h"
#include "engine/Scene.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Probe;
using testing::trace;

const char* modeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

// Both registered scenes build a single object named after the scene plus "Object", so the scene
// "Game" yields an object called "GameObject" in the traces below. Scene events write to the same
// trace as the probes, which lets one string pin the order between them.
class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    // The loader runs long after this loop has ended; copying the pointer is enough because it
    // points to a string literal.
    for (const char* name : {"Lobby", "Game"})
      SceneManager::registerScene(name, [this, name] { probed(std::string(name) + "Object", nullptr, false); });
    SceneManager::sceneLoaded().add(
        [](Scene s, LoadSceneMode mode) { trace.add("loaded(" + s.name() + "," + modeName(mode) + ")"); });
    SceneManager::sceneUnloaded().add([](Scene s) { trace.add("unloaded(" + s.name() + ")"); });
  }
};

struct Counter : Behaviour {
  int calls = 0;
  // The key must match the string given to invokeRepeating. The downcast holds because a Counter
  // registers the operation on itself.
  Counter() { registerOperation("Count", [](Behaviour& b) { ++static_cast<Counter&>(b).calls; }); }
};

// It never ends on its own and writes through the pointer on each resumption, so the int has to
// outlive the frames that are run.
Routine count(int* steps) {
  for (;;) {
    ++*steps;
    co_await nextFrame();
  }
}

TEST_F(SceneTest, ASingleLoadAtTheEndOfTheFrameReplacesEverythingButKeptObjects) {
  Handle<GameObject> old = probed("Old", nullptr, false);
  Handle<GameObject> kept = probed("Kept", nullptr, false);
  kept->keepAcrossLoads();
  Handle<Counter> counter = kept->addComponent<Counter>();
  counter->invokeRepeating("Count", 0, 0);
  int steps = 0;
  counter->startRoutine(count(&steps));
  // The hook runs although these probes do not record frames: Probe::Update calls onUpdate either
  // way. The second step is frame 2, so "asked" comes first and the replacement follows at the end
  // of that same frame.
  kept->getComponent<Probe>()->onUpdate = [](Probe&) {
    if (Time::frameCount() == 2) {
      SceneManager::loadScene("Lobby");
      trace.add("asked");
    }
  };
  engine.step();
  trace.take();

  engine.step();
  EXPECT_EQ(trace.take(), "asked Old.OnDisable Old.OnDestroy unloaded(Untitled) LobbyObject.Awake LobbyObject.OnEnable "
                          "loaded(Lobby,Single)");
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  engine.step();
  EXPECT_EQ(trace.take(), "LobbyObject.Start") << "Start in the next frame, before any Update";

  ASSERT_TRUE(kept);
  // A kept object reports a scene of its own, which sceneCount() above did not count.
  EXPECT_EQ(kept->scene().name(), "KeptAcrossLoads");
  // One step when the routine starts, up to its first await, plus one for each of the three
  // frames: 1 + 3 = 4. The repeated invocation has no such early run, hence 3 calls.
  EXPECT_EQ(steps, 4) << "a kept object's routines go on";
  EXPECT_EQ(counter->calls, 3) << "and so do its invocations";
  EXPECT_EQ(GameObject::find("LobbyObject")->scene(), SceneManager::activeScene());
}

TEST_F(SceneTest, AnAdditiveLoadAddsAScenesAndAnUnloadTakesItAway) {
  Handle<GameObject> old = probed("Old", nullptr, false);
  engine.step();
  trace.take();
  SceneManager::loadScene("Game", LoadSceneMode::Additive);
  engine.step();
  EXPECT_EQ(trace.take(), "GameObject.Awake GameObject.OnEnable loaded(Game,Additive)");
  EXPECT_TRUE(old);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::activeScene().name(), "Untitled");
  Scene game = SceneManager::sceneByName("Game");
  EXPECT_TRUE(game.isLoaded());
  ASSERT_EQ(game.rootObjects().size(), 1u);

  // The unload is only accepted here. The next frame still runs the object's Start before the
  // scene goes at its end.
  EXPECT_TRUE(SceneManager::unloadScene("Game"));
  engine.step();
  EXPECT_EQ(trace.take(), "GameObject.Start GameObject.OnDisable GameObject.OnDestroy unloaded(Game)");
  EXPECT_FALSE(game.isLoaded());
  EXPECT_EQ(game.name(), "Game") << "a scene value keeps its name";
  EXPECT_EQ(SceneManager::sceneCount(), 1);

  EXPECT_FALSE(SceneManager::unloadScene("Untitled")) << "the only scene stays";
  EXPECT_FALSE(SceneManager::unloadScene("Game")) << "not loaded";
  engine.step();
  EXPECT_EQ(trace.take(), "");
  EXPECT_TRUE(old);
}

TEST_F(SceneTest, TheLastOfTwoSingleLoadsWinsAndAnUnknownNameChangesNothing) {
  Handle<GameObject> old = probed("Old", nullptr, false);
  engine.step();
  trace.take();
  EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
  EXPECT_TRUE(log.contains("no scene named \"Nowhere\" is registered"));
  // Names come back sorted, not in the order of registration, which was Lobby and then Game.
  EXPECT_EQ(SceneManager::registeredNames(), (std::vector<std::string>{"Game", "Lobby"}));
  engine.step();
  EXPECT_EQ(trace.take(), "");
  EXPECT_TRUE(old);

  // Lobby is never built: the trace holds no LobbyObject line, only the teardown of the old scene
  // and Game.
  SceneManager::loadScene("Lobby");
  SceneManager::loadScene("Game");
  engine.step();
  EXPECT_EQ(trace.take(),
            "Old.OnDisable Old.OnDestroy unloaded(Untitled) GameObject.Awake GameObject.OnEnable loaded(Game,Single)");
}

TEST_F(SceneTest, ALoadAskedForWhileOneIsAppliedWaitsForTheNextFrame) {
  // Were the nested request applied at once, Game would already be active after the first step.
  SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode) {
    if (s.name() == "Lobby") SceneManager::loadScene("Game");
  });
  SceneManager::loadScene("Lobby");
  engine.step();
  EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
  engine.step();
  EXPECT_EQ(SceneManager::activeScene().name(), "Game");
}

}  // namespace
}  // namespace engine
