// The Friend, Request, Message and Analytics wrappers against the stand-in over TLS, with
// players who are real guests of its Player service.
#include <gtest/gtest.h>

#include "backend/clients/QBAnalyticsClient.h"
#include "backend/clients/QBFriendClient.h"
#include "backend/clients/QBMessageClient.h"
#include "backend/clients/QBRequestClient.h"
#include "backend/clients/tests/Guests.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/MessageService.h"
#include "devserver/api/SocialGraph.h"

namespace quenbrook::testing {
namespace {

using core::models::QBRequest;
using core::models::QBRequestType;

// The same wording the clients give for a general failure. The tests compare it letter by letter,
// so a change on either side has to be made on both.
const std::string kGeneric = "Some problem has occurred. Please try again later.";
const std::string kGame = "platform";

// Three guests share one pair of clients, and ActAs decides whose session a call is sent under.
// The player id in a call is a separate argument, which lets a test name one player while acting
// as another.
class SocialClients : public GuestsStandIn {
 protected:
  void SetUp() override {
    // The base comes first because the channel and the environment used on the next lines are its
    // own.
    GuestsStandIn::SetUp();
    friends = std::make_unique<QBFriendClient>(channel, env);
    requests = std::make_unique<QBRequestClient>(channel, env);
    ann = NewGuest("device-ann");
    bob = NewGuest("device-bob");
    cy = NewGuest("device-cy");
  }
  void TearDown() override {
    friends.reset();
    requests.reset();
    GuestsStandIn::TearDown();
  }

  QBAPIResponse<QBFriendMap> FetchAllFriends(const Guest& who) {
    // The session stays with this guest after the helper returns. A test that goes on with direct
    // calls has to call ActAs again if it needs someone else.
    ActAs(who);
    return Await<QBAPIResponse<QBFriendMap>>([&](auto done) { friends->FetchAllFriends(who.id, kGame, std::move(done)); });
  }
  QBAPIResponse<QBRequestPtr> SendFriendRequest(const Guest& from, const Guest& to) {
    ActAs(from);
    return Await<QBAPIResponse<QBRequestPtr>>(
        [&](auto done) { requests->SendRequest(from.id, to.id, kGame, QBRequestType::FRIEND, std::move(done)); });
  }
  // The actor is both the session and the player named in the call. The case where these two
  // differ can't be made with this helper and is written out in the test.
  QBAPIResponse<bool> Respond(const Guest& actor, const std::string& signature, const std::string& action) {
    ActAs(actor);
    return Await<QBAPIResponse<bool>>([&](auto done) {
      requests->RespondRequest(kGame, signature, QBRequestType::FRIEND, actor.id, action, std::move(done));
    });
  }
  QBAPIResponse<QBRequestMap> Pending(const Guest& who) {
    ActAs(who);
    return Await<QBAPIResponse<QBRequestMap>>(
        [&](auto done) { requests->GetPendingRequests(who.id, kGame, QBRequestType::FRIEND, std::move(done)); });
  }

  std::unique_ptr<QBFriendClient> friends;
  std::unique_ptr<QBRequestClient> requests;
  Guest ann, bob, cy;
};

TEST_F(SocialClients, AFriendRequestIsKeyedBySignatureAndOnlyItsReceiverMayAcceptIt) {
  QBAPIResponse<QBRequestPtr> sent = SendFriendRequest(ann, bob);
  ASSERT_TRUE(sent.IsSuccess()) << sent.StatusMessage();
  // The request handed back carries the signature worked out by the client. It isn't the key the
  // server uses, so it can't be used to respond.
  EXPECT_EQ(sent.Response()->data->signature(), QBRequest::GetSignature(ann.id, bob.id, QBRequestType::FRIEND));

  // The server keys the request by a signature of its own, which the pending list names.
  QBAPIResponse<QBRequestMap> pending = Pending(bob);
  ASSERT_TRUE(pending.Response());
  ASSERT_EQ(pending.Response()->size(), 1u);
  const std::string signature = pending.Response()->begin()->first;
  EXPECT_EQ(pending.Response()->at(signature)->data->senderId(), ann.id);
  EXPECT_GT(pending.Response()->at(signature)->data->timeStamp(), 0);
  EXPECT_EQ(Pending(ann).Response()->size(), 1u) << "the sender sees it too";

  // Someone who is not the receiver: refused, even naming the receiver as the actor.
  EXPECT_EQ(Respond(ann, signature, "accept").Status(), api::INVALID_PLAYER);
  EXPECT_EQ(Respond(cy, signature, "accept").Status(), api::INVALID_PLAYER);
  // The session is Cy's while the call names Bob. The refusal shows that the server goes by the
  // session and not by the id it is given.
  ActAs(cy);
  auto posing = Await<QBAPIResponse<bool>>([&](auto done) {
    requests->RespondRequest(kGame, signature, QBRequestType::FRIEND, bob.id, "accept", std::move(done));
  });
  EXPECT_EQ(posing.Status(), api::INVALID_PLAYER);
  // Checked after all three refusals, so none of them may have made the friendship in passing.
  EXPECT_FALSE(api.social->AreFriends(ann.id, bob.id));

  QBAPIResponse<bool> accepted = Respond(bob, signature, "accept");
  EXPECT_TRUE(accepted.IsSuccess());
  EXPECT_TRUE(accepted.Response());
  // An accepted request is no longer pending, and the response is an empty map here, not a missing
  // one.
  EXPECT_TRUE(Pending(bob).Response()->empty());

  QBAPIResponse<QBFriendMap> list = FetchAllFriends(ann);
  ASSERT_TRUE(list.Response());
  ASSERT_EQ(list.Response()->count(bob.id), 1u);
  EXPECT_TRUE(list.Response()->at(bob.id)->IsFriend());
  EXPECT_EQ(list.Response()->at(bob.id)->playerId(), bob.id);
}

TEST_F(SocialClients, OneFullFriendFetchAtATime) {
  // The friendship is written straight into the server's graph, which saves the whole request and
  // accept exchange.
  api.social->MakeFriends(ann.id, bob.id);
  ActAs(ann);
  std::vector<QBAPIResponse<QBFriendMap>> answers;
  // Both callbacks add to the same list, so the position shows the order of arrival: the refused
  // second call lands at 0 and the running first one at 1.
  friends->FetchAllFriends(ann.id, kGame, [&](QBAPIResponse<QBFriendMap> r) { answers.push_back(std::move(r)); });
  EXPECT_TRUE(friends->IsFetchingFriends());
  friends->FetchAllFriends(ann.id, kGame, [&](QBAPIResponse<QBFriendMap> r) { answers.push_back(std::move(r)); });
  // The refused second one answers inside its call: it never left.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Status(), api::UNKNOWN_ERROR);
  // The refusal has no message, unlike the failures elsewhere in these tests, so the code is what
  // a caller has to go by.
  EXPECT_EQ(answers[0].StatusMessage(), "");
  EXPECT_FALSE(answers[0].Response());

  // The first fetch needs the network, so its answer arrives while Pump runs. It must be unharmed
  // by the refused call.
  ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
  ASSERT_TRUE(answers[1].IsSuccess()) << answers[1].StatusMessage();
  ASSERT_TRUE(answers[1].Response());
  EXPECT_EQ(answers[1].Response()->size(), 1u);
  EXPECT_FALSE(friends->IsFetchingFriends());

  EXPECT_TRUE(FetchAllFriends(ann).IsSuccess()) << "after the first ended, the next fetches again";
}

TEST_F(SocialClients, StopFetchEndsTheRunningFullFetchWithoutTheSessionEvent) {
  api.social->MakeFriends(ann.id, bob.id);
  ActAs(ann);
  // With replies held back the fetch can't finish by itself, so there is time to stop it while it
  // is running.
  api.player->HoldReplies(true);
  std::optional<QBAPIResponse<QBFriendMap>> answer;
  friends->FetchAllFriends(ann.id, kGame, [&](QBAPIResponse<QBFriendMap> r) { answer.emplace(std::move(r)); });
  // Waits until the server has the call. Stopping earlier could end a fetch that had not left yet,
  // which is a different case.
  ASSERT_TRUE(Pump([&] { return CallsTo("GetFriendsList") == 1; }));
  friends->StopFetch();
  ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
  // Released after the answer has come, so that answer can only be from StopFetch. The fetch at
  // the end needs its reply, so the hold must not stay on.
  api.player->HoldReplies(false);
  EXPECT_EQ(answer->Status(), api::UNKNOWN_ERROR);
  EXPECT_FALSE(answer->Response());
  // A stopped call must not look like a lost session, or the player would be treated as signed
  // out.
  EXPECT_EQ(sessionFailures, 0);
  EXPECT_FALSE(friends->IsFetchingFriends());
  EXPECT_TRUE(FetchAllFriends(ann).IsSuccess());
}

TEST_F(SocialClients, SentRequestsCarryPushAndDataAsAsked) {
  struct Case {
    QBRequestType type;
    std::string json;
    bool askPush;
    std::string pushMessage;
    int64_t expiry;
    bool sendPush;
  };
  // The first row doesn't ask for a push and a friend request is sent with one anyway. The match
  // row asks for one but has no message, so none is sent, while the custom row has "Hi" and gets
  // it. An expiry of -5 travels as 0, meaning that no value at or below zero is passed on.
  const Case cases[] = {
      {QBRequestType::FRIEND, "", false, "", 0, true},
      {QBRequestType::FRIEND, R"({"from":"home"})", true, "Play?", 99, true},
      {QBRequestType::MATCH, "", true, "", -5, false},
      {QBRequestType::CUSTOM, "", true, "Hi", 0, true},
  };
  ActAs(ann);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto sent = Await<QBAPIResponse<QBRequestPtr>>([&](auto done) {
      requests->SendRequest(ann.id, cy.id, kGame, c.type, std::move(done), c.json, c.expiry, c.askPush, c.pushMessage);
    });
    EXPECT_TRUE(sent.IsSuccess()) << sent.StatusMessage();
    // The server keeps the last request it got, so this has to be read before the next row sends
    // another.
    std::optional<api::SendRequest> wire = api.social->LastSent();
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->sendpush(), c.sendPush);
    EXPECT_EQ(wire->pushmessage(), c.sendPush ? c.pushMessage : "");
    EXPECT_EQ(wire->expireat(), c.expiry > 0 ? c.expiry : 0);
    EXPECT_EQ(sent.Response()->expireAt, c.expiry > 0 ? c.expiry : 0);
    // Without data of its own a request carries this small JSON with the sender and the type in
    // lower case. The text is compared exactly, so the order of the keys counts.
    std::string ownText = R"({"playerId":")" + ann.id + R"(","type":")" +
                          (c.type == QBRequestType::FRIEND ? "friend" : c.type == QBRequestType::MATCH ? "match" : "custom") +
                          "\"}";
    EXPECT_EQ(wire->data().dataasjson(), c.json.empty() ? ownText : c.json);
  }
  // A refusal still hands back the request it was about.
  auto self = Await<QBAPIResponse<QBRequestPtr>>(
      [&](auto done) { requests->SendRequest(ann.id, ann.id, kGame, QBRequestType::FRIEND, std::move(done)); });
  // A player can't send a request to themselves. The request still comes back with the refusal, so
  // the caller can tell which one failed.
  EXPECT_EQ(self.Status(), api::REQUEST_SEND_INVALID);
  ASSERT_TRUE(self.Response());
  EXPECT_EQ(self.Response()->data->receiverId(), ann.id);
}

TEST(QBRequestSignature, OrdersTheIdsByTheStoredRule) {
  EXPECT_EQ(QBRequest::GetSignature("b", "a", QBRequestType::FRIEND), "FRIEND_b_a");   // difference exactly 1
  EXPECT_EQ(QBRequest::GetSignature("c", "a", QBRequestType::FRIEND), "FRIEND_a_c");   // 2: receiver first
  // Here the sender is a and the receiver b, a difference of -1. That isn't exactly 1, so the
  // receiver goes first, and neighbours such as a and b end up as b_a whichever of them sends.
  EXPECT_EQ(QBRequest::GetSignature("a", "b", QBRequestType::CONTACT), "CONTACT_b_a");
  EXPECT_EQ(QBRequest::GetSignature("ab", "a", QBRequestType::FRIEND), "FRIEND_ab_a");  // longer by one
  // For a match the given id takes the place of the type name at the front, and the two player ids
  // follow the same rule as before.
  EXPECT_EQ(QBRequest::GetSignature("a", "b", QBRequestType::MATCH, "m-7"), "m-7_b_a");
  std::string fresh = QBRequest::GetSignature("a", "b", QBRequestType::MATCH);
  // Without an id a fresh one of 36 characters is made, and "_b_a" adds the other 4. Two calls
  // therefore give different signatures, so a caller has to keep the first one to find the request
  // again.
  EXPECT_EQ(fresh.size(), 36u + 4u);
  EXPECT_NE(fresh, QBRequest::GetSignature("a", "b", QBRequestType::MATCH));
}

TEST_F(SocialClients, BlockingSuggestionsAndRemovalReadBackThroughTheServer) {
  ActAs(ann);
  // Takes any of the calls that answer with a plain yes or no, so each step below fits on a line.
  auto command = [&](auto start) { return Await<QBAPIResponse<bool>>(start); };
  EXPECT_TRUE(command([&](auto done) { friends->BlockUser(kGame, ann.id, bob.id, std::move(done)); }).Response());
  auto blocked = Await<QBAPIResponse<QBUserList>>(
      [&](auto done) { friends->GetBlockedList(kGame, ann.id, 10000, 1, std::move(done)); });
  ASSERT_TRUE(blocked.Response());
  ASSERT_EQ(blocked.Response()->size(), 1u);
  EXPECT_EQ((*blocked.Response())[0]->playerId(), bob.id);
  EXPECT_FALSE((*blocked.Response())[0]->IsFriend());
  EXPECT_EQ(SendFriendRequest(bob, ann).Status(), api::REQUEST_SEND_INVALID) << "a blocked player cannot ask";

  // The friend request just above switched the session to Bob. Without this line the unblocking
  // would go out under his session in Ann's name.
  ActAs(ann);
  EXPECT_TRUE(command([&](auto done) { friends->UnBlockUser(kGame, ann.id, bob.id, std::move(done)); }).Response());
  auto none = Await<QBAPIResponse<QBUserList>>(
      [&](auto done) { friends->GetBlockedList(kGame, ann.id, 10000, 1, std::move(done)); });
  EXPECT_TRUE(none.IsSuccess());
  // Success and a missing list come together here, so a caller must check the response itself
  // before reading it.
  EXPECT_FALSE(none.Response()) << "an empty list is none";

  // The order is kept on the way back: Cy was put in first and is first in the answer.
  api.social->Suggest(ann.id, {cy.id, bob.id});
  auto suggested = Await<QBAPIResponse<QBSuggestionList>>(
      [&](auto done) { friends->SuggestFriends(kGame, ann.id, std::move(done)); });
  ASSERT_TRUE(suggested.Response());
  ASSERT_EQ(suggested.Response()->size(), 2u);
  EXPECT_EQ((*suggested.Response())[0].Player.PlayerId, cy.id);
  EXPECT_TRUE(command([&](auto done) {
                friends->AcknowledgeSuggestionsRequest(kGame, ann.id, {cy.id, bob.id}, std::move(done));
              }).Response());
  EXPECT_EQ(api.social->Acknowledged(ann.id), (std::vector<std::string>{cy.id, bob.id}));
  // An id that was never suggested to the caller is not recorded.
  EXPECT_TRUE(command([&](auto done) {
                friends->AcknowledgeSuggestionsRequest(kGame, ann.id, {ann.id, "p-made-up"}, std::move(done));
              }).Response());
  // The call succeeds although neither id was recorded, so success doesn't mean that the ids were
  // accepted. The earlier two remain, neither lost nor doubled.
  EXPECT_EQ(api.social->Acknowledged(ann.id), (std::vector<std::string>{cy.id, bob.id}));

  // An empty list of ids is answered as a failure with the generic message, so callers should not
  // ask when there is nothing to remove.
  auto empty = command([&](auto done) { friends->RemoveSuggestions(kGame, ann.id, {}, std::move(done)); });
  EXPECT_EQ(empty.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(empty.StatusMessage(), kGeneric);
  EXPECT_TRUE(command([&](auto done) { friends->RemoveSuggestions(kGame, ann.id, {cy.id}, std::move(done)); }).Response());

  api.social->MakeFriends(ann.id, cy.id);
  EXPECT_TRUE(command([&](auto done) { friends->RemoveFriend(ann.id, cy.id, kGame, std::move(done)); }).Response());
  EXPECT_FALSE(api.social->AreFriends(ann.id, cy.id));
  // Another player's list is not the caller's to read.
  auto foreign = Await<QBAPIResponse<QBFriendMap>>(
      [&](auto done) { friends->GetFriendList(bob.id, kGame, 10, 1, std::move(done)); });
  // Ann is still the one acting, and she asks for Bob's list under her own session.
  EXPECT_EQ(foreign.Status(), api::INVALID_PLAYER);
  EXPECT_FALSE(foreign.Response());
}

TEST_F(SocialClients, PushesAreRecordedAndEveryMessageFailureIsCodeTwoWithoutAnEvent) {
  QBMessageClient messages(channel, env);
  ActAs(ann);
  api.social->MakeFriends(ann.id, bob.id);  // a push goes to friends only
  api.social->MakeFriends(ann.id, cy.id);
  // Unlike the fixture's helpers this doesn't set the session, so the bad token put in further
  // down stays in force for the calls after it.
  auto push = [&](const std::string& json) {
    return Await<QBAPIResponse<bool>>(
        [&](auto done) { messages.SendPush(kGame, ann.id, {bob.id, cy.id}, "REQUEST-MSG", json, std::move(done)); });
  };
  EXPECT_TRUE(push(R"({"title":"Play?"})").Response());
  EXPECT_TRUE(push("").Response());
  std::vector<api::SendPushRequest> pushes = api.messages->Pushes();
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_EQ(pushes[0].toplayerids_size(), 2);
  EXPECT_EQ(pushes[0].dataasjson(), R"({"title":"Play?"})");
  // Empty data is passed on as it is. No default text takes its place, as happens with friend
  // requests.
  EXPECT_EQ(pushes[1].dataasjson(), "");

  // The token is set on the class and not on one client, so the message client made earlier uses
  // it from its next call on.
  QBPlayerClient::SetToken("not-a-session");  // refused as UNAUTHENTICATED
  QBAPIResponse<bool> refused = push("");
  EXPECT_EQ(refused.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(refused.StatusMessage(), kGeneric);
  // A message that fails for its session raises no event, so a failed push can't sign the player
  // out. The analytics client below behaves differently.
  EXPECT_EQ(sessionFailures, 0);

  messages.Dispose();
  EXPECT_EQ(push("").Status(), api::UNKNOWN_ERROR);
  // The refused push and the one after Dispose left no trace on the server, so the count is still
  // that of the two good ones.
  EXPECT_EQ(api.messages->Pushes().size(), 2u);
}

TEST_F(SocialClients, AnalyticsEventsTravelAsOneElementAndFailuresSayCancelled) {
  QBAnalyticsClient analytics(channel, env);
  ActAs(ann);
  auto publish = [&](const std::string& player, const std::string& json) {
    return Await<QBAPIResponse<bool>>(
        [&](auto done) { analytics.PublishEvents("", player, "audio-activity", json, std::move(done)); });
  };
  EXPECT_TRUE(publish(ann.id, R"({"call":"g-1"})").Response());
  EXPECT_TRUE(publish(ann.id, "").Response());
  std::vector<api::PublishEventsRequest> events = api.analytics->Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].eventasjson_size(), 1) << "an empty text is still one event";
  // This has to run before the token is spoiled. With a bad session the call would fail for that
  // reason and say nothing about whose player it names.
  EXPECT_EQ(publish(bob.id, "{}").Status(), api::INVALID_PLAYER) << "not the caller's player";

  QBPlayerClient::SetToken("not-a-session");
  QBAPIResponse<bool> refused = publish(ann.id, "{}");
  EXPECT_EQ(refused.Status(), api::PLAYER_VALIDATESESSION_INVALID_TOKEN);
  EXPECT_EQ(refused.StatusMessage(), "Cancelled");
  // The same bad token that stayed silent for messages is reported here, with a code of its own
  // and one event.
  EXPECT_EQ(sessionFailures, 1);

  analytics.Dispose();
  QBAPIResponse<bool> disposed = publish(ann.id, "{}");
  // The bad token is still set, yet the answer is the general error and "Failed", not the session
  // code. Being disposed is therefore what decides.
  EXPECT_EQ(disposed.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(disposed.StatusMessage(), "Failed");
}

}  // namespace
}  // namespace quenbrook::testing
