// Registration, referral codes, friends, requests and blocking through the facade, end to
// end over real gRPC and TLS against the stand-in.
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "base/texts/MessageTexts.h"
#include "devserver/api/SocialGraph.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/tests/PlatformFixture.h"
#include "platform/social/AvatarRenderer.h"

namespace quenbrook::core::testing {
namespace {

using models::Gender;
using models::QBRequestType;

// The helpers turn the facade's callbacks into plain calls: each starts the request, runs frames
// until the answer is in and returns it, so a test reads from top to bottom.
class Registration : public PlatformTest {
 protected:
  // Start-up of a device no player has registered on.
  void StartFresh() {
    Start();
    // Waits until start-up is over, so that no registration begins in the middle of it.
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  }
  QBRegisterResponse Guest(const std::string& referralCode = "") {
    std::optional<QBRegisterResponse> result;
    facade->RegisterGuest(referralCode, [&](const QBRegisterResponse& r) { result.emplace(r); });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    // A googletest ASSERT cannot be used in a function that returns a value, so after a timeout
    // the helper goes on. The fallback is then a failed response, where reading the empty optional
    // would be undefined.
    return result.value_or(QBRegisterResponse(api::UNKNOWN_ERROR, "no answer", nullptr, "", false, ""));
  }
  // The password the stand-in issued for "+1 5550100".
  std::string FetchOtp() {
    std::optional<QBAPIResponse<bool>> otp;
    facade->FetchOTP("+1", "5550100", [&](QBAPIResponse<bool> r) { otp.emplace(std::move(r)); });
    EXPECT_TRUE(RunUntil([&] { return otp.has_value(); }));
    EXPECT_TRUE(otp && otp->IsSuccess() && otp->Response());
    return api.player->IssuedOtp(kFullPhone).value_or("");
  }
  // The password is passed in and not fetched here, so that a test can send a wrong one. An empty
  // playerId registers a new player; a filled one links the phone to that player.
  QBRegisterResponse Phone(const std::string& otp, const std::string& playerId, const std::string& userName = "zed",
                           bool logOTP = false) {
    std::optional<QBRegisterResponse> result;
    facade->RegisterWithPhone(true, kFullPhone, otp, playerId, userName, "Zed", Gender::Female, logOTP,
                              [&](const QBRegisterResponse& r) { result.emplace(r); });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result.value_or(QBRegisterResponse(api::UNKNOWN_ERROR, "no answer", nullptr, "", false, ""));
  }
  std::string Stored() { return vintor::LocalStorage::Instance()->GetStringOrDefault("PlayerObjectKey"); }

  static constexpr const char* kFullPhone = "+1 5550100";
};

TEST_F(Registration, AGuestRegistersAndLaterLinksAPhoneToTheSamePlayer) {
  push.token = "push-1";
  StartFresh();

  QBRegisterResponse guest = Guest();
  ASSERT_TRUE(guest.isSuccess) << guest.errMsg;
  EXPECT_EQ(guest.ResponseStatus.code(), api::SUCCESS);
  EXPECT_TRUE(guest.didCreate);
  ASSERT_TRUE(guest.profile);
  const std::string guestId = guest.profile->playerId();
  EXPECT_EQ(PlayerProfile::Id(), guestId);
  // The guest's id must also be in local storage, not just in memory.
  EXPECT_NE(Stored().find(guestId), std::string::npos);
  EXPECT_TRUE(facade->SDK().IsGuestUser());
  // A new player gets his platform record registered, and no client-managed data fetch.
  EXPECT_EQ(Count("RegisterForGame"), 1u);
  EXPECT_EQ(Count("GetClientManagedPlayer"), 0u);
  ASSERT_TRUE(QBSDKManager::CurrentPlayerGame());

  // What the facade does on the answer before the caller hears it.
  struct Heard : GameAnalyticsEventTracker, AvatarRenderer {
    // Flattens an event into one string that a test can compare whole: product, step, name,
    // version, then 1 or 0 for whether time_taken_for_otp was among the parameters. std::to_string
    // writes a float with six decimals, so version 4 reads 4.000000.
    void LogFTUE(const std::string& product, int step, const std::string& name, float version,
                 const vintor::JsonObjectPtr& params) override {
      ftue.push_back(product + " " + std::to_string(step) + " " + name + " " + std::to_string(version) + " " +
                     std::to_string(params && params->find("time_taken_for_otp")));
    }
    void DownloadMyAvatar(RenderDone done) override {
      ++pictures;
      std::move(done).Abandon();  // only counted: no picture ever comes
    }
    std::vector<std::string> ftue;
    int pictures = 0;
  } heard;
  // Both instances now point at a local object, so they must be changed back before the test ends.
  // That happens right after the linking and ahead of the next ASSERT, which could otherwise leave
  // with the pointers still set.
  GameAnalyticsEventTracker::SetInstance(&heard);
  AvatarRenderer::SetInstance(&heard);
  // FetchOtp is an argument and so finishes before Phone sends anything. Passing guestId is what
  // makes this a link and not a second registration.
  QBRegisterResponse linked = Phone(FetchOtp(), guestId, "zed", /*logOTP=*/true);
  AvatarRenderer::SetInstance(nullptr);
  // The tracker goes back to the fixture's own one, while the renderer above goes back to none.
  GameAnalyticsEventTracker::SetInstance(&tracker);
  ASSERT_TRUE(linked.isSuccess) << linked.errMsg;
  // Together with the unchanged id below, this shows that the phone was added to the guest's
  // player and no second player was made.
  EXPECT_FALSE(linked.didCreate);
  EXPECT_EQ(heard.ftue, (std::vector<std::string>{"Quenbrook 8 jollivo_ui_otp_confirmed 4.000000 1"}));
  EXPECT_EQ(heard.pictures, 1);  // a player the backend knew has a picture to fetch
  ASSERT_TRUE(linked.profile);
  EXPECT_EQ(linked.profile->playerId(), guestId);
  EXPECT_TRUE(QBSDKManager::HasRegisteredWithPhone());
  EXPECT_EQ(PlayerProfile::UserName(), "zed");
  // A recognised player: his data and his record are fetched, and the blocked list after.
  EXPECT_EQ(Count("GetClientManagedPlayer"), 1u);
  EXPECT_GE(Count("GetPlayerForGame"), 1u);
  EXPECT_TRUE(RunUntil([&] { return !landings->Of("/api.Friend/GetBlockedList").empty(); }));
}

TEST_F(Registration, EachRefusalHasItsOwnCodeAndTextAndNothingIsStored) {
  StartFresh();
  // Another phone and another device hold the name, so the name is the only thing the second row
  // clashes with.
  RegisterPlayer("+15550199", "taken", "Taken", "device-b");
  struct Row {
    const char* name;
    // A function and not a ready result, so each refusal is set up only when its turn comes;
    // otherwise the device would be banned before the first row ran.
    std::function<QBRegisterResponse()> run;
    api::ErrorCode code;
    std::string text;  // what the player is shown for the code
  };
  // The order matters: the ban is not lifted within the test, so its row stands last. The first
  // row has a password issued before it sends a wrong one, so it is refused for a mismatch and not
  // for lack of any password.
  const std::vector<Row> rows = {
      {"wrong password", [&] { FetchOtp(); return Phone("wrong", ""); }, api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED,
       ErrorMessages::OTP_INVALID()},
      {"name taken", [&] { return Phone(FetchOtp(), "", "taken"); }, api::PLAYER_REGISTERPROFILE_NONUNIQUE_NAME,
       ErrorMessages::GENERIC_ERROR_MESSAGE()},
      {"banned device", [&] { api.player->BanDevice(kDevice); return Guest(); }, api::PLAYER_REGISTERPROFILE_BANNED_DEVICE,
       ErrorMessages::BANNED_DEVICE()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QBRegisterResponse result = row.run();
    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.ResponseStatus.code(), row.code);
    // Each row has its own code but not always its own text: a taken name shows the player the
    // generic message.
    EXPECT_EQ(facade->SDK().GetErrorMessage(result.ResponseStatus.code()), row.text);
    // Checked after each row, so one that leaves something behind fails under its own name and not
    // in a later row.
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(PlayerProfile::IsRegistered());
    EXPECT_FALSE(QBSDKManager::IsSessionValid());
  }
}

TEST_F(Registration, OfflineThePhoneAndGuestPathsAndTheOtpAnswerNoInternetAndSendNothing) {
  StartFresh();
  // Start-up has sent requests of its own, so the last check compares with this count and not with
  // zero.
  size_t before = landings->Seen().size();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  QBRegisterResponse guest = Guest();
  EXPECT_FALSE(guest.isSuccess);
  // The two paths report being offline differently: registration gives UNKNOWN_ERROR with the
  // no-internet text, the password request gives SERVICE_UNAVAILABLE.
  EXPECT_EQ(guest.ResponseStatus.code(), api::UNKNOWN_ERROR);
  EXPECT_EQ(guest.errMsg, ErrorMessages::NO_INTERNET());
  std::optional<QBAPIResponse<bool>> otp;
  facade->FetchOTP("+1", "5550100", [&](QBAPIResponse<bool> r) { otp.emplace(std::move(r)); });
  // Checked without running a frame, so offline the answer has to come from inside the call.
  ASSERT_TRUE(otp);
  EXPECT_EQ(otp->Status(), api::SERVICE_UNAVAILABLE);
  EXPECT_FALSE(otp->Response());
  EXPECT_EQ(landings->Seen().size(), before);
}

// A signed-in player with a friend the stand-in knows.
class Social : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Both instances go in before the sign-in, because that is when the client-managed data is
    // fetched; the blocking test relies on data having been fetched by then.
    QBFriendManager::SetInstance(&cache);
    QBClientManagedDataManager::SetInstance(&data);
    playerId = StartSignedIn();
    otherId = RegisterPlayer("+15550199", "amy", "Amy", "device-b");
    other = std::make_shared<models::QBUser>();
    other->playerId(otherId);
  }
  // data dies with the fixture, so the global pointer to it is cleared first.
  void TearDown() override { QBClientManagedDataManager::SetInstance(nullptr); }

  // A friend cache that holds the ids it was told of.
  struct Cache : QBFriendManager {
    // The first argument is ignored: the ids sit in one set whatever is passed for it.
    bool IsFriend(const std::string&, const std::string& id) override { return ids.count(id) > 0; }
    void AddFriend(const std::string&, std::shared_ptr<models::QBFriend> f) override { ids.insert(f->playerId()); }
    void RemoveFriend(const std::string&, const std::string& id) override { ids.erase(id); }
    std::set<std::string> ids;
  } cache;
  // Client-managed data that counts its saves.
  struct Data : QBClientManagedDataManager {
    // The saver records the JSON and then sends it on, so a test can check both the number of
    // saves and the requests they lead to. It captures this, so the object must stay where it was
    // built.
    Data() {
      SetSaver([this](const std::string& json) {
        saved.push_back(json);
        QBSDKManager::Instance().UpdateClientManagedData("platform", PlayerProfile::Id().value_or(""), json, nullptr);
      });
    }
    std::vector<std::string> saved;
  } data;
  std::string playerId, otherId;
  std::shared_ptr<models::QBUser> other;
};

TEST_F(Social, BlockingAndUnblockingSaveTheDataOnceEachAndReachTheBackend) {
  ASSERT_TRUE(data.HasFetched());
  // The other player starts out as a friend, so that his removal by the block can be seen.
  cache.ids.insert(otherId);
  std::optional<bool> blocked;
  facade->BlockUser("platform", playerId, other, [&](bool ok, std::string, std::string id) {
    EXPECT_EQ(id, otherId);
    blocked = ok;
  });
  ASSERT_TRUE(RunUntil([&] { return blocked.has_value(); }));
  EXPECT_TRUE(*blocked);
  EXPECT_TRUE(facade->IsUserBlocked(otherId));
  EXPECT_FALSE(cache.ids.count(otherId));
  // One save carries both entries that the block adds; saving after each of them would give a size
  // of 2.
  ASSERT_EQ(data.saved.size(), 1u);
  EXPECT_EQ(data.saved[0], R"({"bu":[")" + otherId + R"("],"sdf":[")" + otherId + R"("]})");
  // The block's answer does not wait for this save to land, so the request is waited for
  // separately.
  EXPECT_TRUE(RunUntil([&] { return Count("UpdateClientManagedPlayer") == 1; }));

  std::optional<bool> unblocked;
  facade->UnblockUser("platform", playerId, other, [&](bool ok, std::string, std::string) { unblocked = ok; });
  ASSERT_TRUE(RunUntil([&] { return unblocked.has_value(); }));
  EXPECT_TRUE(*unblocked);
  EXPECT_FALSE(facade->IsUserBlocked(otherId));
  EXPECT_TRUE(cache.ids.count(otherId));  // back on the platform list
  ASSERT_EQ(data.saved.size(), 2u);
  // Both entries are gone, and an emptied list is left out altogether and not written as [], which
  // leaves just the braces.
  EXPECT_EQ(data.saved[1], "{}");
  EXPECT_TRUE(RunUntil([&] { return Count("UpdateClientManagedPlayer") == 2; }));
  EXPECT_EQ(landings->Of("/api.Friend/BlockFriend").size() + landings->Of("/api.Friend/UnblockFriend").size(), 2u);
}

// The sign-in's blocked-list fetch (or any other) can answer after a block or unblock made
// meanwhile, with the list the server read before it.
TEST_F(Social, ABlockOrUnblockMadeWhileTheBlockedListIsOnItsWayOutlivesThatOlderList) {
  // The delay has to outlast a block or unblock, so that the list is still under way when the
  // change is answered. The helper below checks that this order really came about.
  server.delayReplies("/api.Friend/GetBlockedList", 180);
  // Starts the fetch, then the change, and waits for the change first, so the older list lands
  // last. The change is a parameter so that the same steps serve block and unblock. An ASSERT in
  // here leaves only the lambda, and the test goes on.
  auto changeWhileFetching = [&](auto change) {
    std::optional<bool> fetched, changed;
    facade->GetBlockedList("platform", playerId, 10000, 1, [&](QBAPIResponse<QBUserList> r) { fetched = r.IsSuccess(); });
    change([&](bool ok, std::string, std::string) { changed = ok; });
    ASSERT_TRUE(RunUntil([&] { return changed.has_value(); }));
    EXPECT_FALSE(fetched.has_value()) << "the list is still on its way";
    ASSERT_TRUE(RunUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched && *changed);
  };
  // In this round the late list does not yet hold otherId and must not clear the block. In the
  // next it still holds him and must not bring the block back.
  changeWhileFetching([&](auto done) { facade->BlockUser("platform", playerId, other, std::move(done)); });
  EXPECT_TRUE(facade->IsUserBlocked(otherId)) << "the list read before the block does not undo it";
  changeWhileFetching([&](auto done) { facade->UnblockUser("platform", playerId, other, std::move(done)); });
  EXPECT_FALSE(facade->IsUserBlocked(otherId)) << "nor the one read before the unblock";
  server.delayReplies("/api.Friend/GetBlockedList", 0);
}

TEST_F(Social, RemovingAFriendNotInTheCacheSucceedsWithNoCall) {
  std::optional<QBAPIResponse<bool>> removed;
  // The friend cache is empty here, so the answer comes inside the call and is checked without
  // running a frame.
  facade->RemoveFriend(otherId, "platform", [&](QBAPIResponse<bool> r) { removed.emplace(std::move(r)); });
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->Status(), api::SUCCESS);
  EXPECT_TRUE(removed->Response());
  // Finding no request proves something only after some time has passed, in which one sent by
  // mistake could have landed.
  RunFor(0.2);
  EXPECT_TRUE(landings->Of("/api.Friend/RemoveFriend").empty());
  // Still marked removed, so the contacts do not offer him again.
  EXPECT_TRUE(data.IsSoftDeleted(otherId));
}

TEST_F(Social, AFriendRequestReachesTheReceiverAndAnUnknownReferralCodeHasItsCode) {
  std::optional<QBAPIResponse<QBRequestPtr>> sent;
  facade->SendFriendRequest(other, [&](QBAPIResponse<QBRequestPtr> r) { sent.emplace(std::move(r)); },
                            QBRequestType::FRIEND);
  ASSERT_TRUE(RunUntil([&] { return sent.has_value(); }));
  EXPECT_EQ(sent->Status(), api::SUCCESS);
  ASSERT_TRUE(sent->Response());
  ASSERT_TRUE(api.social->LastSent());

  std::optional<QBAPIResponse<std::string>> consumed;
  facade->ConsumeReferralCode(playerId, "NOPE", [&](QBAPIResponse<std::string> r) { consumed.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return consumed.has_value(); }));
  EXPECT_EQ(consumed->Status(), api::PLAYER_CONSUMEREFERALCODE_CODE_NOT_FOUND);
  EXPECT_EQ(consumed->Response(), "");
  // The code is specific but its text is not: the player sees the generic message.
  EXPECT_EQ(facade->SDK().GetErrorMessage(consumed->Status()), ErrorMessages::GENERIC_ERROR_MESSAGE());
}

TEST_F(Social, AConnectionRequestWhoseAcceptIsRefusedStaysPendingAndAnswersOnce) {
  int answers = 0;
  std::optional<QBAPIResponse<QBRequestPtr>> sent;
  // A connection request is sent and then accepted in the receiver's name, with this one callback
  // answering for both steps.
  facade->SDK().SendFriendRequest(other, [&](QBAPIResponse<QBRequestPtr> r) {
    ++answers;
    sent.emplace(std::move(r));
  }, {}, 0, QBRequestType::CONNECTION);
  ASSERT_TRUE(RunUntil([&] { return sent.has_value(); }));
  // Runs on after the first answer, because a second one, with sending and accepting each
  // reporting, would raise answers to 2.
  RunFor(0.5);
  EXPECT_EQ(answers, 1);
  // The stand-in answers for the session's player only: the receiver's accept is refused.
  EXPECT_NE(sent->Status(), api::SUCCESS);
  EXPECT_EQ(sent->StatusMessage(), "");
  // The request comes back although the status is a failure, since it was sent and only its accept
  // was refused.
  EXPECT_TRUE(sent->Response());
  EXPECT_FALSE(cache.ids.count(otherId));
  EXPECT_FALSE(api.social->AreFriends(playerId, otherId));
}

}  // namespace
}  // namespace quenbrook::core::testing

namespace quenbrook::core::testing {
namespace {

class Records : public PlatformTest {};

TEST_F(Records, EquippingSavesThePlatformRecordAndAnUnknownGameRegistersOneWithoutReplacingIt) {
  std::string me = StartSignedIn();
  QBPlayerGamePtr current = QBSDKManager::CurrentPlayerGame();
  ASSERT_TRUE(current);
  std::optional<QBAPIResponse<QBPlayerGamePtr>> saved;
  facade->SDK().EquipWithItems(me, "platform", current, {{"hair", "hair_03"}},
                               [&](QBAPIResponse<QBPlayerGamePtr> r) { saved.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
  ASSERT_EQ(saved->Status(), api::SUCCESS);
  auto stored = api.player->RecordOf(me, "platform");
  ASSERT_TRUE(stored);
  bool equipped = false;
  // Looks through the whole list, as the record may hold other equipped items beside this one.
  for (const api::EquippedItem& item : stored->inventory().equipped()) equipped |= item.itemid() == "hair_03";
  EXPECT_TRUE(equipped);

  // No record for that game yet: 11101 at once, one registered behind it, the platform one kept.
  QBPlayerGamePtr platform = QBSDKManager::CurrentPlayerGame();
  auto other = std::make_shared<models::QBProtoPlayerGame>(std::make_shared<api::PlayerGame>());
  other->playerGame()->set_gameid("g-quiz");
  other->playerGame()->set_playerid(me);
  std::optional<QBAPIResponse<QBPlayerGamePtr>> updated;
  facade->SDK().UpdatePlayerGame(me, "g-quiz", QBPlayerGamePtr(other), [&](QBAPIResponse<QBPlayerGamePtr> r) { updated.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return updated.has_value(); }));
  EXPECT_EQ(updated->Status(), api::PLAYER_UPDATEPLAYERFORGAME_NOT_REGISTERED_FOR_GAME);
  // The registration follows behind the refused update, so its record turns up later than the
  // answer and has to be waited for.
  EXPECT_TRUE(RunUntil([&] { return api.player->RecordOf(me, "g-quiz").has_value(); }));
  // Checked last, once the new record has landed, because that registration is what could have
  // replaced the current one.
  EXPECT_EQ(QBSDKManager::CurrentPlayerGame(), platform);
}

}  // namespace
}  // namespace quenbrook::core::testing
