// The configuration document and the item sequence it gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/mini/common/SessionTimeHandler.h"
#include "games/mini/fusecheck/tests/fusecheck_support.h"

namespace jollivo::fusecheck::testing {
namespace {

using Config = FusecheckTest;

// With target T the base length is 2T - 1, the most one-point items a match can need: for T = 5,
// at 4 to 4 the ninth decides. In the 100 percent case n is 5 but only 2T - 3 = 3 places follow
// the two gifts, so the list grows to 2 + 5 = 7.
TEST_F(Config, TheSequenceStartsWithTwoGiftsAndHoldsTheBombsTheTargetAndShareAskFor) {
  struct Case {
    const char* document;
    size_t items;
    long bombs;
  };
  for (Case c : std::vector<Case>{
           {R"({"tar_scr": 5, "bomb_prob": 40})", 9, 3},    // n = 0.4 x 9 = 3.6, truncated
           {R"({"tar_scr": 3, "bomb_prob": 50})", 5, 2},    // n = 2.5 -> 2
           {R"({"tar_scr": 5, "bomb_prob": 0})", 10, 1},    // only the bomb put third
           {R"({"tar_scr": 3, "bomb_prob": 100})", 7, 5},   // n = 5 above 2T - 3: n + 2 items
           {R"({"bomb_prob": 40})", 3, 1},                  // no target: gift, gift, bomb
       }) {
    // Both instances are dropped for each case. A kept configuration would hand the last document,
    // which has no target, the 3 of the case before it.
    FCConfigManager::DestroyInstance();
    FCGameManager::DestroyInstance();
    writeConfig(c.document);
    FCConfigManager::Instance().LoadGameDetailsFromFile();
    FCGameManager::Instance().GenerateItemSpawnSequence();
    const std::vector<FCSpawnItems>& sequence = FCGameManager::Instance().SpawnSequence();
    ASSERT_EQ(sequence.size(), c.items) << c.document;
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), FCSpawnItems::eBomb), c.bombs) << c.document;
    EXPECT_EQ(sequence[0], FCSpawnItems::eGift) << c.document;
    EXPECT_EQ(sequence[1], FCSpawnItems::eGift) << c.document;
  }
  // The loop leaves the last case's sequence behind. It has just three items, so the shuffle
  // cannot move its bomb; in the longer ones the third place may hold either kind.
  EXPECT_EQ(FCGameManager::Instance().SpawnSequence()[2], FCSpawnItems::eBomb);
}

// Three bombs over seven open places put one on a given place in about 3 of 7 matches, some 171 of
// 400, so a count of zero means the shuffle never reaches that place. The fixture's fixed seed
// makes the run repeatable.
TEST_F(Config, TheShuffleMovesTheThirdBombAndEveryLaterPlaceButNeverTheTwoGifts) {
  writeConfig(R"({"tar_scr": 5, "bomb_prob": 40})");
  FCConfigManager::Instance().LoadGameDetailsFromFile();
  // Nine counters match the nine items this document gives; a document with a longer sequence
  // would need more.
  std::vector<int> bombsAt(9, 0);
  for (int match = 0; match < 400; ++match) {
    FCGameManager::DestroyInstance();
    FCGameManager::Instance().GenerateItemSpawnSequence();
    const std::vector<FCSpawnItems>& sequence = FCGameManager::Instance().SpawnSequence();
    for (size_t i = 0; i < sequence.size(); ++i) bombsAt[i] += sequence[i] == FCSpawnItems::eBomb;
  }
  EXPECT_EQ(bombsAt[0] + bombsAt[1], 0);
  for (size_t i = 2; i < bombsAt.size(); ++i) EXPECT_GT(bombsAt[i], 0) << "place " << i;
}

TEST_F(Config, NumbersRoundHalvesToEvenAndAnAbsentKeyKeepsWhatTheLastLoadGave) {
  writeConfig(R"({"session_tm": 45.5, "tar_scr": 4.5, "bomb_prob": 2.5})");
  FCConfigManager& config = FCConfigManager::Instance();
  config.LoadGameDetailsFromFile();
  // Rounding halves up would give 5 and 3 for the next two values, and cutting off the fraction
  // would give 45 here, so the three checks together single out halves to even.
  EXPECT_EQ(config.GetSessionDuration(), 46);
  EXPECT_EQ(config.GetTargetScore(), 4);
  EXPECT_EQ(config.GetBombProbability(), 2);

  writeConfig(R"({"bomb_prob": 3.5, "tar_scr": 4.6})");
  // The same instance loads again without being destroyed, which is what lets the session length
  // survive a document that lacks it.
  config.LoadGameDetailsFromFile();
  EXPECT_EQ(config.GetBombProbability(), 4);
  EXPECT_EQ(config.GetTargetScore(), 5);
  EXPECT_EQ(config.GetSessionDuration(), 46) << "absent: as the last load left it";
  EXPECT_TRUE(errors.empty());

  for (const char* broken : {"{not json", ""}) {
    writeConfig(broken);
    config.LoadGameDetailsFromFile();
  }
  // The third failure is a missing file, after broken text and an empty document. None of them may
  // touch the values, so the target is still 5 at the end.
  std::filesystem::remove_all(folders.resources / "Fusecheck");
  config.LoadGameDetailsFromFile();
  EXPECT_EQ(errors.size(), 3u) << "each load of a missing or unreadable document is logged once";
  EXPECT_EQ(config.GetTargetScore(), 5);
}

TEST_F(Config, WithoutASessionLengthTheTimerStartsAtZeroAndTheMatchEndsAtOnceByTime) {
  writeConfig(R"({"tar_scr": 5, "bomb_prob": 40})");
  build();
  // The scene is built without its shell, so the test brings its own timer and gives it a frame
  // before the match starts.
  engine::GameObject::create("Timer", game->gameObject())->addComponent<common::SessionTimeHandler>();
  engine.runFrames(1, kFrame);
  std::vector<int32_t> sessions;
  common::HubSubscription<int32_t> heard;
  // Subscribed before start(), or the zero-length session would be announced unheard. The list is
  // declared before the subscription, so it outlives the closure that refers to it.
  heard.Add(common::GamesCommonEventHandler::Instance().StartSessionTimerEvent,
            [&](int32_t seconds) { sessions.push_back(seconds); });
  start();
  EXPECT_EQ(sessions, std::vector<int32_t>{0});
  ASSERT_EQ(ends.size(), 1u);
  // Nobody has scored when time runs out, and 0 to 0 counts as a tie.
  EXPECT_TRUE(ends[0].tie);
  EXPECT_EQ(FCGameManager::Instance().GetGameState(), FCGameState::eGameOver);
  // Three more seconds give a second end or a late item time to show up.
  engine.runFor(3, kFrame);
  EXPECT_FALSE(ItemOnBoard()) << "the lockers open, but bring nothing out";
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Config, TheShippedDocumentGivesAPlayableMatch) {
  // The shipped files must be in place before the load reads them. The checks are lower bounds, so
  // the document's numbers can change without breaking the test while they stay above these.
  common::testing::ShipGameResources(folders, "Fusecheck");
  FCConfigManager::Instance().LoadGameDetailsFromFile();
  EXPECT_GT(FCConfigManager::Instance().GetSessionDuration(), 10);
  EXPECT_GT(FCConfigManager::Instance().GetTargetScore(), 1);
  EXPECT_GT(FCConfigManager::Instance().GetBombProbability(), 0);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace jollivo::fusecheck::testing
