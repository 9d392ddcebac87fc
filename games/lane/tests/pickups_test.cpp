// The pickups' catalogues and schedule, and the bot's lane rules: what ships loads clean, a
// config the schedule cannot run on is a load error, and the schedule's steps pick the rate.
#include <gtest/gtest.h>

#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

using namespace Hornclash;
using Pickups = LaneTest;

// No document is written here, so the managers read what ships. Asking for type 2 must give an
// empty result, since health and mana are the only kinds.
TEST_F(Pickups, TheShippedDocumentsLoadCleanWithBothKindsAndTheMatchSchedule) {
  EXPECT_TRUE(HC_ConsumableManager::Usable());
  EXPECT_TRUE(HC_ConsumableConfigManager::Usable());
  EXPECT_TRUE(HC_LaneSpawnTypeManager::Usable());
  // The streamed message is evaluated only when the expectation fails, which is when there is a
  // first error to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(HC_ConsumableManager::GetConsumableByType(Consumable::kHealth)->AnimationName(), "health");
  EXPECT_EQ(HC_ConsumableManager::GetConsumableByType(Consumable::kMana)->AnimationName(), "mana");
  EXPECT_FALSE(HC_ConsumableManager::GetConsumableByType(2));
  ASSERT_TRUE(HC_ConsumableConfigManager::GetConfig_1());
  EXPECT_FALSE(HC_ConsumableConfigManager::GetConfig_1()->SpawnObjs().empty());
  EXPECT_FALSE(HC_LaneSpawnTypeManager::AllItems().empty());
}

TEST_F(Pickups, TheScheduleTakesTheFirstStepAtOrBelowTheClockAndKeepsTheLastRateWhenNoneIs) {
  // Two times face three rates: 120 pairs with 10, 0 pairs with 5, and the 99 has no time to go
  // with and is dropped.
  WriteData("Hornclash/ConsumableConfig",
            R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "120,0", "spawnRate": "10,5,99", "Inlast": "4"}]})");
  auto config = HC_ConsumableConfigManager::GetConfig_1();
  // Held by reference on purpose: the address check below shows that a later call hands out the
  // same vector and not a rebuilt copy.
  const auto& steps = config->SpawnObjs();
  EXPECT_EQ(steps, (std::vector<SpawnObj>{{120, 10}, {0, 5}})) << "paired by position, extra rates unused";
  EXPECT_EQ(&config->SpawnObjs(), &steps) << "built once";
  EXPECT_EQ(config->InlastSecond(), 4);
  // The arguments are the steps, the clock and the last rate. At 150 and at 120 the first step
  // fits and gives 10; at 60 it is passed over and the step at 0 gives 5; at -1 no step fits and
  // the last rate comes back. Order matters: were the step at 0 listed first, it would also catch
  // 150.
  EXPECT_EQ(NextRate(steps, 150, 0), 10);
  EXPECT_EQ(NextRate(steps, 120, 0), 10);
  EXPECT_EQ(NextRate(steps, 60, 10), 5);
  EXPECT_EQ(NextRate(steps, 0, 10), 5);
  EXPECT_EQ(NextRate(steps, -1, 5), 5) << "a clock past zero keeps the last rate";
  EXPECT_TRUE(HC_ConsumableConfigManager::Usable());
}

// One row: the document to replace, its new text, and a fragment that its single load error must
// contain.
struct BadDocument {
  const char* name;
  const char* document;
  const char* needle;
};

TEST_F(Pickups, AConfigTheScheduleCannotRunOnOrAMissingKindIsALoadError) {
  // Each row breaks one thing, and exactly one error is expected. Fewer rates than times is an
  // error ("120,60,0" against "10,5"), while spare rates are accepted, as the test above shows.
  // The rows also prove what may be left out: the missing Inlast and the missing rwrd of C2 are
  // not reported.
  const BadDocument cases[] = {
      {"Hornclash/ConsumableConfig", R"({"ConsumableConfig": [{"Id": "ID_002", "TimeIsGrt": "0", "spawnRate": "5"}]})",
       "Hornclash/ConsumableConfig: item ID_001: key Id"},
      {"Hornclash/ConsumableConfig",
       R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "120,60,0", "spawnRate": "10,5"}]})",
       "item ID_001: key spawnRate"},
      {"Hornclash/ConsumableConfig", R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "120,x", "spawnRate": "1,2"}]})",
       "item ID_001: key TimeIsGrt"},
      {"Hornclash/ConsumableConfig", R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "0", "spawnRate": "soon"}]})",
       "item ID_001: key spawnRate"},
      {"Hornclash/ConsumableConfig", R"({"ConsumableConfig": [{"Id": "ID_001", "spawnRate": "5"}]})",
       "item ID_001: key TimeIsGrt"},
      {"Hornclash/ConsumableConfig",
       R"({"ConsumableConfig": [{"Id": "ID_001", "TimeIsGrt": "0", "spawnRate": "5", "Damage": "lots"}]})",
       "item ID_001: key Damage"},
      {"Hornclash/Consumable", R"({"Consumable": [{"ID": "C1", "tp": 0, "rwrd": 10}]})", "type 1: key tp"},
      {"Hornclash/Consumable", R"({"Consumable": [{"ID": "C2", "tp": 1, "rwrd": 3}]})", "type 0: key tp"},
      {"Hornclash/Consumable", R"({"Consumable": [{"ID": "C1", "tp": 0, "rwrd": "ten"}, {"ID": "C2", "tp": 1}]})",
       "item C1: key rwrd"},
      {"Hornclash/LaneSpawnType", R"({"LaneSpawnType": [{"Id": "L1", "playerLane": "often"}]})",
       "Hornclash/LaneSpawnType: item L1: key playerLane"},
  };
  for (const BadDocument& bad : cases) {
    SCOPED_TRACE(bad.document);
    WriteData(bad.name, bad.document);
    // The log is compared as a whole with this row's errors below, so entries from earlier rows
    // must go first.
    errors.clear();
    const std::string name = bad.name;
    std::vector<std::string> found;
    // The manager is chosen by document name, and any name not tested for falls through to the
    // config manager. A row for another document needs its own branch here.
    EXPECT_NO_THROW(found = name == "Hornclash/Consumable"       ? HC_ConsumableManager::LoadErrors()
                            : name == "Hornclash/LaneSpawnType" ? HC_LaneSpawnTypeManager::LoadErrors()
                                                                : HC_ConsumableConfigManager::LoadErrors());
    ASSERT_EQ(found.size(), 1u) << found.front();
    EXPECT_NE(found[0].find(bad.needle), std::string::npos) << found[0];
    EXPECT_EQ(errors, found) << "logged once, as it loads";
  }
}

TEST_F(Pickups, LaneSpawnTypesAreFoundByExactIdAndAbsentIntegersReadZero) {
  // Two items share the id L1. Both stay in AllItems, which makes three, and the repeat does not
  // make the catalogue unusable; lookup by id just stops at the first.
  WriteData("Hornclash/LaneSpawnType", R"({"LaneSpawnType": [{"Id": "L1", "nm": "Heavy", "heaviestLane": 1},
                                                              {"Id": "L1", "nm": "Second"}, {"Id": "L2", "playerLane": 40}]})");
  ASSERT_TRUE(HC_LaneSpawnTypeManager::GetById("L1"));
  EXPECT_EQ(HC_LaneSpawnTypeManager::GetById("L1")->Name(), "Heavy") << "the first of equal ids";
  EXPECT_EQ(HC_LaneSpawnTypeManager::GetById("L1")->heaviestLane(), 1);
  EXPECT_EQ(HC_LaneSpawnTypeManager::GetById("L1")->randomLane(), 0);
  EXPECT_EQ(HC_LaneSpawnTypeManager::GetById("L2")->playerLane(), 40);
  // The lookup is case-sensitive: "l1" does not find "L1".
  EXPECT_FALSE(HC_LaneSpawnTypeManager::GetById("l1"));
  EXPECT_EQ(HC_LaneSpawnTypeManager::AllItems().size(), 3u);
  EXPECT_TRUE(HC_LaneSpawnTypeManager::Usable());
}

}  // namespace
}  // namespace jollivo::lane::testing
