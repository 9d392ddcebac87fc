// The session's timers against the stand-in: validation every 300 s, retries every 60 s,
// the codes that stop them, the failure event and the reconnect on this device.
#include "platform/events/GameActionManager.h"
#include "platform/tests/PlatformFixture.h"
#include "base/texts/MessageTexts.h"

namespace quenbrook::core::testing {
namespace {

using SDKActions = GameActionManager::SDKActions;

class Sessions : public PlatformTest {};

TEST_F(Sessions, AValidSessionIsValidatedEveryFiveMinutesUntilAValidationFails) {
  std::string playerId = StartSignedIn();
  RunFor(295);
  EXPECT_EQ(Count("ValidateSession"), 0u);
  RunFor(10);
  EXPECT_EQ(Count("ValidateSession"), 1u);
  RunFor(290);
  EXPECT_EQ(Count("ValidateSession"), 1u);
  RunFor(10);
  EXPECT_EQ(Count("ValidateSession"), 2u);
  EXPECT_TRUE(QBSDKManager::IsSessionValid());

  // A validation that fails only marks the session invalid: nothing more is scheduled.
  api.player->ExpireSession(playerId);
  RunFor(305);
  EXPECT_EQ(Count("ValidateSession"), 3u);
  EXPECT_FALSE(QBSDKManager::IsSessionValid());
  RunFor(610);
  EXPECT_EQ(Count("ValidateSession"), 3u);
  EXPECT_EQ(Count("CreateSession"), 1u);
}

struct RefusedSession {
  const char* name;
  api::ErrorCode code;
  bool retried;
};

class RefusedSessions : public PlatformTest, public ::testing::WithParamInterface<RefusedSession> {};

TEST_P(RefusedSessions, BansAndCooldownsStopRetryingAndOtherFailuresRetryAfterAMinute) {
  const RefusedSession& refusal = GetParam();
  std::string playerId = RegisterPlayer();
  StoreSignedIn(refusal.code == api::INVALID_PLAYER ? "p-nobody" : playerId);
  if (refusal.code == api::PLAYER_CREATESESSION_DEVICE_BANNED) api.player->BanDevice(kDevice);
  if (refusal.code == api::PLAYER_CREATESESSION_PLAYER_BANNED) api.player->BanPlayer(playerId);
  if (refusal.code == api::PLAYER_CREATESESSION_PLAYER_COOLDOWN) api.player->CoolDownPlayer(playerId);

  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->Status(), refusal.code);
  EXPECT_EQ(answer->StatusMessage(), facade->SDK().GetErrorMessage(refusal.code));
  RunFor(58);
  EXPECT_EQ(Count("CreateSession"), 1u);
  RunFor(4);
  // The retry leaves at the minute; its reply, over the wire, may take longer than the frames
  // left (the next retry is a minute away).
  if (refusal.retried) {
    EXPECT_TRUE(RunUntil([&] { return Count("CreateSession") == 2u && facade->Sessions().RetryCount() == 2; }));
  }
  EXPECT_EQ(Count("CreateSession"), refusal.retried ? 2u : 1u);
  // Each failed reply counts once.
  EXPECT_EQ(facade->Sessions().RetryCount(), refusal.retried ? 2 : 0);
  EXPECT_FALSE(QBSDKManager::IsSessionValid());
}

INSTANTIATE_TEST_SUITE_P(Codes, RefusedSessions,
                         ::testing::Values(RefusedSession{"DeviceBanned", api::PLAYER_CREATESESSION_DEVICE_BANNED, false},
                                           RefusedSession{"PlayerBanned", api::PLAYER_CREATESESSION_PLAYER_BANNED, false},
                                           RefusedSession{"Cooldown", api::PLAYER_CREATESESSION_PLAYER_COOLDOWN, false},
                                           RefusedSession{"UnknownPlayer", api::INVALID_PLAYER, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Sessions, TenRetriesAfterTheFirstFailureAndThenTheRetryFailedEvent) {
  StoreSignedIn("p-nobody");
  int retryFailed = 0;
  auto id = SDKActions::OnSessionRetryFailed.add([&] { ++retryFailed; });
  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  RunFor(10 * 60 + 30);
  EXPECT_EQ(Count("CreateSession"), 11u);
  EXPECT_EQ(retryFailed, 1);
  RunFor(120);
  EXPECT_EQ(Count("CreateSession"), 11u);
  SDKActions::OnSessionRetryFailed.remove(id);
}

TEST_F(Sessions, TheSessionFailureEventWhileValidMakesOneNewSession) {
  StartSignedIn();
  SDKActions::OnSessionAuthenticateFailed.raise();
  EXPECT_FALSE(QBSDKManager::IsSessionValid());
  SDKActions::OnSessionAuthenticateFailed.raise();  // already invalid: nothing more
  ASSERT_TRUE(RunUntil([&] { return Count("CreateSession") == 2 && QBSDKManager::IsSessionValid(); }));
  RunFor(5);
  EXPECT_EQ(Count("CreateSession"), 2u);
}

// A call goes out on the session the app holds; a new session replaces it at the server and
// in the app before the call's refusal lands. The refusal is of a token the app no longer
// holds: the new session stays valid and no third one is made.
TEST_F(Sessions, ARefusalOfATokenSinceReplacedLeavesTheNewSessionAlone) {
  std::string playerId = StartSignedIn();
  std::optional<QBAPIResponse<QBPlayerGamePtr>> record;
  api::CreateSessionRequest again;
  again.set_playerid(playerId);
  again.set_deviceid(kDevice);
  api::CreateSessionReply made;
  ASSERT_EQ(api.player->CreateSession(again, made), api::SUCCESS);
  facade->GetPlayerGame("platform", playerId, [&](QBAPIResponse<QBPlayerGamePtr> r) { record.emplace(std::move(r)); },
                        nullptr);
  QBPlayerClient::SetToken(made.token());
  ASSERT_TRUE(RunUntil([&] { return record.has_value(); }));
  EXPECT_FALSE(record->IsSuccess()) << "the old token was refused";
  EXPECT_TRUE(QBSDKManager::IsSessionValid());
  RunFor(5);
  EXPECT_EQ(Count("CreateSession"), 1u) << "the app made none after its start-up's";
}

TEST_F(Sessions, AGuardedOperationWithoutASessionAnswersAtOnceThenAsksForOne) {
  std::string playerId = StartSignedIn();
  facade->Sessions().SetIsSessionValid(false);
  std::optional<QBAPIResponse<QBPlayerGamePtr>> record;
  facade->GetPlayerGame("platform", playerId, [&](QBAPIResponse<QBPlayerGamePtr> r) { record.emplace(std::move(r)); },
                        nullptr);
  ASSERT_TRUE(record);  // before any request left
  EXPECT_EQ(record->Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(record->StatusMessage(), ErrorMessages::SESSION_INVALID());
  ASSERT_TRUE(RunUntil([&] { return QBSDKManager::IsSessionValid(); }));
  EXPECT_EQ(Count("CreateSession"), 2u);
  EXPECT_EQ(facade->Sessions().RetryCount(), 0);
}

TEST_F(Sessions, ReconnectingOnThisDeviceTakesOverASessionHeldElsewhere) {
  std::string playerId = RegisterPlayer();
  RegisterPlayer(kPhone, "zed", "Zed", "device-b");
  api::CreateSessionRequest elsewhere;
  elsewhere.set_playerid(playerId);
  elsewhere.set_deviceid("device-b");
  api::CreateSessionReply held;
  ASSERT_EQ(api.player->CreateSession(elsewhere, held), api::SUCCESS);
  StoreSignedIn(playerId);

  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->Status(), api::PLAYER_CREATESESSION_SESSION_MISMATCH);
  EXPECT_EQ(answer->StatusMessage(), ErrorMessages::SESSION_CONFLICT);
  RunFor(62);
  EXPECT_EQ(Count("CreateSession"), 1u);  // a session held elsewhere is not retried

  Steps order;
  auto start = QBSessionManager::OnForceSessionStart.add([&] { order.push_back("start " + std::to_string(Count("CreateSession"))); });
  auto done = QBSessionManager::OnForceSessionDone.add([&](const QBProfileResponse& r) {
    order.push_back("done " + std::to_string(r.Status()));
  });
  std::optional<QBProfileResponse> reconnected;
  facade->Sessions().ReconnectWithNewDevice(true, [&](QBProfileResponse r) {
    order.push_back("callback");
    reconnected.emplace(std::move(r));
  });
  ASSERT_TRUE(RunUntil([&] { return reconnected.has_value(); }));
  EXPECT_EQ(order, (Steps{"start 1", "done 0", "callback"}));
  EXPECT_TRUE(reconnected->IsSuccess());
  ASSERT_TRUE(reconnected->Response());
  EXPECT_EQ(reconnected->Response()->playerId(), playerId);
  EXPECT_TRUE(QBSDKManager::IsSessionValid());
  QBSessionManager::OnForceSessionStart.remove(start);
  QBSessionManager::OnForceSessionDone.remove(done);
}

}  // namespace
}  // namespace quenbrook::core::testing
