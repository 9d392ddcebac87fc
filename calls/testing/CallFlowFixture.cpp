// The calls fixture's set-up, tear-down and in-memory doubles, compiled once for every test that
// uses them.
#include "calls/tests/CallFlowFixture.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBAudioClientManager.h"
#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/anaytics.pb.h"
#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/message.pb.h"
#include "base/util/QBConstants.h"
#include "calls/tests/RemoteSettings.h"
#include "devserver/BackendServer.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/MessageService.h"
#include "devserver/chat/ChatHub.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilDevice.h"
#include "sdk/voice/HubEngine.h"
#include "shell/FacadeParts.h"

namespace quenbrook::calls_testing {

std::unique_ptr<sdk::voice::IEngine> HubFactory::Make(const std::string& appId) {
  return std::make_unique<sdk::voice::HubEngine>(
      sdk::voice::HubEngineOptions{.channel = channel, .session = [] { return QBPlayerClient::Token(); }}, appId);
}

Groups::ConversationPtr Groups::GetPrivateChat(const std::string& receiverId) {
  for (const ConversationPtr& group : all)
    if (group->IsPrivate() && group->UserIds() && std::ranges::count(*group->UserIds(), receiverId)) return group;
  return nullptr;
}

std::shared_ptr<Groups::ConversationList> Groups::Non1v1AudioChatGroups() {
  auto list = std::make_shared<ConversationList>();
  for (const ConversationPtr& group : all)
    if (!group->IsPrivate() && group->CustomType() != "hidden") list->push_back(group);
  return list;
}

void Groups::GetGroupChat(const std::string& groupId, ChatDone callback, bool) {
  ConversationPtr group = Find(groupId);
  std::move(callback).Run(group != nullptr, group);
}

void Groups::CreatePrivateChat(const std::string& name, const std::string& receiverId, const std::string& customData,
                               ChatDone callback, bool) {
  ConversationPtr chat = Add("group_channel_p" + std::to_string(all.size()), name, {me, users.at(receiverId)},
                             "visible", true);
  chat->CreatorId(me->playerId());
  chat->SetCustomData(customData);
  std::move(callback).Run(true, chat);
}

void Groups::CreatePublicGroupChatWithCustomUrl(const std::string&, const std::string& groupName, const std::string&,
                                                const std::string&, const std::vector<std::string>& userIds,
                                                const std::string& customData, const std::string& customType,
                                                const std::string& creator, ChatDone callback) {
  if (refuseCreate) return std::move(callback).Run(false, nullptr);
  std::vector<UserPtr> members;
  for (const std::string& id : userIds) members.push_back(users.count(id) ? users.at(id) : me);
  ConversationPtr group = Add("group_channel_c" + std::to_string(all.size()), groupName, members, customType);
  group->CreatorId(creator);
  group->SetCustomData(customData);
  std::move(callback).Run(true, group);
}

void Groups::UpdateGroupChatInfo(ConversationPtr group, const std::string&, const std::string&, const std::string& data,
                                 const std::string&, Done callback) {
  group->SetCustomData(data);
  writes.push_back(group->Id() + (backendStarted && backendStarted() ? " after start" : " before start"));
  std::move(callback).Run(true);
}

void Groups::DeleteChat(const std::string&, const std::string& channelUrl, TextDone callback) {
  deleted.push_back(channelUrl);
  std::move(callback).Run(false, "refused");
}

void Groups::AddUsersToGroupChat(const std::vector<UserPtr>&, ConversationPtr, TextDone callback) {
  std::move(callback).Run(false, "refused");
}

void Groups::SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                         ConversationPtr, MessageDone callback) {
  messages.push_back(customType + ": " + message + " " + customData);
  auto sent = std::make_shared<QBChatMessage>();
  sent->Id("msg" + std::to_string(messages.size()));
  sent->Message(message);
  sent->CustomType(customType);
  sent->CreationTimeStamp(core::QBSDKManager::ServerTimestamp());
  std::move(callback).Run(true, sent);
}

void Groups::UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                           const std::string& newCustomType, ConversationPtr, MessageDone callback) {
  messages.push_back("update " + message->Id() + " " + newCustomType + ": " + newMessage + " " + newCustomData);
  std::move(callback).Run(true, std::move(message));
}

void Events::LogEventWithBasicParameters(const std::string&, const std::string& name, const Params& parameters) {
  logged.push_back(name + " " + (parameters ? vintor::WriteJson(vintor::JsonValue(parameters)) : "{}"));
}

core::QBFriendList Friends::JollivoFriends() { return std::make_shared<std::vector<core::QBFriendPtr>>(list); }

CallFlow::CallFlow() = default;
CallFlow::~CallFlow() = default;

void CallFlow::SetUp() {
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
  QBConstants::Configure({.HOST = "localhost", .PORT = server_->port(), .CA_CERT_PEM = server_->caCertPem()});
  facade_ = std::make_unique<ShellFacade>(ShellFacadeParts());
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

void CallFlow::TearDown() {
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

void CallFlow::InStartedCall(const std::string& groupId) {
  Registered();
  std::optional<bool> answer;
  const size_t pushes = api_.messages->Pushes().size();
  calls_->StartCall(chat_.Add(groupId, "Team", {chat_.me, ann, bob}), nullptr, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList() && api_.messages->Pushes().size() > pushes; }));
  ASSERT_EQ(answer, true);
}

void CallFlow::InBobsCall() {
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

size_t CallFlow::Seen(const std::string& method) const {
  size_t n = 0;
  for (const auto& call : api_.audio->SeenCalls()) n += call.method == method;
  return n;
}

std::vector<api::SendPushRequest> CallFlow::Pushes() const { return api_.messages->Pushes(); }

std::vector<std::string> CallFlow::PushTemplates() const {
  std::vector<std::string> templates;
  for (const auto& push : api_.messages->Pushes()) templates.push_back(push.templateid());
  return templates;
}

std::vector<api::PublishEventsRequest> CallFlow::PublishedEvents() const { return api_.analytics->Events(); }

bool CallFlow::AnnClaims() {
  api::ClaimAdminRequest request;
  request.set_callid("group_channel_g1");
  request.set_adminid(bob_.id);
  api::ClaimAdminReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + devserver::testing::kCallLimit);
  context.AddMetadata("authorization", "Bearer " + ann_.session);
  return api::Audio::NewStub(channel_)->ClaimAdmin(&context, request, &reply).ok() && reply.status().code() == 0;
}

}  // namespace quenbrook::calls_testing
