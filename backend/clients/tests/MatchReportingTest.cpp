// Match reporting by a hosted game through the game-match manager, against the stand-in
// over real gRPC and TLS: the record before the start, the rounds' keys, the end and the
// record after it, the held retry after a new session, the texts of failures and the alert
// that makes a game leave.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "backend/clients/QBCalendarClient.h"
#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBPurchaseClient.h"
#include "backend/clients/QBRecordFetchListener.h"
#include "backend/clients/tests/GameStandIn.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "engine/NetworkActivity.h"
#include "engine/tests/foundation_support.h"

namespace quenbrook::testing {
namespace {

using Start = QBGameMatchManager::StartResult;

struct Ended {
  bool ok = false;
  std::string message;
  std::optional<std::vector<std::string>> unlocked;
  std::optional<QBRewards> rewards;
  std::optional<QBEarnings> earnings;
};

class MatchReporting : public GameStandIn {
 protected:
  void TearDown() override {
    reporter.reset();
    matches.reset();
    GameStandIn::TearDown();
  }

  // Made on first use, so a test may set the environment first.
  QBGameMatchManager& Reporter() {
    if (!reporter) {
      matches = std::make_unique<QBMatchManager>(channel, env);
      reporter.emplace(*matches, env);
      (*reporter)->OnPlayerGameFetched.add([this](QBPlayerGamePtr record) { fetched.push_back(record); });
    }
    return **reporter;
  }

  Start StartMatch(int32_t mode, bool tutorial = false) {
    return Await<Start>([&](auto done) { Reporter().StartMatch(kGame, me, mode, tutorial, done); });
  }
  Ended EndMatch(int32_t mode = 1) {
    std::optional<Ended> ended;
    Reporter().EndMatch(kGame, me, mode, false, [&](bool ok, const std::string& message, auto unlocked, auto rewards,
                                                    auto earnings) { ended = Ended{ok, message, unlocked, rewards, earnings}; });
    EXPECT_TRUE(Pump([&] { return ended.has_value(); })) << "no end";
    return ended.value_or(Ended{});
  }
  // The methods the server took since the last look, by short name.
  std::vector<std::string> NewCalls() {
    std::vector<std::string> names;
    auto paths = calls->Paths();
    for (size_t i = seen; i < paths.size(); ++i) names.push_back(paths[i].substr(paths[i].rfind('/') + 1));
    seen = paths.size();
    return names;
  }

  std::unique_ptr<QBMatchManager> matches;
  std::optional<QBGameMatchManager::Made> reporter;  // the run's own while it lives
  std::vector<QBPlayerGamePtr> fetched;
  size_t seen = 0;
};

TEST_F(MatchReporting, AStartWaitsForTheRecordAndIsNotSentWhenTheFetchFails) {
  Reporter().PlayerGameFromLocalStorage.emplace();
  (*Reporter().PlayerGameFromLocalStorage->mutable_wallet())["gold"] = 40;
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

  Reporter().AddRoundStat("r1", {{"score", int32_t{30}}, {"mode", int32_t{7}}, {"tutorial", false}});
  Reporter().AddRoundStat("r2", {{"score", int32_t{12}}});
  Reporter().AddRoundStat("r1", {{"moves", int32_t{9}}});
  EXPECT_EQ(Reporter().CurrentRoundId(), "r1");
  const api::RoundStats& r1 = *Reporter().GetRoundStats("r1")->GetProtoObject();
  EXPECT_EQ(r1.stats().at("mode").intvalue(), 3) << "the match's mode wins over the game's";
  EXPECT_TRUE(r1.stats().at("tutorial").boolvalue());
  EXPECT_EQ(r1.stats().at("_token_").stringvalue(), token);
  EXPECT_EQ(r1.stats().at("score").intvalue(), 30) << "a round recorded twice keeps both";
  EXPECT_EQ(r1.stats().at("moves").intvalue(), 9);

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
  NewCalls();
  EXPECT_EQ(EndMatch().message, "Round stats is empty") << "started, but no round";
  std::optional<std::pair<bool, std::string>> checked;
  Reporter().ValidateMatch(kGame, me, 1, false, [&](bool ok, const std::string& m) { checked.emplace(ok, m); });
  ASSERT_TRUE(checked);
  EXPECT_EQ(*checked, std::make_pair(false, std::string("Current round stats is empty or round id is empty")));
  EXPECT_TRUE(NewCalls().empty());

  Reporter().AddRoundStat("r1", {{"score", int32_t{5}}});
  checked.reset();
  Reporter().ValidateMatch(kGame, me, 1, false, [&](bool ok, const std::string& m) { checked.emplace(ok, m); });
  ASSERT_TRUE(Pump([&] { return checked.has_value(); }));
  EXPECT_TRUE(checked->first) << "the round carries the match's token: " << checked->second;
}

TEST_F(MatchReporting, AFailedEndIsHeldWhileTheSessionIsInvalidAndRunsOnceAfterTheNextSuccessfulSession) {
  RegisterRecord(me);
  ASSERT_TRUE(StartMatch(1).IsSuccess());
  Reporter().AddRoundStat("r1", {{"score", int32_t{20}}, {"won", true}});

  std::vector<Ended> answers;
  QBPlayerClient::SetToken("stale-token");
  sessionValid = false;
  Reporter().EndMatch(kGame, me, 1, false, [&](bool ok, const std::string& message, auto u, auto r, auto e) {
    answers.push_back(Ended{ok, message, u, r, e});
  });
  ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(sessionFailures, 1);
  EXPECT_TRUE(Reporter().HasHeldRetry());

  RaiseSessionResponse(api::PLAYER_CREATESESSION_PLAYER_COOLDOWN);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(CallsTo("EndMatch"), 1u) << "a failed session creation leaves it held";
  EXPECT_TRUE(Reporter().HasHeldRetry());

  ActAs(me);
  sessionValid = true;
  RaiseSessionResponse(api::SUCCESS);
  ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
  EXPECT_TRUE(answers[1].ok) << "the same callback hears the repeat: " << answers[1].message;
  EXPECT_FALSE(Reporter().HasHeldRetry());
  RaiseSessionResponse(api::SUCCESS);
  Pump([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(CallsTo("EndMatch"), 2u) << "once";
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(MatchReporting, EachOperationAnswersItsOwnTextsWhenTheCallCannotBeMadeOrHasNoStatus) {
  RegisterRecord(me);
  const int port = engine::testing::closedLoopbackPort();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QBMatchEndClient>()> make;
    std::pair<api::ErrorCode, std::string> start;
    std::pair<bool, std::string> check;
    std::pair<api::ErrorCode, std::string> end;
  };
  const std::string generic = env.Messages.GENERIC_ERROR_MESSAGE;
  const std::vector<Case> cases = {
      {"an unreachable server",
       [&] {
         return std::make_unique<QBMatchEndClient>(
             BackendChannelSettings{.host = "localhost", .port = port, .caCertPem = server.caCertPem()}, env);
       },
       {api::UNKNOWN_ERROR, "Cancelled"}, {false, "Failed"}, {api::UNKNOWN_ERROR, generic}},
      {"a disposed client",
       [&] {
         auto client = std::make_unique<QBMatchEndClient>(channel, env);
         client->Dispose();
         return client;
       },
       {api::UNKNOWN_ERROR, "Failed"}, {false, "Failed"}, {api::UNKNOWN_ERROR, generic}},
      {"replies without their Status",
       [&] {
         api.matches->OmitStatus(true);
         return std::make_unique<QBMatchEndClient>(channel, env);
       },
       {api::UNKNOWN_ERROR, generic}, {false, generic}, {api::UNKNOWN_ERROR, generic}},
  };
  auto round = std::make_shared<core::models::QBProtoRoundStats>("r1");
  for (const Case& c : cases) {
    std::unique_ptr<QBMatchEndClient> client = c.make();
    auto start = Await<QBAPIResponse<std::optional<api::StartMatchReply>>>(
        [&](auto done) { client->StartMatch(kGame, me, 1, std::move(done)); });
    EXPECT_EQ(std::make_pair(start.Status(), start.StatusMessage()), c.start) << c.name;
    EXPECT_FALSE(start.Response()) << c.name;

    std::optional<std::pair<bool, std::string>> check;
    client->ValidateMatch(kGame, me, *round, [&](bool ok, std::string m) { check.emplace(ok, m); });
    ASSERT_TRUE(Pump([&] { return check.has_value(); })) << c.name;
    EXPECT_EQ(*check, c.check) << c.name;

    std::optional<api::Status> end;
    bool lists = true;
    client->EndMatch(kGame, me, "m-1", {round}, [&](api::Status s, auto u, auto r, auto e) {
      end = s;
      lists = u || r || e;
    });
    ASSERT_TRUE(Pump([&] { return end.has_value(); })) << c.name;
    EXPECT_EQ(std::make_pair(end->code(), end->message()), c.end) << c.name;
    EXPECT_FALSE(lists) << c.name;
    api.matches->OmitStatus(false);
  }
  EXPECT_EQ(sessionFailures, 0) << "an unreachable server is no session failure";
}

TEST_F(MatchReporting, WithoutARecordTheGameGetsTheErrorAlertWhoseAnswerLeavesTheGame) {
  std::vector<DefaultAlert> alerts;
  int unloads = 0;
  env.ShowDefaultAlert = [&](DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [&] { ++unloads; };
  struct Case {
    const char* name;
    std::string gameCode;
    bool online, offlineGame;
    std::string message;
  };
  for (const Case& c : {Case{"offline, in an offline game", kGame, false, true, env.Messages.NO_INTERNET},
                        Case{"no game loaded", "", true, false, env.Messages.GENERIC_ERROR_MESSAGE},
                        Case{"the facade finds no internet", kGame, false, false, env.Messages.NO_INTERNET}}) {
    alerts.clear();
    unloads = 0;
    reporter.reset();
    online = c.online;
    env.GameCode = [code = c.gameCode] { return code; };
    std::vector<QBPlayerGamePtr> heard;
    Reporter().RegisterOrRestorePlayerGame([&](QBPlayerGamePtr record) { heard.push_back(record); }, c.offlineGame);
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); })) << c.name;
    EXPECT_EQ(alerts[0].title, "Error") << c.name;
    EXPECT_EQ(alerts[0].message, c.message) << c.name;
    EXPECT_EQ(alerts[0].positiveButtonText, "OK") << c.name;
    EXPECT_FALSE(alerts[0].negativeButtonText) << c.name;
    EXPECT_TRUE(alerts[0].closeOnTap) << c.name;
    EXPECT_TRUE(heard.empty()) << c.name;
    alerts[0].callback(true);
    EXPECT_EQ(heard, (std::vector<QBPlayerGamePtr>{nullptr})) << c.name;
    EXPECT_EQ(unloads, 1) << c.name;
  }
}

TEST_F(MatchReporting, AScriptedGameReportsAWholeMatchAndTheStoredRecordChangesAsTheServerComputesIt) {
  env.GameCode = [] { return kGame; };
  Reporter().PlayerGameFromLocalStorage.emplace();
  (*Reporter().PlayerGameFromLocalStorage->mutable_wallet())["gold"] = 10;
  std::optional<QBPlayerGamePtr> record;
  Reporter().RegisterOrRestorePlayerGame([&](QBPlayerGamePtr r) { record = r; }, true);
  ASSERT_TRUE(Pump([&] { return record.has_value(); }));
  ASSERT_TRUE(*record);

  ASSERT_TRUE(StartMatch(1).IsSuccess());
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
  EXPECT_EQ(ended.rewards->at(0).quantity(), 12) << "a tenth of the score";
  EXPECT_EQ(ended.rewards->at(1).itemid(), "gem");
  EXPECT_EQ(ended.earnings->at("score").at(0).quantity(), 12);
  EXPECT_EQ(ended.earnings->at("win").at(0).quantity(), 1);

  api::PlayerGame stored = Stored(me);
  EXPECT_EQ(stored.stats().at("xp").intvalue(), 120);
  EXPECT_EQ(stored.stats().at("wn").intvalue(), 1);
  EXPECT_FALSE(stored.stats().contains("ls"));
  EXPECT_EQ(stored.wallet().at("gold"), 22);
  EXPECT_EQ(stored.wallet().at("gem"), 1);
  EXPECT_EQ(std::vector<std::string>(stored.inventory().unlocked().begin(), stored.inventory().unlocked().end()),
            (std::vector<std::string>{"first_win"}));

  ASSERT_TRUE(Pump([&] { return !fetched.empty(); }));
  int32_t gold = 0;
  EXPECT_TRUE(Reporter().PlayerGame()->GetWalletValue("gold", gold));
  EXPECT_EQ(gold, 22) << "the game reads the record after the match";
  EXPECT_EQ(Reporter().PlayerGame()->Version(), std::optional<std::string>(stored.version()));
}

// The game service makes the match, calendar and purchase managers over its own channel and
// environment: when the SDK builds it again (a repeated start-up), each is the new one's,
// whether the channel is another one or the same one again, and nothing of the old one's
// state or environment stays.
TEST_F(MatchReporting, TheManagersAreThoseOfTheGameServiceMadeLast) {
  RegisterRecord(me, {{"gold", 150}});
  api.purchases->SetItem(kGame, "pack_1", "1", {"gold", 100}, {devserver::makeReward("pack_1", 1)});
  auto start = [&] {
    return Await<Start>([&](auto done) { QBGameMatchManager::Instance().StartMatch(kGame, me, 1, false, done); });
  };
  auto readCalendar = [&] {
    return Await<QBAPIResponse<QBCalendarSlots>>(
        [&](auto done) { QBCalendarManager::Instance().GetCalendarRewardStatus(kGame, me, "daily", std::move(done)); });
  };
  auto buy = [&] {
    return Await<QBRewardClaim>([&](auto done) {
      QBPurchaseRequestManager::Instance().MakePurchaseInGameCurrency(me, kGame, "pack_1", "", 1, "", "",
                                                                      std::move(done));
    });
  };

  // Over a port nobody serves.
  made.reset();
  made.emplace(CreateBackendChannel({.host = "localhost", .port = engine::testing::closedLoopbackPort(),
                                     .caCertPem = server.caCertPem()}),
               env);
  EXPECT_FALSE(start().IsSuccess());
  EXPECT_FALSE(readCalendar().IsSuccess());
  QBGameMatchManager::Instance().AddRoundStat("r1", {{"score", int32_t{5}}});

  // Over the stand-in, in an environment without the device's id, which a purchase needs.
  ClientEnvironment noDevice = env;
  noDevice.AdvertisingId = [] { return std::optional<std::string>(); };
  made.reset();
  made.emplace(channel, noDevice);
  EXPECT_FALSE(QBGameMatchManager::Instance().GetRoundStats("r1")) << "none of the old service's match";
  Start started = start();
  EXPECT_TRUE(started.IsSuccess()) << started.StatusMessage();
  EXPECT_TRUE(readCalendar().IsSuccess()) << "over the new service's channel";
  const size_t purchases = CallsTo("MakePurchase");
  EXPECT_FALSE(buy().IsSuccess());
  EXPECT_EQ(CallsTo("MakePurchase"), purchases) << "nothing sent without the device's id";

  // The same channel again, in an environment with it.
  made.reset();
  made.emplace(channel, env);
  QBRewardClaim bought = buy();
  EXPECT_TRUE(bought.IsSuccess()) << "in the new service's environment";
  EXPECT_EQ(CallsTo("MakePurchase"), purchases + 1);
  started = start();
  EXPECT_TRUE(started.IsSuccess()) << started.StatusMessage();
  EXPECT_EQ(api.matches->MatchesOf(me).size(), 2u);
}

// A game's record listener hears the one manager it joined and leaves that one while it lives,
// the run's or retired; it never touches a manager made later, whose listeners have the same
// ids, and once left it hears nothing.
TEST_F(MatchReporting, ARecordListenerLeavesTheManagerItJoinedWhileItLivesAndNoOther) {
  std::vector<std::string> heard;
  auto listen = [&heard](std::string who) { return [&heard, who](const QBPlayerGamePtr&) { heard.push_back(who); }; };
  QBMatchManager wrapper(channel, env);
  std::optional<QBGameMatchManager::Made> first;
  first.emplace(wrapper, env);
  QBRecordFetchListener game;
  game.Join(**first, listen("game"));
  game.Join(**first, listen("again"));
  EXPECT_EQ((*first)->OnPlayerGameFetched.size(), 1u) << "joined once";

  // A later game service's manager is the run's; the first still lives, retired.
  QBGameMatchManager::Made second(wrapper, env);
  game.Join(*second, listen("game"));
  EXPECT_EQ((*first)->OnPlayerGameFetched.size(), 0u) << "the retired manager still holds the listener";
  (*first)->OnPlayerGameFetched.raise(nullptr);
  second->OnPlayerGameFetched.raise(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"game"});
  game.Leave();
  EXPECT_EQ(second->OnPlayerGameFetched.size(), 0u);

  // Gone with its manager: a manager made since has its own listener under the same id.
  game.Join(**first, listen("game"));
  first.reset();
  QBGameMatchManager::Made third(wrapper, env);
  QBRecordFetchListener other;
  other.Join(*third, listen("other"));
  EXPECT_FALSE(game.Hears(*third));
  game.Leave();
  heard.clear();
  third->OnPlayerGameFetched.raise(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"other"}) << "a stranger's listener lost";
}

// After StartOver the manager holds no record, seed or match, and the replies of what it
// sent before are dropped (replies land through the main-thread queue, so none can land
// between the end and the start over).
TEST_F(MatchReporting, AManagerStartedOverHearsNothingOfWhatWentBefore) {
  RegisterRecord(me);
  Reporter().PlayerGameFromLocalStorage.emplace();
  ASSERT_TRUE(StartMatch(1).IsSuccess());
  ASSERT_TRUE(Reporter().PlayerGame());
  Reporter().AddRoundStat("r1", {{"score", int32_t{5}}});
  const std::string matchId = Reporter().MatchId();
  bool heard = false;
  Reporter().EndMatch(kGame, me, 1, false, [&](bool, const std::string&, const auto&, const auto&, const auto&) {
    heard = true;
  });
  QBGameMatchManager::StartOver();
  EXPECT_FALSE(Reporter().PlayerGame());
  EXPECT_FALSE(Reporter().PlayerGameFromLocalStorage);
  EXPECT_TRUE(Reporter().MatchId().empty());
  EXPECT_FALSE(Reporter().GetRoundStats("r1"));
  ASSERT_TRUE(Pump([&] { return !api.matches->EndsOf(matchId).empty(); })) << "the end was sent";
  // Settled, every reply on its way is on the main-thread queue, and the next frame runs it: the
  // end's reply, then (were it heard) the record fetch it starts.
  for (const char* step : {"the end's reply", "the record fetched after it"}) {
    ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "") << step;
    Pump([] { return false; }, std::chrono::milliseconds(0));
  }
  EXPECT_FALSE(heard) << "the end's reply was heard";
  EXPECT_FALSE(Reporter().PlayerGame()) << "nor the record fetched after it";
}

}  // namespace
}  // namespace quenbrook::testing
