// The match reporting against the backend stand-in over TLS: the first record registered from
// the device's seed, matches started and ended under the game's own rules, and what the
// game reads back of each end and of the record.
#include <gtest/gtest.h>

#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "framework/JsonText.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

class Reporting : public LaneTest {
 protected:
  void SetUp() override {
    LaneTest::SetUp();
    UseShippedArenaRules();
    LoadItem();
  }

  // The optional around the pointer separates "no answer yet" from "answered with a null record".
  quenbrook::QBPlayerGamePtr Fetch() {
    std::optional<quenbrook::QBPlayerGamePtr> heard;
    HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame([&](quenbrook::QBPlayerGamePtr r) { heard = r; });
    EXPECT_TRUE(Pump([&] { return heard.has_value(); }));
    return heard.value_or(nullptr);
  }
  // One match in the current arena, started and ended; how often the game heard the end.
  int Play(bool lose, bool tie, bool quit) {
    // Set only by a successful reply, so a refused start fails the wait below instead of passing
    // as a started match.
    bool started = false;
    HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo, [&](const auto& reply) { started = reply.IsSuccess(); });
    EXPECT_TRUE(Pump([&] { return started; }));
    return End(lose, tie, quit);
  }
  // Kept apart from Play so that a test can send another end for a match that is already closed.
  int End(bool lose, bool tie, bool quit) {
    int heard = 0;
    const size_t before = Ends();
    // Only callbacks that report true are counted, so a result of 1 means one such answer and no
    // repeat.
    HC_MatchEndAPI::Instance().SendMatchEndResults(lose, tie, quit, [&](bool fetched) { heard += fetched; });
    EXPECT_TRUE(Pump([&] { return heard > 0 && Ends() > before; }));
    Pump([] { return false; }, std::chrono::milliseconds(100));  // a second answer would be in by now
    return heard;
  }
  size_t Ends() {
    size_t n = 0;
    for (const std::string& id : api.matches->MatchesOf(me)) n += api.matches->EndsOf(id).size();
    return n;
  }
  // The newest end of the newest match. It needs a match that has been ended, as back() on an
  // empty list is undefined.
  api::RoundStats LastRound() {
    auto ends = api.matches->EndsOf(api.matches->MatchesOf(me).back());
    return ends.back().roundstats(0);
  }
  // A missing stat reads as -1, so an expected 0 proves that the stat is stored and holds zero.
  // The record must already be registered.
  int32_t StoredInt(const std::string& key) {
    auto record = api.player->RecordOf(me, "hcz");
    auto found = record->stats().find(key);
    return found == record->stats().end() ? -1 : found->second.intvalue();
  }
  void InArena(const char* id) { PlayerProfile::CurrentAreana(HC_AreanaManager::GetAreanaById(id)); }
};

TEST_F(Reporting, AFreshDeviceRegistersItsSeedAsTheRecordTheGameReads) {
  EXPECT_FALSE(api.player->RecordOf(me, "hcz")) << "the server holds none: 11001";
  auto record = Fetch();
  ASSERT_TRUE(record);
  EXPECT_EQ(StoredInt("tt"), 0) << "a new player starts in the first tutorial";
  EXPECT_EQ(StoredInt("tr-001"), 0);
  EXPECT_EQ(api.player->RecordOf(me, "hcz")->wallet().at("gold"), 0);
  auto unlocked = api.player->RecordOf(me, "hcz")->inventory().unlocked();
  EXPECT_EQ(std::vector<std::string>(unlocked.begin(), unlocked.end()), std::vector<std::string>{"AR-001"});
  // The pointer handed to the callback is the very record that the API keeps.
  EXPECT_EQ(HC_MatchEndAPI::Instance().PlayerGame(), record);
  EXPECT_TRUE(PlayerProfile::isTutorailMode());
}

TEST_F(Reporting, AnEndMovesTheArenasTrophiesByItsRulesAndTheGameReadsWhatItGranted) {
  PlayerProfile::isTutorailProgDone(true);  // a device past the tutorial seeds "tt" 2
  Fetch();
  InArena("AR-002");
  EXPECT_EQ(Play(false, false, false), 1);
  // The round names its result twice: under the plain outcome "win", and under the arena id with a
  // letter, "AR-002:w". The second form is the key by which the earnings are found again.
  auto round = LastRound();
  EXPECT_EQ(round.stats().at("arena").stringvalue(), "AR-002");
  EXPECT_EQ(round.stats().at("AR-002:w").intvalue(), 1);
  EXPECT_EQ(round.stats().at("win").intvalue(), 1);
  EXPECT_EQ(round.stats().at("mode").intvalue(), 0);
  EXPECT_EQ(round.stats().at("_participants_").stringvalue(), "");
  EXPECT_FALSE(round.stats().contains("tutorial"));
  auto& game = HC_MatchEndAPI::Instance();
  // These counts come with the end's own answer and can be read at once. The arena's trophy total
  // comes from the record, which is fetched again afterwards, hence the wait below.
  EXPECT_EQ(game.GetTrophyCount(), 30);
  EXPECT_EQ(game.GetOpponentTrophyCount(), -20);
  EXPECT_EQ(game.GetXpCount(), devserver::LaneBattleRules::kXpWin);
  EXPECT_EQ(StoredInt("wn"), 1);
  EXPECT_TRUE(Pump([&] { return HC_AreanaManager::GetAreanaById("AR-002")->Trophy() == 30; }))
      << "the record is fetched again after the end";
  EXPECT_EQ(PlayerProfile::Trophy(), 30);

  // A loss takes the arena's loss, never below 0; "tr" stays the sum.
  EXPECT_EQ(Play(true, false, false), 1);
  EXPECT_EQ(game.GetTrophyCount(), -20);
  // 30 from the win less 20 for the loss leaves 10. No other arena holds trophies, so the sum "tr"
  // is 10 as well.
  EXPECT_EQ(StoredInt("tr-002"), 10);
  EXPECT_EQ(StoredInt("tr"), 10);
}

TEST_F(Reporting, AWinThatReachesTheThresholdOpensTheNextArenaOnceAndThePoolCapsTheTrophies) {
  PlayerProfile::isTutorailProgDone(true);
  // Starting at 190, a single win of 30 gives 220 and crosses the threshold. The next two make 250
  // and 280; the fourth would make 310, but stops at 300, so only 20 is reported as gained.
  Store()->SetInt("AR-001AreanaTrophy", 190);  // the device's trophies seed the record
  Fetch();
  ASSERT_EQ(StoredInt("tr-001"), 190);
  InArena("AR-001");
  EXPECT_EQ(Play(false, false, false), 1);
  auto& game = HC_MatchEndAPI::Instance();
  EXPECT_EQ(game.mUnlockedElements, std::vector<std::string>{"AR-002"});
  EXPECT_TRUE(game.IsArenaUnlocked("AR-002"));
  // The API knows of the unlock from the end's answer, while the arena object is given time to
  // follow.
  EXPECT_TRUE(Pump([&] { return HC_AreanaManager::GetAreanaById("AR-002")->isUnLocked(); }));
  EXPECT_EQ(Play(false, false, false), 1);
  // The list holds the last end's unlocks only, so the second win leaves it empty although AR-002
  // stays open.
  EXPECT_TRUE(game.mUnlockedElements.empty()) << "opened once";
  EXPECT_EQ(Play(false, false, false), 1);
  EXPECT_EQ(StoredInt("tr-001"), 280);
  EXPECT_EQ(Play(false, false, false), 1);
  EXPECT_EQ(StoredInt("tr-001"), 300) << "the arena's pool";
  EXPECT_EQ(game.GetTrophyCount(), 20) << "what the stat moved by";
}

TEST_F(Reporting, EarningsAreReadFromTheFirstKeyNamingTheArena) {
  InArena("AR-002");
  auto reward = [](const char* item, int32_t quantity) {
    api::Reward r;
    r.set_itemid(item);
    r.set_quantity(quantity);
    return r;
  };
  auto& game = HC_MatchEndAPI::Instance();
  // Fed directly, without the backend. The current arena is AR-002, so the 99 under "AR-001:w" is
  // passed over, the three rewards of "AR-002:w" fill the counts, and the later "AR-002:x" with
  // its 77 is not reached.
  game.ExtractValuesFromResponse(std::vector<std::string>{"CDID_5"},
                                 quenbrook::QBEarnings{{"AR-001:w", {reward("tr-001", 99)}},
                                                       {"AR-002:w", {reward("xp", 15), reward("ot", -20), reward("tr-002", 30)}},
                                                       {"AR-002:x", {reward("tr-002", 77)}}});
  EXPECT_EQ(game.GetTrophyCount(), 30);
  EXPECT_EQ(game.GetOpponentTrophyCount(), -20);
  EXPECT_EQ(game.GetXpCount(), 15);
  EXPECT_TRUE(game.IsUnlockedFromLastMatch("CDID_5"));
  EXPECT_TRUE(game.IsLastMatchUnlockedItems());
  game.IsLastMatchUnlockedItems(true);
  EXPECT_FALSE(game.IsLastMatchUnlockedItems());
  EXPECT_TRUE(game.IsUnlockedFromLastMatch("CDID_5")) << "only the list to show is cleared";
  // The only entry belongs to another arena. The count must drop to 0 and not keep the 30 of the
  // call before.
  game.ExtractValuesFromResponse(std::nullopt, quenbrook::QBEarnings{{"AR-001:w", {reward("tr-001", 9)}}});
  EXPECT_EQ(game.GetTrophyCount(), 0) << "no entry for the arena leaves the counts at 0";
}

TEST_F(Reporting, AQuitIsReportedAsAQuitWhateverElseHeldAndCountsAsALoss) {
  struct Case {
    bool lose, tie, quit;
    const char *outcome, *key;
  };
  // The flags can overlap, and the order decides: quit beats tie, tie beats loss, and a win is
  // what remains when none is set.
  const Case cases[] = {{true, true, true, "quit", "AR-001:q"},
                        {false, true, true, "quit", "AR-001:q"},
                        {true, true, false, "tie", "AR-001:t"},
                        {true, false, false, "loss", "AR-001:l"},
                        {false, false, false, "win", "AR-001:w"}};
  for (const Case& c : cases) {
    auto stats = HC_MatchEndAPI::RoundStats("AR-001", c.lose, c.tie, c.quit, "");
    // The number of stats is the same for the five cases, so a second outcome beside the expected
    // one would show.
    EXPECT_EQ(stats.size(), 4u);
    EXPECT_TRUE(stats.contains(c.outcome)) << c.outcome;
    EXPECT_TRUE(stats.contains(c.key)) << c.key;
  }
  PlayerProfile::isTutorailProgDone(true);
  Fetch();
  InArena("AR-001");
  // Sent with the lose flag off and the tie flag on: the quit alone makes it a loss, so "ls" rises
  // and "ti" stays 0.
  EXPECT_EQ(Play(false, true, true), 1);
  EXPECT_EQ(StoredInt("ls"), 1);
  EXPECT_EQ(StoredInt("ti"), 0);
  EXPECT_EQ(LastRound().stats().at("AR-001:q").intvalue(), 1);
  EXPECT_EQ(HC_MatchEndAPI::Instance().mRewardsFromServer.begin()->first, "AR-001:q");
}

TEST_F(Reporting, RecordValuesCountGamesAndNeverReadNegativeTrophies) {
  auto& game = HC_MatchEndAPI::Instance();
  EXPECT_EQ(game.GetTotalCompletedGames(), 0);
  // With no record, AR-001 counts as unlocked by default. Once a record is held, its list alone
  // decides, and one naming only AR-002 no longer gives AR-001.
  EXPECT_TRUE(game.GetPreviousUnlockedArena("AR-001"));
  EXPECT_FALSE(game.GetPreviousUnlockedArena("AR-002"));
  Hold(Record({{"tt", 2}, {"wn", 3}, {"tr", -4}, {"xp", 40}}, {"AR-002"}));
  // Two tutorial steps and three wins make 5; the losses and ties missing from the record add
  // nothing.
  EXPECT_EQ(game.GetTotalCompletedGames(), 5);
  EXPECT_EQ(PlayerProfile::iGameCount(), 5);
  // The stored -4 is read as 0, both here and through the profile.
  EXPECT_EQ(game.GetPreviousTotalTrophyCount(), 0);
  EXPECT_EQ(PlayerProfile::Trophy(), 0);
  EXPECT_EQ(PlayerProfile::XP(), 40);
  EXPECT_FALSE(game.GetPreviousUnlockedArena("AR-001"));
  EXPECT_TRUE(game.IsArenaUnlocked("AR-002"));
  Hold(Record({{"tt", 1}}));
  EXPECT_EQ(game.GetTotalCompletedGames(), 1) << "no results: just the tutorial steps";
}

TEST_F(Reporting, ARefusedEndStillAnswersOnceAndKeepsTheLastCounts) {
  PlayerProfile::isTutorailProgDone(true);
  Fetch();
  InArena("AR-001");
  EXPECT_EQ(Play(false, false, false), 1);
  EXPECT_EQ(HC_MatchEndAPI::Instance().GetTrophyCount(), 30);
  // A loss that was accepted would have changed the count to -20, so the 30 read next shows that
  // the refusal left the last result alone.
  EXPECT_EQ(End(true, false, false), 1) << "the match is closed: the stand-in refuses a second end";
  EXPECT_EQ(HC_MatchEndAPI::Instance().GetTrophyCount(), 30);
  EXPECT_EQ(StoredInt("ls"), 0) << "nothing of the refused end was counted";
}

TEST_F(Reporting, ATutorialEndCountsATutorialStep) {
  // Nothing marks the tutorial as done, so the seed has "tt" 0 and the end goes out as a
  // tutorial's. The win therefore raises "tt" to 1 and not "wn".
  Fetch();
  EXPECT_EQ(Play(false, false, false), 1);
  EXPECT_TRUE(LastRound().stats().at("tutorial").boolvalue());
  EXPECT_EQ(StoredInt("tt"), 1);
  EXPECT_EQ(StoredInt("wn"), 0) << "as the seed had it";
  // The completed index follows the record, so it is waited for and not read straight after the
  // end.
  EXPECT_TRUE(Pump([&] { return HC_MatchEndAPI::Instance().GetCompletedTutorialIndex() == 1; }));
}

TEST_F(Reporting, WithoutTheInternetThePlatformAlertLeavesTheGame) {
  online = false;
  std::optional<quenbrook::QBPlayerGamePtr> heard;
  HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame([&](quenbrook::QBPlayerGamePtr r) { heard = r; });
  ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
  // The caller hears nothing while the alert is up; both the answer and the unload wait for the
  // alert's own callback.
  EXPECT_FALSE(heard);
  EXPECT_EQ(unloads, 0);
  alerts.back().callback(true);
  // An optional without a value is not equal to a null pointer, so this passes only if the
  // callback did run and brought a null record.
  EXPECT_EQ(heard, quenbrook::QBPlayerGamePtr{});
  EXPECT_EQ(unloads, 1);
  HC_MatchEndAPI::DestroyInstance();  // as the host object does when the game goes
}

}  // namespace
}  // namespace jollivo::lane::testing
