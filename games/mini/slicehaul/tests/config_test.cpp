// The configuration document: what it holds as shipped, the forms its values may take, and
// what a faulty document does to a match.
#include <gtest/gtest.h>

#include <filesystem>

#include "games/mini/slicehaul/SHBotController.h"
#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

// Adds a way to read a document given as text, without building a scene or starting a match.
class Config : public SlicehaulTest {
 protected:
  // Destroying the instance gives each document a fresh one, so no value of an earlier load can
  // satisfy a check. The reference returned is good only until the next load destroys it. Errors
  // are cleared before reading, so the list holds just this document's.
  SHConfigManager& load(const std::string& document) {
    writeConfig(document);
    errors.clear();
    SHConfigManager::DestroyInstance();
    SHConfigManager::Instance().LoadSlicehaulConfigFile();
    return SHConfigManager::Instance();
  }
};

TEST_F(Config, TheShippedDocumentHoldsEveryValueAMatchNeeds) {
  common::testing::ShipGameResources(folders, "Slicehaul");
  SHConfigManager& config = SHConfigManager::Instance();
  config.LoadSlicehaulConfigFile();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GT(config.GetGameSessionDuration(), 0);
  EXPECT_EQ(config.GetTotalPizzaSliceCount(), 4) << "the pieces and their angles are made for four slots";
  EXPECT_GT(config.GetTargetScore(), 0);
  EXPECT_EQ(config.GetWormData().size(), 2u);
  // The shares must add up to 100 for the kinds to cover the spawn points, apart from rounding.
  int shares = 0;
  for (const SHWormDetail& worm : config.GetWormData()) shares += worm.ProabilityCount;
  EXPECT_EQ(shares, 100);
  EXPECT_GT(config.GetTotalNumberOfWorms(), 0);
  for (const char* level : {"esy_bt", "med_bt", "hrd_bt"}) {
    const SHBotDetail* bot = config.GetBotDetailsFor(level);
    ASSERT_NE(bot, nullptr) << level;
    EXPECT_LE(bot->MinDelay, bot->MaxDelay);
  }
}

// Here "bot_details" is a text holding JSON, and its "med_bt" is again such a text, so the reader
// has to unpack two levels; "hrd_bt" mixes a number given as text with a plain one.
TEST_F(Config, NumericTextsAndLevelsGivenAsJsonTextReadTheSameAndTheFirstOfTwoKindsCounts) {
  SHConfigManager& config = load(
      R"({"session_tm": "45", "num_slice": 4, "unit_score": "2", "worm_data": [{"worm_id": "w_0", "dam_cnt": "3", "prob": 50},)"
      R"( {"worm_id": "w_0", "dam_cnt": 1, "prob": 50}], "worm_spawn": [{"min_in": "2", "max_in": 4}],)"
      R"( "bot_details": "{\"esy_bt\": {\"min_del\": 1.5, \"max_del\": 2}, \"med_bt\": \"{\\\"min_del\\\": 1, \\\"max_del\\\": 1}\", \"hrd_bt\": {\"min_del\": \"0.5\", \"max_del\": 1}}"})");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(config.GetGameSessionDuration(), 45);
  EXPECT_EQ(config.mConfigData.UnitScoreForPizza, 2);
  EXPECT_EQ(config.GetTargetScore(), 0) << "absent: left at 0, so only the timer ends a match";
  // The second "w_0" says 1, so a 3 proves that the first entry counts.
  EXPECT_EQ(config.GetDamageCountFor("w_0"), 3);
  // Ids are compared with their case, and an unknown id does 0 damage.
  EXPECT_EQ(config.GetDamageCountFor("W_0"), 0);
  EXPECT_EQ(config.GetWormSpawnDetails()[0].MinIndex, 2);
  EXPECT_DOUBLE_EQ(config.GetBotDetailsFor("esy_bt")->MinDelay, 1.5);
  EXPECT_DOUBLE_EQ(config.GetBotDetailsFor("med_bt")->MaxDelay, 1);
  EXPECT_DOUBLE_EQ(config.GetBotDetailsFor("hrd_bt")->MinDelay, 0.5);
}

TEST_F(Config, AFaultyDocumentIsLoggedAndWhatLoadedStays) {
  struct Case {
    const char* document;  // null: none at all
    const char* logged;
  };
  // Only the first error is compared, so a document may lack more than the member named: the
  // "dam_cnt" case has no "bot_details" either.
  for (Case c : {Case{nullptr, "missing or unreadable"}, Case{"{not json", "missing or unreadable"},
                 Case{R"({"target_score": 2, "worm_spawn": [], "bot_details": {}})", "\"worm_data\""},
                 Case{R"({"target_score": 2, "worm_data": [], "bot_details": {}})", "\"worm_spawn\""},
                 Case{R"({"target_score": 2, "worm_data": [{"worm_id": "w_0", "prob": 100}], "worm_spawn": []})", "\"dam_cnt\""},
                 Case{R"({"target_score": 2, "worm_data": [], "worm_spawn": [], "bot_details": {"esy_bt": {"min_del": 1, "max_del": 2}}})",
                      "\"med_bt\""}}) {
    if (c.document) {
      load(c.document);
    } else {
      // load() would write a file, so this case removes the document and repeats the other steps
      // by hand.
      std::filesystem::remove(folders.resources / "Slicehaul/Config/slicehaul_config.json");
      errors.clear();
      SHConfigManager::DestroyInstance();
      SHConfigManager::Instance().LoadSlicehaulConfigFile();
    }
    ASSERT_FALSE(errors.empty()) << (c.document ? c.document : "none");
    EXPECT_NE(errors.front().find(c.logged), std::string::npos) << errors.front();
    // Picks the documents that open with a member name; "{not json" starts with a brace too but
    // holds no target to keep.
    if (c.document && c.document[0] == '{' && c.document[1] == '"') {
      EXPECT_EQ(SHConfigManager::Instance().GetTargetScore(), 2) << "what loaded stays";
    }
  }
}

TEST_F(Config, ABotWhoseLevelIsMissingSkipsItsMovesAndTwoPlayersStillPlay) {
  writeConfig(R"({"session_tm": 60, "num_slice": 4, "target_score": 1, "worm_data": [], "worm_spawn": [], "bot_details": {}})");
  build();
  start(kVsBot);
  run(5);
  // Four vacant slots on each of its plates show that the bot placed nothing in five seconds.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plate(Side::eOpponent, i).GetVacantPizzaSlots().size(), 4u);
  // Exactly one message is expected for the whole match, not one per skipped move.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.find("skips its moves") != std::string::npos; }), 1);

  game->OnReplayGameButtonClick();
  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  run(kFrame);
  start(kVsPlayer);
  // "12" and "34" fill all four slots, and that one pizza reaches the target of 1.
  fill(Side::eOpponent, 1, {"12", "34"});
  run(0.6);  // the delivery indicator's pop
  ASSERT_EQ(ends.size(), 1u) << "target 1 reached";
  // The result is told from the player's side, so the opponent's pizza makes it a loss.
  EXPECT_FALSE(ends[0].won);
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
