// The chat manager over the app's hosted chat client and backend proxy, against the chat
// stand-in: what it caches, posts and logs when each creation answers, the return from the
// background, and whose "kick" it obeys. A is the app; B and the others act through the
// stand-in's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/calls/QBAudioCallManager.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using ConversationPtr = QBChatManager::ConversationPtr;
using core::QBEventManager;
using core::models::OnlineStatus;
using core::models::QBUser;

// What the manager logs, as the providers would be handed it.
struct HeardAnalytics : GameAnalyticsEventTracker {
  // Keeps product and event as one string, so a test can compare the full list and notice an extra
  // or repeated log as well as a wrong one.
  void CheckAndLogCohort(const std::string& product, const std::string& event) override {
    cohorts.push_back(product + " " + event);
  }
  // Joins the named arguments in order and drops the first string and the params. In "screen chat
  // 1v1Chat chatCreated manual internal jollivo 0" the UI type is screen, the UI name chat, the
  // action 1v1Chat with subtype chatCreated, the autonomy manual, and the final 0 the user count.
  void LogPlatformAction(const std::string&, const std::string& uiType, const std::string& uiName,
                         const std::string& actionType, const std::string& actionSubtype, const std::string& autonomy,
                         const std::string& channel, const std::string& game, int users, const Params&) override {
    actions.push_back(uiType + " " + uiName + " " + actionType + " " + actionSubtype + " " + autonomy + " " + channel +
                      " " + game + " " + std::to_string(users));
  }
  std::vector<std::string> cohorts, actions;
};

// Starts each test with A connected and the first load of recent conversations finished, so
// recentLoads is 1 and a later load shows up as 2. The recorders are in place before the chat
// starts.
class ChatManager : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    chat_->recording = false;
    GameAnalyticsEventTracker::SetInstance(&analytics);
    // The handlers go on before chat_->SetUp(), because the waits below depend on hearing the
    // first fetch. Their ids are kept for TearDown.
    QBEventManager& bus = QBEventManager::Instance();
    reconnected_ = bus.OnReconnectEnded.add([this](bool ok) {
      // Pairs the outcome with the number of loads started by that moment: "true loads 1" means a
      // successful reconnect with no load beyond the first.
      reconnects.push_back(std::string(ok ? "true" : "false") + " loads " + std::to_string(chat_->recentLoads));
    });
    fetched_ = bus.OnChatConversationsFetched.add([this](bool, auto) { ++fetched; });
    newConversation_ = bus.OnNewConversation.add([this](bool, ConversationPtr c) {
      // Remembers the frame in which a conversation was announced, for comparison with the frame
      // in which the caller is told. An announcement without a conversation is skipped.
      if (c) cachedAt[c->Id()] = engine::Time::frameCount();
    });
    chat_->SetUp();
    FramesUntil([&] { return chat_->IsConnected() && chat_->MyUser(); });
    // The first connect's own load of the recent conversations ends first.
    FramesUntil([&] { return fetched > 0; });
    EXPECT_EQ(chat_->recentLoads, 1);
  }
  void TearDown() override {
    // The handlers capture this fixture and the bus is shared, so they must be gone before the
    // fixture is destroyed. The analytics pointer is cleared for the same reason: it points at a
    // member.
    QBEventManager::Instance().OnReconnectEnded.remove(reconnected_);
    QBEventManager::Instance().OnNewConversation.remove(newConversation_);
    QBEventManager::Instance().OnChatConversationsFetched.remove(fetched_);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    HostedChatRun::TearDown();
  }

  // Adds another player to the test server under a device name. Tests that need a fresh receiver
  // or group member use the id it returns.
  devserver::testing::DevicePlayer Register(const std::string& device) {
    return devserver::testing::registerDevicePlayer(devserver::testing::trustingChannel(*server_), device, "");
  }
  ConversationPtr Private(const std::string& receiverId, bool isAutoAdd) {
    // The optional tells "no answer yet" from "failed": it stays empty until the callback runs,
    // and a failure stores a null conversation, which the caller gets back.
    std::optional<ConversationPtr> made;
    chat_->CreatePrivateChat("", receiverId, "", [&](bool ok, ConversationPtr c) { made = ok ? c : nullptr; }, isAutoAdd);
    FramesUntil([&] { return made.has_value(); });
    return *made;
  }
  static bool Holds(const ConversationPtr& conversation, const std::string& customType) {
    const auto messages = conversation->Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const QBChatManager::MessagePtr& m) { return m->CustomType() == customType; });
  }
  // B's group with A (B its creator and operator) as A's cache holds it.
  ConversationPtr GroupOfB(const std::vector<std::string>& others) {
    wire::Request create;
    create.mutable_create()->set_name("B's");
    create.mutable_create()->set_customtype("visible");
    create.mutable_create()->add_operatorids(b_.id);
    // B is the creator, so the list must name A when A is meant to be a member.
    for (const std::string& id : others) create.mutable_create()->add_userids(id);
    const std::string url = api_.chat->act(b_.id, create).channel().url();
    std::optional<ConversationPtr> fetched;
    chat_->GetGroupChat(url, [&](bool ok, ConversationPtr c) { fetched = ok ? c : nullptr; }, false);
    FramesUntil([&] { return fetched.has_value(); });
    return *fetched;
  }
  int64_t Send(const std::string& from, const std::string& url, const std::string& customType, const std::string& data) {
    wire::Request send;
    send.mutable_send()->set_url(url);
    send.mutable_send()->set_customtype(customType);
    send.mutable_send()->set_data(data);
    return api_.chat->act(from, send).message().messageid();
  }

  HeardAnalytics analytics;
  std::vector<std::string> reconnects;
  // Conversation id to the frame number of its latest OnNewConversation.
  std::map<std::string, int64_t> cachedAt;
  // Counts fetch answers whether they succeeded or not; SetUp waits for the first.
  int fetched = 0;
  uint64_t reconnected_ = 0, newConversation_ = 0, fetched_ = 0;
};

TEST_F(ChatManager, ANewEmptyOneToOneChatOfMineGetsOneNewUserLineOneCohortAndOneAction) {
  struct Case {
    const char* device;
    bool isAutoAdd;
    const char* cohort;
    const char* action;
  };
  // The two cases differ in isAutoAdd alone, which picks the cohort and turns the autonomy from
  // manual to automatic.
  const Case cases[] = {
      {"device-c", false, "Quenbrook cohortManual1v1ChatSent", "screen chat 1v1Chat chatCreated manual internal jollivo 0"},
      {"device-d", true, "Quenbrook cohortAuto1v1ChatSent", "screen chat 1v1Chat chatCreated automatic internal jollivo 0"},
  };
  for (const Case& c : cases) {
    analytics.cohorts.clear();
    analytics.actions.clear();
    // A newly registered receiver per case makes sure that no earlier chat with A exists, since an
    // existing one would log nothing.
    const std::string receiver = Register(c.device).id;
    ConversationPtr chat = Private(receiver, c.isAutoAdd);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat_->GetChatConversation(chat->Id()), chat) << "cached";
    EXPECT_EQ(analytics.cohorts, std::vector<std::string>{c.cohort});
    EXPECT_EQ(analytics.actions, std::vector<std::string>{c.action});
    // The status line may arrive after the creation has answered, so it is awaited before the
    // messages are counted.
    FramesUntil([&] { return Holds(chat, "newuser"); });
    EXPECT_EQ(Private(receiver, c.isAutoAdd), chat) << "the held chat answers again at once";
    EXPECT_EQ(analytics.cohorts.size(), 1u);
    EXPECT_EQ(chat->Messages().size(), 1u) << "one status line";
  }
}

TEST_F(ChatManager, AOneToOneChatThatHoldsMessagesIsCachedWithNoLineAndNoAnalytics) {
  wire::Request create;
  // Distinct makes the service reuse one channel for the same members, so A's request below ends
  // up in B's channel; the id check relies on it.
  create.mutable_create()->set_isdistinct(true);
  create.mutable_create()->add_userids(a_.id);
  const std::string url = api_.chat->act(b_.id, create).channel().url();
  // This message is what sets the case apart: the channel is no longer empty when A opens it, so
  // it doesn't count as newly made.
  Send(b_.id, url, "", "");
  ConversationPtr chat = Private(b_.id, false);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Id(), url);
  EXPECT_EQ(chat_->GetChatConversation(url), chat);
  EXPECT_TRUE(analytics.cohorts.empty());
  EXPECT_TRUE(analytics.actions.empty());
  EXPECT_FALSE(Holds(chat, "newuser"));
}

TEST_F(ChatManager, AHiddenLobbyGetsNoLineNorAnalyticsAndAddingToItLogsOnlyTheAction) {
  std::optional<ConversationPtr> lobby;
  chat_->CreateHiddenChat("inv-1", "origin-1", "{}", "", {b_.id}, a_.id, std::nullopt,
                          [&](bool ok, ConversationPtr c) { lobby = ok ? c : nullptr; });
  FramesUntil([&] { return lobby.has_value(); });
  ASSERT_NE(*lobby, nullptr);
  // The invitation id passed in serves as the conversation's id, so the lobby can be looked up by
  // it.
  EXPECT_EQ(chat_->GetChatConversation("inv-1"), *lobby);
  EXPECT_TRUE(analytics.cohorts.empty());
  EXPECT_TRUE(analytics.actions.empty());

  const std::string cy = Register("device-c").id;
  std::optional<bool> added;
  chat_->AddUsersToGroupChat({QBUser::GetUser(cy, "Cy", "", 0, OnlineStatus::Online)}, *lobby,
                             [&](bool ok, const std::string&) { added = ok; });
  FramesUntil([&] { return added.has_value(); });
  EXPECT_TRUE(*added);
  // The closing 1 is the number of users added. The list was empty before the add, so this is the
  // sole action logged for the lobby.
  EXPECT_EQ(analytics.actions,
            std::vector<std::string>{"screen home addFriendToChat addFriendToGroupChat manual internal jollivo 1"});
  // A's own message after the add arrives after any line the add would have sent.
  std::optional<bool> sent;
  chat_->SendTextMessage("after", *lobby, [&](bool ok, QBChatManager::MessagePtr) { sent = ok; });
  FramesUntil([&] { return sent.has_value(); });
  EXPECT_FALSE(Holds(*lobby, "useradded"));
  EXPECT_FALSE(Holds(*lobby, "grpcreated"));
}

TEST_F(ChatManager, ANewGroupIsCachedWithItsLineAndItsCallerHearsAFrameLater) {
  std::optional<ConversationPtr> group;
  int64_t answeredAt = 0;
  chat_->CreatePublicGroupChat("Picnic", "", "", {b_.id}, "", a_.id, [&](bool ok, ConversationPtr c) {
    group = ok ? c : nullptr;
    // Compared with cachedAt below: if the group is cached in frame 7, the caller must hear in
    // frame 8 or later.
    answeredAt = engine::Time::frameCount();
  });
  FramesUntil([&] { return group.has_value(); });
  ASSERT_NE(*group, nullptr);
  // Must come before the lookup by operator[], which would insert a 0 for an unknown id and let
  // the frame comparison pass without proof.
  ASSERT_TRUE(cachedAt.count((*group)->Id()));
  EXPECT_GT(answeredAt, cachedAt[(*group)->Id()]) << "cached in the client's answer, the caller told on a later frame";
  EXPECT_EQ(analytics.cohorts, std::vector<std::string>{"Quenbrook cohortManualChatGroupCreated"});
  EXPECT_EQ(analytics.actions,
            std::vector<std::string>{"screen chat groupChat chatCreated manual internal jollivo 0"});
  FramesUntil([&] { return Holds(*group, "grpcreated"); });
}

TEST_F(ChatManager, BackAfterThirtySecondsAwayReconnectsAndLoadsNothing) {
  chat_->OnApplicationPause(true);
  // The clock passes the thirty-second delay without a frame, so the disconnect is overdue but has
  // not run. The return has to carry it out before it reconnects.
  engine.manualClock()->advanceMillis(31'000);  // no frame runs while away
  chat_->OnApplicationPause(false);
  EXPECT_TRUE(chat_->IsDisconnected()) << "the disconnect that was due ran first";
  FramesUntil([&] { return !reconnects.empty(); });
  EXPECT_EQ(reconnects, std::vector<std::string>{"true loads 1"}) << "reconnected, and no load started";
  EXPECT_FALSE(chat_->IsDisconnected());
  EXPECT_TRUE(chat_->IsConnected());
}

TEST_F(ChatManager, QuitAndTheBackgroundDelayEndTheRunningCallWithTheChat) {
  // Stands in for the call manager and counts the requests to end a call. It is local to the test,
  // so the instance is cleared before the test returns.
  struct Calls : QBAudioCallManager {
    int ended = 0;
    void CheckAndDisconnectCall() override { ++ended; }
  } calls;
  QBAudioCallManager::SetInstance(&calls);
  chat_->OnApplicationPause(true);
  // 29 seconds is just short of the delay; the 2 seconds added below make 31, and the next frame
  // runs the disconnect.
  engine.manualClock()->advanceMillis(29'000);
  engine.step(0.0);
  EXPECT_EQ(calls.ended, 0) << "not yet away for long enough";
  engine.manualClock()->advanceMillis(2'000);
  engine.step(0.0);  // frames run in the background: the timer's disconnect
  EXPECT_EQ(calls.ended, 1);
  EXPECT_TRUE(chat_->IsDisconnected());
  chat_->OnApplicationPause(false);
  EXPECT_EQ(calls.ended, 1) << "the return ends nothing more";
  chat_->OnApplicationQuit();
  // One from the background delay and one from quitting: quit ends the call even though the chat
  // was disconnected earlier.
  EXPECT_EQ(calls.ended, 2);
  QBAudioCallManager::SetInstance(nullptr);
}

TEST_F(ChatManager, BackAfterTheConnectionDroppedByItselfReloadsTheRecentConversations) {
  chat_->OnApplicationPause(true);
  api_.chat->dropConnections(a_.id, false);  // the client's own reconnect is refused
  FramesUntil([&] { return !reconnects.empty(); });
  // The failed reconnect is reported too, and it starts no load.
  EXPECT_EQ(reconnects, std::vector<std::string>{"false loads 1"});
  // Five seconds is well short of the background delay, so the manager's own disconnect isn't due
  // and IsDisconnected stays false. The connection was lost, not closed on purpose, and that is
  // the case in which the return loads again: the count goes from 1 to 2.
  engine.manualClock()->advanceMillis(5'000);
  chat_->OnApplicationPause(false);
  EXPECT_FALSE(chat_->IsDisconnected());
  FramesUntil([&] { return reconnects.size() == 2; });
  EXPECT_EQ(reconnects[1], "true loads 2");
}

// A kick is a message of type "kick" whose data holds the player's id. Two conditions must hold,
// sender is the creator and data names A, and the first two messages break one each.
TEST_F(ChatManager, AKickIsObeyedOnlyWhenTheGroupsCreatorNamesThePlayer) {
  const std::string cy = Register("device-c").id;
  ConversationPtr group = GroupOfB({a_.id, cy});
  ASSERT_NE(group, nullptr);
  const int64_t otherPlayer = Send(b_.id, group->Id(), "kick", cy);
  const int64_t notTheCreator = Send(cy, group->Id(), "kick", a_.id);
  // Both kicks must have reached A first; otherwise the send below would succeed simply because
  // they were still on their way.
  FramesUntil([&] {
    return group->GetMessage(std::to_string(otherPlayer)) && group->GetMessage(std::to_string(notTheCreator));
  });
  // Had either been obeyed, A's leave would be ahead of this on A's stream and the send refused.
  std::optional<bool> sent;
  chat_->SendTextMessage("still here", group, [&](bool ok, QBChatManager::MessagePtr) { sent = ok; });
  FramesUntil([&] { return sent.has_value(); });
  EXPECT_TRUE(*sent);

  // Now both conditions hold, and obeying shows as the group leaving A's cache.
  Send(b_.id, group->Id(), "kick", a_.id);
  FramesUntil([&] { return chat_->GetChatConversation(group->Id()) == nullptr; });
}

TEST_F(ChatManager, AChangedChannelHeldAsTheBackendsIsReplacedByTheHostedOne) {
  ConversationPtr hosted = GroupOfB({a_.id});
  ASSERT_NE(hosted, nullptr);
  // A round trip behind the fetch that A's own join made, so no answer of it comes later.
  std::optional<bool> behind;
  chat_->UpdateUserInfo("Ann", "https://pictures/ann.png", [&](bool ok, const std::string&) { behind = ok; });
  FramesUntil([&] { return behind.has_value(); });
  // The backend's record of the same channel takes its place in the cache.
  std::shared_ptr<QBChatManager::ConversationList> listed;
  chat_->Proxy().ListChannels([&](bool, std::shared_ptr<QBChatManager::ConversationList> l) { listed = l; });
  FramesUntil([&] { return listed != nullptr; });
  // A belongs to this one channel, so front() below is the backend's record of the same group.
  ASSERT_EQ(listed->size(), 1u);
  chat_->RemoveConversation(hosted->Id());
  chat_->CacheChatGroup(false, listed->front());
  // Confirms the starting point: the cached conversation is now the backend's kind. Without it the
  // final check could pass with no replacement made.
  ASSERT_FALSE(chat_->GetChatConversation(hosted->Id())->IsSendbirdChatGroup());

  std::vector<ConversationPtr> updated;
  const uint64_t id = QBEventManager::Instance().OnConversationInfoUpdated.add(
      [&](ConversationPtr c) { updated.push_back(c); });
  // B's rename reaches A as a channel change, which is what makes the manager swap the held
  // conversation.
  wire::Request rename;
  rename.mutable_update()->set_url(hosted->Id());
  rename.mutable_update()->set_name("Renamed");
  ASSERT_EQ(api_.chat->act(b_.id, rename).code(), wire::OK);
  FramesUntil([&] { return !updated.empty(); });
  // The handler writes to a local vector, so it is taken off the shared bus before the test ends.
  QBEventManager::Instance().OnConversationInfoUpdated.remove(id);
  ConversationPtr held = chat_->GetChatConversation(hosted->Id());
  EXPECT_TRUE(held->IsSendbirdChatGroup());
  EXPECT_EQ(held, updated.front()) << "the screens hear of the one now held";
  EXPECT_EQ(held->Title(), "Renamed");
}

TEST_F(ChatManager, ANewPushTokenGoesToTheChatServiceOnce) {
  // Sums the handled requests over the client reports, so the test compares differences and not
  // absolute values.
  auto processed = [&] {
    int64_t handled = 0;
    for (const auto& report : api_.chat->clientReports()) handled += report.processed;
    return handled;
  };
  const int64_t before = processed();
  pushes_.OnPushToken("token-1");
  FramesUntil([&] { return processed() == before + 1; });
  pushes_.OnPushToken("token-1");
  // A's next request is handled after any the same token would have sent.
  std::optional<bool> sent;
  chat_->UpdateUserInfo("Ann", "https://pictures/ann.png", [&](bool ok, const std::string&) { sent = ok; });
  FramesUntil([&] { return sent.has_value(); });
  EXPECT_TRUE(*sent);
  // With 10 handled at the start, the first token makes 11 and the user update 12. A repeat of the
  // token would have made 13.
  EXPECT_EQ(processed(), before + 2) << "the same token again sends nothing";
}

// A sign-in the stand-in refuses: the backend lists the player's channels instead.
class ChatManagerSignInRefused : public testing::HostedChatRun {};

// Built on the plain run and not on the ChatManager fixture, whose SetUp waits for a connection
// that is refused here.
TEST_F(ChatManagerSignInRefused, TheChannelsComeThroughTheBackendAndAreCached) {
  chat_->recording = false;
  wire::Request create;
  create.mutable_create()->set_name("B's");
  create.mutable_create()->set_customtype("visible");
  // A must be a member for the backend to list this channel to A.
  create.mutable_create()->add_userids(a_.id);
  const std::string url = api_.chat->act(b_.id, create).channel().url();
  std::vector<std::string> fetched;
  const uint64_t id = QBEventManager::Instance().OnChatConversationsFetched.add(
      [&](bool ok, std::shared_ptr<QBChatManager::ConversationList> list) {
        fetched.push_back(std::string(ok ? "true " : "false ") + (list ? std::to_string(list->size()) : "none"));
      });
  // Comes before SetUp, so the very first sign-in is refused and the manager has to turn to the
  // backend.
  api_.chat->dropConnections(a_.id, false);
  chat_->SetUp();
  FramesUntil([&] { return !fetched.empty(); });
  QBEventManager::Instance().OnChatConversationsFetched.remove(id);
  // One successful fetch with one channel. A failed hosted load reported beforehand would appear
  // here as an extra entry.
  EXPECT_EQ(fetched, std::vector<std::string>{"true 1"});
  ASSERT_NE(chat_->GetChatConversation(url), nullptr);
  EXPECT_FALSE(chat_->GetChatConversation(url)->IsSendbirdChatGroup()) << "the backend's channel";
  EXPECT_FALSE(chat_->IsConnected());
  EXPECT_TRUE(chat_->BackendPoller()->ShouldPoll()) << "presence polls through the backend";
}

}  // namespace
}  // namespace quenbrook
