// The game service's match, calendar and purchase managers, against the stand-in over real
// gRPC and TLS: each the newest service's, a record listener that leaves only the manager it
// joined, and a manager started over that hears nothing of what went before.
#include <gtest/gtest.h>

#include "backend/clients/QBCalendarClient.h"
#include "backend/clients/QBPurchaseClient.h"
#include "backend/clients/QBRecordFetchListener.h"
#include "backend/clients/tests/MatchReporting.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "engine/NetworkActivity.h"
#include "engine/tests/foundation_support.h"

namespace quenbrook::testing {
namespace {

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
