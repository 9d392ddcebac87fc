// The pickup schedule in the match scene: it starts with the match clock, its rate follows the
// seconds left, the row follows the sides' health, the field holds two pickups at most, a unit
// standing at an anchor keeps it free, and an unusable config leaves the match without pickups.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/lane/core/Consumables.h"
#include "games/lane/match/HC_Consumable.h"
#include "games/lane/match/HC_SpawnManagerScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

class Spawns : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    WriteData("Hornclash/ConsumableConfig",
              R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "120,0", "spawnRate": "10,5", "Inlast": 5,
                                        "Damage": 100}]})");
  }
  Handle<HC_SpawnManagerScript> Spawner() { return manager->spawnManager; }
  // Every pickup on the field as (row, lane index).
  std::vector<std::pair<int, int>> Pickups() {
    std::vector<std::pair<int, int>> found;
    for (int row = 0; row < 3; ++row)
      for (int lane = 0; lane < 5; ++lane)
        if (Spawner()->spawnPoint->GetParentOfConsumable(row, lane)->transform().childCount() > 0)
          found.emplace_back(row, lane);
    return found;
  }
  Handle<engine::GameObject> Put(int row, int lane, int type = 0) {
    auto anchor = Spawner()->spawnPoint->GetParentOfConsumable(row, lane);
    auto pickup = Spawner()->pfb_Consumable(*anchor);
    pickup->transform().setLocalPosition({0, 0, HC_SpawnManagerScript::kPickupZ});
    pickup->getComponent<HC_Consumable>()->SetConsumable(Hornclash::HC_ConsumableManager::GetConsumableByType(type));
    return pickup;
  }
  void Clear(int row, int lane) {
    engine::destroyImmediate(Spawner()->spawnPoint->GetParentOfConsumable(row, lane)->transform().child(0)->gameObject());
  }
  // The side's health and its bar, as a health pickup sets them.
  void Health(HC_PlayerScript& side, float value) {
    side.fCurrentHeath = side.fMaxHeath * value;
    side.healthBar->setFillAmount(value);
  }
};

TEST_F(Spawns, TheScheduleStartsWithTheClockAndItsRateFollowsTheSecondsLeft) {
  LoadMatch();
  Frames(2);
  EXPECT_TRUE(Pickups().empty()) << "nothing before the clock runs";
  PastCountdown();
  ASSERT_EQ(Pickups().size(), 1u) << "the first step places at once";
  EXPECT_EQ(Spawner()->iNextConsumablePlaceTime, 10) << "180 s left: the step from 120 s";
  const auto [row, lane] = Pickups().front();
  Handle<engine::GameObject> first = engine::handleOf(Spawner()->spawnPoint->GetParentOfConsumable(row, lane)->transform().child(0)->gameObject());
  Frames(9.8);
  EXPECT_EQ(Pickups().size(), 1u);
  Frames(0.4);
  EXPECT_EQ(Pickups().size(), 2u);

  // The rate is read at each step: with 60 s left the step from 0 s applies.
  manager->iTimerValues = 60;
  Spawner()->PlaceConsumableBaseOnTime();
  EXPECT_EQ(Spawner()->iNextConsumablePlaceTime, 5);
  EXPECT_EQ(Pickups().size(), 2u) << "never a third";
  manager->iTimerValues = -3;
  Spawner()->PlaceConsumableBaseOnTime();
  EXPECT_EQ(Spawner()->iNextConsumablePlaceTime, 5) << "a clock past zero keeps the last rate";

  // An untouched pickup goes 15 s after it came.
  Frames(15 - 10.2 - 0.1);
  EXPECT_TRUE(first);
  Frames(0.3);
  EXPECT_FALSE(first);
}

TEST_F(Spawns, TheRowFollowsTheSidesHealth) {
  LoadMatch();
  struct Case {
    float blue, red;
    int row;
  };
  for (const Case& c : {Case{0.2f, 0.6f, 2}, Case{0.6f, 0.2f, 0}, Case{0.5f, 0.5f, 1}, Case{0.25f, 0.9f, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.blue << " against " << c.red);
    for (auto [row, lane] : Pickups()) Clear(row, lane);
    Health(*blue, c.blue);
    Health(*red, c.red);
    Spawner()->AddConsumableRow();
    ASSERT_EQ(Pickups().size(), 1u);
    EXPECT_EQ(Pickups().front().first, c.row);
  }
}

TEST_F(Spawns, AFullFieldPlacesNothingAndATakenDrawFallsBackToTheFirstFreeLane) {
  LoadMatch();
  Put(1, 1);
  Put(0, 3);
  Spawner()->AddConsumableInColBaseOnRowId(2);
  EXPECT_EQ(Pickups().size(), 2u) << "lanes 2 and 4 hold pickups: no third";

  Clear(0, 3);
  // A seed whose first lane draw is lane 2 (index 1), which already holds a pickup.
  uint64_t seed = 0;
  for (;; ++seed) {
    engine::Random::seed(seed);
    if (engine::Random::range(0, 5) == 1) break;
  }
  engine::Random::seed(seed);
  Spawner()->AddConsumableInColBaseOnRowId(1);
  EXPECT_EQ(Pickups(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
}

TEST_F(Spawns, AUnitStandingWithinItsHeightOfAnAnchorKeepsItFree) {
  LoadMatch();
  auto unit = HeldUnit(3, true, "CDID_1", 130);
  unit->gameObject().getComponent<engine::BoxCollider>()->size.y = 80;
  auto& lane = Lane(3)->gameObject();
  for (auto [at, free] : {std::pair{60.0f, false}, std::pair{40.0f, true}, std::pair{209.0f, false}, std::pair{210.0f, true}}) {
    SCOPED_TRACE(at);
    auto anchor = engine::GameObject::create("Anchor", lane);
    anchor->transform().setLocalPosition({0, at, 0});
    EXPECT_EQ(Spawner()->IsBullPresentHere(*anchor, 2), free);
  }
}

// The shipped kinds: health 10 % of the side's maximum, mana 3 tenths of the bar.
TEST_F(Spawns, AUnitReachingAPickupGivesItToItsOwnSideAndItFliesIntoThatPanel) {
  LoadMatch();
  PastCountdown();
  struct Case {
    bool isBlue;
    int type;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(::testing::Message() << (c.isBlue ? "blue" : "red") << " takes type " << c.type);
    for (auto [row, lane] : Pickups()) Clear(row, lane);
    HC_PlayerScript& side = c.isBlue ? *blue : *red;
    HC_PlayerScript& other = c.isBlue ? *red : *blue;
    Health(side, 0.5f);
    Health(other, 0.5f);
    side.fCurrentFillMana = other.fCurrentFillMana = 0;
    // On the lane's row nearest the unit's own end, so it comes before any the schedule adds.
    auto anchor = Spawner()->spawnPoint->GetParentOfConsumable(c.isBlue ? 2 : 0, 2);
    Handle<engine::GameObject> pickup = Put(c.isBlue ? 2 : 0, 2, c.type);
    Lane(3)->AddBullInLane(CardOf("CDID_1"), c.isBlue, LocalTimeOfDayMillis());
    for (int i = 0; i < 900 && pickup && pickup->transform().parent() == &anchor->transform(); ++i) engine.step(kFrame);
    ASSERT_TRUE(pickup);
    Frames(0.1);
    const auto& point = c.type == 0 ? side.m_HealthConsumablePoint : side.m_ManaConsumablePoint;
    EXPECT_EQ(pickup->transform().parent(), &point->transform()) << "it flies to the taker's panel";
    EXPECT_FALSE(pickup->getComponent<engine::BoxCollider>()->enabled()) << "taken once";
    if (c.type == 0) {
      EXPECT_FLOAT_EQ(side.fCurrentHeath, side.fMaxHeath * 0.6f);
      EXPECT_FLOAT_EQ(other.fCurrentHeath, other.fMaxHeath * 0.5f);
    } else {
      EXPECT_NEAR(side.fCurrentFillMana - other.fCurrentFillMana, side.fTimeToFillFullMana * 0.3f, 1e-3f);
    }
    Frames(1.3);
    EXPECT_FALSE(pickup) << "gone after its flight";
  }
}

TEST_F(Spawns, AConfigTheScheduleCannotRunOnLeavesTheMatchWithoutPickups) {
  WriteData("Hornclash/ConsumableConfig",
            R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "120,60,0", "spawnRate": "10,5"}]})");
  LoadMatch();
  PastCountdown();
  Frames(25);
  EXPECT_TRUE(Pickups().empty());
  EXPECT_FALSE(manager->IsMatchOver());
  EXPECT_NE(std::find_if(errors.begin(), errors.end(), [](const std::string& e) {
              return e.find("Hornclash/ConsumableConfig: item ID_001: key spawnRate") != std::string::npos;
            }), errors.end());
}

}  // namespace
}  // namespace jollivo::lane::testing
