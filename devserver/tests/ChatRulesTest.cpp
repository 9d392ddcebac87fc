// The chat hub's rules of rights and metadata, acted as each player in turn, and the backend's
// api.Chat over the same store, called over the wire with the players' sessions.
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "backend/proto/Protos/chat.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

namespace wire = jollivo::chat;

// A private group made by "creator" with "operator", "member", "sender" and "target", whose
// only operator is "operator"; "sender" has written one message.
struct Group {
  std::shared_ptr<ChatHub> hub = std::make_shared<ChatHub>(std::make_shared<PlayerStore>());
  std::string url = "group";
  int64_t messageId = 0;

  // Builds the group through the hub's own operations, so the tests start from a state that real
  // requests can reach. The creator isn't among the ids it names but becomes a member all the
  // same, which makes five.
  Group() {
    wire::Request create;
    wire::CreateChannel& ask = *create.mutable_create();
    ask.set_url(url);
    for (const char* id : {"operator", "member", "sender", "target"}) ask.add_userids(id);
    ask.add_operatorids("operator");
    EXPECT_EQ(hub->act("creator", create).code(), wire::OK);
    wire::Request send;
    send.mutable_send()->set_url(url);
    send.mutable_send()->set_text("hello");
    wire::Reply sent = hub->act("sender", send);
    EXPECT_EQ(sent.code(), wire::OK);
    // The hub chooses the id, so requests to edit or delete the message can be built only once the
    // group exists.
    messageId = sent.message().messageid();
  }
};

// One row of the table of rights: a request and the actors who may make it. The request is built
// from a given group because it needs that group's message id. An actor missing from the set must
// be refused with FORBIDDEN, not with some other code.
struct Right {
  const char* name;
  std::function<wire::Request(const Group&)> ask;
  std::set<std::string> allowed;
};

// The roles don't contain one another: the creator writes metadata but can't rename the channel or
// ban, the operator does those but can't write metadata, and neither edits or deletes what another
// member wrote.
const Right kRights[] = {
    {"update channel",
     [](const Group& g) {
       wire::Request r;
       r.mutable_update()->set_url(g.url);
       r.mutable_update()->set_name("renamed");
       return r;
     },
     {"operator"}},
    {"write metadata",
     [](const Group& g) {
       wire::Request r;
       r.mutable_setmetadata()->set_url(g.url);
       (*r.mutable_setmetadata()->mutable_entries())["lobby"] = "{}";
       return r;
     },
     {"creator"}},
    {"ban",
     [](const Group& g) {
       wire::Request r;
       r.mutable_ban()->set_url(g.url);
       // The banned player is not one of the actors the test below tries, so a ban never falls on
       // the one asking for it.
       r.mutable_ban()->set_userid("target");
       r.mutable_ban()->set_seconds(1);
       return r;
     },
     {"operator"}},
    {"edit",
     [](const Group& g) {
       wire::Request r;
       r.mutable_edit()->set_url(g.url);
       r.mutable_edit()->set_messageid(g.messageId);
       r.mutable_edit()->set_text("edited");
       return r;
     },
     {"sender"}},
    {"delete",
     [](const Group& g) {
       wire::Request r;
       r.mutable_delete_()->set_url(g.url);
       r.mutable_delete_()->set_messageid(g.messageId);
       return r;
     },
     {"sender"}},
    {"fetch private",
     [](const Group& g) {
       // Membership is what counts here, so the outsider alone is refused. "target" is a member
       // too, but the test doesn't try it as an actor and the set leaves it out.
       wire::Request r;
       r.mutable_get()->set_url(g.url);
       return r;
     },
     {"creator", "operator", "member", "sender"}},
};

// Tries each of the six requests as each of the five actors, thirty pairs in all, so a right
// granted too widely fails as surely as one withheld.
TEST(ChatHubRights, EachRightIsTheirsTheRulesNameAndEveryoneElseIsRefused) {
  for (const Right& right : kRights) {
    for (const char* actor : {"sender", "creator", "operator", "member", "outsider"}) {
      Group group;  // fresh for each: a ban or a deletion changes it
      const wire::Reply reply = group.hub->act(actor, right.ask(group));
      EXPECT_EQ(reply.code(), right.allowed.count(actor) ? wire::OK : wire::FORBIDDEN) << right.name << " by " << actor;
      // Compares two truths, so it checks both ways: a refusal must carry a text, and a success
      // must carry none.
      EXPECT_EQ(reply.error().empty(), reply.code() == wire::OK) << right.name << " by " << actor << ": a refusal says why";
    }
  }
}

// What a refusal says: the operation refused and why, never the secret it checked.
TEST(ChatHubRights, ARefusalNamesWhatWasRefusedAndWhyAndNoSecret) {
  Group group;
  // A public channel behind a code. Being public, it gets a wrong guess as far as the code check;
  // the private group turns an outsider away for being private, as a later case shows.
  wire::Request coded;
  coded.mutable_create()->set_url("coded");
  coded.mutable_create()->set_ispublic(true);
  coded.mutable_create()->set_accesscode("s3cret-code");
  ASSERT_EQ(group.hub->act("creator", coded).code(), wire::OK);
  // A case fills in an empty request and names the exact code and text expected. The texts are
  // compared whole, so rewording a refusal in the hub means changing it here as well.
  struct Case {
    const char* actor;
    std::function<void(wire::Request&)> ask;
    wire::Code code;
    const char* error;
  };
  const Case cases[] = {
      {"outsider", [&](wire::Request& r) { r.mutable_send()->set_url(group.url); }, wire::FORBIDDEN,
       "send refused: you are not a member of the channel"},
      {"member", [&](wire::Request& r) { r.mutable_get()->set_url("nowhere"); }, wire::NOT_FOUND,
       "get refused: no channel has that URL"},
      {"member",
       [&](wire::Request& r) {
         r.mutable_edit()->set_url(group.url);
         r.mutable_edit()->set_messageid(group.messageId);
         r.mutable_edit()->set_text("not mine");
       },
       wire::FORBIDDEN, "edit refused: only its sender edits a message; another member changes only an invite's status"},
      {"member",
       [&](wire::Request& r) {
         r.mutable_delete_()->set_url(group.url);
         // The group holds one message, so the next number up is an id it doesn't keep. The answer
         // is NOT_FOUND, although this member couldn't have deleted the existing message either.
         r.mutable_delete_()->set_messageid(group.messageId + 1);
       },
       wire::NOT_FOUND, "delete refused: the channel keeps no message of that id"},
      {"operator",
       [&](wire::Request& r) {
         r.mutable_setmetadata()->set_url(group.url);
         (*r.mutable_setmetadata()->mutable_entries())["lobby"] = "{}";
       },
       wire::FORBIDDEN, "setMetadata refused: only the channel's creator writes its metadata"},
      {"outsider",
       [&](wire::Request& r) {
         r.mutable_join()->set_url("coded");
         r.mutable_join()->set_accesscode("guess");
       },
       wire::WRONG_ACCESS_CODE, "join refused: the access code is wrong"},
      {"outsider", [&](wire::Request& r) { r.mutable_join()->set_url(group.url); }, wire::FORBIDDEN,
       "join refused: the channel is private: only its members invite others in"},
      {"creator",
       [&](wire::Request& r) {
         r.mutable_create()->set_url("crowd");
         // The names alone just reach the limit; the creator, who joins as well, is the one too
         // many.
         for (size_t i = 0; i < ChatHub::kMaxMembers; ++i) r.mutable_create()->add_userids("p" + std::to_string(i));
       },
       wire::FULL, "create refused: a channel has at most 100 members"},
      {"member", [&](wire::Request& r) { r.mutable_connect()->set_userid("member"); }, wire::INVALID,
       "connect refused: the hub serves no such operation on a connected stream"},
      {"member", [](wire::Request&) {}, wire::INVALID, "a request refused: it names no operation"},
  };
  for (const Case& c : cases) {
    wire::Request request;
    c.ask(request);
    const wire::Reply reply = group.hub->act(c.actor, request);
    EXPECT_EQ(reply.code(), c.code) << c.error;
    EXPECT_EQ(reply.error(), c.error);
    // Checked apart from the exact text, so even if a refusal and its expected text are changed
    // together, neither can come to quote the access code.
    EXPECT_EQ(reply.error().find("s3cret"), std::string::npos);
  }
}

// The "creator" entry is there before anyone writes metadata, can't be written by a request, and
// survives writes to other entries.
TEST(ChatHubRights, MetadataNamesItsCreatorAlwaysAndEachWriteMovesItsVersionOn) {
  Group group;
  wire::Request read;
  read.mutable_getmetadata()->set_url(group.url);
  wire::Reply before = group.hub->act("member", read);
  EXPECT_EQ(before.metadata().at("creator"), "creator");
  wire::Request forge;
  forge.mutable_setmetadata()->set_url(group.url);
  (*forge.mutable_setmetadata()->mutable_entries())["creator"] = "member";
  // The asker here is the creator, who does have the right to write metadata. The entry itself is
  // what can't be written, hence INVALID and not FORBIDDEN.
  EXPECT_EQ(group.hub->act("creator", forge).code(), wire::INVALID);
  wire::Request write;
  write.mutable_setmetadata()->set_url(group.url);
  (*write.mutable_setmetadata()->mutable_entries())["lobby"] = "{\"status\":1}";
  wire::Reply first = group.hub->act("creator", write);
  // The same request a second time changes no value, yet the version still moves by one: after a
  // first write that gives n, this one gives n + 1.
  wire::Reply second = group.hub->act("creator", write);
  EXPECT_EQ(second.metadataversion(), first.metadataversion() + 1);
  EXPECT_EQ(group.hub->act("member", read).metadata().at("creator"), "creator");
}

TEST(ChatHubBounds, OversizedTextsAndTooManyMembersAreRefused) {
  Group group;
  wire::Request send;
  send.mutable_send()->set_url(group.url);
  // One byte past the limit, from a player who may write in the group, so size is the only ground
  // for refusal. At 32 KiB that is 32,769 bytes.
  send.mutable_send()->set_text(std::string(ChatHub::kMaxTextBytes + 1, 'x'));
  const wire::Reply large = group.hub->act("sender", send);
  EXPECT_EQ(large.code(), wire::TOO_LARGE);
  EXPECT_EQ(large.error(), "send refused: a message's text and data are at most 32 KiB and its type at most 256 bytes");
  wire::Request crowd;
  crowd.mutable_create()->set_url("crowd");
  for (size_t i = 0; i < ChatHub::kMaxMembers; ++i) crowd.mutable_create()->add_userids("p" + std::to_string(i));
  EXPECT_EQ(group.hub->act("creator", crowd).code(), wire::FULL);
}

// The typing timer's thread holds the hub only for a round at a time, so a hub let go while
// typing waits to end goes at once, with what it holds: let go before the timer's first round,
// while a round holds it (the hub then goes on the timer's thread), or between rounds.
TEST(ChatHubTyping, AHubLetGoWhileTypingWaitsToEndIsGoneAtOnceWithWhatItHolds) {
  // The three moments differ in who holds the hub when the test lets go. Only the middle one needs
  // a round to be holding it, so only that one is tried more than once and has its thread checked.
  enum class LetGo { BeforeARound, WhileARoundHoldsIt, BetweenRounds };
  // A round may end between the look that finds it holding the hub and the letting go; the hub
  // then goes here, and the case is tried again until it went on the timer's thread.
  constexpr int kTriesWhileARoundHoldsIt = 50;
  for (const LetGo when : {LetGo::BeforeARound, LetGo::WhileARoundHoldsIt, LetGo::BetweenRounds}) {
    SCOPED_TRACE(static_cast<int>(when));
    bool wentOnTheTimersThread = false;
    const int tries = when == LetGo::WhileARoundHoldsIt ? kTriesWhileARoundHoldsIt : 1;
    for (int attempt = 0; attempt < tries && !wentOnTheTimersThread; ++attempt) {
      // Plain, not atomic: the deleter writes it before it sets storeGone, and the test reads it
      // only after seeing storeGone true, so that flag orders the two threads.
      std::thread::id goneOn;
      std::atomic<bool> storeGone = false;  // set on the thread that lets go of the hub last
      // The test keeps no pointer to the store, so the store goes when the hub lets go of it. The
      // deleter thus reports both that the hub's contents are gone and which thread destroyed
      // them.
      auto hub = std::make_shared<ChatHub>(
          std::shared_ptr<PlayerStore>(new PlayerStore, [&goneOn, &storeGone](PlayerStore* store) {
            delete store;
            goneOn = std::this_thread::get_id();
            storeGone = true;
          }));
      wire::Request create;
      create.mutable_create()->set_url("typed");
      create.mutable_create()->add_userids("reader");
      ASSERT_EQ(hub->act("typer", create).code(), wire::OK);
      wire::Request typing;
      typing.mutable_typing()->set_url("typed");
      // Typing that has started and not been stopped is what gives the timer something to wait
      // for; each case needs this state before the hub is let go.
      typing.mutable_typing()->set_started(true);
      ASSERT_EQ(hub->act("typer", typing).code(), wire::OK);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      // The test's own pointer makes the use count 1, so a higher count means that a round holds
      // the hub at that moment. The loop yields rather than sleeps, to catch a short hold, and the
      // time limit keeps it from spinning for good.
      if (when == LetGo::WhileARoundHoldsIt)
        while (hub.use_count() == 1 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      if (when == LetGo::BetweenRounds) std::this_thread::sleep_for(std::chrono::milliseconds(250));
      // A weak pointer can tell whether the hub is gone without keeping it alive.
      std::weak_ptr<ChatHub> watched = hub;
      // If nothing else holds the hub, its destructor runs inside this call, on this thread; if a
      // round holds it, the destructor runs when that round lets go, on the timer's thread.
      hub.reset();
      // A round that held it last lets go of it before that round ends.
      while (!storeGone && std::chrono::steady_clock::now() < until + std::chrono::seconds(1))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(watched.expired());
      ASSERT_TRUE(storeGone);
      // True ends the tries. False means that the round had already let go, so the next try builds
      // a new hub and store.
      wentOnTheTimersThread = goneOn != std::this_thread::get_id();
    }
    if (when == LetGo::WhileARoundHoldsIt) EXPECT_TRUE(wentOnTheTimersThread) << "no try let go of it during a round";
  }
}

// --- The backend's api.Chat, over the wire ---

class BackendChat : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is fixed before the channel is made, so its creation time is known: these
    // 1,704,067,200,000 milliseconds come back as 1,704,067,200 seconds in the last test.
    ServerClock::setManual(0, 1'704'067'200'000);
    api_ = addBackendApi(server_);
    ASSERT_EQ(server_.start(), "");
    channel_ = testing::trustingChannel(server_);
    // The order gives the players their parts: players_[0] makes the lobby and sends its message,
    // players_[1] is the other member, and players_[2] stays outside.
    for (const char* device : {"device-a", "device-b", "device-x"}) {
      players_.push_back(testing::registerDevicePlayer(channel_, device, ""));
      ASSERT_FALSE(players_.back().id.empty());
    }
    wire::Request create;
    create.mutable_create()->set_url("lobby");
    create.mutable_create()->add_userids(players_[1].id);
    ASSERT_EQ(api_.chat->act(players_[0].id, create).code(), wire::OK);
    wire::Request send;
    send.mutable_send()->set_url("lobby");
    send.mutable_send()->set_text("invite");
    // The record that the invite rules are tested against: another member may change the value of
    // "invstatus", while "creator" must stay as it is.
    send.mutable_send()->set_data("{\"invstatus\":0,\"creator\":\"a\"}");
    messageId_ = api_.chat->act(players_[0].id, send).message().messageid();
  }
  void TearDown() override {
    // The server stops while the manual clock still stands. The clock is set through static calls
    // and so outlives this fixture; without the return to system time, later tests in the same
    // process would run on the fixed one.
    server_.stop();
    ServerClock::useSystem();
  }

  // The reply's code, as `player`; -1 when the call failed.
  int updateMessage(const testing::DevicePlayer& player, const std::string& existingHash, const std::string& data,
                    const std::string& text = "invite") {
    api::UpdateMessageRequest request;
    request.set_channelurl("lobby");
    // The backend's request carries the id as decimal text, while the hub's own messages carry it
    // as a number.
    request.set_messageid(std::to_string(messageId_));
    request.set_message(text);
    request.set_data(data);
    request.set_existinghash(existingHash);
    // Made from the data alone, so a test can work out which new hash the server should have
    // recorded.
    request.set_newhash("hash of " + data);
    api::UpdateMessageReply reply;
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
    context.AddMetadata("authorization", "Bearer " + player.session);
    grpc::Status status = api::Chat::NewStub(channel_)->UpdateMessage(&context, request, &reply);
    // Keeps two kinds of failure apart: a rule's refusal arrives in the reply of a call that
    // succeeded, while a bad session fails the call itself.
    return status.ok() ? reply.status().code() : -1;
  }

  // Asks the hub directly, not over the wire, so a test sees what is stored whatever the update's
  // reply said. The lobby holds a single message, edited in place, so index 0 is that one.
  std::string heldData() {
    wire::Request previous;
    previous.mutable_previous()->set_url("lobby");
    return api_.chat->act(players_[0].id, previous).messages(0).data();
  }

  BackendServer server_;
  BackendApi api_;
  std::shared_ptr<grpc::Channel> channel_;
  std::vector<testing::DevicePlayer> players_;
  int64_t messageId_ = 0;
};

TEST_F(BackendChat, UpdateMessageAppliesWhateverTheOldHashAndRecordsBothForAnyMemberOnly) {
  struct Case {
    const char* name;
    std::string existingHash;
  };
  const Case cases[] = {{"matching", "hash of {\"invstatus\":0}"}, {"stale", "hash of long ago"}, {"empty", ""}};
  // Raised before each use, so the three cases write 2, 3 and 4. Each update then differs from
  // what is held, and 4 is what must remain after the outsider's try with 9.
  int status = 1;
  auto record = [](int status) { return "{\"invstatus\":" + std::to_string(status) + ",\"creator\":\"a\"}"; };
  for (const Case& c : cases) {
    const std::string data = record(++status);
    EXPECT_EQ(updateMessage(players_[1], c.existingHash, data), api::SUCCESS) << c.name;
    EXPECT_EQ(heldData(), data) << c.name;
    ASSERT_FALSE(api_.chat->messageEdits().empty());
    // The old hash is recorded just as it was sent, stale or empty, and doesn't decide whether the
    // update applies.
    EXPECT_EQ(api_.chat->messageEdits().back().existingHash, c.existingHash) << c.name;
    EXPECT_EQ(api_.chat->messageEdits().back().newHash, "hash of " + data) << c.name;
    EXPECT_EQ(api_.chat->messageEdits().back().actor, players_[1].id) << c.name;
  }
  // The outsider has a good session, so the call goes through and the refusal is in the reply. The
  // last check pairs a real player's id with a bad session, and there the call fails.
  EXPECT_EQ(updateMessage(players_[2], "", record(9)), api::INVALID_PLAYER);
  EXPECT_EQ(heldData(), record(4));
  EXPECT_EQ(updateMessage({players_[1].id, "not-a-session"}, "", "{}"), -1);
}

TEST_F(BackendChat, AnotherMemberChangesOnlyAnInvitesStatusAndItsSenderAnything) {
  const std::string held = heldData();
  struct Case {
    const char* name;
    std::string data, text;
  };
  // Most rows also move "invstatus" to 1, a change this member may make: a permitted change must
  // not carry a forbidden one through with it. The last row can't be compared field by field at
  // all, and is refused too.
  const Case refused[] = {
      {"another field", "{\"invstatus\":0,\"creator\":\"b\"}", "invite"},
      {"a field added", "{\"invstatus\":1,\"creator\":\"a\",\"accepted\":\"b^0\"}", "invite"},
      {"a field removed", "{\"invstatus\":1}", "invite"},
      {"the text", "{\"invstatus\":1,\"creator\":\"a\"}", "mine now"},
      {"no record", "not json", "invite"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(updateMessage(players_[1], "", c.data, c.text), api::INVALID_PLAYER) << c.name;
    EXPECT_EQ(heldData(), held) << c.name;
  }
  // The sender is bound neither to the record's fields nor to its form: plain text replaces the
  // JSON, and the message's text changes in the same request.
  EXPECT_EQ(updateMessage(players_[0], "", "anything", "rewritten"), api::SUCCESS) << "the sender";
  EXPECT_EQ(heldData(), "anything");
}

TEST_F(BackendChat, ListFetchAndOnlineStatusActAsTheSessionsPlayerNotTheRequests) {
  // A gRPC client context serves one call only, so it is made anew here, as in updateMessage.
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + players_[2].session);
  api::ListChannelsForPlayerRequest request;
  request.set_playerid(players_[0].id);  // someone else's: not whose list comes back
  api::ListChannelsForPlayerReply reply;
  ASSERT_TRUE(api::Chat::NewStub(channel_)->ListChannelsForPlayer(&context, request, &reply).ok());
  EXPECT_EQ(reply.status().code(), api::SUCCESS);
  // The session's player is in no channel, so the list is empty though the call succeeds. Had the
  // request's player id counted, the lobby would be in it.
  EXPECT_EQ(reply.channels_size(), 0);

  api::ChatChannel channel;
  // This call takes the player's id directly and has no session to check, but membership is still
  // required: the outsider gets a code of its own, and the same fetch succeeds for a member.
  EXPECT_EQ(api_.chat->BackendFetch(players_[2].id, "lobby", channel), api::CHAT_FETCHCHANNEL_NOT_A_MEMBER);
  ASSERT_EQ(api_.chat->BackendFetch(players_[1].id, "lobby", channel), api::SUCCESS);
  EXPECT_EQ(channel.createdby().userid(), players_[0].id);
  // The creator and the one player named when the lobby was made.
  EXPECT_EQ(channel.members_size(), 2);
  EXPECT_EQ(channel.lastmessage().message(), "invite");
  EXPECT_EQ(channel.createdat(), 1'704'067'200);
}

}  // namespace
}  // namespace devserver
