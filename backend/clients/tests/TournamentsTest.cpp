// Tournaments and leaderboards through the game service against the stand-in, over real
// gRPC and TLS on loopback: the client's results, the leaderboard cache and its delayed,
// guarded fetch, fetch-and-join, and reward claims.
#include <gtest/gtest.h>

#include "backend/clients/tests/GameStandIn.h"
#include "devserver/api/TournamentService.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace quenbrook::testing {
namespace {

using core::models::QBLeaderboardEntry;
using core::models::QBPlayerGame;
using Rows = QBLeaderboardRows;
using RowsResult = QBAPIResponse<std::optional<Rows>>;

// End times are set against this clock: an hour ahead for an open tournament, a second back for an
// ended one.
int64_t serverNow() { return devserver::serverUnixSeconds(); }

// Writes each row as "player@position", so one comparison covers who is listed, where, and in what
// order. Absent rows and an empty list both give an empty vector; a test that must tell them apart
// looks at the optional itself.
std::vector<std::string> idsOf(const std::optional<Rows>& rows) {
  std::vector<std::string> ids;
  if (rows)
    for (const auto& row : *rows) ids.push_back(row->PlayerId() + "@" + std::to_string(row->Position()));
  return ids;
}

class Tournaments : public GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so without this check
    // the steps below would run on a fixture that is half built.
    if (HasFatalFailure()) return;
    Open("daily", serverNow() + 3600);
    // Four players join; the board ranks them b, c, me, d.
    for (auto [device, score] : {std::pair{"device-b", 300}, {"device-c", 200}, {"device-d", 50}}) {
      std::string id = Guest(device);
      Join(id);
      api.tournaments->SetScore("daily", id, score);
      others.push_back(id);
    }
    // The loop above made and joined other guests, so the session is put back to this player
    // before it joins. With 100 points it lands between 200 and 50, at position 3.
    ActAs(me);
    Join(me);
    api.tournaments->SetScore("daily", me, 100);
  }

  // Opening an id a second time changes its end time but keeps its players and scores; the reward
  // test relies on that to end "daily". The one tier pays 100 gold for positions 1 to 3, so the
  // fixture's own player, at 3, is the last one to get it.
  void Open(const std::string& id, int64_t endTime) {
    api::TournamentEntry entry;
    entry.set_id(id);
    entry.set_title("Daily");
    entry.set_endtime(endTime);
    api::LeaderboardReward* tier = entry.add_rewards();
    tier->set_startingposition(1);
    tier->set_endingposition(3);
    api::Reward* gold = tier->add_rewards();
    gold->set_itemid("gold");
    gold->set_quantity(100);
    api.tournaments->AddTournament(kGame, entry);
  }

  // Joins "daily" whichever tournament a test works on, so the set-up accounts for four Join
  // calls, and later counts start from there. The ASSERT ends only this helper, not the test that
  // called it.
  void Join(const std::string& playerId) {
    auto joined = Await<QBAPIResponse<bool>>(
        [&](auto done) { games->JoinTournament(kGame, playerId, "daily", std::move(done)); });
    ASSERT_TRUE(joined.Response()) << joined.StatusMessage();
  }

  QBLeaderboardManager& Boards() { return *games->LeaderboardManager(); }

  std::vector<std::string> others;  // b, c, d
};

TEST_F(Tournaments, APageComesInRankOrderWithTheOwnRowAndAFailureKeepsTheServersCodeButNoReply) {
  // The two numbers are the page and its size: page 1 of 2 rows holds positions 1 and 2. The own
  // row comes beside the page, so it is there although position 3 lies outside it.
  auto page = Await<QBAPIResponse<QBLeaderboardReplyPtr>>(
      [&](auto done) { Boards().GetLeaderboard(kGame, me, "daily", 1, 2, std::move(done)); });
  ASSERT_TRUE(page.IsSuccess());
  EXPECT_EQ(idsOf(page.Response()->Standings), (std::vector<std::string>{others[0] + "@1", others[1] + "@2"}));
  ASSERT_TRUE(page.Response()->MyLeaderboardEntry);
  EXPECT_EQ(page.Response()->MyLeaderboardEntry->Position(), 3);
  EXPECT_EQ(page.Response()->Standings[0]->Score(), 300);

  // Here the two numbers are the rows wanted above and below the player, so 1 and 1 around
  // position 3 give positions 2 to 4.
  auto around = Await<RowsResult>([&](auto done) { Boards().FetchStanding(kGame, "daily", me, 1, 1, std::move(done)); });
  EXPECT_TRUE(around.IsSuccess());
  EXPECT_EQ(idsOf(around.Response()), (std::vector<std::string>{others[1] + "@2", me + "@3", others[2] + "@4"}));

  struct Latest {
    api::ErrorCode code;
    core::models::QBLeaderboardEntryPtr mine;
    std::optional<Rows> rows;
  };
  // This completion takes three arguments, which Await cannot pass on, so the wait is written out
  // here. The answer sits in shared storage so that one arriving after the throw still has
  // somewhere to land.
  auto latest = [&](const std::string& tournament) {
    auto answer = std::make_shared<std::optional<Latest>>();
    Boards().FetchLatestLeaderboard(kGame, tournament, me, 1, 11, [answer](auto code, auto mine, auto rows) {
      *answer = Latest{code, std::move(mine), std::move(rows)};
    });
    if (!Pump([&] { return answer->has_value(); })) throw std::runtime_error("no answer");
    return **answer;
  };
  Latest all = latest("daily");
  EXPECT_EQ(all.code, api::SUCCESS);
  EXPECT_TRUE(all.mine && all.mine->IsMe());
  EXPECT_EQ(all.rows->size(), 4u);

  // No "weekly" tournament is opened in this test, so the server answers with an error code. The
  // rows are then absent, not an empty list.
  Latest unknown = latest("weekly");
  EXPECT_EQ(unknown.code, api::TOURNAMENT_FETCH_INVALID_TOURNAMENT);
  EXPECT_FALSE(unknown.mine);
  EXPECT_FALSE(unknown.rows);
  auto refused = Await<QBAPIResponse<QBLeaderboardReplyPtr>>(
      [&](auto done) { Boards().GetLeaderboard(kGame, me, "weekly", 1, 2, std::move(done)); });
  EXPECT_EQ(refused.Status(), api::TOURNAMENT_FETCH_INVALID_TOURNAMENT);
  EXPECT_EQ(refused.Response(), nullptr);
}

TEST_F(Tournaments, AMergePutsTheNewPageFirstAndKeepsOneRowPerPlayer) {
  auto row = [](const std::string& id, int position) {
    return QBLeaderboardEntry::GetLeaderboardEntry(QBPlayerGame::GetPlayerGame(kGame, id, {}, {}), position, 0);
  };
  // The second page moves b to 1 and adds c at 2. Those rows go in front, the old b is dropped,
  // and a follows with the position it had, so two cached rows now say 1: a merge does not
  // renumber older rows.
  Boards().UpdateCachedLeaderboards(kGame, "daily", {row("a", 1), row("b", 2)});
  Boards().UpdateCachedLeaderboards(kGame, "daily", {row("b", 1), row("c", 2)});
  EXPECT_EQ(idsOf(*Boards().GetCachedLeaderboardForTournament(kGame, "daily")),
            (std::vector<std::string>{"b@1", "c@2", "a@1"}));
}

TEST_F(Tournaments, ACachedFetchWaitsItsDelayAndAFetchDuringItAnswersFromTheCacheThroughTheDispatcher) {
  std::vector<RowsResult> first, second, third, fourth;
  // The first call starts the delay and marks a fetch in progress; the second finds that mark and
  // sends nothing of its own.
  Boards().FetchLeaderboard(kGame, "daily", 1, 2, [&](RowsResult r) { first.push_back(r); }, 500);
  Boards().FetchLeaderboard(kGame, "daily", 1, 2, [&](RowsResult r) { second.push_back(r); }, 500);
  // These frames take real time but no engine time, so the 500 ms delay does not move. A call sent
  // too early would have the chance to show up here.
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(CallsTo("Leaderboard"), 0u) << "nothing before the delay";

  // 600 ms of engine time takes the first fetch past its 500 ms delay.
  Advance(0.6);
  ASSERT_TRUE(Pump([&] { return !first.empty(); }));
  EXPECT_EQ(CallsTo("Leaderboard"), 1u) << "one call for both";
  EXPECT_EQ(idsOf(first[0].Response()), (std::vector<std::string>{others[0] + "@1", others[1] + "@2"}));
  EXPECT_TRUE(second.empty()) << "nothing was cached for the second, so it never hears";

  // A fetch in progress again; one during its delay gets the cache, a frame after what
  // the dispatcher already held.
  Boards().FetchLeaderboard(kGame, "daily", 2, 2, [&](RowsResult r) { third.push_back(r); }, 500);
  std::vector<std::string> order;
  vintor::QBDispatcher::ToMainThread([&] { order.push_back("earlier action"); });
  Boards().FetchLeaderboard(kGame, "daily", 1, 2, [&](RowsResult r) {
    order.push_back("cached answer");
    fourth.push_back(r);
  }, 500);
  // An answer given inside the call would already be in the list. Both actions are queued instead,
  // and as a frame takes one of them, the cached answer needs the second frame.
  EXPECT_TRUE(order.empty());
  engine.step(0);
  EXPECT_EQ(order, (std::vector<std::string>{"earlier action"}));
  engine.step(0);
  EXPECT_EQ(order, (std::vector<std::string>{"earlier action", "cached answer"}));
  EXPECT_TRUE(fourth[0].IsSuccess());
  EXPECT_EQ(idsOf(fourth[0].Response()), idsOf(first[0].Response()));

  Advance(0.6);
  ASSERT_TRUE(Pump([&] { return !third.empty(); }));
  EXPECT_EQ(CallsTo("Leaderboard"), 2u);
  EXPECT_EQ(idsOf(third[0].Response()), (std::vector<std::string>{me + "@3", others[2] + "@4"})) << "the page, not the cache";
  // Page 2 was merged in front of page 1, so the cache runs 3, 4, 1, 2: it follows the order of
  // fetching, not of rank.
  EXPECT_EQ(idsOf(*Boards().GetCachedLeaderboardForTournament(kGame, "daily")),
            (std::vector<std::string>{me + "@3", others[2] + "@4", others[0] + "@1", others[1] + "@2"}));

  // A failed read merges nothing.
  api.tournaments->OmitStatus(true);
  std::vector<RowsResult> failed;
  Boards().FetchLeaderboard(kGame, "daily", 1, 2, [&](RowsResult r) { failed.push_back(r); }, 0);
  Advance(0.1);
  ASSERT_TRUE(Pump([&] { return !failed.empty(); }));
  EXPECT_EQ(failed[0].Status(), api::UNKNOWN_ERROR);
  EXPECT_FALSE(failed[0].Response());
  // The four rows from before are still there, so the failed read did not clear the cache either.
  EXPECT_EQ(Boards().GetCachedLeaderboardForTournament(kGame, "daily")->size(), 4u);
}

TEST_F(Tournaments, WithoutCachingEveryFetchGoesOutAndFetchAndJoinGivesUpAfterOneForcedFetch) {
  auto& manager = *games->TournamentManager();
  // Nothing is cached after the first round, so the second has to ask the server again although it
  // does not force a fetch.
  for (int i = 0; i < 2; ++i) {
    auto fetched = Await<QBAPIResponse<QBTournamentEntryPtr>>(
        [&](auto done) { manager.FetchTournament(kGame, me, "daily", std::move(done), false); });
    ASSERT_TRUE(fetched.IsSuccess());
    EXPECT_TRUE(fetched.Response()->isJoined());
  }
  EXPECT_EQ(CallsTo("Fetch"), 2u);
  EXPECT_EQ(manager.GetCachedTournament(kGame, "daily"), nullptr);

  // The forced fetch brings the tournament but leaves no cached entry to go on with, so the
  // operation ends with the generic error after one more Fetch (2 + 1 = 3) and sends no Join.
  auto gaveUp = Await<QBAPIResponse<QBTournamentEntryPtr>>(
      [&](auto done) { manager.FetchAndJoinTournament(kGame, "daily", std::move(done), 0, true); });
  EXPECT_EQ(gaveUp.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(gaveUp.StatusMessage(), env.Messages.GENERIC_ERROR_MESSAGE);
  EXPECT_EQ(CallsTo("Fetch"), 3u);
  EXPECT_EQ(CallsTo("Join"), 4u) << "only the set-up's joins";
}

TEST_F(Tournaments, WithCachingFetchAndJoinWaitsThenJoinsOnceForTheStoredPlayer) {
  // Caching has to be on before the forced fetch below, or that fetch would leave nothing to join
  // from, as in the test without caching.
  QBTournamentManager::AllowCaching(true);
  auto& manager = *games->TournamentManager();
  Open("weekly", serverNow() + 3600);
  std::vector<QBAPIResponse<QBTournamentEntryPtr>> answers, duplicate;
  manager.FetchAndJoinTournament(kGame, "weekly", [&](auto r) { answers.push_back(r); }, 0, true);
  // The join counts as in progress from here, though its call goes out only after the refresh
  // delay. The duplicate call below has to fall into this span.
  ASSERT_TRUE(Pump([&] { return manager.IsJoinInProgress(kGame, "weekly"); }));
  EXPECT_EQ(CallsTo("Fetch"), 1u);
  ASSERT_TRUE(manager.GetCachedTournament(kGame, "weekly")) << "the forced fetch cached it";

  manager.FetchAndJoinTournament(kGame, "weekly", [&](auto r) { duplicate.push_back(r); }, 0, true);
  // The delay is in milliseconds and Advance takes seconds. This stops one second short of it, and
  // the 1.5 s that follow end half a second past it.
  Advance(manager.TOURN_REFRESH_DELAY / 1000.0 - 1);
  EXPECT_EQ(CallsTo("Join"), 4u) << "not before the refresh delay";
  Advance(1.5);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  EXPECT_EQ(CallsTo("Join"), 5u);
  EXPECT_TRUE(answers[0].IsSuccess());
  EXPECT_TRUE(answers[0].Response()->isJoined());
  EXPECT_TRUE(duplicate.empty()) << "a second call while the first is in progress never answers";

  // Joined already: the cache answers, and nothing is sent.
  answers.clear();
  // A forced fetch is asked for again, yet the Fetch count stays at 1: a cached entry that is
  // already joined is answered before any call is made.
  manager.FetchAndJoinTournament(kGame, "weekly", [&](auto r) { answers.push_back(r); }, 0, true);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  EXPECT_TRUE(answers[0].IsSuccess());
  EXPECT_EQ(CallsTo("Join"), 5u);
  EXPECT_EQ(CallsTo("Fetch"), 1u);
}

TEST_F(Tournaments, AnEndedTournamentsRewardIsClaimedOnceIntoTheRecordAndOnlyWithACodeZeroStatus) {
  // Each record is made under its own player's session. This one starts without gold and the other
  // with 5, which gives the totals of 100 and 105 further down.
  ActAs(others[1]);
  RegisterRecord(others[1]);
  ActAs(me);
  RegisterRecord(me, {{"gold", 5}});
  auto pending = [&] {
    return Await<QBAPIResponse<QBTournaments>>(
        [&](auto done) { games->GetPendingRewards(kGame, me, "ignored", std::move(done)); });
  };
  auto claim = [&](const std::string& playerId) {
    return Await<QBAPIResponse<bool>>([&](auto done) { games->ClaimReward(kGame, playerId, "daily", std::move(done)); });
  };
  EXPECT_TRUE(pending().Response().empty()) << "nothing before the end";
  // The end moves to a second ago while the scores stay, so position 3 now has a reward to claim.
  Open("daily", serverNow() - 1);
  ASSERT_EQ(pending().Response().size(), 1u);
  EXPECT_EQ(pending().Response()[0]->rewards().at(0)->rewards().at(0).quantity(), 100);

  auto claimed = claim(me);
  EXPECT_TRUE(claimed.IsSuccess());
  EXPECT_TRUE(claimed.Response());
  // 5 from the record plus 100 from the tier.
  EXPECT_EQ(Stored(me).wallet().at("gold"), 105);
  EXPECT_EQ(claim(me).Status(), api::MISSING_DATA) << "not twice";
  EXPECT_TRUE(pending().Response().empty());
  // The session is still the first player's, so a claim in another name is refused. It does not
  // use up that player's reward, which is granted below.
  EXPECT_EQ(claim(others[1]).Status(), api::INVALID_PLAYER) << "nor for another player";

  ActAs(others[1]);
  // The server does the work and only leaves the status out of its reply, so client and record
  // disagree: the claim reads as failed while the gold is in the wallet.
  api.tournaments->OmitStatus(true);
  auto unsure = claim(others[1]);
  api.tournaments->OmitStatus(false);
  EXPECT_FALSE(unsure.Response()) << "a reply without its Status is no success";
  EXPECT_EQ(unsure.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(Stored(others[1]).wallet().at("gold"), 100) << "though the server granted it";

  // The claim goes with the session's headers: without them the server refuses it.
  QBPlayerClient::SetToken("");
  EXPECT_EQ(claim(me).Status(), api::PLAYER_VALIDATESESSION_INVALID_TOKEN);
  // The refusals above for a repeated claim and a wrong player did not touch this count; only the
  // lacking session does.
  EXPECT_EQ(sessionFailures, 1);
}

}  // namespace
}  // namespace quenbrook::testing
