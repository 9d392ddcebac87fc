#pragma once
// The calls tests' fixture: the backend stand-in's Audio and Message services and its voice
// hub on loopback TLS, the real voice wrapper, the facade signed in as me from my device (its
// push path carries call signals), the engine's virtual time, a small in-memory chat layer
// (groups the test makes) and the call manager over them. Ann and Bob are players of the
// stand-in, Ann online and Bob offline.

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/clients/QBAudioClientManager.h"
#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "base/tests/ChatTestRun.h"
#include "base/util/QBConstants.h"
#include "calls/CallCoreManager.h"
#include "calls/QBAgoraWrapper.h"
#include "calls/VoiceChannelName.h"
#include "calls/tests/RemoteSettings.h"
#include "calls/tests/VoiceStandIn.h"
#include "platform/chat/QBChatManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "devserver/BackendServer.h"
#include "devserver/ServerClock.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/MessageService.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "framework/UtilDevice.h"
#include "sdk/voice/HubEngine.h"
#include "shell/FacadeParts.h"
#include "platform/social/QBFriendManager.h"


namespace quenbrook::calls_testing {

using devserver::testing::DevicePlayer;
using core::models::OnlineStatus;

struct HubFactory final : sdk::voice::IEngineFactory {
  explicit HubFactory(std::shared_ptr<grpc::Channel> channel) : channel(std::move(channel)) {}
  std::unique_ptr<sdk::voice::IEngine> Make(const std::string& appId) override {
    return std::make_unique<sdk::voice::HubEngine>(
        sdk::voice::HubEngineOptions{.channel = channel, .session = [] { return QBPlayerClient::Token(); }}, appId);
  }
  std::shared_ptr<grpc::Channel> channel;
};

// The chat layer's groups, kept in memory; each write to a group is logged with what the
// backend had seen by then.
struct Groups : QBChatManager {
  bool IsConnected() override { return connected; }
  ConversationPtr Add(const std::string& id, const std::string& title, std::vector<UserPtr> members,
                      const std::string& type = "visible", bool isPrivate = false) {
    auto group = std::make_shared<QBChatConversation>();
    group->Id(id);
    group->Name(title);
    group->Title(title);
    group->CustomType(type);
    group->IsPrivate(isPrivate);
    QBChatConversation::MemberMap map;
    std::vector<std::string> ids;
    for (const UserPtr& member : members) {
      map[member->playerId()] = member;
      ids.push_back(member->playerId());
    }
    group->Members(map);
    group->UserIds(ids);
    all.push_back(group);
    if (mirror && !ids.empty()) mirror(id, ids);
    return group;
  }
  ConversationPtr Find(const std::string& id) {
    for (const ConversationPtr& group : all)
      if (group->Id() == id) return group;
    return nullptr;
  }
  ConversationPtr GetChatConversation(const std::string& id) override { return Find(id); }
  ConversationPtr GetPrivateChat(const std::string& receiverId) override {
    for (const ConversationPtr& group : all)
      if (group->IsPrivate() && group->UserIds() && std::ranges::count(*group->UserIds(), receiverId)) return group;
    return nullptr;
  }
  std::shared_ptr<ConversationList> Non1v1AudioChatGroups() override {
    auto list = std::make_shared<ConversationList>();
    for (const ConversationPtr& group : all)
      if (!group->IsPrivate() && group->CustomType() != "hidden") list->push_back(group);
    return list;
  }
  void GetGroupChat(const std::string& groupId, ChatDone callback, bool) override {
    ConversationPtr group = Find(groupId);
    std::move(callback).Run(group != nullptr, group);
  }
  void CreatePrivateChat(const std::string& name, const std::string& receiverId, const std::string& customData,
                         ChatDone callback, bool) override {
    ConversationPtr chat = Add("group_channel_p" + std::to_string(all.size()), name, {me, users.at(receiverId)},
                               "visible", true);
    chat->CreatorId(me->playerId());
    chat->SetCustomData(customData);
    std::move(callback).Run(true, chat);
  }
  void CreatePublicGroupChatWithCustomUrl(const std::string&, const std::string& groupName, const std::string&,
                                          const std::string&, const std::vector<std::string>& userIds,
                                          const std::string& customData, const std::string& customType,
                                          const std::string& creator, ChatDone callback) override {
    if (refuseCreate) return std::move(callback).Run(false, nullptr);
    std::vector<UserPtr> members;
    for (const std::string& id : userIds) members.push_back(users.count(id) ? users.at(id) : me);
    ConversationPtr group = Add("group_channel_c" + std::to_string(all.size()), groupName, members, customType);
    group->CreatorId(creator);
    group->SetCustomData(customData);
    std::move(callback).Run(true, group);
  }
  void UpdateGroupChatInfo(ConversationPtr group, const std::string&, const std::string&, const std::string& data,
                           const std::string&, Done callback) override {
    group->SetCustomData(data);
    writes.push_back(group->Id() + (backendStarted && backendStarted() ? " after start" : " before start"));
    std::move(callback).Run(true);
  }
  void DeleteChat(const std::string&, const std::string& channelUrl, TextDone callback) override {
    deleted.push_back(channelUrl);
    std::move(callback).Run(false, "refused");
  }
  void AddUsersToGroupChat(const std::vector<UserPtr>&, ConversationPtr, TextDone callback) override {
    std::move(callback).Run(false, "refused");
  }

  // Call messages, as "type: text {custom data}"; the sent one keeps the next message id.
  void SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                   ConversationPtr, MessageDone callback) override {
    messages.push_back(customType + ": " + message + " " + customData);
    auto sent = std::make_shared<QBChatMessage>();
    sent->Id("msg" + std::to_string(messages.size()));
    sent->Message(message);
    sent->CustomType(customType);
    sent->CreationTimeStamp(core::QBSDKManager::ServerTimestamp());
    std::move(callback).Run(true, sent);
  }
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr, MessageDone callback) override {
    messages.push_back("update " + message->Id() + " " + newCustomType + ": " + newMessage + " " + newCustomData);
    std::move(callback).Run(true, std::move(message));
  }

  UserPtr me;
  std::map<std::string, UserPtr> users;
  std::vector<ConversationPtr> all;
  std::vector<std::string> writes, deleted, messages;
  std::function<bool()> backendStarted;
  // Makes each group at the chat hub too.
  std::function<void(const std::string& id, const std::vector<std::string>& members)> mirror;
  bool connected = true;
  bool refuseCreate = false;
};

// The analytics events the manager logs, as "name {parameters}".
struct Events : GameAnalyticsEventTracker {
  void LogEventWithBasicParameters(const std::string&, const std::string& name, const Params& parameters) override {
    logged.push_back(name + " " + (parameters ? vintor::WriteJson(vintor::JsonValue(parameters)) : "{}"));
  }
  std::vector<std::string> logged;
};

struct Friends : QBFriendManager {
  core::QBFriendList JollivoFriends() override { return std::make_shared<std::vector<core::QBFriendPtr>>(list); }
  // The list as the test gave it: tests give it in the order they want.
  core::QBFriendList GetJollivoFriendsSortedByOnline_DisplayName() override { return JollivoFriends(); }
  std::vector<core::QBFriendPtr> list;
};

inline std::shared_ptr<core::models::QBFriend> Friend(const std::string& id, const std::string& name, OnlineStatus status) {
  auto user = std::make_shared<core::models::QBFriend>();
  user->playerId(id);
  user->displayName(name);
  user->SetOnlineStatus(status);
  return user;
}

class CallFlow : public VoiceStandIn {
 protected:
  void SetUp() override {
    StartStandIn();
    if (HasFatalFailure()) return;
    me_ = devserver::testing::registerDevicePlayer(channel_, "device-me", "");
    ann_ = devserver::testing::registerDevicePlayer(channel_, "device-ann", "");
    bob_ = devserver::testing::registerDevicePlayer(channel_, "device-bob", "");
    ASSERT_FALSE(me_.id.empty() || ann_.id.empty() || bob_.id.empty());
    // The facade signed in as me, from my device: call signals go through its push path.
    engine::ApplicationSettings settings;
    settings.dataPath = run_.folder.path / "data";
    settings.cachePath = run_.folder.path / "cache";
    settings.advertisingId = "device-me";
    engine::Application::configure(settings);
    vintor::Util::ForgetAdvertisingId();
    vintor::LocalStorage::Instance()->SetString("PlayerObjectKey",
                                                R"({"playerId":")" + me_.id + R"(","username":"me","displayname":"Me"})");
    QBConstants::Configure({.HOST = "localhost", .PORT = server_.port(), .CA_CERT_PEM = server_.caCertPem()});
    facade_.emplace(ShellFacadeParts());
    std::optional<bool> signedIn;
    core::QBSDKManager::Instance().Init([&](core::QBProfileResponse reply) { signedIn = reply.IsSuccess(); }, [](float) {});
    ASSERT_TRUE(FramesUntil([&] { return signedIn.has_value(); }, 1.0 / 60));
    ASSERT_EQ(signedIn, true);
    MakeWrapper(std::make_shared<HubFactory>(channel_));

    chat_.me = core::models::QBUser::GetUser(me_.id, "Me", "", 0, OnlineStatus::Online);
    ann = Friend(ann_.id, "Ann", OnlineStatus::Online);
    bob = Friend(bob_.id, "Bob", OnlineStatus::Offline);
    chat_.users = {{ann_.id, ann}, {bob_.id, bob}, {me_.id, chat_.me}};
    chat_.backendStarted = [this] { return Seen("StartCall") > 0; };
    chat_.mirror = [this](const std::string& id, const std::vector<std::string>& members) {
      if (members.size() <= devserver::ChatHub::kMaxMembers) HubGroup(id, members);  // a larger one the app refuses
    };
    QBChatManager::SetInstance(&chat_);
    QBFriendManager::SetInstance(&friends_);

    calls_.emplace();
    calls_->UseAudioClient(audio_.get());
    calls_->OnCallInitStarted.add([this](bool ok, const std::string& group, int32_t code, QBAudioCallInitStatus s) {
      heard_.push_back("init " + std::string(ok ? "ok " : "failed ") + group + " " + std::to_string(code) + " " +
                       std::to_string(static_cast<int>(s)));
    });
    calls_->OnCallInitFailed.add([this](int32_t code, const std::string& group) {
      heard_.push_back("init failed " + std::to_string(code) + " " + group);
    });
    calls_->OnReceivedCall.add([this](const std::string& notice, const std::string& group, bool ended,
                                      std::shared_ptr<const QBAudioCallManager::CallData>) {
      heard_.push_back("received \"" + notice + "\" " + group + (ended ? " ended" : ""));
    });
    calls_->OnCallStateChanged.add([this](const std::string& group, QBAudioCallStatus status) {
      heard_.push_back("state " + group + " " + std::to_string(static_cast<int>(status)));
    });
    calls_->OnCallRetryStateChanged.add([this](bool can, const std::optional<std::string>& group) {
      heard_.push_back(std::string("retry ") + (can ? "on " : "off ") + group.value_or("none"));
    });
  }
  void TearDown() override {
    bobEngine_.reset();
    calls_.reset();
    StopWrapper();
    QBChatManager::SetInstance(nullptr);
    QBFriendManager::SetInstance(nullptr);
    facade_.reset();
    QBConstants::Configure({});
    QBPlayerClient::SetToken("");
    engine::Time::setTimeScale(1);
    testing::UseGameSettings("");
    StopStandIn();
  }

  // `seconds` of frame time in frames of 1/10 s.
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) run_.engine.step(0.1);
  }
  size_t Seen(const std::string& method) const {
    size_t n = 0;
    for (const auto& call : api_.audio->SeenCalls()) n += call.method == method;
    return n;
  }
  bool Heard(const std::string& line) const { return std::ranges::count(heard_, line) > 0; }
  std::shared_ptr<QBAudioCallManager::CallData> Request(const std::string& group, const std::string& ctp = "3") {
    return std::make_shared<QBAudioCallManager::CallData>(QBAudioCallManager::CallData{
        {"view", "audio"}, {"tp", "audio"}, {"item", group}, {"ctp", ctp}, {"creatorid", bob_.id},
        {"creatorName", "Bob"}, {"is_end", "False"}});
  }

  // I started the call of the group with Ann and Bob and am in its channel.
  void InStartedCall(const std::string& groupId = "group_channel_g1") {
    Registered();
    std::optional<bool> answer;
    const size_t pushes = api_.messages->Pushes().size();
    calls_->StartCall(chat_.Add(groupId, "Team", {chat_.me, ann, bob}), nullptr, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList() && api_.messages->Pushes().size() > pushes; }));
    ASSERT_EQ(answer, true);
  }
  // Bob's call in group "group_channel_g1" with Ann and me, Bob in its channel on his own
  // engine, and me joined to it.
  void InBobsCall() {
    Registered();
    auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
    const std::string data = R"({"type":3,"call_grp_id":"group_channel_g1","invited":[")" + me_.id + R"(",")" +
                             ann_.id + R"(",")" + bob_.id + R"("],"status":4,"admin":")" + bob_.id + R"("})";
    ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g1", data));
    group->SetCustomData(data);
    BobJoinsVoice("g1");
    std::optional<bool> answer;
    calls_->JoinCall(calls_->GetRowViewModelForChatGroup(group), [&](bool ok) { answer = ok; });
    ASSERT_TRUE(FramesUntil([&] {
      return answer && calls_->IsInJoinedList() && calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id);
    }));
    calls_->OnAdminChanged.add([this](const std::string& group, const std::string& id, UserPtr) {
      heard_.push_back("admin " + group + (id == me_.id ? " me" : " " + id));
    });
  }
  void BobJoinsVoice(const std::string& voiceChannel) { VoiceStandIn::BobJoinsVoice(bob_, voiceChannel); }
  using UserPtr = QBAudioCallManager::UserPtr;
  // Ann's claim of Bob's call at the backend, as her app makes it.
  bool AnnClaims() {
    api::ClaimAdminRequest request;
    request.set_callid("group_channel_g1");
    request.set_adminid(bob_.id);
    api::ClaimAdminReply reply;
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + devserver::testing::kCallLimit);
    context.AddMetadata("authorization", "Bearer " + ann_.session);
    return api::Audio::NewStub(channel_)->ClaimAdmin(&context, request, &reply).ok() && reply.status().code() == 0;
  }

  std::vector<std::string> PushTemplates() const {
    std::vector<std::string> templates;
    for (const auto& push : api_.messages->Pushes()) templates.push_back(push.templateid());
    return templates;
  }

  DevicePlayer me_, ann_, bob_;
  std::optional<ShellFacade> facade_;
  Groups chat_;
  Friends friends_;
  std::shared_ptr<core::models::QBFriend> ann, bob;
  std::optional<CallCoreManager> calls_;
  std::vector<std::string> heard_;
};

}  // namespace quenbrook::calls_testing
