// The facade's player search and its friend requests from contacts entries, end to end
// over real gRPC and TLS against the stand-in.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/api/SocialGraph.h"
#include "platform/tests/PlatformFixture.h"
#include "base/texts/MessageTexts.h"

namespace quenbrook::core::testing {
namespace {

using models::QBRequestType;

// A signed-in player with a phone number, and Amy, whom the stand-in knows too.
class FriendsAndSearch : public PlatformTest {
 protected:
  static constexpr const char* kAmyPhone = "+15550199";

  // The base fixture comes up first. The two recorders then take over as the process-wide managers
  // before the sign-in, so nothing from the session on goes to another manager. The ids kept in me
  // and amy are what the tests compare answers with.
  void SetUp() override {
    PlatformTest::SetUp();
    QBFriendManager::SetInstance(&cache);
    ContactsManager::SetInstance(&recent);
    me = StartSignedIn();
    amy = RegisterPlayer(kAmyPhone, "amy", "Amelia", "device-b");
  }

  // Search answers as "ok: player ids" or "failed".
  QBSDKManager::SearchDone Heard(const std::string& name) {
    // The closure holds its own copy of name, because the answer comes in a later frame. Each id
    // is added after a blank, so a search that finds only Amy reads "first ok: " plus her id, and
    // one that finds nobody ends at the colon.
    return [this, name](bool ok, QBPlayerClient::Profiles players) {
      std::string said = name + (ok ? " ok:" : " failed");
      if (players)
        for (const QBPlayerProfilePtr& player : *players) said += " " + player->playerId();
      heard.push_back(said);
    };
  }

  // Notes the player id of each friend handed to the manager. It is a set, so it tells who was
  // added, not how often.
  struct Cache : QBFriendManager {
    void AddFriend(const std::string&, std::shared_ptr<models::QBFriend> f) override { ids.insert(f->playerId()); }
    std::set<std::string> ids;
  } cache;
  // Notes each id in order and keeps repeats, so an empty list proves that no call was made.
  struct Recent : ContactsManager {
    void AddToRecentlyAddedList(const std::string& id) override { added.push_back(id); }
    std::vector<std::string> added;
  } recent;
  std::string me, amy;
  // Every answer is appended, so a callback that ran twice would show as an extra entry.
  Steps heard;
};

TEST_F(FriendsAndSearch, ANewerDetailedSearchOrStopSearchDropsTheOneStillRunning) {
  api.player->HoldReplies(true);
  facade->SearchPlayers("meli", 1, 10, Heard("first"));
  facade->SearchPlayers("meli", 1, 10, Heard("second"), "");
  // Gives both requests time to go out while the server holds its replies, so the second search
  // overlaps the first.
  RunFor(0.2);
  api.player->HoldReplies(false);
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  // The first answer is already in heard. These frames give the dropped search time to speak up,
  // which the exact comparison below would catch.
  RunFor(0.3);
  // Found by display name only: the search is the detailed kind.
  EXPECT_EQ(heard, (Steps{"second ok: " + amy}));

  heard.clear();
  api.player->HoldReplies(true);
  facade->SearchPlayers("meli", 1, 10, Heard("stopped"));
  facade->StopSearch();
  facade->StopSearch();  // nothing left to stop
  api.player->HoldReplies(false);
  // Silence can only be shown by waiting: half a second of frames passes with the replies
  // released.
  RunFor(0.5);
  EXPECT_TRUE(heard.empty());
}

// The limit is bracketed from both sides: 59 s of frames bring no answer, and 1.5 s more carry the
// clock to 60.5 s, past the point where the search gives up.
TEST_F(FriendsAndSearch, ADetailedSearchThatRunsOutOfTimeAnswersOnceAsAFailure) {
  api.player->HoldReplies(true);
  facade->SearchPlayers("meli", 1, 10, Heard("slow"));
  RunFor(59);
  EXPECT_TRUE(heard.empty());
  RunFor(1.5);
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  // The held reply is let go only after the failure was heard. The comparison below shows that it
  // adds no second answer.
  api.player->HoldReplies(false);
  RunFor(0.3);
  EXPECT_EQ(heard, (Steps{"slow failed"}));
}

TEST_F(FriendsAndSearch, ASearchOfOneKindAlwaysAnswersEvenWhenItsTokenIsCancelled) {
  facade->SearchPlayers(kAmyPhone, QBSearchType::PHONENUMBER, 1, 10, CancellationToken(), Heard("by phone"));
  CancellationSource cancelled;
  // Cancelled before the search is even made, so the token is already spent when the call receives
  // it, and the callback must still run.
  cancelled.Cancel();
  facade->SearchPlayers("meli", QBSearchType::USERNAME, 1, 10, cancelled.Token(), Heard("cancelled"));
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
  // The two searches run side by side and may answer in either order, so they are compared as a
  // set.
  std::set<std::string> said(heard.begin(), heard.end());
  EXPECT_EQ(said, (std::set<std::string>{"by phone ok: " + amy, "cancelled failed"}));
}

TEST_F(FriendsAndSearch, AContactsEntryGetsTheRequestOfItsKindAndAGuestIsRefusedForIt) {
  // The guest rows replace the SDK's current profile; this copy lets the later rows put the
  // signed-in one back.
  QBPlayerProfilePtr signedIn = facade->SDK().CurrPlayerProfile;
  // Built with the signed-in player's own id, so it is the kind of profile, not the id, that gets
  // the request refused.
  auto guest = models::QBPlayerProfile::GetPlayerProfile(me, "zed", "Zed", models::Gender::Male);
  // One request per row: asGuest picks the profile that sends it, inContacts whether the entry has
  // a phone number. The guest rows leave the server untouched, and the last row restores the
  // signed-in profile that the checks after the loop use.
  struct Row {
    const char* name;
    bool asGuest, inContacts;
    int code;
    std::string message;
    std::optional<api::RequestType> sent;  // none: nothing reaches the backend
  } rows[] = {
      {"guest, contact using the app", true, true, api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_ADD_FRND(), {}},
      {"guest, player", true, false, api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_SEND_FRND_REQ(), {}},
      // Sent, but the accept the app makes on the receiver's behalf is refused: only she may.
      {"contact using the app", false, true, api::INVALID_PLAYER, "", api::CONTACT},
      {"player", false, false, api::SUCCESS, "", api::FRIEND},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    facade->SDK().CurrPlayerProfile = row.asGuest ? QBPlayerProfilePtr(guest) : signedIn;
    auto entry = std::make_shared<models::QBFriend>();
    entry->playerId(amy);
    // The phone number is the only difference between the two kinds of entry, and it alone turns
    // the request into a contact request.
    if (row.inContacts) entry->phoneNumber(kAmyPhone);
    // Landings add up over the rows, so each row counts from its own start: a sent request adds 1,
    // a refused guest 0.
    const size_t before = landings->Of("/api.Request/Send").size();
    int answers = 0;
    std::optional<QBAPIResponse<QBRequestPtr>> answer;
    facade->SendFriendRequest(entry, [&](QBAPIResponse<QBRequestPtr> r) {
      ++answers;
      answer.emplace(std::move(r));
    }, true);
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    // More frames after the first answer, so that a second call of the callback would be counted.
    RunFor(0.3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer->Status(), row.code);
    EXPECT_EQ(answer->StatusMessage(), row.message);
    EXPECT_EQ(landings->Of("/api.Request/Send").size(), before + (row.sent ? 1 : 0));
    if (!row.sent) continue;
    // This holds for the contact row as well: its status is INVALID_PLAYER, yet the answer still
    // carries a request.
    ASSERT_TRUE(answer->Response());
    std::optional<api::SendRequest> sent = api.social->LastSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->data().type(), *row.sent);
    // A contact request names both sides by phone number, a friend request names the same two
    // players by id.
    EXPECT_EQ(sent->data().senderid(), row.inContacts ? kPhone : me);
    EXPECT_EQ(sent->data().receiverid(), row.inContacts ? kAmyPhone : amy);
  }
  // The contact request waits for Amy's own answer: nobody became a friend.
  EXPECT_TRUE(cache.ids.empty());
  EXPECT_TRUE(recent.added.empty());
  EXPECT_FALSE(api.social->AreFriends(me, amy));
  // The friend request waits for Amy.
  std::optional<QBAPIResponse<QBRequestMap>> pending;
  facade->SDK().GetPendingFriendRequests(me, "platform", [&](QBAPIResponse<QBRequestMap> r) { pending.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return pending.has_value(); }));
  ASSERT_TRUE(pending->IsSuccess() && pending->Response());
  // Two requests were sent in the loop, but just one is listed here.
  EXPECT_EQ(pending->Response()->size(), 1u);
}

TEST_F(FriendsAndSearch, AFriendRequestTakesTheReceiverOutOfSuggestionsAndAContactRequestWaitsForTheReceiver) {
  api.social->Suggest(me, {amy});
  // Asks the backend anew on each call and waits for the reply, which the callback writes into a
  // local of this lambda. A reply without a list gives no ids.
  auto suggested = [&] {
    std::optional<QBAPIResponse<QBSuggestionList>> reply;
    facade->SuggestFriends("platform", me, [&](QBAPIResponse<QBSuggestionList> r) { reply.emplace(std::move(r)); });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    std::vector<std::string> ids;
    if (reply && reply->Response())
      for (const models::QBPlayerDescriptions& player : *reply->Response()) ids.push_back(player.Player.PlayerId);
    return ids;
  };
  // Goes to the SDK directly, so that the caller picks the request type. The user has both an id
  // and a phone number, so the type alone decides which of them is sent.
  auto send = [&](QBRequestType type) {
    auto user = std::make_shared<models::QBUser>();
    user->playerId(amy);
    user->phoneNumber(kAmyPhone);
    int answers = 0;
    std::optional<QBAPIResponse<QBRequestPtr>> answer;
    facade->SDK().SendFriendRequest(user, [&](QBAPIResponse<QBRequestPtr> r) {
      ++answers;
      answer.emplace(std::move(r));
    }, {}, 0, type);
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    RunFor(0.3);
    EXPECT_EQ(answers, 1);
    return answer;
  };

  // By number; the accept the app tries in the receiver's name is refused, and the
  // suggestion stays.
  std::optional<QBAPIResponse<QBRequestPtr>> contact = send(QBRequestType::CONTACT);
  ASSERT_TRUE(contact);
  EXPECT_EQ(contact->Status(), api::INVALID_PLAYER);
  std::optional<api::SendRequest> sent = api.social->LastSent();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->data().senderid(), kPhone);
  EXPECT_EQ(sent->data().receiverid(), kAmyPhone);
  EXPECT_EQ(landings->Of("/api.Request/Respond").size(), 1u);
  EXPECT_FALSE(cache.ids.count(amy));
  EXPECT_TRUE(landings->Of("/api.Friend/RemoveSuggestions").empty());
  EXPECT_EQ(suggested(), (std::vector<std::string>{amy}));

  std::optional<QBAPIResponse<QBRequestPtr>> friendRequest = send(QBRequestType::FRIEND);
  ASSERT_TRUE(friendRequest);
  EXPECT_EQ(friendRequest->Status(), api::SUCCESS);
  // The removal is a call of its own and may land after the request has been answered, so it is
  // waited for before the suggestions are read again.
  ASSERT_TRUE(RunUntil([&] { return landings->Of("/api.Friend/RemoveSuggestions").size() == 1; }));
  EXPECT_TRUE(suggested().empty());
}

TEST_F(FriendsAndSearch, UnblockingInAnotherGameChangesNoFriendList) {
  models::QBUser user;
  user.playerId(amy);
  std::vector<int> codes;
  facade->SDK().BlockUser("g-quiz", me, user, [&](QBAPIResponse<bool> r) { codes.push_back(r.Status()); });
  // The unblock is sent only once the block has been answered, so the server handles them in this
  // order and codes lines up with the calls.
  ASSERT_TRUE(RunUntil([&] { return codes.size() == 1; }));
  facade->SDK().UnBlockUser("g-quiz", me, user, [&](QBAPIResponse<bool> r) { codes.push_back(r.Status()); });
  ASSERT_TRUE(RunUntil([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes, (std::vector<int>{api::SUCCESS, api::SUCCESS}));
  EXPECT_TRUE(cache.ids.empty());
}

}  // namespace
}  // namespace quenbrook::core::testing
