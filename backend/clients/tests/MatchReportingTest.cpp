// Match reporting by a hosted game through the game-match manager, against the stand-in
// over real gRPC and TLS: the record before the start, the rounds' keys, the end and the
// record after it, an end without rounds, and a scripted game's whole match.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "backend/clients/tests/MatchReporting.h"
#include "devserver/api/MatchService.h"

namespace quenbrook::testing {
namespace {

TEST_F(MatchReporting, AStartWaitsForTheRecordAndIsNotSentWhenTheFetchFails) {
  // The seed has to be in place before the first start, because that start finds no registered
  // record and registers one from it.
  Reporter().PlayerGameFromLocalStorage.emplace();
  (*Reporter().PlayerGameFromLocalStorage->mutable_wallet())["gold"] = 40;
  // The result is dropped on purpose: this moves the cursor past earlier calls, so the next look
  // lists those of the start alone.
  NewCalls();

  Start first = StartMatch(2);
  ASSERT_TRUE(first.IsSuccess()) << first.StatusMessage();
  EXPECT_EQ(NewCalls(), (std::vector<std::string>{"GetPlayerForGame", "RegisterForGame", "StartMatch"}))
      << "the record first, registered from the seed";
  ASSERT_EQ(fetched.size(), 1u);
  int32_t gold = 0;
  EXPECT_TRUE(Reporter().PlayerGame()->GetWalletValue("gold", gold));
  EXPECT_EQ(gold, 40);

  ASSERT_TRUE(StartMatch(2).IsSuccess());
  EXPECT_EQ(NewCalls(), (std::vector<std::string>{"StartMatch"})) << "a record held: at once";

  // Forgets the held record. With it still there the next start would go out at once and never
  // depend on the fetch.
  reporter.reset();
  online = false;
  Start offline = StartMatch(2);
  EXPECT_EQ(offline.Status(), api::SERVICE_UNAVAILABLE);
  EXPECT_EQ(offline.StatusMessage(), env.Messages.NO_INTERNET);
  EXPECT_FALSE(offline.Response());
  EXPECT_TRUE(NewCalls().empty()) << "no start without a record";
}

TEST_F(MatchReporting, RoundsCarryTheManagersKeysOverTheGamesAndTheEndSendsThemInOrderThenFetchesTheRecord) {
  RegisterRecord(me);
  Start started = StartMatch(3, /*tutorial=*/true);
  ASSERT_TRUE(started.IsSuccess());
  const std::string token = started.Response()->bettoken();
  ASSERT_FALSE(token.empty());

  // The game's mode 7 and tutorial false contradict the match's 3 and true, so the checks below
  // show whose values were kept.
  Reporter().AddRoundStat("r1", {{"score", int32_t{30}}, {"mode", int32_t{7}}, {"tutorial", false}});
  Reporter().AddRoundStat("r2", {{"score", int32_t{12}}});
  // Recording r1 again adds to the existing round and makes it current once more, although r2 was
  // begun after it.
  Reporter().AddRoundStat("r1", {{"moves", int32_t{9}}});
  EXPECT_EQ(Reporter().CurrentRoundId(), "r1");
  const api::RoundStats& r1 = *Reporter().GetRoundStats("r1")->GetProtoObject();
  EXPECT_EQ(r1.stats().at("mode").intvalue(), 3) << "the match's mode wins over the game's";
  EXPECT_TRUE(r1.stats().at("tutorial").boolvalue());
  EXPECT_EQ(r1.stats().at("_token_").stringvalue(), token);
  EXPECT_EQ(r1.stats().at("score").intvalue(), 30) << "a round recorded twice keeps both";
  EXPECT_EQ(r1.stats().at("moves").intvalue(), 9);

  // The start already fetched a record; without this the wait below would be satisfied by that
  // older one.
  fetched.clear();
  Ended ended = EndMatch(3);
  ASSERT_TRUE(ended.ok) << ended.message;
  ASSERT_TRUE(Pump([&] { return !fetched.empty(); })) << "the record after the match";
  const std::string matchId = started.Response()->matchid();
  std::vector<api::EndMatchRequest> ends = api.matches->EndsOf(matchId);
  ASSERT_EQ(ends.size(), 1u);
  ASSERT_EQ(ends[0].roundstats_size(), 2);
  EXPECT_EQ(ends[0].roundstats(0).roundid(), "r1") << "in the order first recorded";
  EXPECT_EQ(ends[0].roundstats(1).roundid(), "r2");
  // 42 is the sum of the two rounds' scores, 30 + 12.
  EXPECT_EQ(std::any_cast<int32_t>(Reporter().PlayerGame()->GetStat("xp")), 42);
  EXPECT_TRUE(std::any_cast<bool>(Reporter().PlayerGame()->GetStat("tt")));

  // The match stays until the next start: a second end sends it again, and the server
  // refuses a match it has closed.
  Ended again = EndMatch(3);
  EXPECT_FALSE(again.ok);
  ends = api.matches->EndsOf(matchId);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(ends[1], ends[0])) << "the same match and rounds";
}

TEST_F(MatchReporting, AnEndWithoutRoundsAndACheckWithoutACurrentRoundSayWhyAndSendNothing) {
  RegisterRecord(me);
  Ended noMatch = EndMatch();
  EXPECT_FALSE(noMatch.ok);
  EXPECT_EQ(noMatch.message, "Round stats is empty");
  EXPECT_FALSE(noMatch.unlocked || noMatch.rewards || noMatch.earnings);

  ASSERT_TRUE(StartMatch(1).IsSuccess());
  // Discards the start's own call, so the empty list expected below covers the end and the check.
  NewCalls();
  EXPECT_EQ(EndMatch().message, "Round stats is empty") << "started, but no round";
  std::optional<std::pair<bool, std::string>> checked;
  Reporter().ValidateMatch(kGame, me, 1, false, [&](bool ok, const std::string& m) { checked.emplace(ok, m); });
  // There is no pump before this: with nothing to send, the callback has run by the time
  // ValidateMatch returns.
  ASSERT_TRUE(checked);
  EXPECT_EQ(*checked, std::make_pair(false, std::string("Current round stats is empty or round id is empty")));
  EXPECT_TRUE(NewCalls().empty());

  Reporter().AddRoundStat("r1", {{"score", int32_t{5}}});
  // The earlier answer must go, or the pump below would stop at once on the old value.
  checked.reset();
  Reporter().ValidateMatch(kGame, me, 1, false, [&](bool ok, const std::string& m) { checked.emplace(ok, m); });
  ASSERT_TRUE(Pump([&] { return checked.has_value(); }));
  EXPECT_TRUE(checked->first) << "the round carries the match's token: " << checked->second;
}

TEST_F(MatchReporting, AScriptedGameReportsAWholeMatchAndTheStoredRecordChangesAsTheServerComputesIt) {
  // RegisterOrRestorePlayerGame takes no game id, so the game comes from the environment.
  env.GameCode = [] { return kGame; };
  Reporter().PlayerGameFromLocalStorage.emplace();
  (*Reporter().PlayerGameFromLocalStorage->mutable_wallet())["gold"] = 10;
  // The outer optional tells whether the callback came; the pointer inside may still be null,
  // which is how a failure is reported.
  std::optional<QBPlayerGamePtr> record;
  Reporter().RegisterOrRestorePlayerGame([&](QBPlayerGamePtr r) { record = r; }, true);
  ASSERT_TRUE(Pump([&] { return record.has_value(); }));
  ASSERT_TRUE(*record);

  ASSERT_TRUE(StartMatch(1).IsSuccess());
  // The scores add up to 40 + 25 + 55 = 120, the number the rewards and the stored record below
  // are worked out from.
  const struct {
    const char* id;
    int32_t score;
    bool won;
  } rounds[] = {{"r1", 40, true}, {"r2", 25, false}, {"r3", 55, true}};
  for (const auto& round : rounds) Reporter().AddRoundStat(round.id, {{"score", round.score}, {"won", round.won}});
  fetched.clear();
  Ended ended = EndMatch(1);
  ASSERT_TRUE(ended.ok) << ended.message;
  EXPECT_EQ(ended.unlocked, (std::vector<std::string>{"first_win"}));
  ASSERT_TRUE(ended.rewards);
  ASSERT_EQ(ended.rewards->size(), 2u);
  EXPECT_EQ(ended.rewards->at(0).itemid(), "gold");
  // 120 / 10 = 12, and with the seeded 10 the stored wallet reaches 22.
  EXPECT_EQ(ended.rewards->at(0).quantity(), 12) << "a tenth of the score";
  EXPECT_EQ(ended.rewards->at(1).itemid(), "gem");
  EXPECT_EQ(ended.earnings->at("score").at(0).quantity(), 12);
  // Two rounds were won, yet the quantity is 1: the win counts for the match, not per round.
  EXPECT_EQ(ended.earnings->at("win").at(0).quantity(), 1);

  // Read from the server's side, so the checks do not lean on the client's copy.
  api::PlayerGame stored = Stored(me);
  EXPECT_EQ(stored.stats().at("xp").intvalue(), 120);
  EXPECT_EQ(stored.stats().at("wn").intvalue(), 1);
  EXPECT_FALSE(stored.stats().contains("ls"));
  EXPECT_EQ(stored.wallet().at("gold"), 22);
  EXPECT_EQ(stored.wallet().at("gem"), 1);
  EXPECT_EQ(std::vector<std::string>(stored.inventory().unlocked().begin(), stored.inventory().unlocked().end()),
            (std::vector<std::string>{"first_win"}));

  // The end's answer does not wait for the new record, so PlayerGame() may be read for the new
  // values once the fetch has been heard.
  ASSERT_TRUE(Pump([&] { return !fetched.empty(); }));
  int32_t gold = 0;
  EXPECT_TRUE(Reporter().PlayerGame()->GetWalletValue("gold", gold));
  EXPECT_EQ(gold, 22) << "the game reads the record after the match";
  // Equal versions show that the client holds the very record the server stored, not one that
  // merely has the same gold.
  EXPECT_EQ(Reporter().PlayerGame()->Version(), std::optional<std::string>(stored.version()));
}

}  // namespace
}  // namespace quenbrook::testing
