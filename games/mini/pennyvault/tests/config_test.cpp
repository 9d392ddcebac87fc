// The configuration document: its numbers, its patterns, and the faults that leave the
// patterns as they were.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mini/pennyvault/tests/pennyvault_support.h"

namespace jollivo::pennyvault::testing {
namespace {

using Config = PennyvaultTest;

// Writes small documents, loads them through the configuration singleton and compares the values
// it then holds. The returned reference is to the singleton's own detail, so one taken before a
// second load shows the new values afterwards. Values also survive from one load to the next,
// which the tests use to tell a kept value from a replaced one.
const CPGameConfigDetail& load() {
  CPConfigManager::Instance().LoadGameDetailsFromFile();
  return CPConfigManager::Instance().GetGameConfigDetail();
}

TEST_F(Config, NumbersAndTextsConvertHalvesToEvenAndAPatternWithoutItemsHasNone) {
  writeConfig(R"({"sess_time": 90.5, "five_con_no": "4", "two_con_no": 2.5, "one_con_no": 3, "targt_scor": 3,)"
              R"( "patt_detls": [{"patt_id": 7}, {"patt_id": 0, "item_detls": [{"item_id": 2, "item_cost": 6}]}]})");
  const CPGameConfigDetail& detail = load();
  // A half goes to the even neighbour: 90.5 gives 90 and the 2.5 below gives 2, where rounding
  // halves up would give 91 and 3.
  EXPECT_EQ(detail.SessionTimer, 90);
  EXPECT_EQ(detail.FiveCoinCount, 4);
  EXPECT_EQ(detail.TwoCoinCount, 2);
  EXPECT_EQ(detail.OneCoinCount, 3);
  EXPECT_EQ(detail.TargetScore, 3);
  ASSERT_EQ(detail.PatternDetails.size(), 2u);
  EXPECT_EQ(detail.PatternDetails[0].PatternId, 7);
  // A missing item list is accepted as an empty one, unlike an item list of the wrong type, which
  // is a fault.
  EXPECT_TRUE(detail.PatternDetails[0].ItemDetails.empty());
  ASSERT_EQ(detail.PatternDetails[1].ItemDetails.size(), 1u);
  EXPECT_EQ(detail.PatternDetails[1].ItemDetails[0].ItemId, 2);
  EXPECT_EQ(detail.PatternDetails[1].ItemDetails[0].ItemCost, 6);

  writeConfig(R"({"targt_scor": 5})");
  load();
  EXPECT_EQ(detail.TargetScore, 5);
  EXPECT_EQ(detail.SessionTimer, 90) << "an absent key keeps its value";
  EXPECT_EQ(detail.PatternDetails.size(), 2u) << "without a pattern list the patterns stay";
}

TEST_F(Config, AFaultyElementIsLoggedAndLeavesThePatternListAsItWas) {
  const std::string good = R"({"patt_detls": [{"patt_id": 0, "item_detls": [{"item_id": 1, "item_cost": 3}]}]})";
  // Each document holds one fault: a list or an element of the wrong type, a missing id or cost,
  // or an id whose text is no number.
  for (const char* faulty : {
           R"({"patt_detls": {"patt_id": 1}})",
           R"({"patt_detls": [3]})",
           R"({"patt_detls": [{"item_detls": []}]})",
           R"({"patt_detls": [{"patt_id": 1, "item_detls": {"item_id": 1}}]})",
           R"({"patt_detls": [{"patt_id": 1, "item_detls": ["x"]}]})",
           R"({"patt_detls": [{"patt_id": 1, "item_detls": [{"item_cost": 2}]}]})",
           R"({"patt_detls": [{"patt_id": 1, "item_detls": [{"item_id": 2}]}]})",
           R"({"patt_detls": [{"patt_id": "one", "item_detls": []}]})",
       }) {
    // The good list is loaded again before each faulty one, so its single pattern with cost 3 is
    // the state that has to survive.
    writeConfig(good);
    load();
    // Cleared after the good load, so the count of one below belongs to the faulty document alone.
    errors.clear();
    writeConfig(faulty);
    const CPGameConfigDetail& detail = load();
    ASSERT_EQ(detail.PatternDetails.size(), 1u) << faulty;
    EXPECT_EQ(detail.PatternDetails[0].ItemDetails[0].ItemCost, 3) << faulty;
    EXPECT_EQ(errors.size(), 1u) << faulty;
  }
}

TEST_F(Config, TheShippedDocumentGivesEveryDrawablePatternEnoughPayableItemsWithPictures) {
  common::testing::ShipGameResources(folders, "Pennyvault");
  build();  // the scene reads the document at its first frame
  const CPGameConfigDetail& detail = CPConfigManager::Instance().GetGameConfigDetail();
  // The worth of the whole deal: one 5, two 2s and two 1s, for example, make 5 + 4 + 2 = 11.
  const int coins = 5 * detail.FiveCoinCount + 2 * detail.TwoCoinCount + detail.OneCoinCount;
  ASSERT_GT(detail.SessionTimer, 0);
  // With a single pattern the loop below would run zero times and check nothing.
  ASSERT_GE(detail.PatternDetails.size(), 2u);
  // The last id is left out because the draw never reaches it: of three patterns, ids 0 and 1 are
  // checked.
  for (int id = 0; id + 1 < int(detail.PatternDetails.size()); ++id) {
    const auto pattern = std::find_if(detail.PatternDetails.begin(), detail.PatternDetails.end(),
                                      [id](const CPPatternDetail& p) { return p.PatternId == id; });
    ASSERT_NE(pattern, detail.PatternDetails.end()) << "every drawable id has its pattern: " << id;
    // The longest match has both sides one star short and then one more objective: a target of 3
    // needs up to 2 + 2 + 1 = 5 items.
    EXPECT_GE(int(pattern->ItemDetails.size()), 2 * detail.TargetScore - 1) << "pattern " << id;
    for (const CPItemDetail& item : pattern->ItemDetails) {
      EXPECT_GT(item.ItemCost, 0);
      EXPECT_LE(item.ItemCost, coins) << "the dealt coins can pay it";
      EXPECT_TRUE(item.ItemId >= 0 && item.ItemId < int(screen().mMiniObjectiveSprites.size())) << "it has a picture";
    }
  }
  EXPECT_LE(detail.TargetScore, int(screen().mPlayerScoreHolder.size())) << "a slot for every star";
}

}  // namespace
}  // namespace jollivo::pennyvault::testing
