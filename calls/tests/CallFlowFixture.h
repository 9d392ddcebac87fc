#pragma once
// The calls tests' fixture: the backend stand-in's Audio and Message services and its voice
// hub on loopback TLS, the real voice wrapper, the facade signed in as me from my device (its
// push path carries call signals), the engine's virtual time, a small in-memory chat layer
// (groups the test makes) and the call manager over them. Ann and Bob are players of the
// stand-in, Ann online and Bob offline. Its set-up, tear-down and doubles are compiled once, in
// calls/testing, which alone includes the stand-in's services and the facade; a test that reads
// a push or an analytics event includes its message's header (message.pb.h, anaytics.pb.h).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "calls/CallCoreManager.h"
#include "calls/tests/VoiceStandIn.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/social/QBFriendManager.h"

namespace api {
class SendPushRequest;       // backend/proto/Protos/message.pb.h
class PublishEventsRequest;  // backend/proto/Protos/anaytics.pb.h
}  // namespace api

namespace quenbrook {
class ShellFacade;
}  // namespace quenbrook

namespace quenbrook::calls_testing {

using devserver::testing::DevicePlayer;
using core::models::OnlineStatus;

struct HubFactory final : sdk::voice::IEngineFactory {
  explicit HubFactory(std::shared_ptr<grpc::Channel> channel) : channel(std::move(channel)) {}
  std::unique_ptr<sdk::voice::IEngine> Make(const std::string& appId) override;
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
  ConversationPtr GetPrivateChat(const std::string& receiverId) override;
  std::shared_ptr<ConversationList> Non1v1AudioChatGroups() override;
  void GetGroupChat(const std::string& groupId, ChatDone callback, bool) override;
  void CreatePrivateChat(const std::string& name, const std::string& receiverId, const std::string& customData,
                         ChatDone callback, bool) override;
  void CreatePublicGroupChatWithCustomUrl(const std::string&, const std::string& groupName, const std::string&,
                                          const std::string&, const std::vector<std::string>& userIds,
                                          const std::string& customData, const std::string& customType,
                                          const std::string& creator, ChatDone callback) override;
  void UpdateGroupChatInfo(ConversationPtr group, const std::string&, const std::string&, const std::string& data,
                           const std::string&, Done callback) override;
  void DeleteChat(const std::string&, const std::string& channelUrl, TextDone callback) override;
  void AddUsersToGroupChat(const std::vector<UserPtr>&, ConversationPtr, TextDone callback) override;

  // Call messages, as "type: text {custom data}"; the sent one keeps the next message id.
  void SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                   ConversationPtr, MessageDone callback) override;
  void UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                     const std::string& newCustomType, ConversationPtr, MessageDone callback) override;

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
  void LogEventWithBasicParameters(const std::string&, const std::string& name, const Params& parameters) override;
  std::vector<std::string> logged;
};

struct Friends : QBFriendManager {
  core::QBFriendList JollivoFriends() override;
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
  CallFlow();
  ~CallFlow() override;
  void SetUp() override;
  void TearDown() override;

  // `seconds` of frame time in frames of 1/10 s.
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) run_.engine.step(0.1);
  }
  // The calls of `method` the Audio service has seen.
  size_t Seen(const std::string& method) const;
  bool Heard(const std::string& line) const { return std::ranges::count(heard_, line) > 0; }
  std::shared_ptr<QBAudioCallManager::CallData> Request(const std::string& group, const std::string& ctp = "3") {
    return std::make_shared<QBAudioCallManager::CallData>(QBAudioCallManager::CallData{
        {"view", "audio"}, {"tp", "audio"}, {"item", group}, {"ctp", ctp}, {"creatorid", bob_.id},
        {"creatorName", "Bob"}, {"is_end", "False"}});
  }

  // I started the call of the group with Ann and Bob and am in its channel.
  void InStartedCall(const std::string& groupId = "group_channel_g1");
  // Bob's call in group "group_channel_g1" with Ann and me, Bob in its channel on his own
  // engine, and me joined to it.
  void InBobsCall();
  void BobJoinsVoice(const std::string& voiceChannel) { VoiceStandIn::BobJoinsVoice(bob_, voiceChannel); }
  using UserPtr = QBAudioCallManager::UserPtr;
  // Ann's claim of Bob's call at the backend, as her app makes it.
  bool AnnClaims();
  // A group the test makes, made at the chat hub too, as the app's chat layer would; one larger
  // than the hub takes is left out, as the app refuses it.
  void MirrorAtHub(const std::string& id, const std::vector<std::string>& members);

  // The pushes the Message service has sent, their templates, and the analytics events the
  // backend was sent, in order.
  std::vector<api::SendPushRequest> Pushes() const;
  std::vector<std::string> PushTemplates() const;
  std::vector<api::PublishEventsRequest> PublishedEvents() const;

  DevicePlayer me_, ann_, bob_;
  std::unique_ptr<ShellFacade> facade_;
  Groups chat_;
  Friends friends_;
  std::shared_ptr<core::models::QBFriend> ann, bob;
  std::optional<CallCoreManager> calls_;
  std::vector<std::string> heard_;
};

}  // namespace quenbrook::calls_testing
