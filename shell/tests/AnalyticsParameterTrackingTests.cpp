// The saved analytics counters: the session step and its per-day map, the sums and segments
// read from them, products in turn, and stored texts that are not what the app wrote.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Clock.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/tests/ShellTest.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {
namespace {

constexpr std::int64_t kDay = 86400;
const std::string kPlatform = QBConstants::PlatformAppName;

// Counts the sends without making any, so a test can tell how many changes asked for one.
struct CountedPushTags : PushnotificationManager {
  int sent = 0;
  void SendPushTags() override { ++sent; }
};

class AnalyticsCounters : public testing::ShellTest {
 protected:
  AnalyticsCounters() { PushnotificationManager::SetInstance(&push); }
  // push is destroyed after this body, so the shared pointer to it has to be cleared first.
  ~AnalyticsCounters() override { PushnotificationManager::SetInstance(nullptr); }

  // The division drops the milliseconds, which gives whole seconds like the saved dates.
  std::int64_t Now() { return engine.manualClock()->utcMillis() / 1000; }
  void SetNow(std::int64_t unixSeconds) { engine.manualClock()->setUtcMillis(unixSeconds * 1000); }
  // A session start as the tracker makes one: the session date moves to now, then the step.
  void StartSession(const std::string& product) {
    tracking.setLastSessTimeStamp(product, Now());
    tracking.IncrementSessionCount(product);
  }
  std::string Stored(const std::string& product, const char* key) {
    return vintor::LocalStorage::GetLocalStorage(product)->GetStringOrDefault(key);
  }
  // A per-day map of `counts`, one played day each, ending the day before `lastDay`.
  void StoreDays(const std::vector<int>& counts, std::int64_t lastDay) {
    std::string map = "{\"sess_map\":[";
    for (std::size_t i = 0; i < counts.size(); ++i) {
      // The oldest day comes first. With three counts, index 0 falls 3 days before lastDay and
      // index 2 falls 1 day before it, so lastDay itself stays free for a session that the test
      // starts.
      std::int64_t day = lastDay - std::int64_t(counts.size() - i) * kDay;
      map += (i ? "," : "") + ("{\"" + AnalyticsParameterTracking::DayKey(day) + "\":") + std::to_string(counts[i]) + "}";
    }
    // The text goes straight into the platform's store, past the tracking methods, so none of
    // their side effects run.
    vintor::LocalStorage::Instance()->SetString(AnalyticsParameterTracking::kTotalSess_l7_Key, map + "]}");
  }

  CountedPushTags push;
  AnalyticsParameterTracking tracking;
};

TEST_F(AnalyticsCounters, SessionsOfOneDayShareTheirEntryAndANewDayAddsOne) {
  // The 3 rounds stand for an earlier session; starting a new one has to bring them back to 0,
  // which is checked below.
  vintor::LocalStorage::Instance()->SetInt(AnalyticsParameterTracking::kTotalRoundSess_Key, 3);
  SetNow(1'704'067'200 + 3600);  // 2024-01-01 01:00 UTC
  StartSession(kPlatform);
  EXPECT_EQ(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key), R"({"sess_map":[{"2024-01-01":1}]})");
  EXPECT_EQ(tracking.DaysPlayed(), 1);
  EXPECT_EQ(tracking.TotalSessions(), 1);
  EXPECT_EQ(tracking.TotalRoundsInSess(), 0);

  SetNow(Now() + 22 * 3600);  // 23:00, the same UTC day
  StartSession(kPlatform);
  EXPECT_EQ(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key), R"({"sess_map":[{"2024-01-01":2}]})");
  EXPECT_EQ(tracking.DaysPlayed(), 1);
  EXPECT_EQ(tracking.TotalSessions(), 2);

  // 23:00 plus two hours is 01:00 on 2 January. Two hours are enough for a new entry because the
  // UTC date decides and not the time elapsed.
  SetNow(Now() + 2 * 3600);  // past midnight
  StartSession(kPlatform);
  EXPECT_EQ(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key),
            R"({"sess_map":[{"2024-01-01":2},{"2024-01-02":1}]})");
  EXPECT_EQ(tracking.DaysPlayed(), 2);
}

TEST_F(AnalyticsCounters, TheMapKeepsTheNewest120Days) {
  // The map is full before the session starts: 120 entries, from 120 days ago up to yesterday.
  StoreDays(std::vector<int>(120, 1), Now());
  const std::string oldest = AnalyticsParameterTracking::DayKey(Now() - 120 * kDay);
  const std::string second = AnalyticsParameterTracking::DayKey(Now() - 119 * kDay);
  // Shows that the oldest day really was stored; without this the check on the first entry could
  // pass for a map that never held it.
  ASSERT_NE(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key).find(oldest), std::string::npos);

  // Today would be entry 121, so the oldest is dropped: the day 119 days ago moves to index 0 and
  // today takes index 119.
  StartSession(kPlatform);
  vintor::JsonObjectPtr map = vintor::Util::DeSerializeJSON(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key));
  vintor::JsonArrayPtr days = map->find("sess_map")->array();
  ASSERT_EQ(days->size(), 120u);
  EXPECT_TRUE((*days)[0].object()->contains(second));
  EXPECT_TRUE(days->at(119).object()->contains(AnalyticsParameterTracking::DayKey(Now())));
}

TEST_F(AnalyticsCounters, SumsAndSegments) {
  // Noon on 10 February 2024. The middle of the day leaves room to step back 5 hours without
  // changing the date.
  const std::int64_t noon = 1'704'067'200 + 40 * kDay + 12 * 3600;
  // The launch day itself counts as age 1, so a launch 6 days ago gives age 7 and one 29 days ago
  // gives age 30.
  auto firstLaunchDaysAgo = [&](int days) { tracking.setFirstLaunchTimeStamp(kPlatform, noon - days * kDay); };
  // Age 10 is past the new player range, so the gap between the two played days decides the
  // result: 15 days apart reads "ru" and 14 reads "cu".
  auto playedDaysApart = [&](int apart) {
    firstLaunchDaysAgo(9);  // age 10
    tracking.SetLastSessTimeStamp(noon);
    std::string previous = AnalyticsParameterTracking::DayKey(noon - apart * kDay);
    std::string today = AnalyticsParameterTracking::DayKey(noon);
    vintor::LocalStorage::Instance()->SetString(AnalyticsParameterTracking::kTotalSess_l7_Key,
                                                R"({"sess_map":[{")" + previous + R"(":1},{")" + today + R"(":1}]})");
  };
  // The set-up and the read are kept as functions because the table is built before the loop runs;
  // values worked out here would be lost when the store is emptied for each case.
  struct Case {
    const char* what;
    std::function<void()> given;
    std::function<std::string()> read;
    std::string expected;
  };
  auto sevenDays = [&] { return std::to_string(tracking.TotalSess_L_7()); };
  auto age = [&] { return std::to_string(tracking.PlayerAge()); };
  auto segAge = [&] { return tracking.SegAge(); };
  auto segBeh = [&] { return tracking.SegBeh(); };
  auto monet = [&] { return tracking.SegMonet(); };
  // Nine days sum the last seven, 3+4+5+6+7+8+9 = 42, and with no played day the sum reads 1 and
  // not 0. The segment cases sit on both sides of each limit: ages 7 and 8, ages 30 and 31, and a
  // spend of 100, still "dolphin", against 100.5.
  const Case cases[] = {
      {"nine played days: the last seven summed", [&] { StoreDays({1, 2, 3, 4, 5, 6, 7, 8, 9}, noon); }, sevenDays, "42"},
      {"three played days: all summed", [&] { StoreDays({2, 1, 4}, noon); }, sevenDays, "7"},
      {"no played day", [] {}, sevenDays, "1"},
      {"age on the first launch's day", [&] { tracking.setFirstLaunchTimeStamp(kPlatform, noon - 5 * 3600); }, age, "1"},
      {"age 7", [&] { firstLaunchDaysAgo(6); }, segAge, "new_player"},
      {"age 8", [&] { firstLaunchDaysAgo(7); }, segAge, "mid_age_player"},
      {"age 30", [&] { firstLaunchDaysAgo(29); }, segAge, "mid_age_player"},
      {"age 31", [&] { firstLaunchDaysAgo(30); }, segAge, "elder_player"},
      {"age 7, behaviour", [&] { firstLaunchDaysAgo(6); }, segBeh, "nu"},
      {"played days 15 apart", [&] { playedDaysApart(15); }, segBeh, "ru"},
      {"played days 14 apart, the last at noon", [&] { playedDaysApart(14); }, segBeh, "cu"},
      {"spend 5", [&] { tracking.SetIAPLTV(5); }, monet, "minnow"},
      {"spend 100", [&] { tracking.SetIAPLTV(100); }, monet, "dolphin"},
      {"spend 100.5", [&] { tracking.SetIAPLTV(100.5f); }, monet, "whale"},
      {"no spend", [] {}, monet, "non-payer"},
      {"no spend, payer status", [] {}, [&] { return tracking.PayerStatus(); }, "non-payer"},
      {"a smaller friend count after 5",
       [&] {
         // The second, smaller value must not lower the stored maximum, so 5 is read back.
         tracking.setJollivoMaxFriends(kPlatform, 5);
         tracking.setJollivoMaxFriends(kPlatform, 3);
       },
       [&] { return std::to_string(tracking.getJollivoMaxFriends(kPlatform)); }, "5"},
      {"incentivised ads after 4 interstitials", [&] { tracking.SetInterAdViews(4); },
       [&] { return std::to_string(tracking.IncentAdViews()); }, "4"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store; "no spend" follows a spend of 100.5 and would
    // otherwise read "whale".
    vintor::LocalStorage::Instance()->DeleteAll();
    SetNow(noon);
    c.given();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}

TEST_F(AnalyticsCounters, ProductsInTurnKeepTheirOwnCountersOnDisk) {
  // Bekora comes back after another game has taken its place, so its second session has to build
  // on the count saved from the first.
  StartSession("Bekora");
  auto bekora = vintor::LocalStorage::GetLocalStorage("Bekora");
  StartSession(kPlatform);
  StartSession("Dicequest");
  StartSession("Bekora");
  // A handle kept across a switch is therefore not the one that later lookups return, so fetch the
  // store again after changing product.
  EXPECT_NE(vintor::LocalStorage::GetLocalStorage("Bekora"), bekora) << "the game store is opened again at each switch";

  vintor::LocalStorage::Configure({});  // every store read again from its file
  EXPECT_EQ(tracking.getTotalSessions("Bekora"), 2);
  EXPECT_EQ(tracking.getTotalSessions("Dicequest"), 1);
  EXPECT_EQ(tracking.TotalSessions(), 1);
  // Both sessions fall on the same day, so the played days stay at 1 while the sessions reach 2.
  EXPECT_EQ(tracking.getDaysPlayed("Bekora"), 1);
}

TEST_F(AnalyticsCounters, AStoredTextThatIsNotTheAppsIsNoDataAndTheNextWriteReplacesIt) {
  // The texts fail at different depths: no JSON, an array at the top, a member of the wrong type,
  // and the right name for the games list holding an object. Each goes into both keys, so each
  // reader also meets the other's shape.
  for (const char* text : {"not json", "[1, 2]", R"({"sess_map": 7})", R"({"games_played": {"a": 1}})"}) {
    auto store = vintor::LocalStorage::Instance();
    store->DeleteAll();
    store->SetString(AnalyticsParameterTracking::kTotalSess_l7_Key, text);
    store->SetString(AnalyticsParameterTracking::kGamesPlayed_Key, text);
    // The readers fall back to what they give for an absent key: 1 session, no games, and any game
    // counting as the first.
    EXPECT_EQ(tracking.TotalSess_L_7(), 1) << text;
    EXPECT_EQ(tracking.GamesPlayed(), 0) << text;
    EXPECT_TRUE(tracking.IsFirstGamePlayed("Bekora")) << text;

    StartSession(kPlatform);
    tracking.AddGame("Bekora");
    EXPECT_EQ(Stored(kPlatform, AnalyticsParameterTracking::kTotalSess_l7_Key),
              R"({"sess_map":[{")" + AnalyticsParameterTracking::DayKey(Now()) + R"(":1}]})")
        << text;
    EXPECT_EQ(tracking.GamesPlayedJSON(), R"({"games_played":["Bekora"]})") << text;
  }
}

TEST_F(AnalyticsCounters, DayKeysAreOneFixedPattern) {
  // The first number is 07:08:09 on that day and the second is its midnight, so the key drops the
  // time and parsing it back gives the start of the UTC day.
  EXPECT_EQ(AnalyticsParameterTracking::DayKey(1'709'622'489), "2024-03-05");
  EXPECT_EQ(AnalyticsParameterTracking::ParseDayKey("2024-03-05"), 1'709'596'800);
  // Parsing is strict: missing zeros, a date that does not exist, trailing characters and an empty
  // text all give no value, with no attempt at repair.
  for (const char* other : {"3/5/2024", "2024-3-5", "2024-02-31", "2024-03-05x", ""})
    EXPECT_EQ(AnalyticsParameterTracking::ParseDayKey(other), std::nullopt) << other;
}

TEST_F(AnalyticsCounters, GamesPlayedKeepTheirFirstOrderAndSendThePushTags) {
  tracking.AddGame("Bekora");
  tracking.AddGame("Dicequest");
  // The repeat changes neither the list nor its order, yet it still sends the push tags, which
  // makes 3 sends for 2 games.
  tracking.AddGame("Bekora");
  EXPECT_EQ(tracking.GamesPlayedArr(), (std::vector<std::string>{"Bekora", "Dicequest"}));
  EXPECT_EQ(tracking.GamesPlayed(), 2);
  // The question is whether the game heads the list, so it stays true for Bekora after other games
  // have been added.
  EXPECT_TRUE(tracking.IsFirstGamePlayed("Bekora"));
  EXPECT_FALSE(tracking.IsFirstGamePlayed("Dicequest"));
  EXPECT_EQ(push.sent, 3);
}

TEST_F(AnalyticsCounters, PlayCountsCohortsAndSources) {
  // The return value is the count after the step, and a game counts as played for the first time
  // while that count is 1.
  EXPECT_EQ(tracking.IncrementGamePlayCount("g7", 1), 1);
  EXPECT_TRUE(tracking.IsPlayingForFirstTime("g7"));
  EXPECT_EQ(tracking.IncrementGamePlayCount("g7", 1), 2);
  EXPECT_FALSE(tracking.IsPlayingForFirstTime("g7"));

  // True while the list is empty; the first added game turns it false. A game added twice is
  // stored once.
  EXPECT_TRUE(tracking.IsFirstGameInCohortList());
  tracking.AddGameToCohortList("g7");
  tracking.AddGameToCohortList("g7");
  tracking.AddGameToCohortList("g9");
  EXPECT_FALSE(tracking.IsFirstGameInCohortList());
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetStringArray("cohort"), (std::vector<std::string>{"g7", "g9"}));
  EXPECT_TRUE(tracking.DoesCohortListHaveGame("g9"));

  // An empty source is ignored: with nothing set yet the reading is "launcher", and later it
  // leaves "push_notif" in place.
  tracking.SetSessionSrc("");
  EXPECT_EQ(tracking.SessionSrc(), "launcher");
  tracking.SetSessionSrc("push_notif");
  tracking.SetSessionSrc("");
  EXPECT_EQ(tracking.SessionSrc(), "push_notif");
  EXPECT_EQ(tracking.SessionSrcNotifId(), std::nullopt);

  tracking.SetRegisterSource("organic");
  EXPECT_EQ(tracking.GetRegisterSource(), "organic");
}

TEST_F(AnalyticsCounters, SessionTimesMoveWithTheClock) {
  // This check has to come before the date is first set, since it covers the absent value.
  EXPECT_EQ(tracking.LastSessTimeStamp(), Now()) << "an absent session date reads as now";
  const std::int64_t start = Now();
  tracking.SetLastSessTimeStamp(start);
  SetNow(start + 90);
  EXPECT_EQ(tracking.TotalTimeInJollivoSession(), 90);
  // The running 90 seconds are added to the total before the session date moves, as moving it
  // starts the count again. The last 10 seconds come on top when read: 90 + 10 = 100.
  tracking.SetTotalTime();
  tracking.SetLastSessTimeStamp(Now());
  EXPECT_EQ(tracking.PrevSessTimeStamp(), start);
  SetNow(Now() + 10);
  EXPECT_EQ(tracking.TotalTime(), 100);

  // 2 days and 13 hours read as 3, so the part day is not cut off.
  tracking.SetInstallTimeStamp(Now() - 2 * kDay - 13 * 3600);
  EXPECT_EQ(tracking.DaysSinceInstall(), 3);
}

}  // namespace
}  // namespace quenbrook
