// Calendar rewards and in-game purchases against the stand-in, over real gRPC and TLS:
// what a claim or a purchase does to the stored record, and that only a present Status of
// code 0 is a success.
#include <gtest/gtest.h>

#include "backend/clients/QBPurchaseClient.h"
#include "backend/clients/tests/GameStandIn.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"

namespace quenbrook::testing {
namespace {

using Slots = QBAPIResponse<QBCalendarSlots>;

constexpr int64_t kNoon = 1'704'110'400;  // 2024-01-01T12:00:00Z

// Both clients share the channel of the signed-in game client, while the server's services are
// reached directly through api. A test can thus act as the player over the wire and then check
// what the server stored.
class RewardsAndPurchases : public GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    // A fatal failure in the base SetUp ends that function but not this one. Without the check the
    // lines below would go on with a set-up that was never finished.
    if (HasFatalFailure()) return;
    // The amounts in the tests all start from these 150 gold, which pay for one pack at 100 but
    // not for two.
    RegisterRecord(me, {{"gold", 150}});
    calendar = std::make_unique<QBCalendarClient>(games->GetChannel(), env);
    purchases = std::make_unique<QBPurchaseClient>(games->GetChannel(), env);
    api.purchases->SetItem(kGame, "pack_1", "1", {"gold", 100}, {devserver::makeReward("pack_1", 1)});
    api.calendars->SetTime(kNoon);  // far from a day's end, whenever the tests run
  }
  void TearDown() override {
    // The clients go before the base takes down the connection and the server they were made on.
    calendar.reset();
    purchases.reset();
    GameStandIn::TearDown();
  }

  // Await turns the callback into a return value, so a test reads top to bottom although each call
  // crosses the network.
  Slots Read(const std::string& type) {
    return Await<Slots>([&](auto done) { calendar->GetCalendarRewardStatus(kGame, me, type, std::move(done)); });
  }
  QBRewardClaim Claim(const std::string& type, const std::string& token) {
    return Await<QBRewardClaim>(
        [&](auto done) { calendar->ClaimCalendarReward(kGame, me, type, token, std::move(done)); });
  }
  // The player id is a parameter, unlike in the helpers above, so that a test can try to buy for
  // somebody else.
  QBRewardClaim Buy(const std::string& playerId, const std::string& item, int32_t quantity = 1) {
    return Await<QBRewardClaim>(
        [&](auto done) { purchases->MakePurchase(playerId, kGame, item, "", quantity, "", "", nullptr, std::move(done)); });
  }
  // Reads the server's own record, not the copy in a reply, so it shows what was really stored.
  // The lookup needs the gold entry that SetUp registers.
  int32_t Gold() { return Stored(me).wallet().at("gold"); }

  std::unique_ptr<QBCalendarClient> calendar;
  std::unique_ptr<QBPurchaseClient> purchases;
};

TEST_F(RewardsAndPurchases, DailySlotsAreClaimedInOrderOncePerDayIntoTheRecord) {
  // Signing in may already have reported server times. Emptying the list makes the count below
  // belong to this test's calls alone.
  serverTimes.clear();
  Slots week = Read("daily");
  // This has to be fatal, because the lines below use the response without checking that there is
  // one.
  ASSERT_TRUE(week.IsSuccess());
  ASSERT_EQ(week.Response()->size(), 7u);
  auto day1 = week.Response()->at(0);
  EXPECT_TRUE(day1.IsAvailable());
  EXPECT_EQ(day1.Rewards()->at(0).itemid(), "gold");
  // The slot's data arrives as untyped values. The cast names the exact type and throws if the
  // server sent something other than text.
  EXPECT_EQ(std::any_cast<std::string>(day1.Data()->at("title")->valueObject()), "Day 1");
  EXPECT_FALSE(week.Response()->at(1).IsAvailable());
  EXPECT_EQ(serverTimes.size(), 1u) << "a read re-bases the clock";

  QBRewardClaim claimed = Claim("daily", *day1.Token());
  ASSERT_TRUE(claimed.IsSuccess());
  EXPECT_EQ(claimed.Token(), "daily-1") << "the token comes back";
  ASSERT_EQ(claimed.Rewards().size(), 1u);
  EXPECT_EQ(claimed.Rewards()[0].quantity(), 50);
  ASSERT_TRUE(claimed.PlayerGame());
  int32_t gold = 0;
  EXPECT_TRUE(claimed.PlayerGame()->GetWalletValue("gold", gold));
  // The start of 150 plus the first day's 50. The reply's copy of the record and the stored one
  // must agree, so the client can use the reply without another read.
  EXPECT_EQ(gold, 200);
  EXPECT_EQ(Gold(), 200);
  EXPECT_EQ(serverTimes.size(), 1u) << "a claim never moves the clock";

  struct Case {
    const char* name;
    std::string type, token;
    api::ErrorCode code;
  };
  // The rows share one record and run in order after day 1 is claimed. Day 2 is next in turn but
  // not due until tomorrow, and day 5 is refused with the same code, so the code alone doesn't
  // tell the two apart. A valid token under an unknown calendar counts as an invalid token.
  for (const Case& c : {Case{"the same day again", "daily", "daily-1", api::CALENDER_REWARD_ALREADY_CLIAMED},
                        Case{"the next day, still today", "daily", "daily-2", api::CALENDER_REWARD_NOT_AVAILABLE},
                        Case{"a day out of turn", "daily", "daily-5", api::CALENDER_REWARD_NOT_AVAILABLE},
                        Case{"a made-up token", "daily", "daily-x", api::CALENDER_REWARD_INVALID_TOKEN},
                        Case{"an unknown calendar", "weekly", "daily-2", api::CALENDER_REWARD_INVALID_TOKEN}}) {
    QBRewardClaim refused = Claim(c.type, c.token);
    EXPECT_FALSE(refused.IsSuccess()) << c.name;
    EXPECT_EQ(refused.Status()->code(), c.code) << c.name;
    EXPECT_EQ(refused.PlayerGame(), nullptr) << c.name;
  }
  EXPECT_EQ(Gold(), 200) << "a refused claim changes nothing";

  // The prefix turns a claim that was already made into a request for the current record. A client
  // that missed the first reply can catch up this way without being paid twice, so the gold stays
  // at 200.
  QBRewardClaim resync = Claim("daily", "syncToken:daily-1");
  EXPECT_TRUE(resync.IsSuccess());
  EXPECT_TRUE(resync.Rewards().empty());
  EXPECT_TRUE(resync.PlayerGame()) << "the record, with nothing granted again";
  EXPECT_EQ(Gold(), 200);

  // A full day from noon lands on noon of the next day, so day 2 falls due. Its 100 gold takes the
  // wallet from 200 to 300.
  api.calendars->AdvanceTime(24 * 3600);
  EXPECT_TRUE(Read("daily").Response()->at(1).IsAvailable());
  EXPECT_TRUE(Claim("daily", "daily-2").IsSuccess());
  EXPECT_EQ(Gold(), 300);
}

TEST_F(RewardsAndPurchases, TheHourlySlotWaitsAnHourAfterItsClaim) {
  auto hourly = Read("hourly");
  ASSERT_EQ(hourly.Response()->size(), 1u);
  ASSERT_TRUE(hourly.Response()->at(0).IsAvailable());
  // The hourly calendar has one slot, and its token stays the same from one claim to the next,
  // unlike the numbered daily ones.
  ASSERT_TRUE(Claim("hourly", "hourly").IsSuccess());
  auto later = Read("hourly").Response()->at(0);
  EXPECT_FALSE(later.IsAvailable());
  // AvailableFrom is a point in time and TimeRemaining a length, so the start time is subtracted
  // from the first alone. The two seconds allow for the time that passes between the claim and the
  // read.
  EXPECT_NEAR(later.AvailableFrom() - kNoon, 3600, 2);
  EXPECT_NEAR(later.TimeRemaining(), 3600, 2);
  EXPECT_EQ(Claim("hourly", "hourly").Status()->code(), api::CALENDER_REWARD_NOT_AVAILABLE);
  api.calendars->AdvanceTime(3600);
  EXPECT_TRUE(Claim("hourly", "hourly").IsSuccess());
  // Two claims of 20 each on top of 150. The refused claim between them added nothing.
  EXPECT_EQ(Gold(), 190);
}

TEST_F(RewardsAndPurchases, APurchaseDebitsTheWalletAndGrantsTheItemAndShortFundsChangeNothing) {
  serverTimes.clear();
  QBRewardClaim bought = Buy(me, "pack_1");
  ASSERT_TRUE(bought.IsSuccess());
  ASSERT_EQ(bought.Rewards().size(), 1u);
  EXPECT_EQ(bought.Rewards()[0].itemid(), "pack_1");
  ASSERT_TRUE(bought.PlayerGame());
  EXPECT_EQ(bought.PlayerGame()->OwnedItems(), (std::vector<std::string>{"pack_1"}));
  // One pack at 100 out of 150 leaves 50, which is also what makes the next purchase fail for lack
  // of funds.
  EXPECT_EQ(Gold(), 50);
  EXPECT_TRUE(serverTimes.empty()) << "a purchase never moves the clock";

  struct Case {
    const char* name;
    std::string playerId, item;
    int32_t quantity;
    api::ErrorCode code;
  };
  const std::string stranger = "p-someone-else";
  // The first row depends on the purchase above, since 50 gold are left against a price of 100. A
  // quantity of 0 is refused with the same code as an item without a price, and buying for a
  // stranger is refused although the session itself is valid.
  for (const Case& c : {Case{"too little currency", me, "pack_1", 1, api::PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY},
                        Case{"an item without a price", me, "pack_9", 1, api::PURCHASE_MAKE_PURCHASE_INVALID_COST},
                        Case{"no quantity", me, "pack_1", 0, api::PURCHASE_MAKE_PURCHASE_INVALID_COST},
                        Case{"for another player", stranger, "pack_1", 1, api::INVALID_PLAYER}}) {
    QBRewardClaim refused = Buy(c.playerId, c.item, c.quantity);
    EXPECT_FALSE(refused.IsSuccess()) << c.name;
    EXPECT_EQ(refused.Status()->code(), c.code) << c.name;
    EXPECT_TRUE(refused.Rewards().empty()) << c.name;
    EXPECT_FALSE(refused.PlayerGame()) << c.name;
  }
  EXPECT_EQ(Gold(), 50) << "the wallet is as it was";
  // The pack bought first is still the one item in the inventory, so the refused rows granted
  // nothing either.
  EXPECT_EQ(Stored(me).inventory().items_size(), 1);
}

TEST_F(RewardsAndPurchases, OnlyAPresentStatusOfCodeZeroIsASuccessAndNothingIsSentWithoutWhatACallNeeds) {
  // From here the server answers but leaves the Status out of its replies. The client must not
  // read a missing Status as code 0, so it fills in an unknown error with the generic message.
  api.purchases->OmitStatus(true);
  api.calendars->OmitStatus(true);
  QBRewardClaim bought = Buy(me, "pack_1");
  QBRewardClaim claimed = Claim("daily", "daily-1");
  for (const QBRewardClaim* reply : {&bought, &claimed}) {
    EXPECT_FALSE(reply->IsSuccess());
    EXPECT_EQ(reply->Status()->code(), api::UNKNOWN_ERROR);
    EXPECT_EQ(reply->Status()->message(), env.Messages.GENERIC_ERROR_MESSAGE);
  }
  // The token comes back on a failed claim too, so the caller can tell which claim it was.
  EXPECT_EQ(claimed.Token(), "daily-1");
  EXPECT_EQ(Read("daily").Status(), api::UNKNOWN_ERROR);
  api.purchases->OmitStatus(false);
  api.calendars->OmitStatus(false);

  // The purchase above was already counted, so the check further down compares with this number
  // and not with zero.
  const size_t sent = CallsTo("MakePurchase");
  // The function is called on the spot and returns a changed copy of the environment, so just this
  // client lacks the advertising id. The shared env stays whole for the others.
  QBPurchaseClient noDevice(channel, [this] {
    ClientEnvironment without = env;
    without.AdvertisingId = [] { return std::optional<std::string>(); };
    return without;
  }());
  auto undelivered = Await<QBRewardClaim>(
      [&](auto done) { noDevice.MakePurchase(me, kGame, "pack_1", "", 1, "", "", nullptr, std::move(done)); });
  // Disposing keeps the objects, so they can still be called. A call after it must still answer
  // its callback, or Await would have nothing to return.
  purchases->Dispose();
  calendar->Dispose();
  QBRewardClaim disposed = Buy(me, "pack_1");
  for (const QBRewardClaim* reply : {&undelivered, &disposed}) {
    EXPECT_EQ(reply->Status()->code(), api::UNKNOWN_ERROR);
    EXPECT_EQ(reply->Status()->message(), env.Messages.GENERIC_ERROR_MESSAGE);
  }
  EXPECT_EQ(CallsTo("MakePurchase"), sent) << "nothing sent";
  // A disposed calendar answers a read with "Failed" and no slots, but a claim with the generic
  // message. Code that shows these texts has to expect both.
  Slots unread = Read("daily");
  EXPECT_EQ(std::make_pair(unread.Status(), unread.StatusMessage()), std::make_pair(api::UNKNOWN_ERROR, std::string("Failed")));
  EXPECT_FALSE(unread.Response());
  EXPECT_EQ(Claim("daily", "daily-1").Status()->message(), env.Messages.GENERIC_ERROR_MESSAGE);
}

}  // namespace
}  // namespace quenbrook::testing
