// The current round's stats record and the round events around it.
#include <gtest/gtest.h>

#include "shell/game/QBGameStats.h"

namespace quenbrook {
namespace {

// Records and events are static, so anything left by one test would reach the next. The fixture
// drops the current record before and after each test and clears the handlers, several of which
// capture locals of a finished test body.
class GameStats : public ::testing::Test {
 protected:
  GameStats() { QBGameStatEvents::ClearGameStats(); }
  ~GameStats() override {
    QBGameStatEvents::ClearGameStats();
    QBGameStatEvents::OnStatsUpdate.clear();
    QBGameStatEvents::OnSingleStatUpdate.clear();
    QBGameStatEvents::OnGameCancel.clear();
    QBGameStatEvents::OnGameEnded.clear();
    QBGameStatEvents::OnTutorialFinish.clear();
  }
};

TEST_F(GameStats, ANewRecordHoldsTheStartValues) {
  auto stats = QBGameStatEvents::GameStats();
  EXPECT_EQ(stats->game_mode(), 0);
  EXPECT_EQ(stats->playerCount(), 0);
  EXPECT_FALSE(stats->IsTutorialDone());
  EXPECT_EQ(stats->position(), 0);
  // A missing numeric key reads as float zero, while a missing string key gives nullopt.
  EXPECT_EQ(stats->GetFieldValue("pos"), vintor::JsonValue(0.0f));  // absent
  EXPECT_EQ(stats->GetStringValue("g_an"), "Quenbrook");
  EXPECT_EQ(stats->GetStringValue("g_m"), std::nullopt);
  EXPECT_EQ(QBGameStatEvents::GameStats(), stats);

  stats->playerCount(4);
  (*stats)["pos"] = 2;
  EXPECT_EQ(stats->playerCount(), 4);
  // Stored as "pos" and found as "POS" and "Pos": lookup ignores case.
  EXPECT_EQ(stats->GetFieldValue("POS"), vintor::JsonValue(2));
  EXPECT_EQ(stats->GetFloatValue("Pos"), 2.0f);
}

TEST_F(GameStats, InitialisingARoundRecordsWhetherTheTutorialIsDone) {
  auto stats = QBGameStatEvents::GameStats();
  // A leftover score shows that initialising a round resets it.
  stats->score(50);
  // The flag means the tutorial is still to be played: true gives IsTutorialDone() false.
  stats->InitGameStats("g1", 2, true);
  EXPECT_EQ(stats->GameId, "g1");
  EXPECT_EQ(stats->game_mode(), 2);
  EXPECT_FALSE(stats->IsTutorialDone());
  EXPECT_EQ(stats->score(), 0);
  stats->InitGameStats("g1", 2, false);
  EXPECT_TRUE(stats->IsTutorialDone());
}

TEST_F(GameStats, RoundEventsReachOnlyTheCurrentRecord) {
  auto stats = QBGameStatEvents::GameStats();
  // The last three arguments land in the record as win, position and score.
  QBGameStatEvents::OnGameEnded.raise("jv_scurrier", 1, true, 3, 420);
  EXPECT_EQ(stats->position(), 3);
  EXPECT_EQ(stats->score(), 420);
  EXPECT_TRUE(stats->GetBoolValue("win"));

  QBGameStatEvents::OnGameCancel.raise();
  EXPECT_EQ(stats->position(), 0);
  EXPECT_EQ(stats->score(), 0);

  QBGameStatEvents::ClearGameStats();
  // The local pointer keeps the dropped record alive, so its position can still be read: 0 from
  // the cancel, not 2.
  QBGameStatEvents::OnGameEnded.raise("jv_scurrier", 1, false, 2, 10);
  EXPECT_EQ(stats->position(), 0);
  EXPECT_NE(QBGameStatEvents::GameStats(), stats);
}

TEST_F(GameStats, ARecordDroppedByAnEarlierHandlerIsNotTouchedByItsOwn) {
  // Must be added before GameStats() creates the record, which hooks its own handlers after this
  // one.
  QBGameStatEvents::OnGameCancel.add([] { QBGameStatEvents::ClearGameStats(); });
  QBGameStatEvents::GameStats()->position(5);
  QBGameStatEvents::OnGameCancel.raise();  // the record is gone before its handler's turn
  EXPECT_EQ(QBGameStatEvents::GameStats()->position(), 0);
}

TEST_F(GameStats, CurrencySpentIsTheRestClientsOwnEvent) {
  std::string heard;
  auto id = QBGameStatEvents::OnInGameCurrSpent.add([&](const std::string& currency, std::int32_t amount) {
    heard = currency + " " + std::to_string(amount);
  });
  vintor::api::GameStatEvents::OnInGameCurrSpent().raise("gem", 10);
  // The fixture does not clear this event, and the handler refers to a local string, so it has to
  // be removed here.
  QBGameStatEvents::OnInGameCurrSpent.remove(id);
  EXPECT_EQ(heard, "gem 10");
}

TEST_F(GameStats, UpdatesReachTheirListenersOnlyWhenThereAreAny) {
  auto stats = QBGameStatEvents::GameStats();
  QBGameStatEvents::RaiseStatsUpdateEvent();
  EXPECT_EQ(QBGameStatEvents::GameStats(), stats);  // nothing raised, nothing cleared

  std::vector<std::string> singles;
  QBGameStatEvents::OnSingleStatUpdate.add([&](const std::string& key) { singles.push_back(key); });
  QBGameStatEvents::OnTutorialFinish.raise();
  EXPECT_EQ(singles, (std::vector<std::string>{"tut"}));
  EXPECT_EQ(stats->GetFieldValue("tut"), vintor::JsonValue(0));  // cleared to the integer 0

  std::shared_ptr<QBGameStats> handed;
  QBGameStatEvents::OnStatsUpdate.add([&](const std::shared_ptr<QBGameStats>& s) { handed = s; });
  QBGameStatEvents::RaiseStatsUpdateEvent();
  EXPECT_EQ(handed, stats);
  EXPECT_FALSE(stats->IsSubscribedToEvents());
  // A listener got the record, so it was unhooked and replaced. Holding the old one keeps its
  // address from being reused, which makes the comparison sound.
  EXPECT_NE(QBGameStatEvents::GameStats(), stats);
}

}  // namespace
}  // namespace quenbrook
