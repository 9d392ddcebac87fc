/*
 * Exercises the scene's object pool through its static calls: what prewarming, spawning, recycling
 * and destroying do to the names, parents, active state and counts of copies. The fixture
 * registers two templates by path and loads one of them, and that loaded template then serves as
 * the key of its pool. Handles turn false once their object is destroyed, so a test watches
 * destruction through a handle it kept. Prewarmed copies are numbered (Row1) while copies made on
 * demand end in (Clone), so a name tells where a copy came from.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FrameworkEngineTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "framework/ScenePool.h"

namespace vintor {
namespace {

using engine::GameObject;
using engine::Handle;
using Object = ScenePool::Object;

// A row of a list; counts the callbacks a pooled copy gets.
struct Row : engine::Behaviour {
  int awakes = 0, enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

class Pools : public testing::FrameworkEngineTest {
 protected:
  Pools() {
    // Registration comes first because loadTemplate below looks the path up. Bubble is registered
    // but not loaded here, so the by-name test is the one that makes the pool load it.
    engine::registerTemplate("Prefabs/Row", [](GameObject& row) { row.addComponent<Row>(); });
    engine::registerTemplate("Prefabs/Bubble", [](GameObject&) {});
    row = engine::loadTemplate("Prefabs/Row");
    list = GameObject::create("List");
  }
  // Looked up by name at each call, so no handle is carried across a ResetPool or a scene change.
  Object poolObject() const { return GameObject::find("ScenePool"); }
  // A dead or empty handle prints as "none" instead of being dereferenced, so a destroyed copy
  // shows up as a readable mismatch.
  static std::string names(const std::vector<Object>& objects) {
    std::string joined;
    for (const Object& o : objects) joined += (joined.empty() ? "" : " ") + (o ? o->name() : std::string("none"));
    return joined;
  }

  Object row;
  Object list;
};

TEST_F(Pools, PrewarmedCopiesAreNamedInactiveAndParkedUnderThePoolAndTheTemplateKeepsItsState) {
  // Both states of the template matter: copies must be born idle even from an active one, and the
  // template must come out in the state it went in.
  for (bool templateActive : {true, false}) {
    // Without the reset the second pass would test nothing, since CreatePool leaves a registered
    // template's pool as it is.
    ScenePool::ResetPool();
    row->setActive(templateActive);
    ScenePool::CreatePool(row, 3);
    std::vector<Object> idle = ScenePool::GetPooled(row);
    EXPECT_EQ(names(idle), "Row1 Row2 Row3");
    for (const Object& copy : idle) {
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->transform().parent(), &poolObject()->transform());
      EXPECT_EQ(copy->getComponent<Row>()->awakes, 0);  // idle from birth
    }
    EXPECT_EQ(row->activeSelf(), templateActive);
  }
  ScenePool::CreatePool(row, 5);  // registered already: neither grown nor shrunk
  EXPECT_EQ(ScenePool::CountPooled(row), 3);
  Object bubble = engine::loadTemplate("Prefabs/Bubble");
  // A pool of size zero still registers its template, which is why the spawn below succeeds
  // although its path leads nowhere.
  ScenePool::CreatePool(bubble, 0);
  EXPECT_EQ(ScenePool::CountPooled(bubble), 0);
  EXPECT_EQ(ScenePool::Spawn("Bubble", "Prefabs/Nowhere")->name(), "Bubble(Clone)");  // found by name: registered
}

TEST_F(Pools, SpawnsReuseRecycledCopiesOldestFirstAndMakeNewOnesWhenNoneIsIdle) {
  Object a = ScenePool::Spawn(row, &list->transform(), {1, 2, 0});
  Object b = ScenePool::Spawn(row, &list->transform());
  EXPECT_EQ(names({a, b}), "Row(Clone) Row(Clone)");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().localPosition(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(ScenePool::GetTemplateForSpawnedObject(a), row);
  // The order of these two calls fixes the order of reuse checked below: a went back first, so it
  // leaves first.
  ScenePool::Recycle(a);
  ScenePool::Recycle(b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &poolObject()->transform());
  EXPECT_FALSE(ScenePool::IsSpawned(a));
  EXPECT_EQ(ScenePool::CountSpawned(row), 0);
  EXPECT_EQ(ScenePool::CountPooled(row), 2);

  Object first = ScenePool::Spawn(row, &list->transform(), {0, 5, 0});
  Object second = ScenePool::Spawn(row, &list->transform());
  // Two copies were idle and this is the third spawn, so it has to be a new object.
  Object third = ScenePool::Spawn(row, &list->transform());
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  EXPECT_NE(third, a);
  EXPECT_NE(third, b);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().parent(), &list->transform());
  EXPECT_EQ(list->transform().child(1), &b->transform());  // a re-parented copy becomes the last child
  EXPECT_EQ(first->transform().localPosition(), engine::Vector3(0, 5, 0));
  // One wake for the copy's whole life, but one enable per spawn: two after spawn, recycle and
  // spawn.
  EXPECT_EQ(first->getComponent<Row>()->awakes, 1);
  EXPECT_EQ(first->getComponent<Row>()->enables, 2);
  EXPECT_EQ(ScenePool::CountSpawned(row), 3);
}

TEST_F(Pools, AnIdleCopyDestroyedByOtherCodeIsSkipped) {
  ScenePool::CreatePool(row, 2);
  std::vector<Object> idle = ScenePool::GetPooled(row);
  // The pool is not told of this. The count still falls from 2 to 1, and the next spawn passes
  // over Row1 and gives Row2.
  engine::destroy(idle[0]);
  EXPECT_EQ(ScenePool::CountPooled(row), 1);
  EXPECT_EQ(ScenePool::Spawn(row)->name(), "Row2");
  // Row1 is dead and Row2 is out, so nothing is idle and a copy is made on demand.
  EXPECT_EQ(ScenePool::Spawn(row)->name(), "Row(Clone)");
}

TEST_F(Pools, RecyclingAnObjectThePoolDidNotHandOutDestroysIt) {
  Object stranger = GameObject::create("Stranger");
  ScenePool::Recycle(stranger);
  // The handle is false with no engine step in between, so the destruction is immediate.
  EXPECT_FALSE(stranger);

  Object copy = ScenePool::Spawn(row);
  ScenePool::Recycle(copy);
  ScenePool::Recycle(copy);  // taken back already: destroyed, leaving a dead entry that spawns skip
  EXPECT_FALSE(copy);
  EXPECT_EQ(ScenePool::CountPooled(row), 0);
  Object next = ScenePool::Spawn(row);
  EXPECT_TRUE(next);
  EXPECT_TRUE(ScenePool::IsSpawned(next));
}

TEST_F(Pools, SpawnByNamePrefersAPooledTemplateElseLoadsThePathAndFailsCleanlyOnNothing) {
  Object first = ScenePool::Spawn("Bubble", "Prefabs/Bubble", &list->transform());
  EXPECT_EQ(first->name(), "Bubble(Clone)");
  Object bubble = ScenePool::GetTemplateForSpawnedObject(first);
  // Loading the same path again gives the same object, so a freshly loaded handle finds the pool
  // that the spawn by path registered.
  EXPECT_EQ(bubble, engine::loadTemplate("Prefabs/Bubble"));
  ScenePool::Recycle(first);
  EXPECT_EQ(ScenePool::Spawn("Bubble", "Prefabs/Nowhere"), first);  // by name: the path is not loaded

  // Taken before the failing calls, to show that a spawn that throws leaves the count of copies in
  // use as it was.
  const int spawned = ScenePool::CountSpawned(bubble);
  EXPECT_THROW(ScenePool::Spawn("Ghost", "Prefabs/Nowhere"), std::invalid_argument);
  EXPECT_THROW(ScenePool::Spawn(Object{}), std::invalid_argument);
  EXPECT_EQ(ScenePool::CountSpawned(bubble), spawned);
  EXPECT_EQ(ScenePool::CountAllPooled(), 0);
}

TEST_F(Pools, DestroyAllLeavesTheTemplateRegisteredAndResetPoolForgetsEverything) {
  ScenePool::CreatePool(row, 2);
  Object spawned = ScenePool::Spawn(row);
  // Starts with an unrelated entry to tell the two forms apart: with true the idle copies are
  // appended after List, without it the old contents are replaced. Row1 is in neither result
  // because it is spawned.
  std::vector<Object> objects{list};
  ScenePool::GetPooled(row, objects, true);
  EXPECT_EQ(names(objects), "List Row2");
  ScenePool::GetPooled(row, objects);
  EXPECT_EQ(names(objects), "Row2");

  // Takes the copy in use as well as the idle one, so handles held by callers go dead.
  ScenePool::DestroyAll(row);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(ScenePool::CountSpawned(row), 0);
  EXPECT_EQ(ScenePool::CountPooled(row), 0);
  EXPECT_EQ(ScenePool::Spawn("Row", "Prefabs/Nowhere")->name(), "Row(Clone)");  // still registered

  ScenePool::ResetPool();
  // The copy spawned just above was still out, so zero here means that the reset dropped it.
  // Asking about a template that is no longer registered gives zero and does not throw.
  EXPECT_EQ(ScenePool::CountSpawned(row), 0);
  EXPECT_THROW(ScenePool::Spawn("Row", "Prefabs/Nowhere"), std::invalid_argument);  // no longer registered
}

TEST_F(Pools, StartupPoolsAreMadeOnceAtTheFirstFrameWhenAskedAndComponentFormsGiveComponents) {
  engine::SceneManager::registerScene("Lobby", [] {
    Handle<ScenePool> pool = GameObject::create("ScenePool")->addComponent<ScenePool>();
    pool->startupPoolMode = StartupPoolMode::AtStart;
    pool->startupPools.push_back({2, engine::loadTemplate("Prefabs/Row")});
  });
  engine::SceneManager::loadScene("Lobby");
  engine.step();  // built at the end of frame 1
  EXPECT_EQ(ScenePool::CountPooled(row), 0);
  engine.step();  // started in frame 2
  EXPECT_EQ(ScenePool::CountPooled(row), 2);
  // A repeated call adds nothing: the count stays 2 instead of becoming 4.
  ScenePool::CreateStartupPools();  // once per pool
  EXPECT_EQ(ScenePool::CountAllPooled(), 2);

  Object holder = GameObject::create("Holder");  // the list went with the old scene
  // The component forms take the template's component as the key and return the same component on
  // the copy, so callers need no lookup of their own.
  Handle<Row> rowTemplate = row->getComponent<Row>();
  Handle<Row> spawned = ScenePool::Spawn(rowTemplate, &holder->transform());
  EXPECT_EQ(spawned->gameObject().name(), "Row1");
  EXPECT_EQ(ScenePool::CountSpawned(rowTemplate), 1);
  EXPECT_EQ(ScenePool::GetPooled(rowTemplate).size(), 1u);
  // Row1 goes back behind Row2 in the queue, so the spawn by name below gives Row2.
  ScenePool::Recycle(spawned);
  EXPECT_EQ(ScenePool::Spawn<Row>("Row", "Prefabs/Nowhere")->gameObject().name(), "Row2");
}

TEST_F(Pools, ThePoolGoesWithItsSceneAndANewOneStartsEmpty) {
  engine::SceneManager::registerScene("Next", [] {});
  ScenePool::CreatePool(row, 2);
  // Takes Row1 and leaves Row2 idle, so the scene change meets one copy of each kind.
  Object spawned = ScenePool::Spawn(row);
  engine::SceneManager::loadScene("Next");
  engine.step();
  EXPECT_FALSE(spawned);
  EXPECT_EQ(ScenePool::CountPooled(row), 0);
  // The name proves a new copy: a leftover from the old pool would be called Row2. The template
  // itself outlives the scene and still works as a key.
  EXPECT_EQ(ScenePool::Spawn(row)->name(), "Row(Clone)");
}

}  // namespace
}  // namespace vintor
