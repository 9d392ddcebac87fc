// The backend chat proxy over real gRPC and TLS against the stand-in's api.Chat, which acts on
// the chat service's own store: what each call answers on a reply, a refusal, a refused
// session and a time-out, and what the manager does with it while its hosted client is not
// connected. A is the app (not signed in to the hosted service); B acts through the controls.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/QBChatChannel.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/BackendServer.h"
#include "devserver/chat/ChatHub.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "framework/UtilHash.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using ConversationPtr = QBChatManager::ConversationPtr;
using ConversationList = QBChatManager::ConversationList;
using core::QBEventManager;

constexpr const char* kGeneric = "Some problem has occurred. Please try again later.";

class ChatProxy : public testing::HostedChatRun {
 protected:
  // The base set-up comes first because the listeners and the tests use the manager it provides.
  // Each event is flattened to one string, such as "fetched true 1" for a list of one or "fetched
  // false none" for a null list, so one comparison checks count, order and content.
  void SetUp() override {
    HostedChatRun::SetUp();
    chat_->recording = false;
    QBEventManager& bus = QBEventManager::Instance();
    fetched_ = bus.OnChatConversationsFetched.add([this](bool ok, std::shared_ptr<ConversationList> list) {
      heard.push_back(std::string("fetched ") + (ok ? "true " : "false ") + (list ? std::to_string(list->size()) : "none"));
    });
    updated_ = bus.OnMessageUpdated.add([this](bool ok, std::string, QBChatManager::MessagePtr m) {
      heard.push_back(std::string("updated ") + (ok ? "true " : "false ") + (m ? m->Id() : "none"));
    });
  }
  // Both listeners capture this fixture while the bus is reached through a global instance, so
  // they must come off before the fixture is destroyed.
  void TearDown() override {
    QBEventManager::Instance().OnChatConversationsFetched.remove(fetched_);
    QBEventManager::Instance().OnMessageUpdated.remove(updated_);
    HostedChatRun::TearDown();
  }

  wire::Reply ActAs(const std::string& player, const wire::Request& request) { return api_.chat->act(player, request); }
  // A channel `creator` makes with the others, the creator its operator.
  std::string Channel(const std::string& creator, const std::vector<std::string>& others, bool isPublic,
                      const std::string& accessCode = "") {
    // Every mutable_create() call returns the same sub-message, so these lines fill a single
    // request. The returned url is what the tests use as the conversation's id.
    wire::Request create;
    create.mutable_create()->set_name("Picnic");
    create.mutable_create()->set_customtype("visible");
    create.mutable_create()->set_ispublic(isPublic);
    create.mutable_create()->set_accesscode(accessCode);
    create.mutable_create()->add_operatorids(creator);
    for (const std::string& id : others) create.mutable_create()->add_userids(id);
    return ActAs(creator, create).channel().url();
  }
  wire::Channel AsSeenByB(const std::string& url) {
    wire::Request get;
    get.mutable_get()->set_url(url);
    return ActAs(b_.id, get).channel();
  }
  // The largest possible time leaves no message out by its date, and the limit keeps one. Taking
  // index 0 requires the channel to hold at least one message.
  wire::Message Stored(const std::string& url) {
    wire::Request previous;
    previous.mutable_previous()->set_url(url);
    previous.mutable_previous()->set_beforems(std::numeric_limits<int64_t>::max());
    previous.mutable_previous()->set_limit(1);
    return ActAs(b_.id, previous).messages(0);
  }
  // A conversation of that id as the cache would hold it.
  static ConversationPtr Conversation(const std::string& id, const std::string& title) {
    // Only the id and title are filled in, and the object is in no cache until a test puts it
    // there.
    auto conversation = std::make_shared<QBChatConversation>();
    conversation->Id(id);
    conversation->Title(title);
    return conversation;
  }
  // Holds one group callback's three arguments; the defaulted equality lets a test compare a whole
  // answer at once.
  struct Group {
    bool ok;
    std::string text, id;
    bool operator==(const Group&) const = default;
  };
  // Accepts any function that starts a call with the callback it is handed. The callback writes to
  // a local by reference, so the frames run until it has answered before this returns.
  template <class Call>
  Group AwaitGroup(Call call) {
    std::optional<Group> answer;
    call([&](bool ok, const std::string& text, const std::string& id) { answer = Group{ok, text, id}; });
    FramesUntil([&] { return answer.has_value(); });
    return *answer;
  }
  // Goes to the proxy directly because the manager's callback carries only a flag and a list,
  // while the response here still has its status code and message.
  QBAPIResponse<IQBProxyService::Channels> Listed(QBProxyService& proxy) {
    std::optional<QBAPIResponse<IQBProxyService::Channels>> answer;
    proxy.ListChannels(a_.id, [&](QBAPIResponse<IQBProxyService::Channels> r) { answer = r; });
    FramesUntil([&] { return answer.has_value(); });
    return *answer;
  }

  std::vector<std::string> heard;
  // The handles that add returned; remove needs them to take off exactly these listeners.
  uint64_t fetched_ = 0, updated_ = 0;
};

TEST_F(ChatProxy, AListingBecomesCachedChannelsAndAnEmptyOneAnswersTrueWithNoListAndNoEvent) {
  using Listing = std::pair<bool, std::shared_ptr<ConversationList>>;
  // The optional tells a call that has not answered from one that answered with a null list, which
  // is a valid result here.
  auto list = [&] {
    std::optional<Listing> answer;
    chat_->ListChannels([&](bool ok, std::shared_ptr<ConversationList> l) { answer.emplace(ok, l); });
    FramesUntil([&] { return answer.has_value(); });
    return *answer;
  };
  // No channel exists yet. This case has to come before the one below makes a channel with A in
  // it.
  Listing none = list();
  EXPECT_TRUE(none.first);
  EXPECT_EQ(none.second, nullptr);
  EXPECT_TRUE(heard.empty());

  const std::string url = Channel(b_.id, {a_.id}, false);
  Listing some = list();
  ASSERT_TRUE(some.first);
  ASSERT_NE(some.second, nullptr);
  ASSERT_EQ(some.second->size(), 1u);
  // The list holds the general conversation type; the creator is read through the channel type, so
  // the cast also checks which kind the listing built.
  auto channel = std::dynamic_pointer_cast<QBChatChannel>(some.second->front());
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->Id(), url);
  EXPECT_EQ(channel->Title(), "Picnic");
  EXPECT_EQ(channel->CreatorId(), b_.id);
  // The channel was created with its public flag false and still does not read as private: the two
  // properties are not opposites.
  EXPECT_FALSE(channel->IsPrivate());
  EXPECT_EQ(channel->LastMessage(), nullptr) << "a listed channel holds no messages";
  // Compares pointers: the cache must hold the very object that the listing handed out, not an
  // equal copy.
  EXPECT_EQ(chat_->GetChatConversation(url), channel);
  EXPECT_EQ(heard, std::vector<std::string>{"fetched true 1"});
  const auto tracked = chat_->GetUserIdsToTrack();
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), b_.id), tracked.end()) << "members are tracked";
}

TEST_F(ChatProxy, AListingRefusedOrTimedOutAnswersItsCodeWithCancelled) {
  QBProxyService proxy(devserver::testing::trustingChannel(*server_));
  // A refused session and a time-out share the text "Cancelled" and differ by code: 10702 here, 2
  // for the time-out below.
  QBPlayerClient::SetToken("not-a-session");
  QBAPIResponse<IQBProxyService::Channels> refused = Listed(proxy);
  EXPECT_EQ(refused.Status(), 10702);
  EXPECT_EQ(refused.StatusMessage(), "Cancelled");

  QBPlayerClient::SetToken(a_.session);
  // The delay is larger than the 60,000 ms the clock moves below, so both calls end by their
  // time-out and not by a late reply.
  server_->delayReplies("/api.Chat/ListChannelsForPlayer", 100'000);
  std::optional<QBAPIResponse<IQBProxyService::Channels>> late;
  proxy.ListChannels(a_.id, [&](QBAPIResponse<IQBProxyService::Channels> r) { late = r; });
  std::optional<std::pair<bool, bool>> managers;
  chat_->Proxy().ListChannels([&](bool ok, std::shared_ptr<ConversationList> l) { managers.emplace(ok, l != nullptr); });
  // Both calls are already started, so one step of the clock runs out the time of each.
  engine.manualClock()->advanceMillis(60'000);
  FramesUntil([&] { return late.has_value() && managers.has_value(); });
  EXPECT_EQ(late->Status(), 2);
  EXPECT_EQ(late->StatusMessage(), "Cancelled");
  EXPECT_EQ(*managers, std::make_pair(false, false));
  server_->delayReplies("/api.Chat/ListChannelsForPlayer", 0);
}

TEST_F(ChatProxy, GroupCallsPassTheServersTextAndTheIdOrTheGenericTextAndNoId) {
  // The two channels differ only in the access code, and the join below supplies none, so the
  // refusal comes from the code alone.
  const std::string open = Channel(b_.id, {}, true);
  const std::string coded = Channel(b_.id, {}, true, "code-1");
  auto join = [&](const std::string& url) {
    return AwaitGroup([&](auto done) { chat_->JoinChatGroup(Conversation(url, "Picnic"), done); });
  };
  EXPECT_EQ(join(open), (Group{true, "", open}));
  const Group refused = join(coded);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.text.empty()) << "the server's text";
  EXPECT_EQ(refused.id, coded);
  // The channel is the one just refused and only the session changes. The answer moves from the
  // server's text with the channel's id to the generic text with an empty id.
  QBPlayerClient::SetToken("not-a-session");
  EXPECT_EQ(join(coded), (Group{false, kGeneric, ""}));
  QBPlayerClient::SetToken(a_.session);

  // Making public: the flag follows only an update that succeeded.
  const std::string mine = Channel(a_.id, {b_.id}, false);
  // B's coded channel is already public on the server, but this local copy starts as not public.
  // Its flag staying false therefore shows that a refused update leaves the object alone.
  ConversationPtr theirs = Conversation(coded, "Picnic"), own = Conversation(mine, "Mine");
  const Group notAllowed = AwaitGroup([&](auto done) { chat_->MakeChatGroupPublic(theirs, true, done); });
  EXPECT_FALSE(notAllowed.ok);
  EXPECT_FALSE(theirs->IsPublic());
  EXPECT_EQ(AwaitGroup([&](auto done) { chat_->MakeChatGroupPublic(own, true, done); }), (Group{true, "", mine}));
  EXPECT_TRUE(own->IsPublic());
  EXPECT_TRUE(AsSeenByB(mine).ispublic());
}

TEST_F(ChatProxy, AGroupUpdateAlwaysMakesItPublicAndADeleteLeavesTheCache) {
  const std::string url = Channel(a_.id, {b_.id}, false);
  // The update call takes no public flag, so this starting value is what proves that the update
  // itself turned the channel public.
  ASSERT_FALSE(AsSeenByB(url).ispublic());
  ConversationPtr group = Conversation(url, "Picnic");
  std::optional<bool> updated;
  chat_->UpdateGroupChatInfo(group, "Picnic", "https://cover", "{\"k\":1}", "visible", [&](bool ok) { updated = ok; });
  FramesUntil([&] { return updated.has_value(); });
  EXPECT_TRUE(*updated);
  const wire::Channel seen = AsSeenByB(url);
  EXPECT_TRUE(seen.ispublic());
  EXPECT_EQ(seen.data(), "{\"k\":1}");

  // Both groups are cached by hand, so the lookups after each delete show whether that delete
  // touched the cache.
  chat_->CacheChatGroup(false, group);
  const std::string theirs = Channel(b_.id, {a_.id}, false);
  chat_->CacheChatGroup(false, Conversation(theirs, "Theirs"));
  using Answer = std::pair<bool, std::string>;
  // The string in the answer is the chat's id whether the delete succeeded or was refused; it
  // carries no error text.
  auto remove = [&](const std::string& name, const std::string& id) {
    std::optional<Answer> answer;
    chat_->DeleteChat(name, id, [&](bool ok, const std::string& text) { answer.emplace(ok, text); });
    FramesUntil([&] { return answer.has_value(); });
    return *answer;
  };
  EXPECT_EQ(remove("Theirs", theirs), Answer(false, theirs)) << "only the creator deletes";
  EXPECT_NE(chat_->GetChatConversation(theirs), nullptr);
  EXPECT_EQ(remove("Picnic", url), Answer(true, url));
  EXPECT_EQ(chat_->GetChatConversation(url), nullptr);
}

TEST_F(ChatProxy, AMessageUpdateSendsItsCurrentTypeAndBothHashesAndAFailedOneKeepsTheMessage) {
  const std::string url = Channel(b_.id, {a_.id}, false);
  wire::Request send;
  send.mutable_send()->set_url(url);
  send.mutable_send()->set_text("invite");
  send.mutable_send()->set_data("on the server");
  send.mutable_send()->set_customtype("gameinvite");
  const int64_t id = ActAs(a_.id, send).message().messageid();
  // A's copy of its message holds older data than the server: its hash is stale, and the edit
  // applies anyway.
  auto message = QBChatMessage::GetChatMessage(url, a_.id, "", "", "", "invite", 0, std::nullopt, false, "", "", "");
  message->Id(std::to_string(id));
  // The last letter is one non-ASCII character in two UTF-8 bytes. The hash expected below is that
  // of "caf?", so the pair becomes one question mark, not two.
  message->CustomData("caf\xC3\xA9");
  message->CustomType("gameinvite");
  // Passes "other" as the new type for whichever message it gets, and checks that the callback
  // hands back the same object on success and on failure.
  auto update = [&](const QBChatManager::MessagePtr& m) {
    std::optional<bool> answer;
    chat_->UpdateMessage(m, "invite 2", "{\"st\":1}", "other", Conversation(url, ""), [&](bool ok, auto updated) {
      EXPECT_EQ(updated, m);
      answer = ok;
    });
    FramesUntil([&] { return answer.has_value(); });
    return *answer;
  };
  EXPECT_TRUE(update(message));
  EXPECT_EQ(message->Message(), "invite 2");
  EXPECT_EQ(message->CustomData(), "{\"st\":1}");
  const wire::Message stored = Stored(url);
  EXPECT_EQ(stored.data(), "{\"st\":1}");
  EXPECT_EQ(stored.customtype(), "gameinvite") << "the message's current type, not the new one";
  const auto edits = api_.chat->messageEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].actor, a_.id) << "the session's player";
  EXPECT_EQ(edits[0].existingHash, vintor::Util::SHA1Encode("caf?")) << "non-ASCII hashes as \"?\"";
  EXPECT_EQ(edits[0].newHash, vintor::Util::SHA1Encode("{\"st\":1}"));

  auto unknown = QBChatMessage::GetChatMessage(url, b_.id, "", "", "", "kept", 0, std::nullopt, false, "", "", "");
  unknown->Id("12345");
  unknown->CustomData("old");
  EXPECT_FALSE(update(unknown));
  EXPECT_EQ(unknown->Message(), "kept");
  EXPECT_EQ(unknown->CustomData(), "old");
  EXPECT_EQ(heard, (std::vector<std::string>{"updated true " + std::to_string(id), "updated false 12345"}))
      << "raised after either answer";
}

TEST_F(ChatProxy, AReplyWithoutItsStatusAnswersAsAFailedCall) {
  const std::string url = Channel(a_.id, {b_.id}, false);
  // The channel is made before the switch is set, so only the calls under test get replies that
  // lack their status.
  api_.chat->backendStatus.OmitStatus(true);
  QBProxyService proxy(devserver::testing::trustingChannel(*server_));
  QBAPIResponse<IQBProxyService::Channels> listed = Listed(proxy);
  // The code is the one a time-out gives, but the text is the generic one and not "Cancelled".
  EXPECT_EQ(listed.Status(), 2);
  EXPECT_EQ(listed.StatusMessage(), kGeneric);
  EXPECT_EQ(AwaitGroup([&](auto done) { chat_->MakeChatGroupPublic(Conversation(url, "Picnic"), true, done); }),
            (Group{false, kGeneric, ""}));
  auto message = QBChatMessage::GetChatMessage(url, a_.id, "", "", "", "kept", 0, std::nullopt, true, "", "", "");
  message->Id("1");
  std::optional<bool> updated;
  chat_->UpdateMessage(message, "new", "{}", "", Conversation(url, ""), [&](bool ok, auto) { updated = ok; });
  FramesUntil([&] { return updated.has_value(); });
  EXPECT_FALSE(*updated);
  EXPECT_EQ(message->Message(), "kept");
  // The event goes out for this failure too, carrying the message with its old text.
  EXPECT_EQ(heard, std::vector<std::string>{"updated false 1"});
  api_.chat->backendStatus.OmitStatus(false);
}

TEST_F(ChatProxy, EveryCallCarriesTheSessionAndTheClientTime) {
  const std::string url = Channel(a_.id, {b_.id}, false);
  ConversationPtr group = Conversation(url, "Picnic");
  int answers = 0;
  chat_->ListChannels([&](bool, auto) { ++answers; });
  chat_->JoinChatGroup(group, [&](bool, const std::string&, const std::string&) { ++answers; });
  chat_->MakeChatGroupPublic(group, true, [&](bool, const std::string&, const std::string&) { ++answers; });
  chat_->UpdateGroupChatInfo(group, "Picnic", "", "{}", "visible", [&](bool) { ++answers; });
  auto message = QBChatMessage::GetChatMessage(url, a_.id, "", "", "", "", 0, std::nullopt, true, "", "", "");
  message->Id("1");
  chat_->UpdateMessage(message, "", "{}", "", group, [&](bool, auto) { ++answers; });
  CancellationSource source;
  listener_->startRoutine(chat_->Proxy().RefreshStatus({b_.id}, source.Token()));
  Advance(5.0);
  // Five callbacks but six requests: list, join, two channel updates, message update and the
  // refresh, which asks only after its wait.
  FramesUntil([&] { return answers == 5 && api_.chat->backendCalls().size() == 6; });
  // The delete goes last because the earlier calls name the same channel.
  chat_->DeleteChat("Picnic", url, [&](bool, const std::string&) { ++answers; });
  FramesUntil([&] { return answers == 6; });

  std::set<std::string> methods;
  // Every request is checked whatever its answer was; the message update, for instance, names an
  // id the test made up.
  for (const devserver::SeenCall& call : api_.chat->backendCalls()) {
    methods.insert(call.method);
    EXPECT_EQ(call.authorization, "Bearer " + a_.session) << call.method;
    EXPECT_TRUE(call.clientTime.has_value()) << call.method;
  }
  // Seven requests give six names, because making a group public and updating its info both go
  // through UpdateChannel.
  EXPECT_EQ(methods, (std::set<std::string>{"/api.Chat/ListChannelsForPlayer", "/api.Chat/JoinChannel",
                                            "/api.Chat/UpdateChannel", "/api.Chat/UpdateMessage",
                                            "/api.Chat/FetchOnlineStatus", "/api.Chat/DeleteChannel"}));
}

}  // namespace
}  // namespace quenbrook
