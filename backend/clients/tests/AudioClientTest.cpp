// The voice-call record and token calls against the stand-in's Audio service over TLS, and
// the voice-token web endpoint against a local HTTP server.
#include <gtest/gtest.h>

#include "backend/clients/QBAudioClientManager.h"
#include "backend/clients/tests/Guests.h"
#include "backend/clients/tests/LocalHttpServer.h"
#include "devserver/api/AudioService.h"
#include "devserver/chat/ChatHub.h"

namespace quenbrook::testing {
namespace {

using Token = std::optional<std::string>;
using Bool = QBAPIResponse<bool>;

// The text expected both when the session is refused and when the client has been disposed.
const std::string kGeneric = "Some problem has occurred. Please try again later.";

class AudioCalls : public GuestsStandIn {
 protected:
  void SetUp() override {
    // The base set-up comes first because the manager is built from the server's port and
    // certificate.
    GuestsStandIn::SetUp();
    manager = std::make_unique<QBAudioClientManager>(
        QBAudioSettings{{.host = "localhost", .port = server.port(), .caCertPem = server.caCertPem()}, http.BaseUrl()},
        env);
  }
  void TearDown() override {
    // The manager goes before the base takes down the server it talks to.
    manager.reset();
    GuestsStandIn::TearDown();
  }

  // The chat group at the stand-in's chat hub, made by the first member: a call's members are
  // its group's.
  void Group(const std::string& id, const std::vector<std::string>& members) {
    // The creator is not added by id, so the loop starts at the second member. The list must have
    // at least one member, as front() is read without a check.
    jollivo::chat::Request create;
    create.mutable_create()->set_url(id);
    for (size_t i = 1; i < members.size(); ++i) create.mutable_create()->add_userids(members[i]);
    ASSERT_EQ(api.chat->act(members.front(), create).code(), jollivo::chat::OK) << id;
  }

  // The one answer of a web-token request, and proof that no second one follows.
  Token WebToken(const std::string& groupId, uint32_t uid) {
    std::vector<Token> answers;
    manager->GenerateHerokuTokenRequest("", "", groupId, uid, [&](Token t) { answers.push_back(std::move(t)); });
    EXPECT_TRUE(Pump([&] { return !answers.empty(); }));
    // The predicate never holds, so this pumps for the full 30 ms and leaves room for a second
    // answer to arrive and be counted.
    Pump([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(answers.size(), 1u);
    // EXPECT does not stop the function, so an empty list can still get here and must not be
    // indexed.
    return answers.empty() ? Token() : answers[0];
  }

  // The order of the record is kept, so index n is the n-th call of that method since the test
  // began, refused calls included.
  std::vector<devserver::SeenCall> Seen(const std::string& method) {
    std::vector<devserver::SeenCall> calls;
    for (auto& call : api.audio->SeenCalls())
      if (call.method == method) calls.push_back(call);
    return calls;
  }

  // As a member it already exists when SetUp asks for its base URL, and being declared before the
  // manager it is also destroyed after it.
  LocalHttpServer http{"/access_token"};
  std::unique_ptr<QBAudioClientManager> manager;
};

TEST_F(AudioCalls, TheWebTokenRequestEscapesItsParametersAndOnlyA2xxBodyIsAToken) {
  http.Answer(200, "tok-123");
  // Each special character here would break an unescaped query: the & would end the channel
  // parameter early, and the last two bytes are one UTF-8 letter that has to be escaped byte by
  // byte.
  const std::string group = "group_channel_1 & x=y/\xc3\xbc";
  EXPECT_EQ(WebToken(group, 42), Token("tok-123"));
  std::vector<HttpAsked> asked = http.Asked();
  ASSERT_EQ(asked.size(), 1u);
  // The raw target shows the escaping itself, with a space as %20 and not as a plus sign. The
  // decoded parameters below show that the server gets the original text back.
  EXPECT_EQ(asked[0].target, "/access_token?channel=group_channel_1%20%26%20x%3Dy%2F%C3%BC&uid=42");
  EXPECT_EQ(asked[0].params.find("channel")->second, group);
  EXPECT_EQ(asked[0].params.find("uid")->second, "42");

  http.Answer(500, "<html>Application error</html>");
  // The uid is the largest 32-bit unsigned value, so passing it through a signed int on the way
  // would show up as -1 in the query.
  EXPECT_EQ(WebToken("g", 4294967295u), Token()) << "an error page is not a token";
  EXPECT_EQ(http.Asked().back().params.find("uid")->second, "4294967295");

  http.Answer(404, "not here");
  EXPECT_EQ(WebToken("g", 1), Token());
}

TEST_F(AudioCalls, AWebTokenRequestThatCannotConnectAnswersOnceWithNothing) {
  // Port 1 on the loopback is expected to have no listener, so the connection itself fails and
  // there is no HTTP status to judge.
  QBAudioClientManager unreachable(QBAudioSettings{{.host = "localhost", .port = server.port(), .caCertPem = {}}, "http://127.0.0.1:1"},
                                   env);
  std::vector<Token> answers;
  unreachable.GenerateHerokuTokenRequest("", "", "g", 1, [&](Token t) { answers.push_back(std::move(t)); });
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  // Comparing whole vectors checks both that there is a single answer and that it holds no token.
  EXPECT_EQ(answers, std::vector<Token>{Token()});

  // An address that is not HTTP also has to end in the callback, or a caller waiting for its token
  // would wait for ever.
  QBAudioClientManager notHttp(QBAudioSettings{{.host = "localhost", .port = server.port(), .caCertPem = {}}, "file:///etc"}, env);
  answers.clear();
  notHttp.GenerateHerokuTokenRequest("", "", "g", 1, [&](Token t) { answers.push_back(std::move(t)); });
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<Token>{Token()});
}

TEST_F(AudioCalls, TokenCallsGoWithoutHeadersUntilASessionAndActionTokensAreNumbered) {
  // Only the player id varies between these calls; the channel is group-1 in each, which the grant
  // is later compared with.
  auto voiceToken = [&](const std::string& player) {
    return Await<QBAPIResponse<std::string>>(
        [&](auto done) { manager->GenerateAgoraTokenRequest("platform", player, "42", 1, "group-1", std::move(done)); });
  };
  QBAPIResponse<std::string> early = voiceToken("nobody");
  EXPECT_EQ(early.Status(), api::UNKNOWN_ERROR) << "the server wants a session";
  EXPECT_EQ(early.Response(), "");
  // The refused call did reach the server, so the missing session was judged there and not by the
  // client.
  ASSERT_EQ(Seen("GenerateAgoraToken").size(), 1u);
  EXPECT_FALSE(Seen("GenerateAgoraToken")[0].authorization);
  EXPECT_FALSE(Seen("GenerateAgoraToken")[0].clientTime);

  Guest ann = NewGuest("device-ann");
  // Voice tokens are for members of a running call whose group id names the channel.
  EXPECT_EQ(voiceToken(ann.id).Status(), api::INVALID_PLAYER);
  // The token request names the channel as group-1, while the chat group and the call carry the
  // same name behind the prefix group_channel_.
  Group("group_channel_group-1", {ann.id});
  ASSERT_TRUE(Await<Bool>([&](auto d) { manager->StartCall("group_channel_group-1", "{}", std::move(d)); }).Response());
  QBAPIResponse<std::string> token = voiceToken(ann.id);
  EXPECT_TRUE(token.IsSuccess());
  // Opaque, and kept bound to the channel and the player.
  ASSERT_TRUE(token.Response().starts_with("vt-")) << token.Response();
  std::optional<devserver::VoiceGrant> grant = api.audio->VoiceGrantOf(token.Response());
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->channel, "group-1");
  EXPECT_EQ(grant->player, ann.id);
  EXPECT_NE(voiceToken(ann.id).Response(), token.Response()) << "each token is drawn afresh";
  // Index 2 is the first granted call: 0 went out without a session, 1 came before the group
  // existed, and 3 is the repeat just above.
  EXPECT_EQ(Seen("GenerateAgoraToken")[2].authorization, "Bearer " + ann.token);

  // Three requests in a row: a good one, one for another player's id, and one with an empty
  // target. They are numbered 1, 2 and 3, and as the second is refused, the server keeps just 1
  // and 3.
  for (int i = 0; i < 3; ++i) {
    (void)Await<QBAPIResponse<std::string>>([&](auto done) {
      manager->GenerateTokenRequest("platform", i == 1 ? "someone-else" : ann.id, QBAudioClientManager::JoinTokenAction,
                                    "sip:a", i == 2 ? "" : "sip:b", std::move(done));
    });
  }
  std::vector<api::GenerateTokenRequest> asked = api.audio->TokenRequests();
  ASSERT_EQ(asked.size(), 2u) << "the stranger's request is refused before it is kept";
  EXPECT_EQ(asked[0].serial(), 1);
  EXPECT_EQ(asked[1].serial(), 3) << "a number is used up whatever the outcome";
  EXPECT_EQ(asked[1].touri(), "");
}

TEST_F(AudioCalls, ACallRecordIsStartedClaimedUpdatedAndEndedByItsAdmin) {
  Guest ann = NewGuest("device-ann");
  Guest bob = NewGuest("device-bob");
  // The session is switched before the call starts, so each step below goes out as the guest named
  // in it.
  auto call = [&](const Guest& who, auto start) {
    ActAs(who);
    return Await<Bool>(start);
  };
  // This does not switch the session, so it asks as whoever acted last.
  auto status = [&]() {
    return Await<QBAPIResponse<std::optional<api::CallStatusReply>>>(
        [&](auto done) { manager->CallStatus("g-1", std::move(done)); });
  };

  Group("g-1", {ann.id, bob.id});
  ActAs(ann);
  EXPECT_EQ(status().Status(), api::AUDIO_CALL_STATUS_NOT_FOUND);
  EXPECT_TRUE(status().Response()) << "the reply is handed over whatever its code";
  EXPECT_TRUE(call(ann, [&](auto d) { manager->StartCall("g-1", "{}", std::move(d)); }).Response());
  EXPECT_EQ(call(bob, [&](auto d) { manager->StartCall("g-1", "{}", std::move(d)); }).Status(),
            api::AUDIO_START_CALL_ALREADY_STARTED);
  // Bob's refused start has changed nothing: the record still names Ann, who started the call.
  EXPECT_EQ(status().Response()->adminid(), ann.id);
  EXPECT_EQ(Seen("StartCall")[0].authorization, "Bearer " + ann.token);
  EXPECT_TRUE(Seen("StartCall")[0].clientTime);

  EXPECT_EQ(call(bob, [&](auto d) { manager->UpdateCall("g-1", "{}", std::move(d)); }).Status(),
            api::AUDIO_UPDATE_CALL_UNAUTHORIZED);
  // The second argument has to name the admin the record holds at that moment. Ann holds it, so
  // "someone" is refused, and the next claim, which gives her id, moves the role to Bob.
  EXPECT_EQ(call(bob, [&](auto d) { manager->ClaimAdmin("g-1", "someone", "{}", std::move(d)); }).Status(),
            api::AUDIO_CLAIM_ADMIN_INCONSISTENT);
  EXPECT_TRUE(call(bob, [&](auto d) { manager->ClaimAdmin("g-1", ann.id, R"({"admin":"bob"})", std::move(d)); }).Response());
  // The role has moved and is not shared: Ann, who started the call, can no longer end it, while
  // Bob's update and end go through.
  EXPECT_EQ(call(ann, [&](auto d) { manager->EndCall("g-1", std::move(d)); }).Status(), api::AUDIO_END_CALL_UNAUTHORIZED);
  EXPECT_TRUE(call(bob, [&](auto d) { manager->UpdateCall("g-1", R"({"n":2})", std::move(d)); }).Response());
  EXPECT_EQ(api.audio->Call("g-1")->dataAsJson, R"({"n":2})");
  EXPECT_TRUE(call(bob, [&](auto d) { manager->EndCall("g-1", std::move(d)); }).Response());
  EXPECT_FALSE(api.audio->Call("g-1"));

  // A refusal of the credentials is code 2 here, with no session event.
  QBPlayerClient::SetToken("not-a-session");
  Bool refused = Await<Bool>([&](auto d) { manager->StartCall("g-2", "{}", std::move(d)); });
  EXPECT_EQ(refused.Status(), api::UNKNOWN_ERROR);
  EXPECT_EQ(refused.StatusMessage(), kGeneric);
  EXPECT_EQ(sessionFailures, 0);
  // A failed call has no reply to hand over, unlike the not-found answer at the top of the test,
  // which came with one.
  auto failedStatus = status();
  EXPECT_EQ(failedStatus.Status(), api::UNKNOWN_ERROR);
  EXPECT_FALSE(failedStatus.Response());

  // After Dispose a call still has to answer, or Await would not get its result; it ends with the
  // same generic message.
  manager->Client().Dispose();
  EXPECT_EQ(Await<Bool>([&](auto d) { manager->EndCall("g-2", std::move(d)); }).StatusMessage(), kGeneric);
}

}  // namespace
}  // namespace quenbrook::testing
