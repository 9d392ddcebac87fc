// The quiz's daily tournament against the backend stand-in's Tournament service over real
// gRPC and TLS, on the engine's held clock: the countdown and its refetches, one fetch of each
// kind at a time, the rows' properties, and the fetches a lapsed session holds back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/clients/tests/GameStandIn.h"
#include "devserver/api/SessionCalls.h"
#include "devserver/api/TournamentService.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/NetworkActivity.h"
#include "games/quiz/content/DailyTournament.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

// An empty component, there because DailyTournament is constructed on a Behaviour.
struct Owner : engine::Behaviour {};

// UTC seconds of the held clock with their fraction kept: 1500 ms reads 1.5. Open and the
// tournament share this source, so both measure an end time against the same clock.
double Now() { return static_cast<double>(engine::clock().utcMillis()) / 1000; }

class Tournament : public quenbrook::testing::GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    // The held clock starts at the stand-in's time, which says when a tournament has ended.
    engine.manualClock()->setUtcMillis(devserver::serverUnixSeconds() * 1000);
    // The profile is reached through static calls, so its state would otherwise carry over from
    // one test to the next; TearDown resets it again for the same reason.
    PlayerProfile::ResetRunState();
    PlayerProfile::SetPlayerId(me);
    owner = engine::GameObject::create("Content")->addComponent<Owner>();
    // The lambdas capture the fixture and not copies of its values, so a test that flips
    // sessionValid halfway is seen at the tournament's next question.
    tournament.emplace(*owner, DailyTournament::Parts{.SessionValid = [this] { return sessionValid; },
                                                      .NowSeconds = &Now,
                                                      .PlayerId = [this] { return me; }});
    tournament->SetUp(std::make_shared<quenbrook::QBTournamentClient>(channel, env));
    // The event is static and outlives this fixture, while the handler captures it: TearDown must
    // remove the handler by this id.
    updated = DailyTournament::OnTournamentUpdated.add([this] { ++updates; });
  }
  void TearDown() override {
    DailyTournament::OnTournamentUpdated.remove(updated);
    // Before its owner is destroyed, since the tournament was constructed with a reference to it.
    tournament.reset();
    engine::destroyImmediate(owner->gameObject());
    PlayerProfile::ResetRunState();
    GameStandIn::TearDown();
  }

  // Sets up the tournament to end so many seconds from the held clock; a negative number puts the
  // end in the past. The cast drops a fraction of a second: at 1000.4, Open(90) stores 1090, which
  // is 89.6 s ahead.
  void Open(double secondsLeft) {
    api::TournamentEntry entry;
    entry.set_id(DailyTournament::TournamentID);
    entry.set_endtime(static_cast<int64_t>(Now() + secondsLeft));
    api.tournaments->AddTournament(DailyTournament::GameId, entry);
  }
  // Players joined with their scores, me last with 100.
  void Board(const std::vector<std::pair<std::string, int>>& devices) {
    for (const auto& [device, score] : devices) {
      const std::string id = Guest(device);
      Join(id);
      api.tournaments->SetScore(DailyTournament::TournamentID, id, score);
    }
    // Makes me the acting player again after the guests, so that the test's own calls go out as
    // this player.
    ActAs(me);
    Join(me);
    api.tournaments->SetScore(DailyTournament::TournamentID, me, 100);
  }
  // Joins through the real client call and waits for its answer. A failed ASSERT leaves this
  // function alone, so the caller carries on after it.
  void Join(const std::string& id) {
    auto joined = Await<quenbrook::QBAPIResponse<bool>>([&](auto done) {
      games->JoinTournament(DailyTournament::GameId, id, DailyTournament::TournamentID, std::move(done));
    });
    ASSERT_TRUE(joined.Response()) << joined.StatusMessage();
  }
  // Frames of a sixtieth of a second until the condition holds, each frame's calls answered
  // before the next; how many ran (-1: never within the limit).
  int FramesUntil(const std::function<bool()>& done, int limit) {
    // The condition is checked before each frame, so one that already holds gives 0. One that
    // never holds is checked limit + 1 times and runs as many frames: a limit of 30 runs 31.
    for (int frame = 0; frame <= limit; ++frame) {
      AwaitAnswers();
      if (done()) return frame;
      engine.step(1.0 / 60);
      // The tournament is no component of the engine here, so its countdown needs its own Step of
      // the same length.
      tournament->Step(1.0 / 60);
    }
    return -1;
  }
  // Waits (real time, bounded) until the fetches sent so far have answered.
  void Settle(size_t fetches) {
    // The number is the total since the test began, not since the last Settle: a test calls
    // Settle(1), then Settle(2).
    EXPECT_TRUE(Pump([&] { return CallsTo("Fetch") == fetches; }));
    AwaitAnswers();
  }
  // Until no call is out, and the answers that came have run: one posted as the wait ended
  // runs in the frame after it.
  void AwaitAnswers() {
    EXPECT_TRUE(Pump([&] { return !tournamentInFlight(); }));
    engine.step(0);
  }
  // Reads the engine's overall counts, not the tournament's own. An answer that has arrived but is
  // not yet posted still counts as in flight, as its callback has not run.
  bool tournamentInFlight() const {
    const engine::NetworkActivity::Snapshot network = engine::NetworkActivity::snapshot();
    return network.unaryInFlight > 0 || network.receivedNotPosted > 0;
  }

  engine::Handle<Owner> owner;
  // Optional so that SetUp can build it once the base is up, and TearDown can end it before the
  // owner.
  std::optional<DailyTournament> tournament;
  engine::Event<>::Id updated = 0;
  // How often OnTournamentUpdated was raised in this test; the tests wait on it to know that a
  // fetch has been taken in.
  int updates = 0;
};

// Walks one countdown from its fetch to past its end: a Step takes off its own length, the value
// stops at 0, and the end leads to one new fetch.
TEST_F(Tournament, NinetySecondsAheadCountsDownEachFrameHoldsAtZeroAndFetchesTwoSecondsLater) {
  Open(90);
  tournament->FetchTournament();
  tournament->FetchTournament();
  ASSERT_TRUE(Pump([&] { return updates == 1; }));
  EXPECT_EQ(CallsTo("Fetch"), 1u) << "a second fetch while one is out sends nothing";
  EXPECT_NEAR(tournament->pTournamentTotalSeconds, 90, 1);

  const double before = tournament->pTournamentTotalSeconds;
  tournament->Step(0.25);
  EXPECT_DOUBLE_EQ(tournament->pTournamentTotalSeconds, before - 0.25);
  // Leaves half a second: from 90, the 0.25 above makes 89.75, and 89.25 more makes 0.5.
  tournament->Step(before - 0.75);
  EXPECT_NEAR(tournament->pTournamentTotalSeconds, 0.5, 1e-9) << "the last second counts down too";
  tournament->Step(0.25);
  EXPECT_NEAR(tournament->pTournamentTotalSeconds, 0.25, 1e-9);
  tournament->Step(0.25);
  EXPECT_EQ(tournament->pTournamentTotalSeconds, 0) << "a frame that lands on 0 ends it too";
  // A whole second at 0 must not lead to -1.
  tournament->Step(1);
  EXPECT_EQ(tournament->pTournamentTotalSeconds, 0);

  // The expiry's fetch comes 2 s of frames later, not before, and frames at 0 ask no more.
  const int frames = FramesUntil([&] { return CallsTo("Fetch") == 2; }, 200);
  // Two seconds at 60 frames each are 120. The Step(1) made at 0 does not shorten this wait.
  EXPECT_NEAR(frames, 120, 2);
  // The condition never holds, so this just lets about half a second of frames pass in which a
  // surplus fetch would show.
  FramesUntil([] { return false; }, 30);
  EXPECT_EQ(CallsTo("Fetch"), 2u);
}

TEST_F(Tournament, FocusReBasesTheCountdownOnTheClockAndFetchesOnlyWhenNoTimeIsLeft) {
  Open(90);
  tournament->FetchTournament();
  ASSERT_TRUE(Pump([&] { return updates == 1; }));
  // Moves the countdown alone to 60; the held clock stands still, which is why the focus below
  // brings back 90.
  tournament->Step(30);
  tournament->OnFocusRegained();
  EXPECT_DOUBLE_EQ(tournament->pTournamentTotalSeconds, 90) << "the clock, not the frames, says what is left";

  engine::ManualClock& clock = *engine.manualClock();
  // 89.5 s of the 90 have gone by on the clock, without a frame.
  clock.setUtcMillis(clock.utcMillis() + 89'500);
  tournament->OnFocusRegained();
  EXPECT_DOUBLE_EQ(tournament->pTournamentTotalSeconds, 0.5);
  clock.setUtcMillis(clock.utcMillis() + 500);
  tournament->OnFocusRegained();
  EXPECT_EQ(tournament->pTournamentTotalSeconds, 0);
  EXPECT_NEAR(FramesUntil([&] { return CallsTo("Fetch") == 2; }, 100), 30, 2) << "at the end itself: 0.5 s later";
}

// Covers an end that lies in the past when the answer comes. The remaining time is then negative,
// and the two waits differ: 2 s after the answer, 0.5 s after a focus.
TEST_F(Tournament, AnEndAlreadyPastRaisesNothingAndFocusAfterTheEndFetchesHalfASecondLater) {
  Open(-30);
  tournament->FetchTournament();
  // No update is raised here to wait for, so the count of sent calls has to tell when the answer
  // is in.
  Settle(1);
  EXPECT_EQ(updates, 0) << "no event for a past end";
  EXPECT_LT(tournament->pTournamentTotalSeconds, 0);
  EXPECT_NEAR(FramesUntil([&] { return CallsTo("Fetch") == 2; }, 200), 120, 2) << "asked again after 2 s";
  Settle(2);

  // Focus turns the negative remainder into 0.
  tournament->OnFocusRegained();
  EXPECT_EQ(tournament->pTournamentTotalSeconds, 0);
  EXPECT_NEAR(FramesUntil([&] { return CallsTo("Fetch") == 3; }, 100), 30, 2) << "0.5 s after the focus";
}

// Shows the opposite rules for two requests made while one is out: the leaderboard keeps the first
// callback and drops the second, while standings answer the first with a failure and give the
// result to the last. One call goes out in either case.
TEST_F(Tournament, ALeaderboardAnswersTheFirstOfTwoRequestsAndStandingsTheLast) {
  // An hour ahead, so that no countdown ends during the test and adds a fetch.
  Open(3600);
  Board({{"device-b", 300}, {"device-c", 50}});
  api.tournaments->SetProperty(DailyTournament::TournamentID, me, "gms", 4);
  api.tournaments->SetProperty(DailyTournament::TournamentID, me, "wns", 2);

  std::vector<std::string> heard;
  std::optional<PlayerData> own;
  std::vector<PlayerData> rows;
  tournament->FetchtLeaderboard(10, [&](bool ok, std::optional<PlayerData> mine, std::vector<PlayerData> list) {
    heard.push_back(ok ? "A" : "A failed");
    own = mine;
    rows = list;
  });
  tournament->FetchtLeaderboard(10, [&](bool, std::optional<PlayerData>, std::vector<PlayerData>) { heard.push_back("B"); });
  ASSERT_TRUE(Pump([&] { return !heard.empty(); }));
  // Gives a second answer the time to arrive; without this wait, the missing "B" could just be
  // late.
  AwaitAnswers();
  EXPECT_EQ(heard, std::vector<std::string>{"A"});
  EXPECT_EQ(CallsTo("Leaderboard"), 1u);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]._Score, 300);
  EXPECT_EQ(rows[0]._Games, -1) << "no \"gms\" on that row";
  ASSERT_TRUE(own);
  EXPECT_EQ(own->_Id, me);
  // The scores are 300, 100 and 50, so 100 is second.
  EXPECT_EQ(own->_Rank, 2);
  EXPECT_EQ(own->_Score, 100);
  EXPECT_EQ(own->_Games, 4);
  EXPECT_EQ(own->_Wins, 2);

  heard.clear();
  tournament->FetchStandings(1, 1, [&](bool ok, std::vector<PlayerData>) { heard.push_back(ok ? "A" : "A no"); }, me);
  tournament->FetchStandings(1, 1, [&](bool ok, std::vector<PlayerData> list) {
    heard.push_back(ok ? "B" : "B no");
    rows = list;
  }, me);
  ASSERT_TRUE(Pump([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"A no", "B"})) << "the newest takes the one answer";
  EXPECT_EQ(CallsTo("Standing"), 1u);
  // One row on each side of me, and me in the middle: 1 + 1 + 1.
  EXPECT_EQ(rows.size(), 3u);
}

// Pins -1 as the mark for a property that is absent or of another type, which keeps it apart from
// a real score of 0.
TEST_F(Tournament, ARowWithoutItsPropertiesReadsMinusOneAndAScoreOfZeroReadsZero) {
  quenbrook::core::models::QBLeaderboardEntry bare;
  bare.Position(5);
  const PlayerData none = PlayerData::From(bare);
  EXPECT_EQ(none._Rank, 5);
  EXPECT_EQ(none._Score, -1);
  EXPECT_EQ(none._Games, -1);
  EXPECT_EQ(none._Wins, -1);

  bare.Properties(quenbrook::core::models::QBValueMap{});
  bare.Properties()->emplace("sc", std::make_shared<quenbrook::core::models::QBValue>(std::any(int32_t{0})));
  bare.Properties()->emplace("wns", std::make_shared<quenbrook::core::models::QBValue>(std::any(std::string("7"))));
  const PlayerData zero = PlayerData::From(bare);
  EXPECT_EQ(zero._Score, 0);
  EXPECT_EQ(zero._Wins, -1) << "not a 32-bit value";
}

// Follows a refused request both ways: a new session sends it again with its old arguments, a
// failed session answers it with false.
TEST_F(Tournament, ALapsedSessionsFetchIsSentAgainWithItsCountAfterTheNextSessionAndAFailedOneAnswersNo) {
  Open(3600);
  Board({{"device-b", 300}, {"device-c", 200}, {"device-d", 50}});
  // The session has lapsed: the service refuses the calls and the session reads invalid.
  quenbrook::QBPlayerClient::SetToken("lapsed");
  sessionValid = false;
  std::optional<bool> answered;
  std::vector<PlayerData> rows;
  tournament->FetchtLeaderboard(2, [&](bool ok, std::optional<PlayerData>, std::vector<PlayerData> list) {
    answered = ok;
    rows = list;
  });
  ASSERT_TRUE(Pump([&] { return CallsTo("Leaderboard") == 1 && !tournamentInFlight(); }));
  AwaitAnswers();
  // On an optional this checks that there is no value at all; an answer of false would fail here.
  EXPECT_FALSE(answered) << "it waits for a session";

  // The valid token must be back before OnSessionResponse(true), which sends the held request
  // again.
  ActAs(me);
  sessionValid = true;
  tournament->OnSessionResponse(true);
  ASSERT_TRUE(Pump([&] { return answered.has_value(); }));
  EXPECT_EQ(answered, true);
  EXPECT_EQ(CallsTo("Leaderboard"), 2u);
  // Four players are on the board, so two rows can only come from the count of the first request.
  EXPECT_EQ(rows.size(), 2u) << "the same count, 2 rows";

  quenbrook::QBPlayerClient::SetToken("lapsed");
  sessionValid = false;
  // Clears the true of the first half, which would otherwise pass for an answer.
  answered.reset();
  std::optional<bool> standings;
  tournament->FetchtLeaderboard(2, [&](bool ok, std::optional<PlayerData>, std::vector<PlayerData>) { answered = ok; });
  tournament->FetchStandings(2, 2, [&](bool ok, std::vector<PlayerData>) { standings = ok; });
  // Totals for the whole test: two leaderboard calls from the first half and one new one.
  ASSERT_TRUE(Pump([&] { return CallsTo("Leaderboard") == 3 && CallsTo("Standing") == 1 && !tournamentInFlight(); }));
  AwaitAnswers();
  EXPECT_FALSE(answered);
  EXPECT_FALSE(standings);
  tournament->OnSessionResponse(false);
  // There is no wait in between: the callbacks have to run inside OnSessionResponse.
  EXPECT_EQ(answered, false) << "a failed session answers each waiting request";
  EXPECT_EQ(standings, false);
  EXPECT_EQ(CallsTo("Leaderboard"), 3u) << "and sends nothing";
}

// This instance never gets its SetUp call and so has no client. Both callbacks must run inside the
// request itself, as nothing is pumped before they are checked.
TEST_F(Tournament, WithoutServicesTheTournamentIsNeverAskedForAndTheOthersFailAtOnce) {
  DailyTournament bare(*owner, {.SessionValid = [] { return true; }, .NowSeconds = &Now, .PlayerId = [this] { return me; }});
  bare.FetchTournament();
  std::optional<bool> leaderboard, standings;
  bare.FetchtLeaderboard(10, [&](bool ok, std::optional<PlayerData>, std::vector<PlayerData>) { leaderboard = ok; });
  bare.FetchStandings(2, 2, [&](bool ok, std::vector<PlayerData>) { standings = ok; });
  EXPECT_EQ(leaderboard, false);
  EXPECT_EQ(standings, false);
  AwaitAnswers();
  EXPECT_EQ(CallsTo("Fetch"), 0u);
}

}  // namespace
}  // namespace jollivo::bekora
