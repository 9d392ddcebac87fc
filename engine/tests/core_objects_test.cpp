// Objects: transforms, the tree, searches, destroy and dead handles, instantiate and templates.
#include "core_support.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::Probe;
using testing::trace;

// Builds small object trees and checks what holds after moving, searching, destroying and copying
// them. Most tests read state back straight after the call, since tree changes and dead handles
// show at once; only callbacks of destroyed objects wait for the end of a frame. Where callbacks
// matter, Probe behaviours write to the shared trace, and take() both reads and empties it.
// Refused operations are checked through the log and the unchanged state.
class ObjectsTest : public EngineTest {};

// Compares each axis with an absolute tolerance, since rotation through a quaternion leaves small
// rounding errors.
void expectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(ObjectsTest, WorldValuesComposeUpTheChainAndPointTransformsAreInverses) {
  Handle<GameObject> parent = GameObject::create("Parent");
  Transform& p = parent->transform();
  p.setLocalPosition({10, 0, 0});
  p.setLocalRotation(Quaternion::euler({0, 90, 0}));  // right turns to back
  p.setLocalScale({2, 2, 2});
  Handle<GameObject> child = GameObject::create("Child", *parent);
  Transform& c = child->transform();
  c.setLocalPosition({1, 0, 0});
  c.setLocalScale({1, 3, 1});

  // The child's offset (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (10, 0,
  // 0), giving (10, 0, -2).
  expectNear(c.position(), {10, 0, -2}, "scale, then rotation, then position");
  expectNear(c.lossyScale(), {2, 6, 2}, "scales multiply");
  // The child's own scale makes it (0, 3, 0) and its offset (1, 3, 0); the parent then scales to
  // (2, 6, 0), turns to (0, 6, -2) and moves to (10, 6, -2).
  expectNear(c.transformPoint({0, 1, 0}), {10, 6, -2}, "a point of the child");
  for (Vector3 world : {Vector3{3, -4, 5}, Vector3{10, 6, -2}})
    expectNear(c.transformPoint(c.inverseTransformPoint(world)), world, "round trip");

  // Stored as a local value under the parent: (0, 0, -5), which scales to (0, 0, -10), turns to
  // (-10, 0, 0) and cancels the parent's offset.
  c.setPosition({0, 0, 0});
  expectNear(c.position(), {0, 0, 0}, "setting the world position");
  // Without a parent, local and world values are the same, so the former world scale (2, 6, 2) has
  // to become the local one.
  c.setParent(nullptr);  // keeps the world values
  expectNear(c.localPosition(), {0, 0, 0}, "world position kept");
  expectNear(c.localScale(), {2, 6, 2}, "world scale kept");
  // The local zero now means the parent's own origin, (10, 0, 0).
  c.setParent(&p, false);  // keeps the local ones
  expectNear(c.localPosition(), {0, 0, 0}, "local position kept");
  expectNear(c.position(), {10, 0, 0}, "so the world one moved");
}

TEST_F(ObjectsTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  Handle<GameObject> root = GameObject::create("Root");
  for (const char* name : {"a", "b", "c", "d"}) GameObject::create(name, *root);
  // Reads the children afresh on each call, so it shows the order after the latest move.
  auto names = [&] {
    std::string s;
    for (Transform* t : root->transform().children()) s += t->gameObject().name();
    return s;
  };
  Transform& c = *root->transform().find("c");
  EXPECT_EQ(c.siblingIndex(), 2);
  struct Move {
    std::function<void()> act;
    const char* order;
  };
  // Each move starts from the order the previous one left. Index 99 is past the end and is taken
  // as last; the final move makes "a" a root, which leaves three children.
  const Move moves[] = {
      {[&] { c.setAsFirstSibling(); }, "cabd"},
      {[&] { c.setAsLastSibling(); }, "abdc"},
      {[&] { c.setSiblingIndex(1); }, "acbd"},
      {[&] { c.setSiblingIndex(99); }, "abdc"},
      {[&] { root->transform().child(0)->setParent(nullptr); }, "bdc"},
  };
  for (const Move& move : moves) {
    move.act();
    EXPECT_EQ(names(), move.order);
  }
  // Root was created first and holds index 0, so the detached "a" comes after it.
  EXPECT_EQ(GameObject::find("a")->transform().siblingIndex(), 1) << "a root's index among its scene's roots";
}

TEST_F(ObjectsTest, SearchesSeeActiveObjectsOfLoadedScenesUnlessToldOtherwise) {
  Handle<GameObject> canvas = GameObject::create("Canvas");
  Handle<GameObject> popup = GameObject::create("Popup", *canvas);
  Handle<GameObject> title = GameObject::create("Title", *popup);
  title->addComponent<Probe>("", false);
  Handle<GameObject> hidden = GameObject::create("Hidden", *canvas);
  Handle<Probe> hiddenProbe = hidden->addComponent<Probe>("", false);
  hidden->setActive(false);

  // A bare name is found at any depth, while a name with slashes is followed from a root down.
  EXPECT_EQ(GameObject::find("Title"), title);
  EXPECT_EQ(GameObject::find("Canvas/Popup/Title"), title);
  EXPECT_EQ(GameObject::find("Popup/Title"), nullptr) << "a path starts at a root";
  EXPECT_EQ(GameObject::find("Hidden"), nullptr) << "inactive";
  EXPECT_EQ(canvas->transform().find("Popup/Title"), &title->transform());
  EXPECT_EQ(canvas->transform().find("Hidden"), &hidden->transform()) << "child paths see inactive ones";

  EXPECT_EQ(canvas->getComponentInChildren<Probe>(), title->getComponent<Probe>());
  EXPECT_EQ(canvas->getComponentsInChildren<Probe>().size(), 1u);
  // Passing true takes in inactive objects, which adds Hidden's probe.
  EXPECT_EQ(canvas->getComponentsInChildren<Probe>(true).size(), 2u);
  // The search upwards begins at the object itself, so Title's own Transform is the answer, not
  // Popup's. The next line finds Hidden's own probe in the same way.
  EXPECT_EQ(title->getComponentInParent<Transform>(), handleOf(title->transform()));
  EXPECT_EQ(hidden->getComponentInParent<Probe>(true), hiddenProbe);
  EXPECT_EQ(GameObject::findObjectOfType<Probe>(), title->getComponent<Probe>());
  EXPECT_EQ(GameObject::findObjectOfType<Probe>(true), title->getComponent<Probe>());
  // Now both probes sit on inactive objects: the plain search finds none, and the one with true
  // still returns Title's first.
  title->setActive(false);
  EXPECT_EQ(GameObject::findObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(GameObject::findObjectOfType<Probe>(true), title->getComponent<Probe>());
}

TEST_F(ObjectsTest, ADestroyedSubtreeReadsNoneAtOnceAndGoingThroughItIsACheckedError) {
  Handle<GameObject> root = probed("Root", nullptr, false);
  Handle<GameObject> leaf = probed("Leaf", root.get(), false);
  Handle<Probe> probe = leaf->getComponent<Probe>();
  Handle<Transform> transform = handleOf(leaf->transform());
  Handle<GameObject> parent = GameObject::create("Parent");
  // Moved under an object that survives, so the destroyed tree's removal can be seen in that
  // object's child count.
  root->transform().setParent(&parent->transform());
  engine.step();
  trace.take();

  destroy(root);
  // The handles to the child object, its probe and its transform die with the root, though only
  // the root was passed to destroy.
  for (bool none : {!root, !leaf, !probe, !transform, root == nullptr, probe.get() == nullptr}) EXPECT_TRUE(none);
  EXPECT_EQ(parent->transform().childCount(), 0) << "out of the tree at once";
  EXPECT_EQ(GameObject::find("Leaf"), nullptr);
  // Going through a dead handle with -> or * throws, whereas get() and comparison with nullptr
  // above just report none.
  EXPECT_THROW(leaf->name(), DeadHandle);
  EXPECT_THROW(*probe, DeadHandle);
  destroy(root);  // twice: nothing
  EXPECT_EQ(trace.take(), "") << "the callbacks wait for the end of the frame";
  engine.step();
  EXPECT_EQ(trace.take(), "Leaf.OnDisable Leaf.OnDestroy Root.OnDisable Root.OnDestroy");

  // Created after the step has freed the subtree, so a slot may be reused; a handle therefore
  // cannot be matched by slot alone.
  Handle<GameObject> next = GameObject::create("Next");
  EXPECT_FALSE(root) << "a new object in a reused slot does not revive an old handle";
  EXPECT_NE(next, root);
}

TEST_F(ObjectsTest, ADelayedDestroyWaitsForGameTime) {
  Handle<GameObject> o = probed("Later", nullptr, false);
  destroy(o, 1.0f);
  // 59 frames are about 0.983 s, one frame short of the delay. The ten frames at scale 0 would
  // pass it if real time counted.
  engine.runFrames(59, 1.0 / 60);
  EXPECT_TRUE(o);
  Time::setTimeScale(0);
  engine.runFrames(10, 1.0 / 60);
  EXPECT_TRUE(o) << "held at time scale 0";
  Time::setTimeScale(1);
  engine.runFrames(2, 1.0 / 60);  // the first of them still has scale 0
  EXPECT_FALSE(o);
}

TEST_F(ObjectsTest, DestroyImmediateWorksBetweenFramesAndIsRefusedInsideCallbacks) {
  Handle<GameObject> now = probed("Now", nullptr, false);
  trace.take();
  // No frame is running here, so both callbacks run inside the call and the handle is dead on
  // return.
  destroyImmediate(now);
  EXPECT_EQ(trace.take(), "Now.OnDisable Now.OnDestroy");
  EXPECT_FALSE(now);

  Handle<GameObject> self = probed("Self", nullptr, false);
  self->getComponent<Probe>()->onUpdate = [](Probe& p) { destroyImmediate(p.gameObject()); };
  engine.step();
  EXPECT_TRUE(self);
  EXPECT_TRUE(log.contains("use destroy(), which frees it at the end of the frame"));
  // The refusal counts as a failure of the Update that asked for it, and the object lives on.
  EXPECT_EQ(engine.callbackFailures(), 1);
}

TEST_F(ObjectsTest, ReparentingThatWouldMakeACycleIsRefusedAndOnlyRootsCanBeKept) {
  Handle<GameObject> a = GameObject::create("A");
  Handle<GameObject> b = GameObject::create("B", *a);
  // B is already A's child. The call is logged and changes nothing, so A stays a root.
  a->transform().setParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.contains("would make a cycle"));
  // B is not a root, so it has to stay in A's scene.
  b->keepAcrossLoads();
  EXPECT_EQ(b->scene(), a->scene());
  EXPECT_TRUE(log.contains("only roots can be kept"));
}

// A row whose behaviour refers to its own label and to an object outside the row.
struct Row : Behaviour {
  Handle<GameObject> label, outside;
  int value = 0;
};

TEST_F(ObjectsTest, InstantiateCopiesTheTreeAndPointsInnerHandlesAtTheCopy) {
  Handle<GameObject> board = GameObject::create("Board");
  Handle<GameObject> row = GameObject::create("Row");
  row->setTag("Item");
  row->setLayer(5);
  Handle<GameObject> label = GameObject::create("Label", *row);
  // The only Probe in the tree: Row traces nothing, so the expected callbacks name Label alone.
  label->addComponent<Probe>();
  Handle<Row> behaviour = row->addComponent<Row>();
  behaviour->label = label;
  behaviour->outside = board;
  behaviour->value = 7;
  row->transform().setLocalPosition({1, 2, 3});
  // The offset tells local from world placement: a copy that keeps its local (1, 2, 3) under the
  // board stands at (101, 2, 3) in the world.
  board->transform().setLocalPosition({100, 0, 0});
  trace.take();

  Handle<GameObject> copy = instantiate(*row, &board->transform());
  EXPECT_EQ(trace.take(), "Label.Awake Label.OnEnable") << "callbacks of the copy inside the call";
  EXPECT_EQ(copy->name(), "Row(Clone)");
  EXPECT_EQ(copy->tag(), "Item");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().parent(), &board->transform());
  expectNear(copy->transform().localPosition(), {1, 2, 3}, "local values under the parent");
  Handle<Row> copied = copy->getComponent<Row>();
  EXPECT_EQ(copied->value, 7);
  // The checks below go through this handle, which would throw if it were none, so the test ends
  // here in that case.
  ASSERT_TRUE(copied->label);
  EXPECT_EQ(copied->label->name(), "Label") << "children keep their names";
  EXPECT_EQ(copied->label->transform().parent(), &copy->transform()) << "the copy's own label";
  EXPECT_EQ(copied->outside, board) << "outside the tree: unchanged";
  EXPECT_EQ(behaviour->label, label) << "the original untouched";

  // With true the world place is kept instead, which makes the local position (-99, 2, 3).
  Handle<GameObject> world = instantiate(*row, &board->transform(), true);
  expectNear(world->transform().position(), {1, 2, 3}, "keepWorld: the original's world place");

  row->setActive(false);
  // Drops the callbacks caused by the second copy and by deactivating the row.
  trace.take();
  Handle<GameObject> asleep = instantiate(*row);
  EXPECT_FALSE(asleep->activeSelf()) << "the copy keeps the original's active flag";
  EXPECT_EQ(trace.take(), "") << "and an inactive copy gets no callbacks";
}

TEST_F(ObjectsTest, TemplatesAreBuiltOnceGetNoCallbacksAndCopiesOfThemDo) {
  int builds = 0;
  // The counter is captured by reference, so the builder may run only while this test's body does.
  registerTemplate("Prefabs/Coin", [&](GameObject& coin) {
    ++builds;
    coin.addComponent<Probe>();
    GameObject::create("Shine", coin)->addComponent<Probe>();
  });
  // A backslash names the same template as the slash it was registered with, and the last part of
  // the path becomes the object's name.
  Handle<GameObject> coin = loadTemplate("Prefabs\\Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_TRUE(coin->isTemplate());
  EXPECT_EQ(loadTemplate("Prefabs/Coin"), coin);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(loadTemplate("Prefabs/Missing")) << "a missing template is none, not an error";
  EXPECT_EQ(GameObject::find("Coin"), nullptr) << "not in any loaded scene";
  engine.step();
  EXPECT_EQ(trace.take(), "") << "templates get no callbacks";

  Handle<GameObject> copy = instantiate(*coin);
  // Only the copied root gets the suffix; Shine keeps its name.
  EXPECT_EQ(trace.take(), "Coin(Clone).Awake Coin(Clone).OnEnable Shine.Awake Shine.OnEnable");
  EXPECT_EQ(copy->scene(), SceneManager::activeScene());

  // Captured by reference, so the test can let the same builder fail first and succeed later.
  bool fail = true;
  registerTemplate("Prefabs/Flaky", [&](GameObject&) {
    if (fail) throw std::runtime_error("not yet");
  });
  EXPECT_FALSE(loadTemplate("Prefabs/Flaky"));
  EXPECT_TRUE(log.contains("the builder of template \"Prefabs/Flaky\" threw: not yet"));
  fail = false;
  // The failed load was not stored as a result: the builder runs again and this time returns
  // normally.
  EXPECT_TRUE(loadTemplate("Prefabs/Flaky")) << "a later load tries again";

  registerTemplate("Prefabs/FromObject", *copy);
  Handle<GameObject> stored = loadTemplate("Prefabs/FromObject");
  // A template made from an object keeps that object's name; neither the path nor another suffix
  // replaces it.
  EXPECT_EQ(stored->name(), "Coin(Clone)");
  EXPECT_TRUE(stored->isTemplate());
  EXPECT_EQ(trace.take(), "");
}

}  // namespace
}  // namespace engine
