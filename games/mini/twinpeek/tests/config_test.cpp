// The bot levels' document: its forms, its rounding and what a document without levels gives.
#include <gtest/gtest.h>

#include "games/mini/twinpeek/tests/twinpeek_support.h"

namespace jollivo::twinpeek::testing {
namespace {

using Config = TwinpeekTest;

TEST_F(Config, LevelsLoadAsObjectsOrAsJsonTextAndCountsRoundHalvesToEven) {
  // The counts tell the rounding rules apart: rounding halves up would turn 2.5 into 3, and
  // cutting off the fraction would turn 3.5 into 3 and 2.6 into 2. The medium level is given as
  // JSON text to cover that form too.
  writeConfig(R"({"bot_data": {"esy_bot": {"count": 2.5, "speed": 1, "delay": 0.5},)"
              R"( "med_bot": "{\"count\": 3.5, \"speed\": 0.75, \"delay\": 2}",)"
              R"( "hrd_bot": {"count": 2.6, "speed": 2, "delay": 1}}})");
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  // This reference stays valid over the second load, because only the map inside it is replaced.
  // Pointers from Find do not, so each check looks the level up again.
  const TPConfigDetail& detail = TPConfigManager::Instance().GameConfigDetail;
  ASSERT_TRUE(detail.Find("esy_bot") && detail.Find("med_bot") && detail.Find("hrd_bot"));
  EXPECT_EQ(detail.Find("esy_bot")->ShuffleCount, 2);
  EXPECT_EQ(detail.Find("med_bot")->ShuffleCount, 4);
  EXPECT_DOUBLE_EQ(detail.Find("med_bot")->ShuffleSpeed, 0.75);
  EXPECT_DOUBLE_EQ(detail.Find("med_bot")->TimeBetweenShuffle, 2);
  EXPECT_EQ(detail.Find("hrd_bot")->ShuffleCount, 3);

  writeConfig(R"({"bot_data": "{\"hrd_bot\": {\"count\": 1, \"speed\": 1, \"delay\": 1}}"})");
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_EQ(detail.Find("esy_bot"), nullptr) << "a new load replaces the levels";
  ASSERT_NE(detail.Find("hrd_bot"), nullptr);
  EXPECT_EQ(detail.Find("hrd_bot")->ShuffleCount, 1);
}

TEST_F(Config, ALevelMissingAKeyIsLoggedAndLeftOut) {
  // The easy level lacks "delay". One faulty level must not cost the others, so the hard level
  // still has to load, with a single error logged.
  writeConfig(R"({"bot_data": {"esy_bot": {"count": 2, "speed": 1}, "hrd_bot": {"count": 1, "speed": 1, "delay": 1}}})");
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_EQ(TPConfigManager::Instance().GameConfigDetail.Find("esy_bot"), nullptr);
  EXPECT_NE(TPConfigManager::Instance().GameConfigDetail.Find("hrd_bot"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("esy_bot"), std::string::npos);
}

TEST_F(Config, WithoutBotDataTwoPlayersPlayAndABotMatchLogsAndTheBotSitsOut) {
  // The document is written before the scene is built, because the scene reads it when it starts.
  writeConfig(R"({"other": 1})");
  build();
  EXPECT_FALSE(TPConfigManager::Instance().GameConfigDetail.BotDetails.has_value());
  game->StartTheGame(kVsPlayer);
  toTaps();
  tap(heartCup(true));
  EXPECT_EQ(game->P1_Score, 1);
  // The message is evaluated only if the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  game->OnRestartClicked();
  game->StartTheGame(kVsBot);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("esy_bot"), std::string::npos);
  toTaps();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cup(true, i).CupID, i) << "the bot moved no cup";
  // A bot with a level would have tapped after 0.6 s, so 2 s without a tap shows that it sits out.
  engine.runFor(2, kFrame);
  EXPECT_EQ(game->TapCounter, 0) << "nor does it tap";
}

TEST_F(Config, TheShippedDocumentHasEveryLevel) {
  common::testing::ShipGameResources(folders, "Twinpeek");
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  for (auto level : {GameManager::Difficulty::Easy, GameManager::Difficulty::Medium, GameManager::Difficulty::Hard})
    EXPECT_NE(TPConfigManager::Instance().GameConfigDetail.Find(GameManager::LevelKey(level)), nullptr);
}

}  // namespace
}  // namespace jollivo::twinpeek::testing
