// The level catalogue: its pattern pieces, its ids and the checks made when it loads.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "games/mini/scurrier/tests/scurrier_support.h"

namespace jollivo::scurrier::testing {
namespace {

using Levels = ScurrierTest;

TEST_F(Levels, APatternSplitsOnlyAtCommasKeepingBlanksAndPiecesBeyondTheRingAreNotRead) {
  writeLevels(levelsOf("0, 1,2 ,x"));
  std::shared_ptr<LevelValues> level = LevelValuesManager::Instance()->GetLevelByID(2);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Pattern(), (std::vector<std::string>{"0", " 1", "2 ", "x"}));
  // The fourth piece, x, is no number, yet asking for three colours succeeds because only that
  // many pieces are read; asking for four reaches it and gives nullopt. The blanks kept by the
  // split do not disturb the numbers: " 1" becomes 1.
  EXPECT_EQ(level->Colours(3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(level->Colours(4), std::nullopt);
  EXPECT_EQ(level->Speed(), 1);
}

TEST_F(Levels, TwoLevelsWithOneIdGiveTheFirstAndAnUnknownIdGivesNone) {
  // Both entries stay in the catalogue, so AllLevels counts two while a lookup by id reaches only
  // the first.
  writeLevels(R"({"LevelValues": [{"Id": 3, "Pattern": "1,1"}, {"Id": 3, "Pattern": "2,2"}]})");
  EXPECT_EQ(LevelValuesManager::Instance()->GetLevelByID(3)->LevelPattern(), "1,1");
  EXPECT_EQ(LevelValuesManager::Instance()->GetLevelByID(0), nullptr);
  EXPECT_EQ(LevelValuesManager::AllLevels().size(), 2u);
}

TEST_F(Levels, OnlyCompleteLevelsAreDrawnAndEachFaultIsLoggedOnceWhenTheCatalogueLoads) {
  auto pattern = [](int pieces, const std::string& odd = "") {
    std::string text;
    // Piece 5 is normally 5 % 3 = 2 and is the one the odd text replaces. So " 2 " leaves the same
    // colours with blanks added, while "1.5" spoils the pattern.
    for (int i = 0; i < pieces; ++i) text += (i ? "," : "") + (i == 5 && !odd.empty() ? odd : std::to_string(i % 3));
    return text;
  };
  writeLevels(R"({"LevelValues": [)"
              R"({"Id": 0, "Pattern": ")" + pattern(kRingArcCount) + R"("},)"
              R"({"Id": 1, "Pattern": ")" + pattern(kRingArcCount - 1) + R"("},)"
              R"({"Id": 2, "Pattern": ")" + pattern(kRingArcCount, "1.5") + R"("},)"
              R"({"Id": 3, "Pattern": ")" + pattern(kRingArcCount + 4, " 2 ") + R"("},)"
              R"({"Id": 7, "Pattern": ")" + pattern(kRingArcCount) + R"("}]})");
  const std::vector<int> usable = LevelValuesManager::Instance()->UsableLevelIds(kRingArcCount);
  // Level 3 passes with four pieces too many, as the extra ones are not read. Level 7 has a full
  // pattern and still is not usable, and the gap is logged as the missing level 4.
  EXPECT_EQ(usable, (std::vector<int>{0, 3}));
  ASSERT_EQ(errors.size(), 3u) << "a short pattern, a piece that is no colour number, a missing id";
  EXPECT_NE(errors[0].find("level 1"), std::string::npos);
  EXPECT_NE(errors[1].find("level 2"), std::string::npos);
  EXPECT_NE(errors[2].find("no level 4"), std::string::npos);
  LevelValuesManager::Instance()->UsableLevelIds(kRingArcCount);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(Levels, WithNoUsableLevelTheMatchLogsTheErrorAndLeavesTheGameBeforeItStarts) {
  for (const char* scene : {"QBInterim", "QBMain"})
    engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
  writeLevels(R"({"LevelValues": []})");
  build(7);
  // Clearing what was logged up to here makes sure that the last error found below comes from the
  // start of the match.
  errors.clear();
  game->StartTheGame(kVsPlayer);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("leaving the game"), std::string::npos);
  EXPECT_FALSE(game->Player_1Ball->gameObject().activeSelf());
  EXPECT_FALSE(interactable(1, 0));
  EXPECT_FALSE(game->isInvoking("RotateCircle"));
  // The scene changes during this frame, so everything asked of the game itself is checked before
  // it.
  engine.runFrames(1, kFrame);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "QBInterim");
  engine.runFor(2, kFrame);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "QBMain");
}

TEST_F(Levels, TheShippedCatalogueHasEveryLevelForTheShippedRing) {
  EXPECT_EQ(LevelValuesManager::Instance()->UsableLevelIds(kRingArcCount), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace jollivo::scurrier::testing
