// The game's document: its forms, its rounding, what an absent key leaves, and faulty entries.
#include <gtest/gtest.h>

#include "games/mini/genieflip/tests/genieflip_support.h"

namespace jollivo::genieflip::testing {
namespace {

using Config = GenieflipTest;

// The manager is a singleton that outlives each load, so this reads whatever the latest load left
// in it.
const GFGameConfigDetail& Detail() { return GFConfigManager::Instance().GetGameConfigDetail(); }

TEST_F(Config, EveryKeyLoadsLevelsAsObjectsOrJsonTextAndIntegersRoundHalvesToEven) {
  // The halves tell rounding to even from the other ways: 60.5 goes down to 60 and 3.5 up to 4,
  // while 2.6 is no half and simply goes to the nearest, 3. One level is written as an object and
  // the other as a string of JSON, so both forms pass through a single load.
  writeConfig(R"({"session_tm": 60.5, "wish_dur": 3.5, "score_target": 2.6,)"
              R"( "patt_det": [{"patt_id": 7, "wish_seq": [3, 1, 2]}, {"patt_id": 8}],)"
              R"( "bot_data": {"esy_bt": {"crct_prob": 0.5, "wrng_prob": 0.25, "min_tim": 1, "max_tim": 2, "totl_attm": 8.5},)"
              R"( "med_bt": "{\"crct_prob\": 0.6, \"wrng_prob\": 0.1, \"min_tim\": 0.5, \"max_tim\": 1.5, \"totl_attm\": 10}"}})");
  GFConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_EQ(Detail().SessionTimer, 60);
  EXPECT_EQ(Detail().WishDuration, 4);
  EXPECT_EQ(Detail().TargetScore, 3);
  ASSERT_TRUE(Detail().PatternDetails);
  ASSERT_EQ(Detail().PatternDetails->size(), 2u);
  EXPECT_EQ((*Detail().PatternDetails)[0].PatternId, 7);
  EXPECT_EQ((*Detail().PatternDetails)[0].WishSequence, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_TRUE((*Detail().PatternDetails)[1].WishSequence.empty()) << "no \"wish_seq\": an empty sequence";
  const GFBotDetail* easy = Detail().Find("esy_bt");
  const GFBotDetail* medium = Detail().Find("med_bt");
  ASSERT_TRUE(easy && medium);
  // 8.5 lies between 8 and 9 and goes to the even 8, so counts inside a level round as the
  // top-level integers do.
  EXPECT_EQ(easy->TotalBotAttempts, 8);
  EXPECT_DOUBLE_EQ(easy->WrongWishProb, 0.25);
  EXPECT_DOUBLE_EQ(medium->CorrectWishProb, 0.6) << "a member given as JSON text";
  EXPECT_DOUBLE_EQ(medium->MaxTimeToAnswer, 1.5);
  EXPECT_EQ(medium->TotalBotAttempts, 10);

  // Here the whole level table is one string, not just a member of it, and every other key is
  // absent. What is still there after this load must come from the first one.
  writeConfig(R"({"bot_data": "{\"hrd_bt\": {\"crct_prob\": 1, \"wrng_prob\": 0, \"min_tim\": 1, \"max_tim\": 1, \"totl_attm\": 2}}"})");
  GFConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_EQ(Detail().SessionTimer, 60) << "an absent key leaves its value";
  EXPECT_EQ(Detail().PatternDetails->size(), 2u);
  EXPECT_EQ(Detail().Find("esy_bt"), nullptr) << "a new load replaces the levels";
  EXPECT_NE(Detail().Find("hrd_bt"), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Config, APatternWithoutItsIdOrALevelMissingAKeyIsLoggedAndLeftOut) {
  // The first pattern has no "patt_id" and the easy level no "max_tim". Each stands beside a
  // complete neighbour, which must still load.
  writeConfig(R"({"patt_det": [{"wish_seq": [1]}, {"patt_id": 2}],)"
              R"( "bot_data": {"esy_bt": {"crct_prob": 1, "wrng_prob": 0, "min_tim": 1, "totl_attm": 3},)"
              R"( "hrd_bt": {"crct_prob": 1, "wrng_prob": 0, "min_tim": 1, "max_tim": 1, "totl_attm": 3}}})");
  GFConfigManager::Instance().LoadGameDetailsFromFile();
  ASSERT_EQ(Detail().PatternDetails->size(), 1u);
  EXPECT_EQ((*Detail().PatternDetails)[0].PatternId, 2);
  EXPECT_EQ(Detail().Find("esy_bt"), nullptr);
  EXPECT_NE(Detail().Find("hrd_bt"), nullptr);
  // One error for each faulty entry, the pattern's first and the level's second, hence the index 1
  // below.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("esy_bt"), std::string::npos);
}

TEST_F(Config, WithoutBotDataTwoPlayersPlayAndABotMatchLogsAndTheBotSitsOut) {
  // This replaces the fixture's document and has to come before build(), whose first frame reads
  // the configuration.
  writeConfig(R"({"session_tm": 60, "wish_dur": 3})");
  build();
  EXPECT_FALSE(Detail().BotDetails.has_value());
  start(kVsPlayer);
  ASSERT_TRUE(toWish());
  grant(/*nearRow=*/false);
  EXPECT_EQ(GFGameManager::Instance().mNoOfWishProvidedInPVP, 1);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Time-up closes the two-player match and the reply clears the way for a new one, so the bot
  // match starts in the same scene with the same table missing.
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  start(kVsBot);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("esy_bt"), std::string::npos);
  EXPECT_TRUE(GFGameManager::Instance().mBotInputSeq.empty());
  engine.runFor(20, kFrame);
  EXPECT_EQ(screen->mTotalOpponentCorrectTap + screen->mTotalOpponentWrongTap, 0) << "the bot never taps";
  EXPECT_FALSE(game->mBotManager->isInvoking(GFBotManager::kProvideBotInput));
  EXPECT_TRUE(GFGameManager::Instance().IsPlaying());
}

TEST_F(Config, TheShippedDocumentHasEveryLevelAndASession) {
  common::testing::ShipGameResources(folders, "Genieflip");
  GFConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_GT(Detail().SessionTimer, 0);
  EXPECT_GT(Detail().WishDuration, 0);
  // eGFNone shares the easy level's key, so the loop looks that level up twice.
  for (GFBotType level : {GFBotType::eGFEasyBot, GFBotType::eGFMediumBot, GFBotType::eGFHardBot, GFBotType::eGFNone})
    EXPECT_NE(Detail().Find(BotKey(level)), nullptr) << BotKey(level);
  EXPECT_STREQ(BotKey(GFBotType::eGFNone), "esy_bt");
}

}  // namespace
}  // namespace jollivo::genieflip::testing
