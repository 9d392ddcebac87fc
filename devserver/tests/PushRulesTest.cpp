// Who may push to whom, what an inbox keeps, and what the push hub's tokens and streams prove:
// through the wire, against a stand-in in the test's process.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/message.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/MessageService.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/push/proto/push.grpc.pb.h"

namespace devserver {
namespace {

using testing::DevicePlayer;
using testing::kCallLimit;

// Sets a point in time, not a duration per read: on a stream it bounds the whole life, so a Read
// that nothing answers returns false after kCallLimit instead of hanging the test.
void limit(grpc::ClientContext& context) { context.set_deadline(std::chrono::system_clock::now() + kCallLimit); }

// The server runs in the test's process, so a test can set up friendships, groups and chats
// directly through api_ and then check their effect over the wire. gtest builds a new fixture for
// each test, so counts of kept messages start from nothing.
class PushRules : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    channel_ = testing::trustingChannel(server_);
    ann_ = testing::registerDevicePlayer(channel_, "device-ann", "");
    bob_ = testing::registerDevicePlayer(channel_, "device-bob", "");
    ASSERT_FALSE(ann_.id.empty());
    ASSERT_FALSE(bob_.id.empty());
  }

  // Returns the call's gRPC status, where refusals show up; the code inside the reply is separate
  // and is seen only by passing `reply`. Receivers go out exactly as listed, duplicates included.
  grpc::Status push(const DevicePlayer& from, const std::vector<std::string>& to, const std::string& json,
                    api::SendPushReply* reply = nullptr) {
    api::SendPushRequest request;
    request.set_playerid(from.id);
    for (const std::string& id : to) request.add_toplayerids(id);
    request.set_templateid("REQUEST-MSG");
    request.set_dataasjson(json);
    api::SendPushReply answer;
    grpc::ClientContext context;
    limit(context);
    context.AddMetadata("authorization", "Bearer " + from.session);
    grpc::Status status = api::Message::NewStub(channel_)->SendPush(&context, request, reply ? reply : &answer);
    return status;
  }

  std::vector<api::PlayerMessage> inbox(const DevicePlayer& of) {
    api::GetMessagesRequest request;
    request.set_playerid(of.id);
    api::GetMessagesReply reply;
    grpc::ClientContext context;
    limit(context);
    context.AddMetadata("authorization", "Bearer " + of.session);
    EXPECT_TRUE(api::Message::NewStub(channel_)->GetMessages(&context, request, &reply).ok());
    return {reply.messages().begin(), reply.messages().end()};
  }

  // Members are destroyed in reverse order, so the channel is released before the server it talks
  // to.
  BackendServer server_;
  BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  DevicePlayer ann_, bob_;
};

// The steps build on each other: a friendship, then a group, then a call each open one more way
// through, and the inbox counts at the end add up what got through on the way.
TEST_F(PushRules, APushReachesFriendsGroupAndCallMembersAndAStrangerOrMadeUpIdRefusesItWhole) {
  const std::string json = R"({"title":"Play?"})";
  grpc::Status stranger = push(ann_, {bob_.id}, json);
  EXPECT_EQ(stranger.error_code(), grpc::StatusCode::PERMISSION_DENIED);
  EXPECT_NE(stranger.error_message().find(bob_.id), std::string::npos) << stranger.error_message();

  api_.social->MakeFriends(ann_.id, bob_.id);
  // Bob is a friend by now, so the made-up id alone causes the refusal.
  EXPECT_EQ(push(ann_, {bob_.id, "p-madeup"}, json).error_code(), grpc::StatusCode::PERMISSION_DENIED);
  EXPECT_EQ(api_.messages->KeptMessages(), 0u) << "a refused push leaves no message, not even for its friends";
  api::SendPushReply sent;
  ASSERT_TRUE(push(ann_, {bob_.id}, json, &sent).ok());
  EXPECT_EQ(sent.status().code(), api::SUCCESS);

  // Cy is no friend: a group both are in, or a running call, lets the push through.
  DevicePlayer cy = testing::registerDevicePlayer(channel_, "device-cy", "");
  const std::string tagged = R"({"title":"Play?","tag":"g-1"})";
  EXPECT_EQ(push(ann_, {cy.id}, tagged).error_code(), grpc::StatusCode::PERMISSION_DENIED);
  api_.messages->SetGroupMembers("g-1", {ann_.id, cy.id});
  // The two receivers pass on different grounds: Cy as a member of g-1, which the tag names, and
  // Bob as a friend, since he is not in that group.
  EXPECT_TRUE(push(ann_, {cy.id, bob_.id}, tagged).ok());
  EXPECT_EQ(push(ann_, {cy.id}, json).error_code(), grpc::StatusCode::PERMISSION_DENIED) << "untagged, no group";

  // A call's members are its group's, never whom its record names.
  DevicePlayer dee = testing::registerDevicePlayer(channel_, "device-dee", "");
  jollivo::chat::Request group;
  // The call below takes this url as its id, which is how it comes by its members: Ann, who makes
  // the group, and Cy. Dee appears just in the call's record.
  group.mutable_create()->set_url("chat-7");
  group.mutable_create()->add_userids(cy.id);
  ASSERT_EQ(api_.chat->act(ann_.id, group).code(), jollivo::chat::OK);
  api::StartCallRequest call;
  call.set_callid("chat-7");
  call.set_dataasjson(R"({"invited":[")" + dee.id + R"("]})");
  api::StartCallReply started;
  grpc::ClientContext context;
  limit(context);
  context.AddMetadata("authorization", "Bearer " + ann_.session);
  ASSERT_TRUE(api::Audio::NewStub(channel_)->StartCall(&context, call, &started).ok());
  ASSERT_EQ(started.status().code(), api::SUCCESS);
  // The same untagged push to Cy was refused before the call started, so the running call is what
  // lets it through.
  EXPECT_TRUE(push(ann_, {cy.id}, json).ok());
  EXPECT_EQ(push(ann_, {dee.id}, json).error_code(), grpc::StatusCode::PERMISSION_DENIED);
  // Cy has the tagged push and the one during the call; Bob has the first one as a friend and the
  // tagged one. The refused pushes added nothing.
  EXPECT_EQ(inbox(cy).size(), 2u);
  EXPECT_EQ(inbox(bob_).size(), 2u);
}

TEST_F(PushRules, ALargePushIsRefusedAndAnInboxKeepsItsLatestMessagesOnly) {
  api_.social->MakeFriends(ann_.id, bob_.id);
  // The filler alone fills kMaxDataBytes, and the JSON around it adds 12 more bytes, so the data
  // is just over the limit.
  const std::string large = R"({"title":")" + std::string(MessageStore::kMaxDataBytes, 'x') + R"("})";
  EXPECT_EQ(push(ann_, {bob_.id}, large).error_code(), grpc::StatusCode::INVALID_ARGUMENT);
  // Repeating one friend's id rules out a refusal for want of friendship: the length of the list
  // is what counts, even when it names a single player.
  std::vector<std::string> many(MessageStore::kMaxReceivers + 1, bob_.id);
  EXPECT_EQ(push(ann_, many, "{}").error_code(), grpc::StatusCode::INVALID_ARGUMENT);

  // Titles run from 0 to sent - 1. With 20 more than the inbox holds, 0 to 19 are dropped, so the
  // oldest one kept is "20" and the list comes back oldest first.
  const size_t sent = MessageStore::kInboxMessages + 20;
  for (size_t i = 0; i < sent; ++i)
    ASSERT_TRUE(push(ann_, {bob_.id}, R"({"title":")" + std::to_string(i) + R"("})").ok());
  std::vector<api::PlayerMessage> kept = inbox(bob_);
  ASSERT_EQ(kept.size(), MessageStore::kInboxMessages);
  EXPECT_EQ(kept.front().dataasjson(), R"({"title":"20"})");
  EXPECT_EQ(kept.back().dataasjson(), R"({"title":")" + std::to_string(sent - 1) + R"("})");
  // Counts the whole store, so the dropped messages are really gone and not just left out of the
  // reply.
  EXPECT_EQ(api_.messages->KeptMessages(), MessageStore::kInboxMessages);
}

// Register and Listen carry no session token here; a device is known to the hub by its id together
// with its push token.
class HubStreams : public PushRules {
 protected:
  std::string registerDevice(const std::string& device, const std::string& known = "") {
    jollivo::push::RegisterRequest request;
    request.set_deviceid(device);
    request.set_knowntoken(known);
    jollivo::push::RegisterReply reply;
    grpc::ClientContext context;
    limit(context);
    EXPECT_TRUE(jollivo::push::PushHub::NewStub(channel_)->Register(&context, request, &reply).ok());
    return reply.token();
  }

  // A stream that is open once the hub has taken it: a push sent to it arrives.
  struct Stream {
    // The reader uses this context until it is gone, so the context is declared first and
    // destroyed last. It can't be moved either, hence the Stream on the heap.
    grpc::ClientContext context;
    std::unique_ptr<grpc::ClientReader<jollivo::push::Push>> reader;
  };
  // Returns without waiting for the hub's verdict: a refused stream shows itself when Read returns
  // false and Finish gives the status.
  std::unique_ptr<Stream> listen(const std::string& token, const std::string& device) {
    auto stream = std::make_unique<Stream>();
    limit(stream->context);
    jollivo::push::ListenRequest request;
    request.set_token(token);
    request.set_deviceid(device);
    stream->reader = jollivo::push::PushHub::NewStub(channel_)->Listen(&stream->context, request);
    return stream;
  }
  // Sends a push to the token's device and reads it from the stream.
  void deliver(Stream& stream, const std::string& token, const std::string& title) {
    // Goes straight to the hub, past SendPush and its rules on who may push to whom. A failed
    // ASSERT_TRUE below leaves this helper but not the test that called it.
    api_.push->Send("someone", token, R"({"title":")" + title + R"("})");
    jollivo::push::Push push;
    ASSERT_TRUE(stream.reader->Read(&push));
    EXPECT_EQ(push.title(), title);
  }
};

TEST_F(HubStreams, TokensAreDrawnAtRandomAndOneSaysNothingOfAnother) {
  std::set<std::string> tokens;
  for (int i = 0; i < 50; ++i) tokens.insert(registerDevice("device-" + std::to_string(i)));
  EXPECT_EQ(tokens.size(), 50u);
  for (const std::string& token : tokens) {
    EXPECT_EQ(token.size(), std::string("push-").size() + PushHub::kTokenLength);
    EXPECT_EQ(token.rfind("push-", 0), 0u);
  }
  // Neighbours share no more than chance would: no counter, no common stem.
  size_t same = 0, compared = 0;
  // The set is sorted, so neighbours are the tokens with the most alike beginnings, the hardest
  // case for this check. Index 5 skips "push-"; 50 tokens make 49 pairs, and fewer than one in ten
  // of the compared characters may match.
  for (auto a = tokens.begin(), b = std::next(a); b != tokens.end(); ++a, ++b)
    for (size_t i = 5; i < a->size(); ++i, ++compared) same += (*a)[i] == (*b)[i];
  EXPECT_LT(same * 10, compared) << same << " of " << compared << " characters alike";
  // A guess of the shape, or the old counter's, is no device's.
  for (const std::string& guess : std::vector<std::string>{"push-1", "push-2", "push-" + std::string(PushHub::kTokenLength, 'a')}) {
    auto stream = listen(guess, "device-1");
    jollivo::push::Push push;
    EXPECT_FALSE(stream->reader->Read(&push));
    EXPECT_EQ(stream->reader->Finish().error_code(), grpc::StatusCode::NOT_FOUND) << guess;
  }
}

TEST_F(HubStreams, ANewListenerOrARegistrationWithoutTheTokenTellsTheOldStreamWhy) {
  const std::string token = registerDevice("device-a");
  auto first = listen(token, "device-a");
  deliver(*first, token, "one");
  auto second = listen(token, "device-a");
  jollivo::push::Push push;
  // This Read blocks until the hub ends the first stream, so the next push can't go to the old
  // listener. Sending "two" before it would leave open which stream gets it.
  EXPECT_FALSE(first->reader->Read(&push));  // ends once the second stream has taken over
  grpc::Status told = first->reader->Finish();
  EXPECT_EQ(told.error_code(), grpc::StatusCode::ABORTED);
  EXPECT_EQ(told.error_message(), "another listener took this device's stream over");
  deliver(*second, token, "two");

  // Its id without its token is no proof: it gets another token, and the old one's stream ends.
  EXPECT_EQ(registerDevice("device-a", token), token);
  const std::string other = registerDevice("device-a");
  EXPECT_NE(other, token);
  EXPECT_FALSE(second->reader->Read(&push));
  EXPECT_EQ(second->reader->Finish().error_code(), grpc::StatusCode::ABORTED);
  // A replaced token is answered like one that was never given out, NOT_FOUND, whereas a stream
  // cut off while open ends with ABORTED.
  auto stale = listen(token, "device-a");
  EXPECT_FALSE(stale->reader->Read(&push));
  EXPECT_EQ(stale->reader->Finish().error_code(), grpc::StatusCode::NOT_FOUND);
}

// SetUp registered Ann from "device-ann", so that name is her profile id, and the device id sent
// along has to match it. A refusal comes in the reply's status while the call itself succeeds,
// which is why the helper expects ok() in all cases.
TEST_F(PushRules, ADeviceAccountIsRestoredOnItsOwnDeviceOnly) {
  auto restore = [&](const std::string& device) {
    api::ProfileRestoreRequest request;
    request.set_type(api::ANDROID_DEVICE);
    request.set_profileid("device-ann");
    request.set_deviceid(device);
    api::ProfileRestoreReply reply;
    grpc::ClientContext context;
    limit(context);
    EXPECT_TRUE(api::Player::NewStub(channel_)->RestoreProfile(&context, request, &reply).ok());
    return reply;
  };
  api::ProfileRestoreReply stranger = restore("device-other");
  EXPECT_EQ(stranger.status().code(), api::PLAYER_RESTOREPROFILE_PROOF_VALIDATION_FAILED);
  EXPECT_FALSE(stranger.has_profile());
  EXPECT_EQ(restore("").status().code(), api::PLAYER_RESTOREPROFILE_PROOF_VALIDATION_FAILED);
  api::ProfileRestoreReply own = restore("device-ann");
  EXPECT_EQ(own.status().code(), api::SUCCESS);
  EXPECT_EQ(own.profile().playerid(), ann_.id);
}

}  // namespace
}  // namespace devserver
