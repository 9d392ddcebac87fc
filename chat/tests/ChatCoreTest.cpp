// The chat core without a hosted chat client: the manager's conversation cache, lists and
// status lines, the answers of the operations that need a service, and the lookup through
// which the conversations and invites reach the catalogue, the friends and the bus.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "base/chat/QBChatConversation.h"
#include "base/profile/PlayerProfile.h"
#include "base/tests/ChatTestRun.h"
#include "chat/ChatCoreLookup.h"
#include "chat/ChatCoreManager.h"
#include "chat/tests/PlatformFriends.h"
#include "framework/UtilTime.h"
#include "platform/events/QBEventManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {
namespace {

using core::QBEventManager;
using core::models::OnlineStatus;
using core::models::QBFriend;
using core::models::QBUser;
using ConversationPtr = QBChatManager::ConversationPtr;

// A conversation of the hosted chat service.
struct HostedConversation : QBChatConversation {
  // The kind the cache looks at when it decides between copying into the held conversation and
  // replacing it.
  bool IsSendbirdChatGroup() const override { return true; }
};

using Friends = testing::PlatformFriends;

// Fixture that installs its own manager, lookup and friends as the process-wide instances and
// records three bus events as short strings. No hosted service is set, so what the tests see comes
// from the chat core alone.
class ChatCore : public ::testing::Test, public testing::ChatTestRun {
 protected:
  ChatCore() {
    PlayerProfile::SetPlayerName("Mia");
    QBChatManager::SetInstance(&chat);
    ChatModelLookup::SetInstance(&lookup);
    QBFriendManager::SetInstance(&friends);
    QBEventManager& bus = QBEventManager::Instance();
    // The ids are kept in the order of registration, and the destructor relies on that order when
    // it removes them.
    ids.push_back(bus.OnNewConversation.add([this](bool, ConversationPtr c) { events.push_back("new " + c->Id()); }));
    ids.push_back(bus.OnConversationInfoUpdated.add([this](ConversationPtr c) { events.push_back("info " + c->Id()); }));
    ids.push_back(bus.OnChatConversationsFetched.add(
        [this](bool ok, std::shared_ptr<QBChatManager::ConversationList> list) {
          events.push_back(std::string("fetched ") + (ok ? "ok" : "failed") + (list ? " list" : " none"));
        }));
  }
  // Runs before the members are destroyed, so the handlers and the instance pointers are withdrawn
  // while what they point to still exists.
  ~ChatCore() override {
    QBEventManager& bus = QBEventManager::Instance();
    bus.OnNewConversation.remove(ids[0]);
    bus.OnConversationInfoUpdated.remove(ids[1]);
    bus.OnChatConversationsFetched.remove(ids[2]);
    QBFriendManager::SetInstance(nullptr);
    ChatModelLookup::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
  }

  // Builds a conversation of either kind with the fields that the lists filter and sort by: type,
  // privacy and time.
  template <class Kind = QBChatConversation>
  static std::shared_ptr<Kind> Conversation(const std::string& id, const std::string& title, int64_t at,
                                            const std::string& type = "visible", bool isPrivate = false) {
    auto conversation = std::make_shared<Kind>();
    conversation->Id(id);
    conversation->Title(title);
    conversation->CreationTimeStamp(at);
    conversation->CustomType(type);
    conversation->IsPrivate(isPrivate);
    return conversation;
  }
  static std::vector<std::string> Ids(const QBChatManager::ConversationList& list) {
    std::vector<std::string> ids;
    for (const ConversationPtr& conversation : list) ids.push_back(conversation->Id());
    return ids;
  }
  // Builds a game invite whose sender is also its one accepted player: for "ann" and status "0"
  // the data reads {"invstatus":"0","accepted":"ann^0"}. The status and the time are what the
  // tests vary.
  static std::shared_ptr<QBChatMessage> Invite(const std::string& id, const std::string& sender, int64_t at,
                                               const std::string& status = "0") {
    auto invite = QBChatMessage::GetChatMessage("c", sender, "", "", "", "g1|600|2|2|2", at, std::nullopt, false, "", "", "");
    invite->Id(id);
    invite->CustomType("gameinvite");
    invite->CustomData(R"({"invstatus":")" + status + R"(","accepted":")" + sender + R"(^0"})");
    return invite;
  }

  ChatCoreManager chat;
  ChatCoreLookup lookup;
  Friends friends;
  std::vector<std::string> events;
  std::vector<uint64_t> ids;
};

TEST_F(ChatCore, TheCacheMergesByKindAndOnlyItsSingleFormAnnounces) {
  auto backend = Conversation("g-1", "Old", 10);
  // The result tells whether the id was new to the cache. The calls below return false, whether
  // they copy, replace or ignore.
  EXPECT_TRUE(chat.CacheChatGroup(false, backend));
  EXPECT_EQ(events, std::vector<std::string>{"new g-1"});

  events.clear();
  // A second object with the same id: its values go into the held one, so pointers given out
  // earlier stay current.
  EXPECT_FALSE(chat.CacheChatGroup(false, Conversation("g-1", "Copied", 20)));
  EXPECT_EQ(chat.GetChatConversation("g-1"), backend) << "the same kind is copied into the held one";
  EXPECT_EQ(backend->Title(), "Copied");
  EXPECT_EQ(events, std::vector<std::string>{"info g-1"});

  events.clear();
  auto hosted = Conversation<HostedConversation>("g-1", "Hosted", 30);
  EXPECT_FALSE(chat.CacheChatGroup(false, hosted));
  EXPECT_EQ(chat.GetChatConversation("g-1"), hosted) << "the hosted service's copy replaces a backend channel";
  // A replacement is announced as an update and not as a new conversation, because the id was
  // already known.
  EXPECT_EQ(events, std::vector<std::string>{"info g-1"});

  events.clear();
  EXPECT_FALSE(chat.CacheChatGroup(false, Conversation("g-1", "Backend again", 40)));
  EXPECT_EQ(chat.GetChatConversation("g-1"), hosted);
  EXPECT_EQ(hosted->Title(), "Hosted") << "a backend channel never replaces the hosted one";
  EXPECT_TRUE(events.empty());

  // The same hosted kind as the held one, so it is copied into that object even when it comes
  // through a list.
  auto fresher = Conversation<HostedConversation>("g-1", "Listed", 50);
  chat.CacheChatGroupList(false, std::make_shared<QBChatManager::ConversationList>(
                                     QBChatManager::ConversationList{Conversation("g-2", "Two", 5), fresher}));
  EXPECT_TRUE(events.empty()) << "the list form raises neither event";
  EXPECT_EQ(hosted->Title(), "Listed");
  // Newest first: g-2 with time 5 comes behind g-1, although it stood first in the list handed in.
  EXPECT_EQ(Ids(chat.Conversations()), (std::vector<std::string>{"g-1", "g-2"}));

  // The first argument empties the cache beforehand; with a null list nothing is added afterwards.
  chat.CacheChatGroupList(true, nullptr);
  EXPECT_TRUE(chat.Conversations().empty());
  EXPECT_TRUE(chat.VisibleChatGroupsToShare()) << "an empty cache is a cache";
}

TEST_F(ChatCore, ListsFilterAndOrderTheCacheNewestFirst) {
  // Before anything was cached these lists are null and not empty, which lets a caller tell
  // "nothing loaded" from "nothing there".
  EXPECT_EQ(chat.VisibleChatGroupsToShare(), nullptr);
  EXPECT_EQ(chat.Non1v1AudioChatGroups(), nullptr);
  auto mine = Conversation("g-mine", "Mine", 10);
  // Marks the group as created by the player, which is what singles it out in the list for sharing
  // below.
  mine->CreatorId("me");
  auto talk = Conversation("c-ada", "Ada", 20, "visible", true);
  talk->UserIds(std::vector<std::string>{"me", "ada"});
  auto older = Conversation("c-ada-old", "Ada", 5, "visible", true);
  older->UserIds(std::vector<std::string>{"me", "ada"});
  auto late = QBChatMessage::GetChatMessage("g-theirs", "bo", "", "", "", "hi", 40, std::nullopt, false, "", "", "");
  auto theirs = Conversation("g-theirs", "Theirs", 1);
  // The last message has time 40 and outweighs the conversation's own time of 1, so this group
  // moves to the front of the visible ones.
  theirs->LastMessage(late);
  theirs->UnreadMsgCount(5);
  talk->UnreadMsgCount(1);
  chat.CacheChatGroupList(false, std::make_shared<QBChatManager::ConversationList>(QBChatManager::ConversationList{
                                     older, mine, Conversation("lobby", "", 50, "hidden"), talk,
                                     Conversation("call", "", 60, "audio"), theirs, Conversation("g-tie", "Tie", 10)}));

  // By time: 40, 20, 10, 10, 5. The two at 10 keep the order in which they were cached. The newer
  // lobby (50) and call (60) are left out because their types are not "visible".
  EXPECT_EQ(Ids(chat.VisibleConversations()), (std::vector<std::string>{"g-theirs", "c-ada", "g-mine", "g-tie", "c-ada-old"}));
  // Here the audio channel belongs in and, at 60, comes first; the one-to-one chats and the hidden
  // lobby are left out.
  EXPECT_EQ(Ids(*chat.Non1v1AudioChatGroups()), (std::vector<std::string>{"call", "g-theirs", "g-mine", "g-tie"}));
  // Other visible groups are in the cache, but only g-mine has the player as its creator.
  EXPECT_EQ(Ids(*chat.VisibleChatGroupsToShare()), std::vector<std::string>{"g-mine"});
  EXPECT_EQ(chat.GetPrivateChat("ada"), talk) << "the newest one-to-one chat with the player";
  // Part of a player's id must not match: the comparison is with the whole id.
  EXPECT_EQ(chat.GetPrivateChat("ad"), nullptr);
  EXPECT_EQ(chat.GetUnreadMessageCount(), 2) << "conversations with unread messages (5, 0, 1), not messages";

  // With the newest chat gone, the older one with the same player takes its place in the lookup.
  chat.RemoveConversation("c-ada");
  EXPECT_EQ(chat.GetPrivateChat("ada"), older);
  bool answered = false;
  // A chat with this player is already cached, so it is handed back within the call, and this
  // works without a service.
  chat.CreatePrivateChat("Ada", "ada", "", [&](bool ok, ConversationPtr held) {
    answered = true;
    EXPECT_TRUE(ok);
    EXPECT_EQ(held, older);
  }, false);
  EXPECT_TRUE(answered);

  chat.AddPlayerIdToTrack("ada");
  chat.AddPlayerIdToTrack("bo");
  // Tracking a player twice keeps one entry at its first place.
  chat.AddPlayerIdToTrack("ada");
  EXPECT_EQ(chat.GetUserIdsToTrack(), (std::vector<std::string>{"ada", "bo"}));
}

TEST_F(ChatCore, WithoutAServiceEveryOperationAnswersItsFailureOnceAndAtOnce) {
  std::vector<std::string> answers;
  // Makes a callback that writes the operation's name, its result and its message into one string,
  // so answers can be checked for order and text together.
  auto text = [&](const char* what) {
    return QBChatManager::TextDone([&answers, what](bool ok, const std::string& message) {
      answers.push_back(std::string(what) + (ok ? " ok " : " failed ") + message);
    });
  };
  auto group = Conversation("g-1", "Picnic", 1);
  chat.CreatePrivateChat("Ada", "ada", "", [&](bool ok, ConversationPtr c) {
    answers.push_back(std::string("private ") + (ok || c ? "ok" : "failed"));
  }, false);
  chat.DeleteChat("Picnic", "g-1", text("delete"));
  chat.UpdateUserInfo("Mia", "https://pics/m.png", text("user"));
  chat.GetGroupChat("g-1", [&](bool ok, ConversationPtr) { answers.push_back(ok ? "group ok" : "group failed"); }, false);
  chat.CreateHiddenChat("inv-1", "g-1", "{}", "", {"me"}, "me", std::nullopt,
                        [&](bool ok, ConversationPtr) { answers.push_back(ok ? "hidden ok" : "hidden failed"); });
  // The conversation is private, so the refusal names that reason and returns the conversation's
  // id along with it.
  chat.MakeChatGroupPublic(Conversation("c-1", "", 1, "visible", true), true,
                           [&](bool ok, const std::string& error, const std::string& id) {
                             answers.push_back(std::string(ok ? "public ok " : "public failed ") + error + " " + id);
                           });
  chat.UpdateMessage(Invite("m-1", "me", 1), "new", "{}", "gameinvite", group,
                     [&](bool ok, std::shared_ptr<QBChatMessage> message) {
                       // On failure the message that was passed in comes back, so the caller still
                       // knows which one was meant.
                       answers.push_back(std::string(ok ? "update ok " : "update failed ") + (message ? message->Id() : ""));
                     });
  chat.LoadRecentConversations(false, [&](bool ok, std::shared_ptr<QBChatManager::ConversationList> list) {
    answers.push_back(std::string(ok || list ? "recent ok" : "recent failed"));
  });
  EXPECT_FALSE(chat.IsConnected());
  // One entry for each call, in the order of the calls. No frame has run yet, so each answer came
  // from within its own call.
  EXPECT_EQ(answers, (std::vector<std::string>{
                         "private failed", "delete failed Some problem has occurred. Please try again later.",
                         "user failed ", "group failed", "hidden failed",
                         "public failed Cannot make a private chat public c-1", "update failed m-1", "recent failed"}));
  // Loading recent conversations also tells the bus, with a failure and no list, so listeners that
  // did not ask hear of it too.
  EXPECT_EQ(events, std::vector<std::string>{"fetched failed none"});
  // Frames in which a delayed second answer would arrive.
  engine.runFrames(2);
  EXPECT_EQ(answers.size(), 8u) << "nothing answers twice";
}

TEST_F(ChatCore, StatusLinesNameTheSenderTheGroupAndTheOtherPlayer) {
  auto group = Conversation("g-1", "Picnic", 1);
  auto ann = QBUser::GetUser("ann", "Ann", "", 0, OnlineStatus::Online);
  struct Case {
    const char* type;
    const char* receiver;
    const char* line;
  };
  // The receiver changes a join line only when it is given, and a type without a status line gives
  // an empty string.
  const Case cases[] = {
      {"grpcreated", "", R"(Ann created group "Picnic")"},
      {"grpjoined", "", R"(Ann joined "Picnic")"},
      {"grpjoined", "Bo", R"(Ann joined "Picnic" with Bo's invite)"},
      {"useradded", "Bo", "Ann added Bo"},
      {"userremoved", "Bo", "Ann removed Bo"},
      {"userleft", "", "Ann left"},
      {"newuser", "", "Ann joined Jollivo"},
      {"audio", "Bo", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(chat.GetStatusMessage(c.type, ann, c.receiver, group), c.line) << c.type;
  // The fixture set the profile's name to "Mia", which stands in when there is no chat user to
  // name.
  EXPECT_EQ(chat.GetStatusMessage("userleft", nullptr, "", group), "Mia left") << "without a chat user, the profile's name";
  EXPECT_EQ(chat.GetStatusMessage("newuser", QBUser::GetUser("me", "", "", 0, OnlineStatus::Online), "", group),
            "Mia joined Jollivo")
      << "and without a name of its own";
  // A chat user whose name was never set (no picture, so no profile update reached the chat).
  EXPECT_EQ(chat.GetStatusMessage("grpcreated", QBUser::GetUser("mia", "", "", 0, OnlineStatus::Online), "", group),
            R"(Mia created group "Picnic")");
}

TEST_F(ChatCore, AConversationTakesAnInviteWhileFewerThanThreeLiveOnesAndNoneOfMineAreThere) {
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  auto group = Conversation("c", "Picnic", 1);
  EXPECT_TRUE(group->CanCreateGameInvite());
  // The first two are live and by others. The player's own is 4000 s old and already expired, so
  // two live invites remain and one more is allowed.
  group->AddNewMessages({Invite("m-1", "ann", now), Invite("m-2", "bo", now), Invite("m-0", "me", now - 4000)});
  EXPECT_TRUE(group->CanCreateGameInvite()) << "my expired invite does not count";
  // Status "3" ends an invite whatever its age, so the live count stays at two.
  group->AddNewMessage(Invite("m-3", "cy", now, "3"));
  EXPECT_TRUE(group->CanCreateGameInvite()) << "an ended invite does not count";
  // An id already in the conversation is refused, so the repeated invite does not count as a
  // third.
  EXPECT_FALSE(group->AddNewMessage(Invite("m-2", "bo", now)));
  // Together with m-1 and m-2 this makes three live invites, which is the limit.
  group->AddNewMessage(Invite("m-4", "cy", now));
  EXPECT_FALSE(group->CanCreateGameInvite()) << "three live invites";
  group->DeleteMessage("m-4");
  group->AddNewMessage(Invite("m-5", "me", now));
  EXPECT_FALSE(group->CanCreateGameInvite()) << "one live invite of mine";

  std::vector<std::string> order;
  for (const auto& message : group->Messages()) order.push_back(message->Id());
  // Sorted by time, so m-0 stands first although it was added last of its group. The others share
  // one time and keep the order of adding; m-4 was deleted.
  EXPECT_EQ(order, (std::vector<std::string>{"m-0", "m-1", "m-2", "m-3", "m-5"}));
}

TEST_F(ChatCore, InvitesResolveTheirPlayersThroughTheChatTheFriendsAndTheConversation) {
  auto myUser = QBUser::GetUser("me", "Mia", "", 0, OnlineStatus::Online);
  // Makes "me" resolve to this very object, which the pointer comparison at the end checks.
  chat.MyUser(myUser);
  auto group = Conversation("c", "Picnic", 1);
  auto bo = QBUser::GetUser("bo", "Bo", "", 0, OnlineStatus::Offline);
  group->Members({{"bo", bo}});
  // The invite carries the conversation id "c", so the group must be in the cache for the invite
  // to find its members from there.
  chat.CacheChatGroup(false, group);
  auto invite = Invite("m-1", "me", vintor::Util::CurrentUTCTimestamp());
  // Each entry comes from another source: me is the chat's own user, bo a member of the
  // conversation and fr a friend. No source knows zed, who is dropped, and the others keep their
  // order and flags.
  invite->CustomData(R"({"invstatus":"0","accepted":"zed^1,me^0,bo^1,fr^0"})");

  const std::optional<std::vector<QBLobbyPlayer>> fromMessage = invite->Participants();
  const std::optional<std::vector<QBLobbyPlayer>> fromConversation = group->GetParticipants(*invite);
  ASSERT_TRUE(fromMessage && fromConversation);
  std::vector<std::string> viaMessage, viaConversation;
  for (const QBLobbyPlayer& player : *fromMessage) viaMessage.push_back(player.ToString());
  for (const QBLobbyPlayer& player : *fromConversation) viaConversation.push_back(player.ToString());
  EXPECT_EQ(viaMessage, (std::vector<std::string>{"me^0", "bo^1", "fr^0"}));
  // Asking the invite and asking the conversation must give the same players.
  EXPECT_EQ(viaConversation, viaMessage);
  EXPECT_EQ(fromMessage->front().User, myUser);
  EXPECT_EQ(fromMessage->back().User, friends.known);
}

TEST_F(ChatCore, AConversationFollowsTheBusWhileItLives) {
  QBEventManager& bus = QBEventManager::Instance();
  // Taken before the conversation exists, because its constructor adds a listener that must be
  // gone again at the end.
  const size_t listening = bus.OnUpdateOnlineState.size();
  auto group = Conversation("c", "Picnic", 1);
  auto bo = QBUser::GetUser("bo", "Bo", "", 0, OnlineStatus::Offline);
  group->Members({{"bo", bo}});
  auto held = Invite("m-1", "bo", 1);
  group->AddNewMessage(held);

  bus.OnUpdateOnlineState.raise("bo", OnlineStatus::InGame, 77);
  EXPECT_EQ(bo->CurrOnlineStatus(), OnlineStatus::InGame);
  // Being in a game counts as online, so the member who was offline is now counted.
  EXPECT_EQ(group->OnlineMemberCount(), 1);
  bus.OnUserRefresh.raise("bo", "Bonnie", "https://pics/b.png", "");
  EXPECT_EQ(bo->displayName(), "Bonnie");
  EXPECT_EQ(bo->userName(), "") << "an empty value changes nothing";
  // A separate object with the held message's id: the conversation must carry its status over into
  // the message it already has.
  auto updated = Invite("m-1", "bo", 1, "2");
  bus.OnMessageUpdated.raise(true, "c", updated);
  EXPECT_EQ(held->InviteStatus(), QBGameInviteStatus::Started);
  // The same message id under another conversation's id: matching by message id alone would
  // wrongly change the held one.
  bus.OnMessageUpdated.raise(true, "other", Invite("m-1", "bo", 1, "4"));
  EXPECT_EQ(held->InviteStatus(), QBGameInviteStatus::Started) << "another conversation's message";

  // The group was never cached, so this releases the last reference, and the conversation's
  // listeners must leave the bus with it.
  group.reset();
  EXPECT_EQ(bus.OnUpdateOnlineState.size(), listening);

  std::vector<std::string> expired;
  auto id = bus.OnInviteTimerExpired.add([&](const std::string& c, const std::string& m, const std::string& l) {
    expired.push_back(c + " " + m + " " + l);
  });
  // The lookup passes the three ids on to the bus in the same order and raises the event within
  // the call.
  lookup.InviteTimerExpired("c", "m-1", "m-1");
  // The handler refers to a local list, so it must be removed before the test ends.
  bus.OnInviteTimerExpired.remove(id);
  EXPECT_EQ(expired, std::vector<std::string>{"c m-1 m-1"});
}

}  // namespace
}  // namespace quenbrook
