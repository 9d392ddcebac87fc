#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/UtilTime.h"
#include "platform/backends/FirebaseAuthManager.h"
#include "platform/backends/QBFireFoxSDK.h"
#include "platform/backends/QBSmartFoxUtility.h"
#include "platform/backends/QBVintorSDK.h"
#include "platform/tests/PlatformFixture.h"

namespace quenbrook::core {
namespace {

using models::OnlineStatus;

// The facade's own session manager is what an alternative SDK would share.
class AlternativeSDKs : public testing::PlatformTest {};

// What each operation answered, in call order: "<operation> <code> <text>", or nothing.
std::vector<std::string> Drive(QBSDK& sdk) {
  std::vector<std::string> said;
  auto into = [&](const char* op) {
    return [&said, op](auto reply) { said.push_back(std::string(op) + " " + std::to_string(reply.Status()) + " " + reply.StatusMessage()); };
  };
  sdk.StatusPing([&](bool ok, std::string text) { said.push_back("StatusPing " + std::to_string(ok) + " " + text); });
  sdk.GetPlayerGame("p", "platform", into("GetPlayerGame"), nullptr);
  sdk.UpdatePushToken("t", into("UpdatePushToken"));
  sdk.SessionCreate("p", [&](QBProfileResponse r, std::string) { said.push_back("SessionCreate " + std::to_string(r.Status())); }, false);
  sdk.SessionValidate("p", into("SessionValidate"));
  sdk.GetClientManagedData("g", "p", into("GetClientManagedData"));
  sdk.SyncPlatformConfigs(nullptr, [&](bool ok) { said.push_back("SyncPlatformConfigs " + std::to_string(ok)); });
  // These do nothing and never answer.
  sdk.Connect(false, into("Connect"));
  sdk.RegisterPlayerGame("p", "platform", into("RegisterPlayerGame"), nullptr);
  sdk.UpdatePlayer(nullptr, into("UpdatePlayer"));
  sdk.GetPlayer("p", into("GetPlayer"));
  sdk.GetBlockedList("g", "p", 10, 0, into("GetBlockedList"));
  sdk.Login("p");
  sdk.FetchConversations("p");
  return said;
}

TEST_F(AlternativeSDKs, UnimplementedOperationsFailAtOnceAndTheRestNeverAnswer) {
  QBFireFoxSDK fire(facade->Sessions());
  EXPECT_EQ(Drive(fire), (std::vector<std::string>{
                             "StatusPing 0 QBFireFoxSDK.StatusPing is not implemented",
                             "GetPlayerGame 2 QBFireFoxSDK.GetPlayerGame is not implemented",
                             "UpdatePushToken 2 QBFireFoxSDK.UpdatePushToken is not implemented",
                             "SessionCreate 2",
                             "SessionValidate 2 QBFireFoxSDK.SessionValidate is not implemented",
                             "GetClientManagedData 2 QBFireFoxSDK.GetClientManagedData is not implemented",
                             "SyncPlatformConfigs 0",
                         }));
  engine.runFrames(5);  // nothing answers later either
  EXPECT_FALSE(fire.IsInitialized());
  EXPECT_EQ(fire.GameService(), nullptr);
  EXPECT_EQ(QBUserManager::Instance(), QBFireFoxSDK::userManager.get());
  QBFireFoxSDK::userManager.reset();
}

TEST_F(AlternativeSDKs, TheRestSDKFailsTheSameOperationsUnderItsOwnName) {
  QBVintorSDK rest(facade->Sessions());
  std::optional<std::string> said;
  rest.SessionValidate("p", [&](QBAPIResponse<bool> r) { said = r.StatusMessage(); });
  EXPECT_EQ(said, "QBVintorSDK.SessionValidate is not implemented");
}

TEST_F(AlternativeSDKs, PhoneVerificationKeepsOneInstanceShowsMinutesAndSecondsAndRefusesCodes) {
  auto first = engine::GameObject::create("Auth")->addComponent<FirebaseAuthManager>();
  auto second = engine::GameObject::create("Auth2")->addComponent<FirebaseAuthManager>();
  EXPECT_EQ(FirebaseAuthManager::instance(), first.get());
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  struct Case {
    int64_t left;
    const char* shown;
  } cases[] = {{3605, "00:05"}, {125, "02:05"}, {0, "00:00"}, {-1, "00:00"}};
  for (const Case& c : cases) {
    first->currentTime = now + c.left;
    EXPECT_EQ(first->VerifyTimerString(), c.shown) << c.left;
  }
  std::optional<bool> accepted;
  first->VerifyCode("123456", [&](bool ok) { accepted = ok; });
  EXPECT_EQ(accepted, false);
  engine::destroy(first->gameObject());
  engine.runFrames(1);
  EXPECT_EQ(FirebaseAuthManager::instance(), nullptr);
  (void)second;
}

TEST(BuddyPresence, TextsAndStatesMapBothWaysAndUnknownsAreOffline) {
  struct Case {
    const char* text;
    OnlineStatus status;
  } cases[] = {{"Available", OnlineStatus::Online}, {"Offline", OnlineStatus::Offline}, {"Lobby", OnlineStatus::Lobby}, {"InGame", OnlineStatus::InGame}};
  for (const Case& c : cases) {
    EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus(c.text), c.status) << c.text;
    EXPECT_EQ(QBSmartFoxUtility::GetStateForStatus(c.status), c.text);
  }
  EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus("available"), OnlineStatus::Offline);
  EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus(""), OnlineStatus::Offline);
  EXPECT_EQ(QBSmartFoxUtility::GetStateForStatus(static_cast<OnlineStatus>(7)), "Offline");
  EXPECT_EQ(QBSmartFoxUtility::BUDDYVAR_STATE, "$status");
}

}  // namespace
}  // namespace quenbrook::core
