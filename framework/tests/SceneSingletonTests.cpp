/*
 * Checks how a component type offers one instance per scene, in two variants. A type without an
 * object name is only found: an implementer registers itself on waking, and an action left with
 * WhenUp waits for that moment. A type with kObjectName is also made on demand when the scene has
 * none. Instances are read through handles, so destroying the object ends its turn as well.
 */
#include "framework/SceneSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkEngineTest.h"
#include "engine/Behaviour.h"

namespace vintor {
namespace {

// A narrow face: find-only, implemented by a component that registers when it wakes.
struct Face : engine::Behaviour, SceneSingleton<Face> {
  // Does nothing, so a plain Face can be added to an object; it has no Awake that registers it
  // either.
  virtual void Note(const std::string&) {}
};
// The using line makes UnregisterInstance callable from the test, which ends an instance's turn
// without destroying it.
struct Implementer : Face {
  using Face::UnregisterInstance;
  void Awake() override { RegisterInstance(); }
  void Note(const std::string& line) override { notes.push_back(line); }
  std::vector<std::string> notes;
};

struct Made : engine::Behaviour, SceneSingleton<Made> {
  // Having this constant is what lets Instance() make an object; Face has none and gives an empty
  // handle instead.
  static constexpr const char* kObjectName = "Made";
};

class SceneSingletons : public testing::FrameworkEngineTest {};

TEST_F(SceneSingletons, AFaceIsNoneUntilOneWakesAndKeepsOnlyTheLatestActionForIt) {
  EXPECT_FALSE(Face::Instance()) << "find-only: nothing is made";
  Face::WhenUp([](Face& face) { face.Note("first"); });
  Face::WhenUp([](Face& face) { face.Note("latest"); });
  EXPECT_FALSE(Face::Instance());

  engine::Handle<Implementer> up = engine::GameObject::create("Up")->addComponent<Implementer>();
  EXPECT_EQ(up->notes, std::vector<std::string>{"latest"}) << "run as it woke, the earlier one replaced";
  EXPECT_EQ(Face::Instance(), engine::Handle<Face>(up));
  // With an instance up the action runs inside the call, and nothing is left waiting for a later
  // one.
  Face::WhenUp([](Face& face) { face.Note("now"); });
  EXPECT_EQ(up->notes, (std::vector<std::string>{"latest", "now"}));

  engine::Handle<Implementer> second = engine::GameObject::create("Second")->addComponent<Implementer>();
  EXPECT_EQ(Face::Instance(), engine::Handle<Face>(up)) << "the first one up stays the instance";
  engine::destroy(up->gameObject());
  EXPECT_FALSE(Face::Instance()) << "gone with it; the one that woke meanwhile does not take over";
  EXPECT_TRUE(second->notes.empty()) << "no action was waiting when it woke";
  engine::GameObject::create("Plain")->addComponent<Face>();
  EXPECT_FALSE(Face::Instance()) << "one that never registers is never the instance";
  // The place is free since the first was destroyed, so the next one to wake takes it, although
  // second has been alive longer.
  engine::Handle<Implementer> third = engine::GameObject::create("Third")->addComponent<Implementer>();
  EXPECT_EQ(Face::Instance(), engine::Handle<Face>(third));
  second->UnregisterInstance();
  EXPECT_EQ(Face::Instance(), engine::Handle<Face>(third)) << "only the instance can end its own turn";
  third->UnregisterInstance();
  EXPECT_FALSE(Face::Instance()) << "its turn ended while it lives";
  EXPECT_TRUE(third);
}

TEST_F(SceneSingletons, OneWithAnObjectNameIsFoundOrMadeOnceOnARootOfThatName) {
  engine::Handle<Made> made = Made::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject().name(), "Made");
  EXPECT_EQ(Made::Instance(), made);
  engine::destroy(made->gameObject());
  EXPECT_FALSE(made);
  // Found by its component type: the object's name differs from kObjectName and still no second
  // one is made.
  engine::Handle<Made> byHand = engine::GameObject::create("By hand")->addComponent<Made>();
  EXPECT_EQ(Made::Instance(), byHand) << "one of the scene before a new one";
}

}  // namespace
}  // namespace vintor
