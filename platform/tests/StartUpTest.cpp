// Start-up end to end over real gRPC and TLS against the stand-in, in frames of 1/60 s.
#include <optional>

#include "base/texts/MessageTexts.h"
#include "engine/Time.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/tests/PlatformFixture.h"

namespace quenbrook::core::testing {
namespace {

using SDKActions = GameActionManager::SDKActions;

// Runs whole sign-ins and records them as text. The three bus handlers append to the same steps
// list that the expected sequences check for push, chat, analytics and answer entries, so a single
// comparison covers order across all of them.
class StartUp : public PlatformTest {
 protected:
  // The handlers go on after the base set-up and before any test calls Start, so the first event
  // of a sign-in is already recorded.
  void SetUp() override {
    PlatformTest::SetUp();
    // The entry keeps the numeric status and marks an empty token, so a refused sign-in reads
    // "OnSessionResponse 10601 no token" and a good one "OnSessionResponse 0".
    sessionEvent = SDKActions::OnSessionResponse.add([this](const QBProfileResponse& reply, const std::string& token, bool) {
      steps.push_back("OnSessionResponse " + std::to_string(reply.Status()) + (token.empty() ? " no token" : ""));
    });
    recordEvent = SDKActions::OnPlayerGameFetched.add([this](const auto&) { steps.push_back("OnPlayerGameFetched"); });
    initEvent = QBEventManager::Instance().OnInit.add([this](bool ok, const std::string&) {
      steps.push_back(ok ? "OnInit" : "OnInit failed");
    });
  }
  void TearDown() override {
    // The buses are static or singletons and outlive the test, while the handlers capture this.
    // One left behind would write into a destroyed fixture on the next raise.
    SDKActions::OnSessionResponse.remove(sessionEvent);
    SDKActions::OnPlayerGameFetched.remove(recordEvent);
    QBEventManager::Instance().OnInit.remove(initEvent);
  }

  // Where a path first landed on the stand-in; -1 when it did not.
  int LandedAt(const std::string& path) const {
    // Only the first landing counts, so the later second GetStatus does not disturb the order
    // checks.
    std::vector<std::string> seen = landings->Seen();
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == path) return static_cast<int>(i);
    return -1;
  }

  // The ids that add returned; remove needs them to find the same handlers again.
  uint64_t sessionEvent = 0, recordEvent = 0, initEvent = 0;
};

TEST_F(StartUp, ARegisteredPlayerIsSignedInAndHisPlatformRecordIsRegistered) {
  std::string playerId = RegisterPlayer();
  StoreSignedIn(playerId);
  // Gives the config service something to hand out, so that a FetchConfig follows GetStatus. The
  // test of the unregistered player stores nothing and expects GetStatus alone.
  api.config->Put("gamesettings", "1.12", R"({"gamesettings":[{"id":"g1"}]})");

  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));

  // The answer: the registered record's code and the fetched profile, in the frame the bar is full.
  EXPECT_EQ(answer->Status(), api::SUCCESS);
  EXPECT_EQ(answer->StatusMessage(), "");
  ASSERT_TRUE(answer->Response());
  EXPECT_EQ(answer->Response()->playerId(), playerId);
  // Compares frame numbers, so an answer even one frame before or after the full bar fails.
  EXPECT_EQ(answerFrame, fullFrame);
  ASSERT_GE(progress.size(), 2u);
  // The first report is one frame's worth, 1/60 or about 0.0167, so the bar starts from zero. The
  // last but one must be at least 0.9, which rules out a jump from a low value to full.
  EXPECT_NEAR(progress.front(), 1.0 / 60, 1e-4);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_GE(progress[progress.size() - 2], 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  // The wire: the configs first, a session without a token, then everything with one.
  int status = LandedAt("/api.Config/GetStatus"), fetch = LandedAt("/api.Config/FetchConfig");
  int session = LandedAt("/api.Player/CreateSession");
  // LandedAt gives -1 for a path that never landed, and -1 would pass a less-than check. Once
  // status is known to be 0 or more, fetch and session must be larger still, so all three did
  // land.
  ASSERT_GE(status, 0);
  EXPECT_LT(status, fetch);
  EXPECT_LT(fetch, session);
  std::vector<std::string> calls = PlayerCalls();
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], "CreateSession");
  EXPECT_EQ(calls[1], "GetPlayer +auth");
  // An absent call gets the position calls.size(). That is why GetClientManagedPlayer is compared
  // with the size: it proves the call was made and claims no order for it.
  auto position = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_LT(position("GetPlayer +auth"), position("GetPlayerForGame +auth"));
  EXPECT_LT(position("GetPlayerForGame +auth"), position("RegisterForGame +auth"));
  EXPECT_LT(position("GetClientManagedPlayer +auth"), static_cast<long>(calls.size()));
  // The logged-in steps re-sync the configs, and the facade fetches the blocked list.
  EXPECT_TRUE(RunUntil([&] { return landings->Of("/api.Config/GetStatus").size() == 2 &&
                                    LandedAt("/api.Friend/GetBlockedList") >= 0; }));

  // Both buses and the logged-in steps, in the order the sign-in runs them (the fetched game
  // settings first set voice chat up once already).
  EXPECT_EQ(steps, (Steps{"calls.SetUpVoiceChat", "OnSessionResponse 0", "push.FetchPushToken", "chat.SetUp", "OnInit",
                          "analytics.SetUserId " + playerId, "friends.Refresh platform", "contacts.Fetch",
                          "calls.SetUpVoiceChat", "OnPlayerGameFetched", "answer 0"}));

  // The device store holds the profile.
  auto store = vintor::LocalStorage::Instance();
  // The id is spliced between two raw strings: the first ends with the quote that opens the id,
  // the second begins with the quote that closes it. The text is compared whole, so a change in
  // key order or spacing fails here too.
  EXPECT_EQ(store->GetStringOrDefault("PlayerObjectKey"),
            R"({"playerId":")" + playerId + R"(","username":"zed","displayname":"Zed"})");
  EXPECT_EQ(store->GetStringOrDefault("player_name"), "Zed");
  EXPECT_EQ(store->GetStringOrDefault("user_name"), "zed");
  EXPECT_EQ(store->GetStringOrDefault("player_id"), playerId);
  EXPECT_EQ(store->GetStringOrDefault("reg_src"), "organic");
  EXPECT_TRUE(QBSDKManager::IsSessionValid());
  EXPECT_TRUE(QBSDKManager::IsRegisteredPhoneUser());
  // Stops the test on an empty pointer, since the next line dereferences it.
  ASSERT_TRUE(QBSDKManager::CurrentPlayerGame());
  EXPECT_EQ(QBSDKManager::CurrentPlayerGame()->gameId(), "platform");
  EXPECT_EQ(answers, 1);
}

TEST_F(StartUp, ARecordWithAnAvatarGivesTheCharacterAsksForThePictureAndTellsChat) {
  std::string playerId = RegisterPlayer();
  StoreSignedIn(playerId);
  api::GameRegistrationRequest seed;
  seed.set_playerid(playerId);
  seed.set_gameid("platform");
  api::EquippedItem* character = seed.mutable_playerforgame()->mutable_inventory()->add_equipped();
  character->set_slot("character");
  character->set_itemid("IGC-002");
  api::Resource* avatar = seed.mutable_playerforgame()->add_resources();
  avatar->set_name("avatar");
  avatar->set_bytestoupload("PNG bytes");
  api::GameRegistrationReply registered;
  ASSERT_EQ(api.player->RegisterForGame({"", playerId, kDevice}, seed, registered), api::SUCCESS);
  // The address comes from the reply, not from the seed, which carried only bytes. Index 0 is the
  // avatar because it is the one resource added.
  const std::string url = registered.playerforgame().resources(0).url();

  Steps downloads;
  // The success flag is ignored on purpose: the download cannot succeed here, and the test needs
  // only the name that was asked for.
  auto id = FileDownloader::OnFileDownloaded().add([&](bool, std::string name, FileObject) { downloads.push_back(name); });
  Start();
  // The picture's fetch (from an address nothing serves) answers in its own time.
  ASSERT_TRUE(RunUntil([&] { return answer.has_value() && !downloads.empty(); }));
  // The handler holds a reference to the local list, so it must go before the test returns.
  FileDownloader::OnFileDownloaded().remove(id);

  EXPECT_EQ(answer->Status(), api::SUCCESS);
  EXPECT_EQ(PlayerProfile::CurrentCharacter(), "IGC-002");
  EXPECT_EQ(downloads, (Steps{playerId + ".png"}));
  // Searched for rather than placed, as the test fixes no position for this step among the others.
  EXPECT_NE(std::find(steps.begin(), steps.end(), "chat.UpdateUserInfo Zed " + url), steps.end());
  EXPECT_EQ(QBSDKManager::CurrentPlayer()->picUrl(), url);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnPlayerGameFetched"), 1);
}

// StoreSignedIn is not called, so the device knows no player. Start-up still succeeds and fills
// the bar, but the answer carries no profile.
TEST_F(StartUp, AnUnregisteredPlayerGetsOnlyTheConfigsAndNoSessionEver) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->Status(), api::SUCCESS);
  EXPECT_EQ(answer->StatusMessage(), "");
  EXPECT_FALSE(answer->Response());
  EXPECT_EQ(answerFrame, fullFrame);
  EXPECT_EQ(progress.back(), 1.0f);

  // A guarded operation finds no session and asks for none: there is nobody to make it for.
  std::optional<QBAPIResponse<QBPlayerGamePtr>> record;
  facade->GetPlayerGame("platform", "", [&](QBAPIResponse<QBPlayerGamePtr> r) { record.emplace(std::move(r)); }, nullptr);
  // No frame runs between the call and this check, so the callback must have been called before
  // GetPlayerGame returned.
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(record->StatusMessage(), ErrorMessages::SESSION_INVALID());

  RunFor(400);  // past a validation period and several retry delays
  // Compares the complete list, so one retry or one session attempt during the long wait would
  // fail it.
  EXPECT_EQ(landings->Seen(), (std::vector<std::string>{"/api.Config/GetStatus"}));
  EXPECT_TRUE(PlayerCalls().empty());
  EXPECT_EQ(steps, (Steps{"answer 0"}));
  EXPECT_FALSE(QBSDKManager::IsSessionValid());
}

TEST_F(StartUp, OfflineTheAnswerIsOneNoInternetAndNothingIsSent) {
  // Must come before Start, because the answer is given during that call.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  StoreSignedIn(RegisterPlayer());
  Start();
  ASSERT_EQ(answers, 1);  // at once, inside Init
  EXPECT_EQ(answer->Status(), api::SERVICE_UNAVAILABLE);
  EXPECT_EQ(answer->StatusMessage(), ErrorMessages::NO_INTERNET());
  // Pins the wording the player reads; the line above would still pass if the constant's text
  // changed.
  EXPECT_EQ(answer->StatusMessage(), "Please check your internet connection and try again later.");
  // Leaves wall-clock time for a late request or a second answer to show itself.
  RunForRealTime(std::chrono::seconds(1));
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(landings->Seen().empty());
}

// The session is refused, so the only steps are the tokenless session response and then the
// answer, both with 10601. OnInit and the logged-in steps never appear.
TEST_F(StartUp, ABannedDeviceEndsStartUpWithItsTextAndNoProgress) {
  StoreSignedIn(RegisterPlayer());
  api.player->BanDevice(kDevice);
  Start();
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->Status(), api::PLAYER_CREATESESSION_DEVICE_BANNED);
  EXPECT_EQ(answer->StatusMessage(), "Your account has been banned.\nPlease contact support");
  EXPECT_FALSE(answer->Response());
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(steps, (Steps{"OnSessionResponse 10601 no token", "answer 10601"}));
}

// The limit has to work without scaled game time, which stands still here. No answer may come in
// the 49 seconds after the first progress report; then exactly one must, carrying the success that
// was waiting for the bar.
TEST_F(StartUp, AStalledProgressIsGivenUpAfterFiftySecondsWithTheAnswerItHad) {
  engine::Time::setTimeScale(0);  // frames go on, game time does not: the bar never fills
  Start();
  ASSERT_TRUE(RunUntil([&] { return !progress.empty(); }));
  RunFor(49);
  EXPECT_EQ(answers, 0);
  ASSERT_TRUE(RunUntil([&] { return answers == 1; }, 120));
  EXPECT_EQ(answer->Status(), api::SUCCESS);
  EXPECT_EQ(progress.back(), 0.0f);
  // Runs on past the answer to show that giving up does not answer a second time.
  RunFor(2);
  EXPECT_EQ(answers, 1);
  // The scale is static state, so a zero left here would freeze game time for the tests that
  // follow.
  engine::Time::setTimeScale(1);
}

}  // namespace
}  // namespace quenbrook::core::testing
