// Who may do what to a voice call, over the wire: the Audio service's calls and voice tokens,
// and the voice hub's registration, each asked by the call's owner, a member of its group, a
// player outside it, a call without a session and a call with another player's session.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "devserver/voice/VoiceHub.h"
#include "sdk/voice/VoiceEngine.h"

namespace devserver {
namespace {

constexpr const char* kGroup = "group_channel_g7";  // its voice channel is "g7"
constexpr int kRefusedCall = -1;                    // the call itself failed (no session)

// The order matches kActorNames, which the table test indexes by actor. A new actor needs a name
// there, a case in sessionOf and playerOf, a place in that test's loop and an entry in each
// operation's answers, since at() throws on a missing one.
enum Actor { kOwner, kMember, kOutsider, kNoSession, kOthersSession };
const char* const kActorNames[] = {"owner", "member", "outsider", "no session", "another's session"};

// Ann's group with Bob, whose call Ann started with a record that names Cy.
class CallRights : public ::testing::Test {
 public:  // the operations' table reaches them through the fixture
  void SetUp() override {
    // Set before the server exists, so that everything it stamps uses the manual time. The
    // deadlines of the test's own calls are on the system clock and are not affected.
    ServerClock::setManual(0, 1'704'067'200'000);
    // The table test runs SetUp again for each case: the stopped server of the case before is
    // replaced here, and the channel, stub and players are then made anew, so no session or id may
    // be carried over from one case to the next.
    server_ = std::make_unique<BackendServer>();
    api_ = addBackendApi(*server_);
    ASSERT_EQ(server_->start(), "");
    channel_ = testing::trustingChannel(*server_);
    audio_ = api::Audio::NewStub(channel_);
    for (testing::DevicePlayer* player : {&ann_, &bob_, &cy_}) {
      *player = testing::registerDevicePlayer(channel_, "device-" + std::to_string(player - &ann_), "");
      ASSERT_FALSE(player->id.empty());
    }
    // The group must exist before the call, because only its members may start one under its id.
    ASSERT_TRUE(testing::groupAs(channel_, ann_, kGroup, {bob_.id}));
    // The record names Cy, who is not in the group, so the outsider's refusals also show that
    // being named in a record gives no right to the call.
    ASSERT_EQ(start(ann_.session, kGroup, R"({"invited":[")" + cy_.id + R"("]})"), 0);
  }
  // Also runs when SetUp failed partway, hence the null check. The clock is process-wide, so it is
  // handed back for the tests that follow.
  void TearDown() override {
    if (server_) server_->stop();
    ServerClock::useSystem();
  }

  // The session the actor calls with, and the player its requests name.
  std::string sessionOf(Actor actor) const {
    switch (actor) {
      case kOwner: return ann_.session;
      case kMember: return bob_.session;
      case kOutsider:
      case kOthersSession: return cy_.session;
      case kNoSession: return "";
    }
    return "";
  }
  std::string playerOf(Actor actor) const {
    switch (actor) {
      case kOwner: return ann_.id;
      case kMember:
      case kOthersSession: return bob_.id;  // Bob named, Cy's session presented
      case kOutsider: return cy_.id;
      // Names Bob, who would be allowed, so a refusal can only come from the missing session and
      // not from the name.
      case kNoSession: return bob_.id;
    }
    return "";
  }

  // Folds two kinds of refusal into one int. A gRPC failure, a timeout included, gives
  // kRefusedCall; a call that got through gives the code inside its reply, 0 for success. Ending
  // the call without a session gives -1, while Bob's attempt is an OK gRPC call carrying
  // AUDIO_END_CALL_UNAUTHORIZED.
  template <class Request, class Reply>
  int call(grpc::Status (api::Audio::Stub::*method)(grpc::ClientContext*, const Request&, Reply*),
           const std::string& session, const Request& request, Reply& reply) {
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    // An empty session sends no header at all, rather than a "Bearer " with nothing after it.
    if (!session.empty()) context.AddMetadata("authorization", "Bearer " + session);
    grpc::Status status = ((*audio_).*method)(&context, request, &reply);
    return status.ok() ? reply.status().code() : kRefusedCall;
  }
  int start(const std::string& session, const std::string& callId, const std::string& data = "{}") {
    api::StartCallRequest request;
    request.set_callid(callId);
    request.set_dataasjson(data);
    api::StartCallReply reply;
    return call(&api::Audio::Stub::StartCall, session, request, reply);
  }
  int end(const std::string& session, const std::string& callId = kGroup) {
    api::EndCallRequest request;
    request.set_callid(callId);
    api::EndCallReply reply;
    return call(&api::Audio::Stub::EndCall, session, request, reply);
  }
  // The token's code; `token` gets the token when one is given.
  int voiceToken(const std::string& session, const std::string& player, const std::string& channel,
                 std::string* token = nullptr) {
    api::GenerateAgoraTokenRequest request;
    request.set_gameid("platform");
    request.set_playerid(player);
    request.set_agorauid("0");
    request.set_role(1);
    request.set_channelname(channel);
    api::GenerateAgoraTokenReply reply;
    const int code = call(&api::Audio::Stub::GenerateAgoraToken, session, request, reply);
    // Copied whatever the code is, so a caller must check for 0 before using the token.
    if (token) *token = reply.token();
    return code;
  }
  // The voice hub's answer to a registration of `account` with the session, on a fresh stream.
  int registerAtHub(const std::string& session, const std::string& account) {
    // Speaks to the hub object directly, without a network stream. The session travels inside the
    // request, so a missing one is answered by the hub with sdk::voice::kRefused, and not with
    // kRefusedCall as in the Audio calls.
    VoiceHub& hub = *api_.voice;
    const VoiceHub::PeerId peer = hub.Connect("127.0.0.1:1", {});
    jollivo::voice::Request request;
    request.set_id(1);
    request.mutable_register_()->set_appid("app");
    request.mutable_register_()->set_account(account);
    request.mutable_register_()->set_session(session);
    hub.Handle(peer, request);
    int code = kRefusedCall;
    // Drains all that is due and keeps only the reply to request 1. Nothing waits here: if no such
    // reply is due once Handle returns, the result stays kRefusedCall.
    while (std::optional<jollivo::voice::Event> event = hub.TakeDue(peer))
      if (event->has_reply() && event->reply().id() == 1) code = event->reply().code();
    hub.Disconnected(peer);
    return code;
  }

  // Declared first, so destroyed last, after the stub and the channel that lead to it.
  std::unique_ptr<BackendServer> server_;
  BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::unique_ptr<api::Audio::Stub> audio_;
  testing::DevicePlayer ann_, bob_, cy_;
};

// Eight operations by five actors make 40 cases, each on a fixture of its own, so the order of the
// rows does not matter.
TEST_F(CallRights, EachOperationIsTheirsTheRulesNameAndEveryoneElseIsRefused) {
  struct Operation {
    const char* name;
    std::function<int(CallRights&, Actor)> ask;
    std::map<Actor, int> answers;  // by actor
  };
  const int kInvalidPlayer = api::INVALID_PLAYER;
  const Operation operations[] = {
      {"start the group's call once it ended",
       [](CallRights& t, Actor a) {
         // SetUp's call is still running and would get a new start refused as already started;
         // ended first, the answer depends on the actor alone.
         EXPECT_EQ(t.end(t.ann_.session), 0);
         return t.start(t.sessionOf(a), kGroup);
       },
       {{kOwner, 0},
        {kMember, 0},
        {kOutsider, api::AUDIO_START_CALL_UNAUTHORIZED},
        {kNoSession, kRefusedCall},
        {kOthersSession, api::AUDIO_START_CALL_UNAUTHORIZED}}},
      {"read the call",
       [](CallRights& t, Actor a) {
         api::CallStatusRequest request;
         request.set_callid(kGroup);
         api::CallStatusReply reply;
         const int code = t.call(&api::Audio::Stub::CallStatus, t.sessionOf(a), request, reply);
         // Checks both directions: SetUp's record is not empty, so an allowed read must bring it,
         // and a refused one must bring nothing, even when the refusal carries a reply.
         EXPECT_EQ(reply.dataasjson().empty(), code != 0) << "data only for members";
         return code;
       },
       {{kOwner, 0},
        {kMember, 0},
        {kOutsider, api::AUDIO_CALL_STATUS_UNAUTHORIZED},
        {kNoSession, kRefusedCall},
        {kOthersSession, api::AUDIO_CALL_STATUS_UNAUTHORIZED}}},
      {"claim the call",
       [](CallRights& t, Actor a) {
         api::ClaimAdminRequest request;
         request.set_callid(kGroup);
         // Ann is named whoever asks, so Bob's claim succeeds on his own membership although it
         // names someone else.
         request.set_adminid(t.ann_.id);
         request.set_dataasjson("{}");
         api::ClaimAdminReply reply;
         return t.call(&api::Audio::Stub::ClaimAdmin, t.sessionOf(a), request, reply);
       },
       {{kOwner, 0},
        {kMember, 0},
        {kOutsider, api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED},
        {kNoSession, kRefusedCall},
        {kOthersSession, api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED}}},
      {"update the call",
       [](CallRights& t, Actor a) {
         // Stricter than a claim: membership is not enough. Ann both made the group and started
         // the call, so this row does not tell which of the two gives her the right.
         api::UpdateCallRequest request;
         request.set_callid(kGroup);
         request.set_dataasjson("{}");
         api::UpdateCallReply reply;
         return t.call(&api::Audio::Stub::UpdateCall, t.sessionOf(a), request, reply);
       },
       {{kOwner, 0},
        {kMember, api::AUDIO_UPDATE_CALL_UNAUTHORIZED},
        {kOutsider, api::AUDIO_UPDATE_CALL_UNAUTHORIZED},
        {kNoSession, kRefusedCall},
        {kOthersSession, api::AUDIO_UPDATE_CALL_UNAUTHORIZED}}},
      {"end the call", [](CallRights& t, Actor a) { return t.end(t.sessionOf(a)); },
       {{kOwner, 0},
        {kMember, api::AUDIO_END_CALL_UNAUTHORIZED},
        {kOutsider, api::AUDIO_END_CALL_UNAUTHORIZED},
        {kNoSession, kRefusedCall},
        {kOthersSession, api::AUDIO_END_CALL_UNAUTHORIZED}}},
      {"a voice token for the call's channel",
       [](CallRights& t, Actor a) { return t.voiceToken(t.sessionOf(a), t.playerOf(a), "g7"); },
       {{kOwner, 0},
        {kMember, 0},
        {kOutsider, kInvalidPlayer},
        {kNoSession, kRefusedCall},
        {kOthersSession, kInvalidPlayer}}},
      {"a voice token for a channel the call's ends with",
       [](CallRights& t, Actor a) { return t.voiceToken(t.sessionOf(a), t.playerOf(a), "7"); },
       {{kOwner, kInvalidPlayer},
        {kMember, kInvalidPlayer},
        {kOutsider, kInvalidPlayer},
        {kNoSession, kRefusedCall},
        {kOthersSession, kInvalidPlayer}}},
      {"register the player's account at the voice hub",
       [](CallRights& t, Actor a) { return t.registerAtHub(t.sessionOf(a), t.playerOf(a)); },
       {{kOwner, sdk::voice::kOk},
        {kMember, sdk::voice::kOk},
        {kOutsider, sdk::voice::kOk},
        {kNoSession, sdk::voice::kRefused},
        {kOthersSession, sdk::voice::kRefused}}},
  };
  for (const Operation& operation : operations) {
    for (Actor actor : {kOwner, kMember, kOutsider, kNoSession, kOthersSession}) {
      // The framework has already run SetUp once and will run TearDown after the last case, so
      // this order keeps the two paired.
      TearDown();
      SetUp();  // fresh for each: a claim or an end changes the call
      // A failed ASSERT inside SetUp only returns from SetUp; without this check the operation
      // would run on a half-made fixture. A wrong answer below is not fatal, so the remaining
      // cases still run.
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(operation.ask(*this, actor), operation.answers.at(actor))
          << operation.name << " by " << kActorNames[actor];
    }
  }
}

TEST_F(CallRights, AStrangersOwnCallNeverReachesTheGroupsChannelNorLocksItOut) {
  // Cy's own group whose voice channel ends with the group's: his call is his, the group's
  // channel is not.
  ASSERT_TRUE(testing::groupAs(channel_, cy_, "group_channel_x-g7", {}));
  EXPECT_EQ(start(cy_.session, "group_channel_x-g7"), 0);
  EXPECT_EQ(voiceToken(cy_.session, cy_.id, "x-g7"), 0);
  // The channel must match whole: "x-g7" ends with "g7", yet a token for the one gives nothing on
  // the other.
  EXPECT_EQ(voiceToken(cy_.session, cy_.id, "g7"), api::INVALID_PLAYER);
  // A group of his named so its channel is the running call's: his call is refused.
  ASSERT_TRUE(testing::groupAs(channel_, cy_, "g7", {}));
  // The ids "g7" and "group_channel_g7" differ but share the channel "g7". Ann's call holds it, so
  // Cy is refused as already started even though he owns his group, and the token stays refused
  // since he is no member of the running call.
  EXPECT_EQ(start(cy_.session, "g7"), api::AUDIO_START_CALL_ALREADY_STARTED);
  EXPECT_EQ(voiceToken(cy_.session, cy_.id, "g7"), api::INVALID_PLAYER);
  // Started first under a group's id by an outsider: refused, so the group starts its own.
  EXPECT_EQ(end(ann_.session), 0);
  // No call is running now, so this refusal is about membership and not about a channel in use.
  EXPECT_EQ(start(cy_.session, kGroup), api::AUDIO_START_CALL_UNAUTHORIZED);
  // Succeeds only if Cy's refused start left nothing behind that holds the id or the channel.
  EXPECT_EQ(start(bob_.session, kGroup), 0);
  EXPECT_EQ(api_.audio->Call(kGroup)->members, (std::set<std::string>{ann_.id, bob_.id}))
      << "the group's members, never whom a record names";
}

TEST_F(CallRights, AVoiceTokenEndsWithItsCallAndWithItsPlayersMembership) {
  std::string bobs, anns;
  ASSERT_EQ(voiceToken(bob_.session, bob_.id, "g7", &bobs), 0);
  ASSERT_EQ(voiceToken(ann_.session, ann_.id, "g7", &anns), 0);
  // Read once and used as the dividing line: a grant ending after it is live, one ending at or
  // before it is over.
  const int64_t now = ServerClock::unixMillis();
  EXPECT_GT(api_.audio->VoiceGrantOf(bobs)->endsMillis, now);

  jollivo::chat::Request leave;
  leave.mutable_leave()->set_url(kGroup);
  ASSERT_EQ(api_.chat->act(bob_.id, leave).code(), jollivo::chat::OK);
  // The grant can still be looked up after it ends; what changes is its end time. Ann's, checked
  // next, must not move with Bob's.
  EXPECT_LE(api_.audio->VoiceGrantOf(bobs)->endsMillis, now) << "Bob left the group";
  EXPECT_GT(api_.audio->VoiceGrantOf(anns)->endsMillis, now);
  ASSERT_EQ(end(ann_.session), 0);
  EXPECT_LE(api_.audio->VoiceGrantOf(anns)->endsMillis, now) << "the call ended";
}

}  // namespace
}  // namespace devserver
