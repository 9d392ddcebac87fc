// The hosted chat client's channels and messages over the wire: the app's QBService is player
// A; B is acted through the stand-in's controls. Completions come through the chat's listener
// frame by frame, as in the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chat/QBSendBirdConversation.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "framework/Json.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using ConversationPtr = IQBChatService::ConversationPtr;
using ConversationList = IQBChatService::ConversationList;

// Fixture that connects player A and then records what A's service announces: whole messages go
// into received, other events into heard as short strings. Tests compare those strings exactly or
// by prefix, so a changed wording here changes what they match. The handlers are added after
// StartConnected, so nothing raised while connecting is recorded.
class ChatChannels : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    StartConnected();
    service_->OnMessageRecvd().add([this](bool, std::string, IQBChatService::MessagePtr m) { received.push_back(m); });
    // The flag is written between the word and the id, giving for example "deleted false 12", so
    // one string tells whose deletion it was and which message it concerned.
    service_->OnMessageDeleted().add([this](bool ok, std::string, std::string id) {
      heard.push_back(std::string("deleted ") + (ok ? "true " : "false ") + id);
    });
    service_->OnMemberAdded().add([this](std::string, std::string user) { heard.push_back("added " + user); });
    service_->OnMemberRemoved().add([this](std::string, std::string user) { heard.push_back("removed " + user); });
    service_->OnUserJoinedQuenbrook().add([this](IQBChatService::UserPtr user, std::string) {
      heard.push_back("joined app " + user->playerId());
    });
  }

  // Creates a channel as A and runs frames until the answer is in. The result is null when the
  // service refuses, or when the conversation is of another class, so callers assert it before
  // use.
  std::shared_ptr<QBSendBirdConversation> Created(const std::string& type, const std::vector<std::string>& ids,
                                                  vintor::JsonObjectPtr params, bool isGroup = true) {
    // The optional separates "not answered yet" from "answered with failure": a refusal stores a
    // null pointer, which still counts as a value and ends the wait. The other helpers here wait
    // in the same way.
    std::optional<ConversationPtr> made;
    service_->CreateChatWithCustomUrl("", "Group " + type, "", "", ids, "", type, a_.id, std::nullopt, params,
                                      [&](bool ok, ConversationPtr c) { made = ok ? c : nullptr; }, isGroup);
    FramesUntil([&] { return made.has_value(); });
    return std::dynamic_pointer_cast<QBSendBirdConversation>(*made);
  }
  // A page of a list operation: (ok, the channels' types in order; "none" without a list).
  template <class Load>
  std::pair<bool, std::vector<std::string>> Page(Load load) {
    // Holds the whole answer, so that the flag and the types are published together once the
    // callback has finished.
    std::optional<std::pair<bool, std::vector<std::string>>> page;
    load([&](bool ok, std::shared_ptr<ConversationList> list) {
      std::vector<std::string> types;
      // A null list becomes the single entry "none", while an empty list would give no entries at
      // all, so a test can tell the two apart.
      if (!list) types.push_back("none");
      else
        for (const ConversationPtr& c : *list) types.push_back(c->CustomType());
      page.emplace(ok, types);
    });
    FramesUntil([&] { return page.has_value(); });
    return *page;
  }
  // Asks the service for the channel again on each call, so its counters come from a new answer
  // and not from a conversation the test already holds. Null means the fetch failed.
  ConversationPtr Fetched(const std::string& url) {
    std::optional<ConversationPtr> fetched;
    service_->GetGroupChat(url, [&](bool ok, ConversationPtr c) { fetched = ok ? c : nullptr; });
    FramesUntil([&] { return fetched.has_value(); });
    return *fetched;
  }
  // Sends the request as B directly to the chat hub and returns its reply at once, without frames.
  // What A's client hears of it comes later, so tests follow this with FramesUntil.
  wire::Reply ActAsB(const wire::Request& request) { return api_.chat->act(b_.id, request); }
  // The channel as B's service holds it.
  wire::Channel AsSeen(const std::string& url) {
    wire::Request get;
    get.mutable_get()->set_url(url);
    return ActAsB(get).channel();
  }
  // Picks the deletions out of everything heard, in the order they came. The size then serves as a
  // count that member and join events cannot disturb.
  std::vector<std::string> Deletions() const {
    std::vector<std::string> deletions;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(deletions),
                 [](const std::string& h) { return h.starts_with("deleted"); });
    return deletions;
  }
  // Caches the conversation as the chat manager does.
  void Cache(const ConversationPtr& conversation) { chat_->CacheChatGroup(false, conversation); }

  // Messages in order of arrival; their count is what the tests wait on.
  std::vector<IQBChatService::MessagePtr> received;
  std::vector<std::string> heard;
};

TEST_F(ChatChannels, APrivateChatIsDistinctWithBothAsMembersAndOperatorsAndNoParameters) {
  std::optional<ConversationPtr> made;
  service_->CreatePrivateChat("Bo", b_.id, "", [&](bool ok, ConversationPtr c) { made = ok ? c : nullptr; });
  FramesUntil([&] { return made.has_value(); });
  auto chat = std::dynamic_pointer_cast<QBSendBirdConversation>(*made);
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->IsPrivate());
  EXPECT_EQ(chat->CustomType(), "visible");
  EXPECT_FALSE(chat->Channel().isPublic);
  // An absent member list becomes an empty one, so the comparison below fails with a readable
  // difference instead of throwing.
  const std::vector<std::string> members = chat->UserIds().value_or(std::vector<std::string>{});
  // Compared as sets, since the order in which the service lists members is not part of the rule.
  EXPECT_EQ(std::set<std::string>(members.begin(), members.end()), (std::set<std::string>{a_.id, b_.id}));
  EXPECT_EQ(std::set<std::string>(chat->Channel().operatorIds.begin(), chat->Channel().operatorIds.end()),
            (std::set<std::string>{a_.id, b_.id}));
  EXPECT_EQ(chat->CreatorId(), a_.id);  // from the metadata written with it
}

TEST_F(ChatChannels, APublicGroupIsNotDiscoverable) {
  vintor::JsonObjectPtr params = vintor::JsonObject::make();
  // The two settings are passed separately and must stay separate: being public must not make the
  // group discoverable.
  params->set("isPublic", true);
  params->set("isDiscoverable", false);
  auto group = Created("visible", {b_.id}, params);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->Channel().isPublic);
  EXPECT_FALSE(group->Channel().isDiscoverable);
  EXPECT_FALSE(group->IsPrivate());
}

TEST_F(ChatChannels, RecentPagesListVisibleAndAudioAndOlderPagesOnlyVisibleFromTheNewest) {
  // No channels: success and no list.
  EXPECT_EQ(Page([&](auto done) { service_->LoadRecentConversations(std::move(done)); }),
            (std::pair<bool, std::vector<std::string>>{true, {"none"}}));
  // One channel of each type, created by the same player with the same member, so only the type
  // can decide which of them a page lists.
  for (const char* type : {"visible", "hidden", "audio"}) ASSERT_TRUE(Created(type, {b_.id}, nullptr));

  auto [ok, recent] = Page([&](auto done) { service_->LoadRecentConversations(std::move(done)); });
  EXPECT_TRUE(ok);
  // A multiset ignores the order but would still show a channel that was listed twice.
  EXPECT_EQ(std::multiset<std::string>(recent.begin(), recent.end()), (std::multiset<std::string>{"visible", "audio"}));

  // The recent page has taken all there was, so nothing more is announced as loadable. An older
  // page asked for now still starts from the newest channel, which is why it returns the visible
  // one again and not an empty list.
  EXPECT_FALSE(service_->HasConversationsToLoad());
  EXPECT_TRUE(service_->IsLoadingConversation());
  EXPECT_EQ(Page([&](auto done) { service_->LoadOlderConversation(std::move(done)); }),
            (std::pair<bool, std::vector<std::string>>{true, {"visible"}}));
}

TEST_F(ChatChannels, InvitingNobodyFailsAtOnceAndAsksNothing) {
  auto group = Created("visible", {b_.id}, nullptr);
  std::optional<std::string> answer;
  service_->InviteUsersToGroupChat({}, group, [&](bool ok, const std::string& text) { answer = (ok ? "ok " : "") + text; });
  // No frame runs between the call and this check, so the answer must come from inside the call
  // itself. Had it succeeded, the "ok " prefix would make the comparison fail.
  EXPECT_EQ(answer, "Failed to create group chat");
}

TEST_F(ChatChannels, ARemovalIsABanOfOneSecond) {
  auto group = Created("visible", {b_.id}, nullptr);
  std::optional<bool> removed;
  // The removal is answered over the wire, and by then the group object must already have dropped
  // B, as the member count below checks.
  service_->RemoveUserFromGroupChat(group, b_.id, [&](bool ok) { removed = ok; });
  FramesUntil([&] { return removed.has_value(); });
  EXPECT_TRUE(*removed);
  EXPECT_EQ(group->Members().count(b_.id), 0u);

  // Used on both sides of the ban's end, so the two results differ only by the clock. A refused
  // invite is answered through the service here, hence the wait.
  auto invite = [&] {
    std::optional<bool> invited;
    service_->InviteUsersToGroupChat({b_.id}, group, [&](bool ok, const std::string&) { invited = ok; });
    FramesUntil([&] { return invited.has_value(); });
    return *invited;
  };
  EXPECT_FALSE(invite());  // still banned
  // Keeps the frame number and moves the time on by exactly 1000 ms. At that very moment the ban
  // must be over, so its end does not belong to the banned time.
  devserver::ServerClock::setManual(devserver::ServerClock::frame(), devserver::ServerClock::unixMillis() + 1000);
  EXPECT_TRUE(invite());
}

TEST_F(ChatChannels, AMessageArrivesWithOneIdAndTimeAndIsReadAfterMarkAsRead) {
  auto group = Created("visible", {b_.id}, nullptr);
  Cache(group);
  wire::Request send;
  send.mutable_send()->set_url(group->Id());
  send.mutable_send()->set_text("hi");
  wire::Reply sent = ActAsB(send);
  ASSERT_EQ(sent.code(), wire::OK);
  FramesUntil([&] { return received.size() == 1; });
  // The id is the service's number written in decimal, so the client's message and the service's
  // can be matched by it.
  EXPECT_EQ(received[0]->Id(), std::to_string(sent.message().messageid()));
  // The service counts milliseconds and the client whole seconds; the integer division drops the
  // rest, so 1999 ms becomes 1 s.
  EXPECT_EQ(received[0]->CreationTimeStamp(), sent.message().createdatms() / 1000);
  EXPECT_EQ(received[0]->SenderId(), b_.id);
  EXPECT_FALSE(received[0]->IsMine());

  // The count is read from a new fetch, so it shows what the service holds for A.
  EXPECT_EQ(Fetched(group->Id())->UnreadMsgCount(), 1);
  group->MarkAsRead();
  // MarkAsRead takes no callback here, so the test polls. Each check of the condition fetches the
  // channel anew, which itself runs frames until that fetch is answered.
  FramesUntil([&] { return Fetched(group->Id())->UnreadMsgCount() == 0; });
}

TEST_F(ChatChannels, BsDeletionIsHeardAsFalseAndMineAsTrue) {
  auto group = Created("visible", {b_.id}, nullptr);
  wire::Request send;
  send.mutable_send()->set_url(group->Id());
  send.mutable_send()->set_text("from b");
  // The id comes from the reply to B's own send, so the deletion can be asked for without waiting
  // until A has received the message.
  const int64_t theirs = ActAsB(send).message().messageid();
  wire::Request remove;
  remove.mutable_delete_()->set_url(group->Id());
  remove.mutable_delete_()->set_messageid(theirs);
  ASSERT_EQ(ActAsB(remove).code(), wire::OK);
  FramesUntil([&] { return Deletions().size() == 1; });
  EXPECT_EQ(Deletions()[0], "deleted false " + std::to_string(theirs));

  std::optional<IQBChatService::MessagePtr> mine;
  // Now A sends and deletes through the client, so the announcement carries true, unlike the one
  // for B's message above.
  service_->SendMessage("from a", "", "", group, [&](bool ok, IQBChatService::MessagePtr m) { mine = ok ? m : nullptr; });
  FramesUntil([&] { return mine.has_value(); });
  ASSERT_TRUE(*mine);
  // Put into the group by hand, so that the null lookup after the deletion proves a removal and
  // not merely that the message was never there.
  group->AddNewMessage(*mine);
  std::optional<bool> deleted;
  service_->DeleteMessage(*mine, group, [&](bool ok) { deleted = ok; });
  FramesUntil([&] { return deleted.has_value(); });
  EXPECT_TRUE(*deleted);
  EXPECT_EQ(Deletions().back(), "deleted true " + (*mine)->Id());
  EXPECT_EQ(group->GetMessage((*mine)->Id()), nullptr);

  // B's message is B's to delete: the refusal keeps mine and tells nobody.
  send.mutable_send()->set_text("again");
  // A client-side message built from just the id and the channel, which is enough to ask for its
  // deletion. It names B's message, which A may not delete.
  sdk::chat::UserMessage resent;
  resent.messageId = ActAsB(send).message().messageid();
  resent.channelUrl = group->Id();
  auto again = std::make_shared<QBSenderBirdUserMessage>(resent);
  group->AddNewMessage(again);
  // Taken before the attempt, because the earlier deletions are still in the list and only growth
  // would mean that someone was told.
  const size_t before = Deletions().size();
  // The optional still holds true from the deletion before. Without the reset the wait below would
  // end at once and read that old answer.
  deleted.reset();
  service_->DeleteMessage(again, group, [&](bool ok) { deleted = ok; });
  FramesUntil([&] { return deleted.has_value(); });
  EXPECT_FALSE(*deleted);
  // A refused deletion must leave the message in the group, so the client may not remove it before
  // the service has agreed.
  EXPECT_NE(group->GetMessage(again->Id()), nullptr);
  EXPECT_EQ(Deletions().size(), before);
}

TEST_F(ChatChannels, AnUpdateOfANonNumberIdFailsAtOnceAndOneThatWorksChangesOnlyTheData) {
  auto group = Created("visible", {b_.id}, nullptr);
  std::optional<IQBChatService::MessagePtr> sent;
  service_->SendMessage("hi", "{}", "", group, [&](bool ok, IQBChatService::MessagePtr m) { sent = ok ? m : nullptr; });
  FramesUntil([&] { return sent.has_value(); });
  ASSERT_TRUE(*sent);

  // An id that is not a number fails at once.
  auto local = std::make_shared<QBChatMessage>();
  // Ids of hosted messages are numbers on the wire, so this text cannot be turned into one and no
  // request can be made of it.
  local->Id("not-a-number");
  std::optional<bool> refused;
  service_->UpdateMessage(local, "x", "", "", group, [&](bool ok, IQBChatService::MessagePtr) { refused = ok; });
  // Compares the optional itself: both an answer of true and no answer at all would fail. No frame
  // has run, so the refusal came within the call.
  EXPECT_EQ(refused, false);

  std::optional<IQBChatService::MessagePtr> updated;
  // Passes new text as well as new data, to show that only the data is taken over.
  service_->UpdateMessage(*sent, "edited", R"({"v":2})", "", group,
                          [&](bool ok, IQBChatService::MessagePtr m) { updated = ok ? m : nullptr; });
  FramesUntil([&] { return updated.has_value(); });
  // Compares pointers: the message passed in is changed in place and handed back, so whoever
  // already holds it sees the new data.
  ASSERT_EQ(*updated, *sent);  // the same object
  EXPECT_EQ((*updated)->CustomData(), R"({"v":2})");
  EXPECT_EQ((*updated)->Message(), "hi");  // a hosted message's text is the service's copy
}

TEST_F(ChatChannels, TypingAndChangesOfACachedBackendChannelComeAsNewHostedConversations) {
  auto group = Created("visible", {b_.id}, nullptr);
  // A plain conversation that does not report itself as hosted. It carries the hosted channel's
  // id, so the cache answers for that id with an object of the wrong kind.
  struct BackendChannel : QBChatConversation {};
  auto backend = std::make_shared<BackendChannel>();
  backend->Id(group->Id());
  Cache(backend);
  // Keeps the flag together with the conversation, since the two are only meaningful as a pair.
  std::optional<std::pair<ConversationPtr, bool>> changed;
  std::optional<ConversationPtr> typing;
  service_->OnChatInfoUpdated().add([&](ConversationPtr c, bool replace) { changed.emplace(c, replace); });
  service_->OnTypingStatusUpdated().add([&](ConversationPtr c) { typing = c; });

  wire::Request startTyping;
  startTyping.mutable_typing()->set_url(group->Id());
  startTyping.mutable_typing()->set_started(true);
  ASSERT_EQ(ActAsB(startTyping).code(), wire::OK);
  FramesUntil([&] { return typing.has_value(); });
  // Compares pointers: the cached backend object must not be the one handed out, although it has
  // the same id.
  EXPECT_NE(*typing, backend);
  EXPECT_TRUE((*typing)->IsSendbirdChatGroup());

  // B names no operators here, so A renames its own group.
  group->UpdateConversation("renamed", "", "", [](bool) {});
  FramesUntil([&] { return changed.has_value(); });
  // The flag must be true when the conversation handed over is a new object, as the next check
  // confirms it is.
  EXPECT_TRUE(changed->second);
  EXPECT_NE(changed->first, backend);
}

TEST_F(ChatChannels, ATypersLineEndsOnItsOwnOnceTheirTimeRunsOut) {
  auto group = Created("visible", {b_.id}, nullptr);
  Cache(group);
  std::vector<size_t> typers;  // at each typing change A hears
  // Records the number of typers at each event rather than the latest state, so the sequence 1, 0
  // can be checked and an extra event would show.
  service_->OnTypingStatusUpdated().add([&](ConversationPtr c) { typers.push_back(c->TypingUsers().size()); });
  wire::Request startTyping;
  startTyping.mutable_typing()->set_url(group->Id());
  startTyping.mutable_typing()->set_started(true);
  ASSERT_EQ(ActAsB(startTyping).code(), wire::OK);
  FramesUntil([&] { return typers.size() == 1; });
  EXPECT_EQ(typers[0], 1u);
  // One millisecond before the limit, counted from kStartMs, when B began to type. B must still be
  // listed, so the line may not end early.
  devserver::ServerClock::setManual(1, kStartMs + devserver::ChatHub::kTypingMillis - 1);
  // Asks the hub directly, since no typing event is expected at this point.
  EXPECT_EQ(AsSeen(group->Id()).typinguserids_size(), 1);
  // Exactly at the limit the typing is over. B sends nothing from here on, so the second event can
  // only come from the time running out.
  devserver::ServerClock::setManual(2, kStartMs + devserver::ChatHub::kTypingMillis);
  FramesUntil([&] { return typers.size() == 2; });
  EXPECT_EQ(typers[1], 0u) << "B no longer types, without B saying so";
}

TEST_F(ChatChannels, ABanRebuildsTheMembersWithoutAMemberRemoved) {
  wire::Request create;
  create.mutable_create()->set_name("B's");
  create.mutable_create()->add_userids(a_.id);
  // B is named operator and A only a member, since it is B who bans A below.
  create.mutable_create()->add_operatorids(b_.id);
  create.mutable_create()->set_customtype("visible");
  const std::string url = ActAsB(create).channel().url();
  ConversationPtr group = Fetched(url);
  Cache(group);
  // Without this the wait for A's absence could succeed at once and prove nothing.
  ASSERT_EQ(group->Members().count(a_.id), 1u);
  // Drops what creating the channel announced, so only events caused by the ban are judged.
  heard.clear();

  wire::Request ban;
  ban.mutable_ban()->set_url(url);
  ban.mutable_ban()->set_userid(a_.id);
  ban.mutable_ban()->set_seconds(1);
  ASSERT_EQ(ActAsB(ban).code(), wire::OK);
  // Watches the cached object itself: the ban must change the member list of the conversation
  // already held.
  FramesUntil([&] { return group->Members().count(a_.id) == 0; });
  // An event that must not come cannot be waited for, so a few more frames give a late one the
  // chance to appear before the check.
  for (int i = 0; i < 3; ++i) engine.step(0.0);
  EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const std::string& h) { return h.starts_with("removed"); }));
}

TEST_F(ChatChannels, JoiningANewOneToOneChatTellsTheAppJoinAndAGroupOnlyTheMember) {
  wire::Request create;
  create.mutable_create()->add_userids(a_.id);
  // Distinct, unnamed and with A as the one invited user: this is what makes the join count as a
  // new one-to-one chat.
  create.mutable_create()->set_isdistinct(true);
  create.mutable_create()->set_customtype("visible");
  ASSERT_EQ(ActAsB(create).code(), wire::OK);
  FramesUntil([&] { return std::count(heard.begin(), heard.end(), "joined app " + a_.id) == 1; });
  // The app join comes in addition to the member event, not in its place.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "added " + a_.id), 1);

  // Clears the first chat's entries, which would otherwise satisfy the wait for the group at once.
  heard.clear();
  // Reuses the request, so the invited user and the type stay as they were and only the distinct
  // flag and the name differ.
  create.mutable_create()->set_isdistinct(false);
  create.mutable_create()->set_name("group");
  ASSERT_EQ(ActAsB(create).code(), wire::OK);
  FramesUntil([&] { return std::count(heard.begin(), heard.end(), "added " + a_.id) == 1; });
  for (int i = 0; i < 3; ++i) engine.step(0.0);
  EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const std::string& h) { return h.starts_with("joined app"); }));
}

TEST_F(ChatChannels, BlockAndUnblockAnswerOnceAndABlockedPlayersMessagesStayAway) {
  auto group = Created("visible", {b_.id}, nullptr);
  Cache(group);
  using Answer = std::tuple<bool, std::string, std::string>;
  // Blocks or unblocks B and returns the answer. Both directions share the callback, so they are
  // held to the same form: success, error text, player id.
  auto block = [&](bool on) {
    // A list and not an optional, so that a second answer is counted instead of overwriting the
    // first.
    std::vector<Answer> answers;
    auto done = [&](bool ok, const std::string& error, const std::string& id) { answers.emplace_back(ok, error, id); };
    if (on) service_->BlockUser(b_.id, done);
    else service_->UnblockUser(b_.id, done);
    FramesUntil([&] { return !answers.empty(); });
    // One more frame after the first answer, to let a repeated one arrive before the count is
    // checked.
    engine.step(0.0);
    EXPECT_EQ(answers.size(), 1u) << "answered once";
    return answers.front();
  };
  EXPECT_EQ(block(true), Answer(true, "", b_.id));
  wire::Request send;
  send.mutable_send()->set_url(group->Id());
  send.mutable_send()->set_text("while blocked");
  // The service accepts B's message all the same: B gets OK, and the block shows only in what
  // reaches A.
  ASSERT_EQ(ActAsB(send).code(), wire::OK);
  EXPECT_EQ(block(false), Answer(true, "", b_.id));
  send.mutable_send()->set_text("after");
  ASSERT_EQ(ActAsB(send).code(), wire::OK);
  FramesUntil([&] { return !received.empty(); });
  // Messages are recorded in order, so if the blocked one had been held back and delivered on
  // unblocking, it would stand here in front.
  EXPECT_EQ(received.front()->Message(), "after") << "what B sent while blocked never came";
}

TEST_F(ChatChannels, ReportsOfAGroupAndOfAMemberReachTheServiceAsAsked) {
  auto group = Created("visible", {b_.id}, nullptr);
  std::vector<bool> answers;
  service_->ReportGroup(group, QBReportCategory::SPAM, "", [&](bool ok) { answers.push_back(ok); });
  // Takes the member from the group's own list; at() throws if B is not there.
  service_->ReportUser(group, group->Members().at(b_.id), QBReportCategory::HARASSING, "rude",
                       [&](bool ok) { answers.push_back(ok); });
  FramesUntil([&] { return answers.size() == 2; });
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  const auto reports = api_.chat->reports();
  ASSERT_EQ(reports.size(), 2u);
  // Joins a report's fields with single spaces, so one comparison covers who reported, where,
  // whom, the category and the text.
  auto made = [](const devserver::ChatHub::ReportMade& r) {
    return r.reporter + " " + r.channelUrl + " " + r.userId + " " + std::to_string(r.category) + " " + r.description;
  };
  // A group report has an empty player id and no description, which leaves two spaces before the
  // category and one after it. SPAM arrives as 2, and HARASSING in the next line as 1.
  EXPECT_EQ(made(reports[0]), a_.id + " " + group->Id() + "  2 ");
  EXPECT_EQ(made(reports[1]), a_.id + " " + group->Id() + " " + b_.id + " 1 rude");
}

TEST_F(ChatChannels, AJoinNeedsTheAccessCodeAndALeaveTakesThePlayerOut) {
  wire::Request create;
  create.mutable_create()->set_name("B's club");
  create.mutable_create()->set_customtype("visible");
  create.mutable_create()->set_ispublic(true);
  create.mutable_create()->set_accesscode("code-1");
  // B alone is operator and A is not among the users, so A starts outside the club and has no
  // rights over it.
  create.mutable_create()->add_operatorids(b_.id);
  const std::string url = ActAsB(create).channel().url();
  ConversationPtr club = Fetched(url);
  ASSERT_TRUE(club);
  // Tries one code and waits for the answer. The same club object is used for both tries, so a
  // refused code must not stop a later right one.
  auto join = [&](const std::string& code) {
    std::optional<bool> joined;
    club->JoinGroup(code, [&](bool ok, const std::string&) { joined = ok; });
    FramesUntil([&] { return joined.has_value(); });
    return *joined;
  };
  EXPECT_FALSE(join("code-2")) << "the stand-in refuses a wrong code";
  EXPECT_TRUE(join("code-1"));
  // Not an operator of B's club: the stand-in refuses the update, and the client says so.
  std::optional<bool> updated;
  service_->UpdateGroupChatInfo(club, "Mine now", "", "", "visible", [&](bool ok) { updated = ok; });
  FramesUntil([&] { return updated.has_value(); });
  EXPECT_FALSE(*updated);
  // Checks the name at the service too, since the client's answer alone would not show that
  // nothing was changed there.
  EXPECT_EQ(AsSeen(url).name(), "B's club");

  std::optional<bool> left;
  service_->LeaveGroupChat(club, [&](bool ok) { left = ok; });
  FramesUntil([&] { return left.has_value(); });
  EXPECT_TRUE(*left);
  // Read as B, who is still in the club, so the list does not depend on what A's client believes
  // after leaving.
  const wire::Channel after = AsSeen(url);
  EXPECT_TRUE(std::none_of(after.members().begin(), after.members().end(),
                           [&](const wire::User& member) { return member.userid() == a_.id; }));
}

}  // namespace
}  // namespace quenbrook
