// The hosted conversation over a channel: its members under the names the player knows, its
// typing line, copying a fresher conversation, updating, paging, and what a fetch does with
// the invites it finds. The first cases need no service; the rest run over the wire with B
// acted through the stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "chat/QBChatUsers.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "chat/QBSendBirdConversation.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "chat/tests/PlatformFriends.h"
#include "platform/events/QBEventManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using core::models::QBFriend;


// Lets a test prove that a fetch leaves lobbies alone: a call to ReconnectLobby adds the message's
// id to the list and does nothing else.
struct Lobbies : QBGameLobbyManager {
  void ReconnectLobby(std::shared_ptr<QBChatMessage> message) override { reconnected.push_back(message->Id()); }
  std::vector<std::string> reconnected;
};

// A member as the service knows it. The fixed picture "service.png" differs from the pictures the
// fixture gives the friend and the player, so a test can tell which source a member's picture came
// from.
sdk::chat::User Member(std::string id, std::string nickname) {
  return {.userId = std::move(id), .nickname = std::move(nickname), .profileUrl = "service.png", .online = true};
}

// Runs without a service. The conversation reads friends and the player's profile through globals,
// so the fixture points those globals at its own members for the length of a test.
class HostedConversation : public ::testing::Test, public testing::ChatTestRun {
 protected:
  // The friend and the player get names and pictures unlike the ones in Channel(): "Fran" against
  // "old fran", "Mia" against "old me". A member that kept the service's nickname would therefore
  // show up in the expectations.
  HostedConversation() {
    friends.known->displayName("Fran");
    friends.known->userName("fran");
    friends.known->picUrl("fran.png");
    friends.known->SetContactName("Frannie");
    me->playerId("me");
    me->displayName("Mia");
    me->picUrl("mia.png");
    models.CurrentPlayer = [this] { return me; };
    models.LocalPlayerId = [] { return PlayerProfile::Id(); };
    core::models::setModelEnvironment(&models);
    ChatModelLookup::SetInstance(&lookup);
    QBFriendManager::SetInstance(&friends);
  }
  // The globals hold plain addresses of this fixture's members. The destructor's body runs before
  // the members are destroyed, so clearing them here leaves no global pointing at a dead object
  // for the next test.
  ~HostedConversation() override {
    QBFriendManager::SetInstance(nullptr);
    ChatModelLookup::SetInstance(nullptr);
    core::models::setModelEnvironment(nullptr);
  }
  // A three-member channel: the player, a friend and a stranger. `data` is the raw JSON that lobby
  // details are read from, and `type` is the custom type that tells a visible group from a hidden
  // one. The player is put among the typing ids on purpose, for the typing test to see dropped.
  static sdk::chat::GroupChannel Channel(const std::string& data = "", const std::string& type = "visible") {
    sdk::chat::GroupChannel channel;
    channel.url = "c-1";
    channel.name = "Crew";
    channel.data = data;
    channel.customType = type;
    channel.members = {Member("me", "old me"), Member("fr", "old fran"), Member("ot", "Otto")};
    channel.typingUserIds = {"me", "ot"};
    return channel;
  }

  std::shared_ptr<core::models::QBPlayerProfile> me = std::make_shared<core::models::QBPlayerProfile>();
  core::models::ModelEnvironment models;
  ChatCoreLookup lookup;
  testing::PlatformFriends friends;
};

// Three sources in turn: "fr" takes the friend's names and picture, "me" takes the player's own
// profile, and "ot", known to neither, falls back to what the service sent.
TEST_F(HostedConversation, MembersShowTheFriendsTheProfilesOrTheServicesNames) {
  QBSendBirdConversation conversation(Channel());
  const auto members = conversation.Members();
  ASSERT_EQ(members.size(), 3u);
  struct Row {
    const char* id;
    const char* name;
    const char* picture;
    const char* contact;
  };
  // The contact name is checked for the others as well: it has to be empty for a member who is not
  // the friend, not left over from one.
  for (const Row& row : {Row{"fr", "Fran", "fran.png", "Frannie"}, Row{"me", "Mia", "mia.png", ""},
                         Row{"ot", "Otto", "service.png", ""}}) {
    const auto& member = members.at(row.id);
    EXPECT_EQ(member->displayName(), row.name) << row.id;
    EXPECT_EQ(member->picUrl(), row.picture) << row.id;
    EXPECT_EQ(member->ContactName(), row.contact) << row.id;
  }
  // Nobody can befriend themselves, while the stranger "ot" can be asked.
  EXPECT_FALSE(members.at("me")->CanAddAsFriend());
  EXPECT_TRUE(members.at("ot")->CanAddAsFriend());
}

TEST_F(HostedConversation, AMemberAndTheCreatorAreFoundAmongTheServicesMembers) {
  // The creator comes from the second argument, a map whose "creator" entry holds a user id, and
  // not from the channel itself.
  QBSendBirdConversation conversation(Channel(), {{"creator", "ot"}});
  ASSERT_NE(conversation.Member("ot"), nullptr);
  EXPECT_EQ(conversation.Member("ot")->displayName(), "Otto");
  // Compares the objects, not their ids: the creator has to be the very member that a lookup of
  // "ot" gives.
  EXPECT_EQ(conversation.Creator(), conversation.Member("ot"));
  // An id outside the channel gives null, so callers have to test the result before using it.
  EXPECT_EQ(conversation.Member("nobody"), nullptr);
}

TEST_F(HostedConversation, TheTypingLineNeverHoldsThePlayer) {
  QBSendBirdConversation conversation(Channel());
  // The channel lists "me" and "ot" as typing; dropping the player leaves one entry.
  const auto typing = conversation.TypingUsers();
  ASSERT_EQ(typing.size(), 1u);
  EXPECT_EQ(typing[0]->playerId(), "ot");
}

TEST_F(HostedConversation, CloneKeepsTheHeldInviteOnlyForTheSameLobby) {
  // The invite id is what tells the two sides apart: "mine" was held before the copy, "theirs"
  // arrives with the fresher channel.
  QBSendBirdConversation held(Channel(R"({"lobbyId":"L1","inviteid":"mine"})", "hidden"));
  ASSERT_TRUE(held.LobbyDetails());
  // Both channels name lobby L1, so the held invite id survives the copy.
  held.Clone(QBSendBirdConversation(Channel(R"({"lobbyId":"L1","inviteid":"theirs"})", "hidden")));
  EXPECT_EQ(held.LobbyDetails()->InviteId(), "mine");
  // The lobby changes from L1 to L2. The old invite id belongs to a lobby that is gone, so the
  // incoming one replaces it.
  held.Clone(QBSendBirdConversation(Channel(R"({"lobbyId":"L2","inviteid":"theirs"})", "hidden")));
  EXPECT_EQ(held.LobbyDetails()->InviteId(), "theirs");
}

// Two users are built from one record and differ in the constructor's second argument, which
// decides whether the user follows presence events.
TEST_F(HostedConversation, ABackendUserKeepsItsLastSignInInSecondsAndFollowsOnlyItsOwnPresence) {
  api::ChatUser record;
  record.set_userid("ot");
  record.set_nickname("Otto");
  record.set_isonline(false);
  QBChatUser listening(record, true), deaf(record, false);
  // The setter takes seconds and the record keeps milliseconds: 1'700'000'123 is stored as
  // 1'700'000'123'000 and reads back as the first number. Mixing up the units would be wrong by a
  // factor of a thousand.
  listening.LastSignInTime(1'700'000'123);
  EXPECT_EQ(listening.LastSignInTime(), 1'700'000'123);
  EXPECT_EQ(listening.Record().lastseentat(), 1'700'000'123'000);

  core::QBEventManager& bus = core::QBEventManager::Instance();
  // Neither another user's id nor an empty one may touch this user, so the state stays Offline as
  // the record set it.
  bus.OnUpdateOnlineState.raise("someone", core::models::OnlineStatus::Online, 0);
  bus.OnUpdateOnlineState.raise("", core::models::OnlineStatus::Online, 0);
  EXPECT_EQ(listening.CurrFriendState()->onlineState(), core::models::OnlineStatus::Offline);
  // The matching id takes effect during raise() itself, as the next line reads the new state with
  // no frame between. The deaf user has the same id and still stays Offline.
  bus.OnUpdateOnlineState.raise("ot", core::models::OnlineStatus::InGame, 0);
  EXPECT_EQ(listening.CurrFriendState()->onlineState(), core::models::OnlineStatus::InGame);
  EXPECT_EQ(deaf.CurrFriendState()->onlineState(), core::models::OnlineStatus::Offline);
}

// Over the wire: A is the app, B is acted through the stand-in.
class HostedConversationOverTheWire : public testing::HostedChatRun {
 protected:
  // The recording lobby manager goes in before the connection starts, so whatever the connection
  // sets off already meets it.
  void SetUp() override {
    HostedChatRun::SetUp();
    QBGameLobbyManager::SetInstance(&lobbies);
    StartConnected();
  }
  // Taken out before the base class shuts down, in the reverse order of SetUp, and while `lobbies`
  // is still alive.
  void TearDown() override {
    QBGameLobbyManager::SetInstance(nullptr);
    HostedChatRun::TearDown();
  }
  // Creates a group of A and B on the wire and waits for the answer. A refused creation still
  // fills `made`, with a null pointer, so the wait ends and the caller receives null.
  std::shared_ptr<QBSendBirdConversation> Group(const std::string& type) {
    std::optional<IQBChatService::ConversationPtr> made;
    service_->CreateChatWithCustomUrl("", "g", "", "", {b_.id}, "", type, a_.id, std::nullopt, nullptr,
                                      [&](bool ok, IQBChatService::ConversationPtr c) { made = ok ? c : nullptr; },
                                      true);
    FramesUntil([&] { return made.has_value(); });
    return std::dynamic_pointer_cast<QBSendBirdConversation>(*made);
  }
  // Sent as the player, at the stand-in's time (long before the app's now).
  int64_t Send(const std::string& player, const std::string& url, const std::string& type, const std::string& data) {
    wire::Request send;
    send.mutable_send()->set_url(url);
    send.mutable_send()->set_text("m");
    send.mutable_send()->set_customtype(type);
    send.mutable_send()->set_data(data);
    wire::Reply reply = api_.chat->act(player, send);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this function has
    // to return the id.
    EXPECT_EQ(reply.code(), wire::OK);
    return reply.message().messageid();
  }
  std::optional<std::vector<IQBChatService::MessagePtr>> Load(QBSendBirdConversation& conversation, bool recent,
                                                             int count) {
    // Two optionals with different meanings: the outer one is filled once the callback has run,
    // the inner one says whether it brought a page. Waiting on the inner one alone could not tell
    // a missing page from an answer still to come.
    std::optional<std::optional<std::vector<IQBChatService::MessagePtr>>> page;
    auto done = [&](bool ok, std::optional<std::vector<IQBChatService::MessagePtr>> m) {
      EXPECT_TRUE(ok);
      page = std::move(m);
    };
    if (recent) conversation.LoadRecentMessages(count, done);
    else conversation.LoadPreviousMessages(count, done);
    FramesUntil([&] { return page.has_value(); });
    return *page;
  }

  Lobbies lobbies;
};

TEST_F(HostedConversationOverTheWire, AFetchClosesMyExpiredInviteOnceAndDeletesItsGroupAndReconnectsNothingElse) {
  auto group = Group("visible");
  // The statuses differ on purpose: 0 is still open and has to be closed first, while 4 is already
  // cancelled. Their ids are kept because the expected requests are spelled with them.
  const std::string waiting = std::to_string(Send(a_.id, group->Id(), "gameinvite", R"({"invstatus":0})"));
  const std::string cancelled = std::to_string(Send(a_.id, group->Id(), "gameinvite", R"({"invstatus":4})"));
  Send(b_.id, group->Id(), "gameinvite", R"({"invstatus":0})");  // B's: left alone
  Send(b_.id, group->Id(), "", "");
  Advance(2000.0);  // past every invite's expiry and its grace
  auto page = Load(*group, true, -1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->size(), 4u);
  // In the service's order, newest first: the cancelled one only loses its group.
  ASSERT_EQ(chat_->asked.size(), 3u);
  EXPECT_EQ(chat_->asked[0], "delete " + cancelled + " " + cancelled);
  // The open invite takes two steps in this order: its record is rewritten with status 4, then its
  // group is deleted. The status went in as a number and comes out as the string "4".
  EXPECT_TRUE(chat_->asked[1].starts_with("update " + waiting + " ")) << chat_->asked[1];
  EXPECT_NE(chat_->asked[1].find(R"("invstatus":"4")"), std::string::npos) << chat_->asked[1];
  EXPECT_EQ(chat_->asked[2], "delete " + waiting + " " + waiting);
  // Four old messages were scanned, B's open invite among them, and none of them made the app
  // rejoin a lobby.
  EXPECT_TRUE(lobbies.reconnected.empty());
}

TEST_F(HostedConversationOverTheWire, AHiddenGroupsFetchScansNothing) {
  // The invite is of the same kind that a visible group's fetch acts on; what differs is the
  // group's type. No request may follow the load.
  auto lobby = Group("hidden");
  Send(a_.id, lobby->Id(), "gameinvite", R"({"invstatus":0})");
  ASSERT_TRUE(Load(*lobby, true, -1));
  EXPECT_TRUE(chat_->asked.empty());
}

TEST_F(HostedConversationOverTheWire, PagingGoesBackAndARecentLoadStartsAgainFromTheNewest) {
  auto group = Group("visible");
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(std::to_string(Send(b_.id, group->Id(), "", "")));
  // Before the first load the conversation has to assume there is more, or a caller that asks this
  // first would never load anything.
  EXPECT_TRUE(group->HasMoreMessages());
  // With ids 0 to 4 sent in order, a recent load of two brings 4 and 3, and the previous page then
  // brings 2 and 1.
  auto newest = Load(*group, true, 2);
  ASSERT_TRUE(newest);
  EXPECT_EQ((*newest)[0]->Id(), ids[4]);
  auto older = Load(*group, false, 2);
  ASSERT_TRUE(older);
  EXPECT_EQ((*older)[0]->Id(), ids[2]);
  // A recent load ignores how far back paging has gone and returns 4 and 3 again. These are
  // already held, so the conversation keeps four messages, 4 to 1, and not six.
  auto again = Load(*group, true, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)[0]->Id(), ids[4]);
  EXPECT_EQ(group->Messages().size(), 4u);  // merged without doubles
  // The oldest message was on none of the loaded pages, so looking it up gives null.
  EXPECT_EQ(group->GetMessage(ids[0]), nullptr);
}

TEST_F(HostedConversationOverTheWire, AnUpdateCallsBackBeforeTakingTheChannel) {
  auto group = Group("visible");
  std::optional<std::string> nameWhenAnswered;
  // The callback notes the name it sees while it runs. It must still be the old "g": the renamed
  // channel is taken over after the callback returns, so a callback cannot rely on reading the new
  // values from the conversation.
  group->UpdateConversation("renamed", "", "", [&](bool ok) {
    EXPECT_TRUE(ok);
    nameWhenAnswered = group->Name();
  });
  FramesUntil([&] { return nameWhenAnswered.has_value(); });
  EXPECT_EQ(*nameWhenAnswered, "g");
  EXPECT_EQ(group->Name(), "renamed");
}

}  // namespace
}  // namespace quenbrook
