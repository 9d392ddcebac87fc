// The configuration document: its numbers key by key, its bot table as a whole, and what a
// faulty or partial document leaves as it was.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "games/mini/halteron/HTGameConstants.h"
#include "games/mini/halteron/tests/halteron_support.h"

namespace jollivo::halteron::testing {
namespace {

using ConfigDoc = HalteronTest;

// The reference is to the manager's own detail, so one taken before a later load shows that load's
// values without being fetched again.
const HTGameConfigDetail& Load() {
  HTConfigManager::Instance().LoadGameDetailsFromFile();
  return HTConfigManager::Instance().GetGameConfigDetail();
}

TEST_F(ConfigDoc, NumbersLoadKeyByKeyAndAbsentKeysKeepTheirEarlierValues) {
  // Covers the conversions in one document: a number held in text, fractions for whole-number
  // fields, and a bot key that is not one of the three levels.
  writeConfig(R"({"timer": "45", "dist": 30.5, "penalty_dist": 90, "countdown": 2.5, "cdrandomn_min": 0.1,)"
              R"( "cdrandomn_max": 0.2, "cdboost_min": 0.3, "cdboost_max": 0.4,)"
              R"( "bot_data": {"esy_bt": {"error_count": 3.5, "tap_delay": 0.4, "react_min": 0.1, "react_max": 0.5},)"
              R"( "spare_bt": {"error_count": 0, "tap_delay": 1, "react_min": 0, "react_max": 0}}})");
  const HTGameConfigDetail& detail = Load();
  EXPECT_EQ(detail.SessionTimer, 45) << "a text holding a number";
  EXPECT_FLOAT_EQ(detail.Distance, 30.5f);
  EXPECT_FLOAT_EQ(detail.PenaltyDistance, 90);
  EXPECT_EQ(detail.Countdown, 2) << "halves round to the even integer";
  EXPECT_FLOAT_EQ(detail.CountdownRandomness_Max, 0.2f);
  EXPECT_FLOAT_EQ(detail.CountdownBoost_Min, 0.3f);
  ASSERT_TRUE(detail.Find("esy_bt"));
  // The other half of the rounding rule: 3.5 goes up to 4, where the countdown's 2.5 went down to
  // 2.
  EXPECT_EQ(detail.Find("esy_bt")->ErrorCount, 4);
  EXPECT_FLOAT_EQ(detail.Find("esy_bt")->ReactionTime_Max, 0.5f);
  EXPECT_TRUE(detail.Find("spare_bt")) << "an extra member is kept under its own key";

  // Only two keys are present, so whatever else the detail holds now must come from the first
  // load.
  writeConfig(R"({"timer": 20, "countdown": 3})");
  Load();
  EXPECT_EQ(detail.SessionTimer, 20);
  EXPECT_FLOAT_EQ(detail.Distance, 30.5f) << "a second load without \"dist\" keeps the first";
  EXPECT_TRUE(detail.Find("esy_bt")) << "and without \"bot_data\" the table stays";
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ConfigDoc, AValueThatDoesNotConvertStopsTheLoadAndABotMemberMissingAKeyLeavesTheTable) {
  // A complete load comes first, so that values left alone by the faulty documents can be told
  // from ones never set.
  writeConfig(Config());
  const HTGameConfigDetail& detail = Load();
  ASSERT_TRUE(detail.Find("hrd_bt"));

  // Each key after the faulty "dist" differs from the loaded value (7 against 100, 9 against 3, a
  // delay of 2 against 0.25), so reading any of them would fail a check below.
  writeConfig(R"({"timer": 30, "dist": "far", "penalty_dist": 7, "countdown": 9,)"
              R"( "bot_data": {"esy_bt": {"error_count": 1, "tap_delay": 2, "react_min": 0, "react_max": 0}}})");
  Load();
  EXPECT_EQ(detail.SessionTimer, 30) << "the keys before the faulty one are read";
  EXPECT_FLOAT_EQ(detail.Distance, 25);
  EXPECT_FLOAT_EQ(detail.PenaltyDistance, 100) << "the keys after it keep their values";
  EXPECT_EQ(detail.Countdown, 3);
  EXPECT_FLOAT_EQ(detail.Find("esy_bt")->TapDelay, 0.25f) << "nor is the bot table read";
  // One faulty value gives one error, and the load ends there without further reports.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("dist"), std::string::npos);

  // The first member is complete and only the second lacks "react_max". Had members been stored as
  // they were read, the easy delay would now be 2.
  writeConfig(R"({"bot_data": {"esy_bt": {"error_count": 1, "tap_delay": 2, "react_min": 0, "react_max": 0},)"
              R"( "med_bt": {"error_count": 1, "tap_delay": 2, "react_min": 0}}})");
  Load();
  EXPECT_FLOAT_EQ(detail.Find("esy_bt")->TapDelay, 0.25f) << "the whole table stays";
  // The new document has no hard level, so finding one proves that the old table was not replaced.
  EXPECT_TRUE(detail.Find("hrd_bt"));
  // The list still holds the error from the previous load, so the new one is at index 1.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("med_bt"), std::string::npos);
}

TEST_F(ConfigDoc, TheShippedDocumentHasEveryNumberAndEveryLevel) {
  common::testing::ShipGameResources(folders, "Halteron");
  const HTGameConfigDetail& detail = Load();
  EXPECT_GT(detail.SessionTimer, 0);
  EXPECT_GT(detail.Distance, 0);
  EXPECT_GT(detail.PenaltyDistance, 0);
  EXPECT_GT(detail.Countdown, 0);
  // Keys come from the bot's own LevelKey, so a level named differently in the document fails here
  // rather than leaving the bot without its numbers in a match.
  for (Difficulty level : {Difficulty::eEasy, Difficulty::eMedium, Difficulty::eHard}) {
    const HTBotDetail* bot = detail.Find(HTBotBehaviour::LevelKey(level));
    ASSERT_TRUE(bot) << HTBotBehaviour::LevelKey(level);
    EXPECT_GT(bot->TapDelay, 0);
    // Equal bounds are allowed and give a fixed reaction time.
    EXPECT_LE(bot->ReactionTime_Min, bot->ReactionTime_Max);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Animations are looked up by name, so this list has to follow the names that the match code
// plays.
TEST_F(ConfigDoc, TheShippedFiguresHaveEveryAnimationTheMatchPlaysAndTheScenesClipsLoad) {
  struct Figure {
    const char* data;
    std::vector<const char*> animations;
  };
  const std::vector<const char*> player = {"idle", "jump", "caught_loop", "caught_end", "victory_loop", "loose_loop"};
  for (const Figure& f : {Figure{kPlayer1Data, player}, Figure{kPlayer2Data, player},
                          Figure{kWizardData, {"look_idle", "count_idle", "look_to_count", "count_to_look", "look_to_attack", "attack_loop"}},
                          Figure{kDecorationData, {"animation"}}}) {
    auto loaded = engine::anim::SkeletonData::load(f.data);
    ASSERT_TRUE(loaded.data) << loaded.error;
    for (const char* name : f.animations) EXPECT_TRUE(loaded.data->findAnimation(name)) << f.data << " " << name;
  }
  build();
  // The scene builder logs a missing clip, figure or label controller with "Halteron" in the text;
  // errors without that word are ignored here.
  for (const std::string& error : errors) EXPECT_EQ(error.find("Halteron"), std::string::npos) << error;
  ASSERT_EQ(wizard().CountDownSoundClips.size(), size_t(kCountClips));
  // With four clips this compares 0 with 1, 1 with 2 and 2 with 3; the bound keeps g + 1 inside
  // the list. Two clips of equal length fail as well.
  for (int g = 0; g + 1 < kCountClips; ++g)
    EXPECT_GT(wizard().CountDownSoundClips[size_t(g)]->length(), wizard().CountDownSoundClips[size_t(g + 1)]->length())
        << "the count clips shorten by group, so a group's next clip ends within its count";
}

}  // namespace
}  // namespace jollivo::halteron::testing
