/*
 * Tests the alternative SDKs, phone verification and the mapping of presence texts. One helper
 * drives an SDK through a fixed list of calls and returns what was answered, so a single
 * comparison covers both the operations that fail and those that stay silent. The message tests
 * put a scripted database behind the SDK and listen on the event bus, checking what was written
 * against what was announced. Managers kept in statics are reset after use, since they would
 * otherwise carry over into the next test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/UtilTime.h"
#include "platform/backends/FirebaseAuthManager.h"
#include "platform/backends/QBFireFoxSDK.h"
#include "platform/backends/QBSmartFoxUtility.h"
#include "platform/backends/QBDataServiceManager.h"
#include "platform/backends/QBVintorSDK.h"
#include "platform/events/QBEventManager.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/tests/ScriptedDatabase.h"

namespace quenbrook::core {
namespace {

using models::OnlineStatus;

// The facade's own session manager is what an alternative SDK would share.
class AlternativeSDKs : public testing::PlatformTest {};

// What each operation answered, in call order: "<operation> <code> <text>", or nothing.
std::vector<std::string> Drive(QBSDK& sdk) {
  std::vector<std::string> said;
  // Builds a callback that records under the given name; the inner lambda is generic because the
  // operations reply with different types. No frame is run in this function, so the list holds
  // only what was answered during the calls themselves.
  auto into = [&](const char* op) {
    return [&said, op](auto reply) { said.push_back(std::string(op) + " " + std::to_string(reply.Status()) + " " + reply.StatusMessage()); };
  };
  // This callback and that of SyncPlatformConfigs get a plain bool, so their 0 means false, while
  // the 2 of the others is a reply's status.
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

// The whole list is compared, so an answer from Connect, GetPlayer or another silent operation
// would fail the test just as a missing or reordered one would.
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
  std::optional<std::string> checked;
  fire.CheckIfUserNameExists("zed", [&](QBAPIResponse<bool> r) { checked = std::to_string(r.Status()) + " " + r.StatusMessage(); }, "p");
  EXPECT_EQ(checked, "2 QBFireFoxSDK.CheckIfUserNameExists is not implemented");
  engine.runFrames(5);  // nothing answers later either
  EXPECT_FALSE(fire.IsInitialized());
  EXPECT_EQ(fire.GameService(), nullptr);
  // The SDK's static user manager must be the shared instance and not a second one with its own
  // state.
  EXPECT_EQ(&QBUserManager::Instance(), &**QBFireFoxSDK::userManager);
  QBFireFoxSDK::userManager.reset();
}

// The message has to begin with this SDK's own class name, which shows that the text is not fixed
// to the other SDK. An empty user name gets no reply at all, not even a failure, so a caller must
// not wait for one.
TEST_F(AlternativeSDKs, TheRestSDKFailsTheSameOperationsUnderItsOwnNameAndChecksNoEmptyName) {
  QBVintorSDK rest(facade->Sessions());
  std::optional<std::string> said;
  rest.SessionValidate("p", [&](QBAPIResponse<bool> r) { said = r.StatusMessage(); });
  EXPECT_EQ(said, "QBVintorSDK.SessionValidate is not implemented");
  bool answered = false;
  rest.CheckIfUserNameExists("", [&](QBAPIResponse<bool>) { answered = true; }, "p");
  engine.runFor(60);  // past the kill guard too
  EXPECT_FALSE(answered);
}

// The database SDK over a database that answers at once; what the bus carried of private
// messages, as "<conversation> <text> <sent at>".
class DatabaseSDK : public AlternativeSDKs {
 protected:
  // The database is set here, before SetUp makes the SDK. The listener's id is kept because the
  // bus is shared and the listener points at this fixture.
  DatabaseSDK() {
    QBDataServiceManager::Instance().SetServices(database, nullptr);
    messageId = QBEventManager::Instance().OnPrivateMessage.add([this](bool ok, const std::string& convId, std::shared_ptr<QBChatMessage> m) {
      EXPECT_TRUE(ok);
      said.push_back(convId + " " + m->Message() + " " + std::to_string(m->CreationTimeStamp()));
    });
  }
  void SetUp() override {
    // The base set-up comes first because it makes the facade whose sessions the SDK takes.
    AlternativeSDKs::SetUp();
    fire = std::make_unique<QBFireFoxSDK>(facade->Sessions());
  }
  ~DatabaseSDK() override {
    // The SDK goes before the services and managers it works with. The listener has to be removed
    // as well, or a later message would reach a fixture that is gone.
    fire.reset();
    QBEventManager::Instance().OnPrivateMessage.remove(messageId);
    QBDataServiceManager::Instance().SetServices(nullptr, nullptr);
    QBFireFoxSDK::userManager.reset();
    QBFireFoxSDK::convManager.reset();
    QBFireFoxSDK::messageManager.reset();
  }
  // The tests check the number of updates first, since at() throws for an index that was not
  // written.
  std::shared_ptr<QBChatMessage> Written(size_t index) const {
    return std::dynamic_pointer_cast<QBChatMessage>(database->updated.at(index).item);
  }

  std::shared_ptr<testing::ScriptedDatabase> database = std::make_shared<testing::ScriptedDatabase>();
  std::unique_ptr<QBFireFoxSDK> fire;
  std::vector<std::string> said;
  uint64_t messageId = 0;
};

// Both conversations hold "me" and "ada", but c-1 also has "bo" and is not marked private, so only
// c-2 fits. It comes second in the list, so simply taking the first one with both players would
// fail here.
TEST_F(DatabaseSDK, APrivateMessageGoesIntoTheTwosPrivateConversationNeverAGroupOfBoth) {
  database->conversations = {
      {"c-1", R"({"participants":{"me":false,"ada":false,"bo":false},"cts":100})"},
      {"c-2", R"({"participants":{"me":false,"ada":false},"ispvt":true,"cts":100})"},
  };
  const std::string now = std::to_string(vintor::Util::CurrentUTCTimestamp());
  fire->SendPrivateMessage("me", "ada", "hi");
  EXPECT_EQ(said, std::vector<std::string>{"c-2 hi " + now});  // written now, not when the conversation began
  EXPECT_TRUE(database->writtenConversations.empty());
  ASSERT_EQ(database->updated.size(), 1u);
  EXPECT_EQ(database->updated[0].parentId, "c-2");
  EXPECT_EQ(Written(0)->SenderName(), "me");
  EXPECT_EQ(Written(0)->RecipientId, "ada");
  EXPECT_EQ(QBFireFoxSDK::convManager->Conversations.size(), 2u);
}

TEST_F(DatabaseSDK, WithoutAConversationOfTheTwoANewPrivateOneIsMadeAndTheMessageWrittenInIt) {
  // Private, but with "bo" instead of "ada": being private and holding the sender is not enough
  // for a match.
  database->conversations = {{"c-9", R"({"participants":{"me":false,"bo":false},"ispvt":true})"}};
  fire->SendPrivateMessage("me", "ada", "hi");
  ASSERT_EQ(database->writtenConversations.size(), 1u);
  ConversationPtr made = database->writtenConversations[0];
  EXPECT_EQ(made->Id(), "c-1");
  EXPECT_EQ(made->Title(), "ada");
  EXPECT_EQ(made->UserIds(), (std::vector<std::string>{"ada", "me"}));
  EXPECT_EQ(made->LastMessage()->Message(), "hi");
  EXPECT_EQ(made->CreatorId(), "me");
  EXPECT_TRUE(made->IsPrivate());
  EXPECT_EQ(made->CreationTimeStamp(), vintor::Util::CurrentUTCTimestamp());
  ASSERT_EQ(database->updated.size(), 1u);
  // The message must be written under the id of the conversation just made, not under c-9.
  EXPECT_EQ(database->updated[0].parentId, "c-1");
  ASSERT_EQ(said.size(), 1u);
  // Seven characters cover "c-1 hi " and leave out the time that follows.
  EXPECT_EQ(said[0].substr(0, 7), "c-1 hi ");
}

// Covers both points where a send can stop: at the listing, where nothing is written, and at the
// message's own write, where the conversation is already found. The final check on the bus holds
// for both halves.
TEST_F(DatabaseSDK, AFailedListingOrWriteEndsTheSendWithNothingAnnounced) {
  database->fail = true;
  fire->SendPrivateMessage("me", "ada", "hi");
  EXPECT_TRUE(database->writtenConversations.empty());
  EXPECT_TRUE(database->updated.empty());
  // A conversation that exists, but the message's write fails.
  database->fail = false;
  database->conversations = {{"c-2", R"({"participants":{"me":false,"ada":false},"ispvt":true})"}};
  // Listing still works here and only the write is refused. The update is recorded before the
  // refusal, so the count of one below proves that the send got as far as writing.
  struct FailingWrites : testing::ScriptedDatabase {
    void Update(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done) override {
      updated.push_back({item, parentId, ref});
      std::move(done).Run({false, "denied"});
    }
  };
  auto failing = std::make_shared<FailingWrites>();
  failing->conversations = database->conversations;
  QBDataServiceManager::Instance().SetServices(failing, nullptr);
  fire->SendPrivateMessage("me", "ada", "hi");
  EXPECT_EQ(failing->updated.size(), 1u);
  EXPECT_TRUE(said.empty());
}

TEST_F(AlternativeSDKs, PhoneVerificationKeepsOneInstanceShowsMinutesAndSecondsAndRefusesCodes) {
  auto first = engine::GameObject::create("Auth")->addComponent<FirebaseAuthManager>();
  auto second = engine::GameObject::create("Auth2")->addComponent<FirebaseAuthManager>();
  // Adding a second component must not replace the instance, so the first one made stays.
  EXPECT_EQ(FirebaseAuthManager::Instance(), first);
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  struct Case {
    int64_t left;
    // Hours are dropped: 3605 seconds are 60 minutes and 5 seconds, shown as "00:05", while 125
    // seconds give "02:05". A time already past shows zeros, not a negative number.
    const char* shown;
  } cases[] = {{3605, "00:05"}, {125, "02:05"}, {0, "00:00"}, {-1, "00:00"}};
  for (const Case& c : cases) {
    // Despite its name, this field holds the moment the countdown ends, so the text shows what is
    // left until then.
    first->currentTime = now + c.left;
    EXPECT_EQ(first->VerifyTimerString(), c.shown) << c.left;
  }
  // An optional tells a refusal from no answer: it becomes false only if the callback ran, and it
  // is checked without running a frame.
  std::optional<bool> accepted;
  first->VerifyCode("123456", [&](bool ok) { accepted = ok; });
  EXPECT_EQ(accepted, false);
  engine::destroy(first->gameObject());
  // The frame lets the destruction take effect; the instance is then empty and does not pass to
  // the second component.
  engine.runFrames(1);
  EXPECT_FALSE(FirebaseAuthManager::Instance());
  (void)second;
}

// Needs no app fixture, as the mapping functions are static and the test passes them all they
// need.
TEST(BuddyPresence, TextsAndStatesMapBothWaysAndUnknownsAreOffline) {
  struct Case {
    const char* text;
    OnlineStatus status;
  } cases[] = {{"Available", OnlineStatus::Online}, {"Offline", OnlineStatus::Offline}, {"Lobby", OnlineStatus::Lobby}, {"InGame", OnlineStatus::InGame}};
  for (const Case& c : cases) {
    EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus(c.text), c.status) << c.text;
    EXPECT_EQ(QBSmartFoxUtility::GetStateForStatus(c.status), c.text);
  }
  // The match is case-sensitive, so "available" is not "Available" and counts as offline, as an
  // empty text does.
  EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus("available"), OnlineStatus::Offline);
  EXPECT_EQ(QBSmartFoxUtility::GetOnlineStatus(""), OnlineStatus::Offline);
  // A status number without a text of its own also falls back to "Offline", so the mapping gives a
  // usable text even then.
  EXPECT_EQ(QBSmartFoxUtility::GetStateForStatus(static_cast<OnlineStatus>(7)), "Offline");
  EXPECT_EQ(QBSmartFoxUtility::BUDDYVAR_STATE, "$status");
}

}  // namespace
}  // namespace quenbrook::core
