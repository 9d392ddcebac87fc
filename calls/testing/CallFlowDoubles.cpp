// The calls fixture's in-memory doubles (the chat layer's groups, the analytics tracker, the
// friend list) and its factory of the hub's engines, compiled once for every test that uses them.
#include "calls/tests/CallFlowFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook::calls_testing {

std::unique_ptr<sdk::voice::IEngine> HubFactory::Make(const std::string& appId) {
  // The session is given as a function, so the token is read when the engine asks for it instead
  // of being fixed at creation.
  return std::make_unique<sdk::voice::HubEngine>(
      sdk::voice::HubEngineOptions{.channel = channel, .session = [] { return QBPlayerClient::Token(); }}, appId);
}

// Returns the first match in the order of `all`; groups without a user list are skipped.
Groups::ConversationPtr Groups::GetPrivateChat(const std::string& receiverId) {
  for (const ConversationPtr& group : all)
    if (group->IsPrivate() && group->UserIds() && std::ranges::count(*group->UserIds(), receiverId)) return group;
  return nullptr;
}

// Builds a new list on each call, empty rather than null when nothing matches, though the groups
// in it are shared with `all`.
std::shared_ptr<Groups::ConversationList> Groups::Non1v1AudioChatGroups() {
  auto list = std::make_shared<ConversationList>();
  for (const ConversationPtr& group : all)
    if (!group->IsPrivate() && group->CustomType() != "hidden") list->push_back(group);
  return list;
}

void Groups::GetGroupChat(const std::string& groupId, ChatDone callback, bool) {
  ConversationPtr group = Find(groupId);
  // The callback runs before this method returns, as in the other methods here that take one, so
  // callers must be ready for the answer inside the call. An unknown id gives false with a null
  // group.
  std::move(callback).Run(group != nullptr, group);
}

void Groups::CreatePrivateChat(const std::string& name, const std::string& receiverId, const std::string& customData,
                               ChatDone callback, bool) {
  // The id uses the number of groups at the time, so with two in `all` the new one is
  // `group_channel_p2`. The receiver must already be in `users`, as `at` throws for an unknown
  // key.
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
  // A refusal returns before anything is added, so `all` stays as it was.
  if (refuseCreate) return std::move(callback).Run(false, nullptr);
  std::vector<UserPtr> members;
  // An unknown id is filled with `me` instead of throwing, which keeps the member count equal to
  // the number of ids passed.
  for (const std::string& id : userIds) members.push_back(users.count(id) ? users.at(id) : me);
  ConversationPtr group = Add("group_channel_c" + std::to_string(all.size()), groupName, members, customType);
  group->CreatorId(creator);
  group->SetCustomData(customData);
  std::move(callback).Run(true, group);
}

void Groups::UpdateGroupChatInfo(ConversationPtr group, const std::string&, const std::string&, const std::string& data,
                                 const std::string&, Done callback) {
  group->SetCustomData(data);
  // Records whether the write came before or after the backend's start, so tests can check the
  // order; with no `backendStarted` set it counts as before. Of the new values only the custom
  // data is applied.
  writes.push_back(group->Id() + (backendStarted && backendStarted() ? " after start" : " before start"));
  std::move(callback).Run(true);
}

// Notes the request and then refuses it, leaving the group in `all`, so callers go down their
// failure path.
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
  // The message is logged first, so the first id is `msg1`. Updates share the same log and use up
  // numbers: a send, an update and another send give `msg1` and then `msg3`.
  sent->Id("msg" + std::to_string(messages.size()));
  sent->Message(message);
  sent->CustomType(customType);
  sent->CreationTimeStamp(core::QBSDKManager::ServerTimestamp());
  std::move(callback).Run(true, sent);
}

// The new text, data and type go only into the log; the message handed back keeps its old content.
void Groups::UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                           const std::string& newCustomType, ConversationPtr, MessageDone callback) {
  messages.push_back("update " + message->Id() + " " + newCustomType + ": " + newMessage + " " + newCustomData);
  std::move(callback).Run(true, std::move(message));
}

void Events::LogEventWithBasicParameters(const std::string&, const std::string& name, const Params& parameters) {
  // Null parameters are logged as `{}`, so each entry has the form of a name, a space and a JSON
  // text.
  logged.push_back(name + " " + (parameters ? vintor::WriteJson(vintor::JsonValue(parameters)) : "{}"));
}

// Hands out a fresh copy of the list, so a caller that adds or removes entries does not change the
// double's own.
core::QBFriendList Friends::JollivoFriends() { return std::make_shared<std::vector<core::QBFriendPtr>>(list); }

}  // namespace quenbrook::calls_testing
