/*
 * Checks how a leaderboard page turns its JSON into numbered rows, how daily scores are merged,
 * pruned and repaired in the device store, and which leaderboard of the catalogue counts as
 * current. The daily tests share one stored text, "leaderboard_sync", and a document that
 * Leaderboard holds statically, so their fixture clears that document before and after each test.
 * They also depend on a fixed clock and time zone, since the stored keys are calendar days.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "AppFolders.h"
#include "engine/Clock.h"
#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/api/LeaderboardManager.h"

namespace vintor::api {
namespace {

JsonObjectPtr parse(const char* text) { return ParseJson(text).object(); }

TEST(Leaderboard, RowsAreNumberedInArrayOrderIntoTheLeaderboardsObject) {
  // Numbers may arrive as text, as "rp" and Cy's "pts" do here. Cy's own rank of 9 gives way to 3,
  // the place in the array, and Bo without "gd" scores 0.
  Leaderboard page(parse(R"({"pg":2,"rp":"3","lb":[
      {"nm":"Ann","nms":7,"gd":{"pts":120}},{"nm":"Bo","nms":0},{"nm":"Cy","rank":9,"gd":{"pts":"5"}}]})"));
  EXPECT_EQ(page.PageNo(), 2);
  EXPECT_EQ(page.ResultsPerPage(), 3);
  auto rows = page.Items();
  ASSERT_EQ(rows->Count(), 3);
  // The second call hands back the same list instead of building new rows.
  EXPECT_EQ(page.Items(), rows);
  struct Row {
    int rank;
    const char* fullName;
    int score;
  } expected[] = {{1, "Ann#7", 120}, {2, "Bo", 0}, {3, "Cy", 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows->Item(i)->Rank(), expected[i].rank);
    EXPECT_EQ(rows->Item(i)->FullName(), expected[i].fullName);
    EXPECT_EQ(rows->Item(i)->Score(), expected[i].score);
    EXPECT_EQ(page.Get<JsonArrayPtr>("lb")->at(i).object()->at("rank"), JsonValue(expected[i].rank));
  }
  EXPECT_EQ(rows->Item(0)->ToString(), R"([LeaderboardItem: Name=Ann, GameDataDoc={"pts":120}, ItemsEquipped=])");
  EXPECT_EQ(Leaderboard(parse("{}")).Items()->Count(), 0);
}

TEST(Leaderboard, ARowThatIsNotAnObjectFailsBeforeAnyRowIsNumbered) {
  Leaderboard page(parse(R"({"lb":[{"nm":"Ann"},null]})"));
  // Ann comes before the null, so numbering while casting would already have given her a rank.
  EXPECT_THROW(page.Items(), InvalidCastError);
  EXPECT_FALSE(page.Get<JsonArrayPtr>("lb")->at(0).object()->contains("rank"));
}

class PerDayScores : public ::testing::Test {
 protected:
  PerDayScores() {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    // With the zone fixed, noon UTC falls on 20240315 whatever the machine's own setting.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::setClock(&clock);
    Leaderboard::ResetDataToSyncDoc();
  }
  ~PerDayScores() override {
    Leaderboard::ResetDataToSyncDoc();
    // The clock is a member and dies after this body, so the engine has to drop its address first.
    engine::setClock(nullptr);
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> stored() const { return LocalStorage::Instance()->GetString("leaderboard_sync"); }

  testing::AppFolders folders;
  engine::ManualClock clock{1'710'504'000'000};  // 2024-03-15T12:00:00Z

 private:
  std::optional<std::string> savedTz_;
};

TEST_F(PerDayScores, TodaysEntryKeepsTheBestScore) {
  Leaderboard::UpdateRaceData(50, 0);
  // The weaker race is dropped whole: its xp of 4 is not merged into the entry with 50 points.
  Leaderboard::UpdateRaceData(30, 4);
  EXPECT_EQ(stored(), R"({"20240315":{"pts":50,"xp":0}})");
  Leaderboard::UpdateRaceData(80, 0);
  EXPECT_EQ(stored(), R"({"20240315":{"pts":80,"xp":0}})");
  clock.advanceMillis(24LL * 3600 * 1000);
  Leaderboard::UpdateRaceData(10, 0);
  EXPECT_EQ(stored(), R"({"20240315":{"pts":80,"xp":0},"20240316":{"pts":10,"xp":0}})");
}

TEST_F(PerDayScores, SyncingKeepsTodayAndTheNineDaysBefore) {
  // Today is 15 March, so the oldest day kept is the 6th (15 - 9) and the 5th goes. "later" is not
  // a day and goes too.
  LocalStorage::Instance()->SetString(
      "leaderboard_sync", R"({"20240305":{"pts":1},"20240306":{"pts":2},"20240315":{"pts":3},"later":{"pts":4}})");
  Leaderboard::MarkDataAsSynced();
  EXPECT_EQ(stored(), R"({"20240306":{"pts":2},"20240315":{"pts":3}})");
}

TEST_F(PerDayScores, AStoredTextThatIsNotAnObjectIsReplacedByAnEmptyDocument) {
  for (const char* damaged : {"[1,2]", "{broken", "42"}) {
    // Without this reset the document held from the previous round would be returned and the
    // damaged text never read.
    Leaderboard::ResetDataToSyncDoc();
    LocalStorage::Instance()->SetString("leaderboard_sync", damaged);
    JsonObjectPtr document = Leaderboard::DataToSyncDoc();
    EXPECT_TRUE(document->empty()) << damaged;
    EXPECT_EQ(stored(), "{ }") << damaged;
    EXPECT_EQ(Leaderboard::DataToSyncDoc(), document);
  }
  // A day whose entry is not game data starts again.
  Leaderboard::ResetDataToSyncDoc();
  LocalStorage::Instance()->SetString("leaderboard_sync", R"({"20240315":7})");
  Leaderboard::UpdateRaceData(5, 0);
  EXPECT_EQ(stored(), R"({"20240315":{"pts":5,"xp":0}})");
}

TEST(LeaderboardManager, TheCurrentLeaderboardIsTheCataloguesFirst) {
  testing::AppFolders folders;
  folders.writeResource("Quenbrook/jsons/leaderboards",
                        R"({"leaderboards":[{"id":"weekly","lb":[{"nm":"Ann"}]},{"id":"daily"}]})");
  LeaderboardManager::Instance()->Refresh();
  ASSERT_EQ(LeaderboardManager::AllLeaderboards().size(), 2u);
  EXPECT_EQ(LeaderboardManager::CurrentLeaderboard()->Id(), "weekly");
  EXPECT_EQ(LeaderboardManager::CurrentLeaderboard()->Items()->Item(0)->Rank(), 1);

  // An empty catalogue after a filled one must also clear the earlier current leaderboard.
  folders.writeResource("Quenbrook/jsons/leaderboards", R"({"leaderboards":[]})");
  LeaderboardManager::Instance()->Refresh();
  EXPECT_EQ(LeaderboardManager::CurrentLeaderboard(), nullptr);
}

}  // namespace
}  // namespace vintor::api
