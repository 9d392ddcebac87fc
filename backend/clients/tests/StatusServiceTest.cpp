// The update and maintenance checks against the stand-in's Maintenance service over TLS,
// and the version order they rest on.
#include <gtest/gtest.h>

#include "backend/clients/QBStatusService.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/api/MaintenanceService.h"

namespace quenbrook::testing {
namespace {

using core::QBUpdateType;
using core::models::QBMaintenanceInfo;
using core::models::QBUpdateInfo;
using core::models::QBVersion;

// The defaults make a forced notice for Android, so a case names a device or a type only where
// that is its point.
api::UpdateInfo update(const std::string& gameId, const std::string& minVersion, api::DeviceType device = api::ANDROID,
                       api::UpdateType type = api::FORCED) {
  api::UpdateInfo info;
  info.set_gameid(gameId);
  info.set_minversion(minVersion);
  info.set_device(device);
  info.set_type(type);
  return info;
}

api::MaintenanceActivity activity(const std::string& gameId, const std::string& message) {
  api::MaintenanceActivity notice;
  notice.set_gameid(gameId);
  notice.set_message(message);
  notice.set_endtime(1);  // long past: still a notice
  return notice;
}

TEST(QBVersionOrder, ComparesTheFirstTwoPartsAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  };
  // An empty order means that no comparison could be made, because one side has a single part
  // ("1") or a part that is no plain number ("x", "-4"). 1.9 sorts below 1.10 because 9 < 10 as
  // numbers, where a text comparison would say the reverse.
  const Case cases[] = {
      {"1.9", "1.10", -1}, {"1.10", "1.9", 1},   {"1.4.2", "1.4.7", 0}, {"1.3", "1.4", -1},
      {"2.0", "1.99", 1},  {"1.4", "1.4.0", 0},  {"01.4", "1.4", 0},    {"1", "1.4", std::nullopt},
      {"1.x", "1.4", std::nullopt}, {"", "1.0", std::nullopt}, {"1.4", "1.-4", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<int> order = QBVersion(c.a).CompareTo(QBVersion(c.b));
    // Only the sign of CompareTo counts, so it is cut to -1, 0 or 1 to match the table; an empty
    // result stays empty and is compared as such.
    if (order) order = *order < 0 ? -1 : (*order > 0 ? 1 : 0);
    EXPECT_EQ(order, c.order) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(QBVersion("1.4.9").MinVersion(), "1.4");
}

class StatusChecks : public StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    // This has to be set before the service is built from env, since the two-argument check
    // further down depends on it.
    env.AppVersion = [] { return std::string("1.9.3"); };
    status = std::make_unique<QBStatusService>(channel, env);
  }
  void TearDown() override {
    // The service goes first, while the server still runs; the base tear-down then pumps what is
    // queued and stops the server.
    status.reset();
    StandIn::TearDown();
  }

  std::optional<QBUpdateInfo> CheckUpdate(const std::string& gameId, const std::string& version) {
    return Await<std::optional<QBUpdateInfo>>(
        [&](auto done) { status->CheckUpdate(gameId, "p-1", version, std::move(done)); });
  }

  std::unique_ptr<QBStatusService> status;
};

TEST_F(StatusChecks, AnUpdateAppliesToAnOlderVersionOnThisDeviceOnly) {
  struct Case {
    const char* what;
    std::vector<api::UpdateInfo> updates;
    const char* appVersion;
    bool notice;
  };
  // In the iOS case the second entry would apply by itself (1.0 is below 9.0, and it is for
  // Android), yet no notice is expected: the first entry for the game decides, and later ones are
  // not tried. A minimum or an app version that cannot be compared gives no notice either.
  const Case cases[] = {
      {"1.9 below 1.10", {update("platform", "1.10")}, "1.9", true},
      {"1.10 above 1.9", {update("platform", "1.9")}, "1.10", false},
      {"equal", {update("platform", "1.4")}, "1.4", false},
      {"third part does not count", {update("platform", "1.4.7")}, "1.4.2", false},
      {"1.3 below 1.4", {update("platform", "1.4")}, "1.3", true},
      {"other game only", {update("bekora", "9.0")}, "1.0", false},
      {"first for the game is for iOS", {update("platform", "9.0", api::IOS), update("platform", "9.0")}, "1.0", false},
      {"a minimum that is no version", {update("platform", "nine")}, "1.0", false},
      {"an app version that is no version", {update("platform", "9.0")}, "dev", false},
  };
  for (const Case& c : cases) {
    // This has to replace the list of the case before. If it added to it, the 1.10 minimum of the
    // first case would still give 1.4 a notice in the "equal" case.
    api.maintenance->SetUpdates(c.updates);
    EXPECT_EQ(CheckUpdate("platform", c.appVersion).has_value(), c.notice) << c.what;
  }

  api.maintenance->SetUpdates({update("platform", "2.0", api::ANDROID, api::SOFT)});
  std::optional<QBUpdateInfo> soft = CheckUpdate("platform", "1.0");
  ASSERT_TRUE(soft);
  EXPECT_EQ(soft->updateType, QBUpdateType::SOFT);
  EXPECT_EQ(soft->minVersion, "2.0");
  // The two-argument check compares with the version the service was made with (1.9.3).
  std::optional<std::optional<QBUpdateInfo>> own;
  // The outer optional tells whether an answer came, the inner one whether it holds a notice.
  // 1.9.3 is below the 2.0 minimum, so both end up filled.
  status->CheckUpdate("platform", "p-1", [&](std::optional<QBUpdateInfo> r) { own = std::move(r); });
  ASSERT_TRUE(Pump([&] { return own.has_value(); }));
  EXPECT_TRUE(own->has_value());
}

// An update and a notice are on offer throughout, so an empty result can only come from the
// failure set up before it: an error code, then a reply without its status, then a refused call.
TEST_F(StatusChecks, AFailedCheckShowsNoNotice) {
  api.maintenance->SetUpdates({update("platform", "9.0")});
  api.maintenance->SetActivities({activity("platform", "Back soon")});
  auto maintenance = [&] {
    return Await<std::optional<QBMaintenanceInfo>>(
        [&](auto done) { status->CheckMaintenance("platform", "p-1", std::move(done)); });
  };
  auto list = [&] {
    return Await<std::optional<std::vector<QBMaintenanceInfo>>>(
        [&](auto done) { status->CheckMaintenance("p-1", std::move(done)); });
  };

  api.maintenance->AnswerCode(api::UNKNOWN_ERROR);
  EXPECT_FALSE(CheckUpdate("platform", "1.0"));
  EXPECT_FALSE(maintenance());
  // The list check keeps two outcomes apart: an error code gives a list with no rows, while a
  // reply without its status gives no list at all.
  ASSERT_TRUE(list());
  EXPECT_TRUE(list()->empty()) << "an error reply lists nothing";

  // The code goes back to SUCCESS so that the lacking status alone fails the next three checks.
  api.maintenance->AnswerCode(api::SUCCESS);
  api.maintenance->OmitStatus(true);
  EXPECT_FALSE(CheckUpdate("platform", "1.0"));
  EXPECT_FALSE(maintenance());
  EXPECT_FALSE(list());

  QBPlayerClient::SetToken("not-a-session");  // the server refuses the call
  api.maintenance->OmitStatus(false);
  EXPECT_FALSE(CheckUpdate("platform", "1.0"));
  EXPECT_FALSE(list()) << "a failed call is nothing, not an empty list";
  // The refused calls above did not run the session-failure hook, which would have raised this
  // count.
  EXPECT_EQ(sessionFailures, 0);
}

TEST_F(StatusChecks, MaintenanceTakesTheFirstNoticeForTheGameAndTheListTakesAll) {
  // The other game's notice comes first, so the game check has to pass over it and then stop at
  // "First" without going on to "Second".
  api.maintenance->SetActivities({activity("bekora", "Quiz down"), activity("platform", "First"),
                                  activity("platform", "Second")});
  auto first = Await<std::optional<QBMaintenanceInfo>>(
      [&](auto done) { status->CheckMaintenance("platform", "p-1", std::move(done)); });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message, "First");
  EXPECT_EQ(first->endTime, 1);
  EXPECT_EQ(serverTimes.size(), 1u) << "a successful game check re-bases the clock";

  auto all = Await<std::optional<std::vector<QBMaintenanceInfo>>>(
      [&](auto done) { status->CheckMaintenance("p-1", std::move(done)); });
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[0].gameId, "bekora");
  EXPECT_EQ(serverTimes.size(), 1u) << "the list check leaves the clock alone";
}

}  // namespace
}  // namespace quenbrook::testing
