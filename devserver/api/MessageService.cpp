/*
 * Checks a push, files one message per receiver and then hands the data to the push hub. The store
 * keeps each message in its receiver's inbox and indexes it by number in byAge_, and the two must
 * change together: expiry and the overall cap find the oldest message through the index. The
 * service supplies the friendship and call test as a function, so the store knows neither of those
 * sources. Methods ending in Locked expect mutex_ to be held already.
 */
#include "devserver/api/MessageService.h"

#include "devserver/api/SessionCalls.h"
#include "framework/JsonText.h"

namespace devserver {

namespace {

// The group a push document is tagged with; empty when none.
std::string groupOf(const std::string& dataAsJson) {
  // Data that is not JSON, not an object, or has a tag that is not a string counts as untagged
  // rather than as an error.
  std::optional<vintor::JsonValue> document = vintor::TryParseJson(dataAsJson);
  if (!document || !document->isObject()) return {};
  const vintor::JsonValue* tag = document->object()->find("tag");
  return tag && tag->isString() ? std::string(tag->asString()) : std::string();
}

}  // namespace

Answer MessageStore::SendPush(const std::string& caller, const api::SendPushRequest& request, const Reaches& reaches) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  if (request.templateid().empty() || request.toplayerids().empty()) return api::UNKNOWN_ERROR;
  if (static_cast<size_t>(request.toplayerids_size()) > kMaxReceivers || request.dataasjson().size() > kMaxDataBytes)
    return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "a push names at most " + std::to_string(kMaxReceivers) +
                                                                " receivers and carries at most " +
                                                                std::to_string(kMaxDataBytes) + " bytes of data");
  const std::string group = groupOf(request.dataasjson());
  // Friendships and calls are read before this store locks: those stores lock on their own.
  std::vector<std::string> unreached;
  // Only collects the receivers that friendship and calls don't cover; their group membership is
  // in groups_ and has to wait for the lock.
  for (const std::string& to : request.toplayerids())
    if (!reaches(caller, to)) unreached.push_back(to);
  std::lock_guard lock(mutex_);
  // Sender and receiver must both be in the tagged group. With g-1 holding the sender and amy, a
  // push to amy and an unreached bob is refused for both. This runs before anything is logged or
  // filed, so a refusal leaves no trace.
  for (const std::string& to : unreached)
    if (group.empty() || !InGroupLocked(group, caller) || !InGroupLocked(group, to))
      return grpc::Status(grpc::StatusCode::PERMISSION_DENIED,
                          "a push goes only to the sender's friends, group and call members; " + to + " is none of them");
  pushes_.Add(request);
  const int64_t now = serverUnixSeconds();
  ForgetExpiredLocked(now);
  for (const std::string& to : request.toplayerids()) {
    // Makes room first: a full inbox goes from 100 to 99 messages and then back to 100.
    if (inboxes_[to].size() >= kInboxMessages) DropOldestLocked(to);
    // Numbers rise under the lock across all inboxes, so every inbox and byAge_ share one order. A
    // push to three receivers uses three numbers, and a receiver named twice gets two messages.
    const int number = nextId_++;
    api::PlayerMessage message;
    message.set_id("msg-" + std::to_string(number));
    message.set_title(request.templateid());
    message.set_dataasjson(request.dataasjson());
    message.mutable_sender()->set_playerid(caller);
    message.set_senttimestamp(now);
    inboxes_[to].push_back({number, std::move(message)});
    byAge_.emplace(number, to);
  }
  while (byAge_.size() > kMaxMessages) DropOldestLocked(byAge_.begin()->second);
  return api::SUCCESS;
}

// Removes a receiver's oldest message from both the inbox and the index, and does nothing for a
// receiver without an inbox.
void MessageStore::DropOldestLocked(const std::string& receiver) {
  auto inbox = inboxes_.find(receiver);
  if (inbox == inboxes_.end()) return;
  if (!inbox->second.empty()) {
    // The receiver argument may refer to the very index entry erased here, as when the overall cap
    // is enforced, so it must not be read after this line; the iterator is used instead.
    byAge_.erase({inbox->second.front().number, receiver});
    inbox->second.pop_front();
  }
  // Empty inboxes go, so the map does not grow with players whose messages have all left.
  if (inbox->second.empty()) inboxes_.erase(inbox);
}

void MessageStore::ForgetExpiredLocked(int64_t now) {
  // Seven days are 604800 seconds; a message of exactly that age is already dropped.
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::seconds>(kMessageLifetime).count();
  while (!byAge_.empty()) {
    auto inbox = inboxes_.find(byAge_.begin()->second);
    // The first index entry is the front of its receiver's inbox, so one look per round is enough,
    // and the first message still young enough ends the search. The unchecked access relies on
    // every index entry having its message in an inbox.
    if (now - inbox->second.front().message.senttimestamp() < lifetime) return;
    DropOldestLocked(inbox->first);
  }
}

bool MessageStore::InGroupLocked(const std::string& groupId, const std::string& player) const {
  auto group = groups_.find(groupId);
  return group != groups_.end() && group->second.count(player);
}

void MessageStore::SetGroupMembers(const std::string& groupId, std::set<std::string> members) {
  std::lock_guard lock(mutex_);
  // Replaces the group's earlier members rather than adding to them.
  groups_[groupId] = std::move(members);
}

size_t MessageStore::KeptMessages() const {
  std::lock_guard lock(mutex_);
  return byAge_.size();
}

api::ErrorCode MessageStore::Inbox(const std::string& caller, const api::GetMessagesRequest& request,
                                   api::GetMessagesReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Expired messages are dropped on reading as well, since no push may have come to clear them.
  // Reading removes nothing else: the same messages are returned next time, and a player without
  // an inbox gets success and an empty list.
  ForgetExpiredLocked(serverUnixSeconds());
  if (auto inbox = inboxes_.find(caller); inbox != inboxes_.end())
    for (const Kept& kept : inbox->second) *reply.add_messages() = kept.message;
  return api::SUCCESS;
}

grpc::ServerUnaryReactor* MessageService::SendPush(grpc::CallbackServerContext* c, const api::SendPushRequest* request,
                                                   api::SendPushReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    auto reaches = [this](const std::string& sender, const std::string& receiver) {
      return social_->AreFriends(sender, receiver) || calls_->InCallTogether(sender, receiver);
    };
    return serveAsCaller(*players_, c, reply, [&](const std::string& caller) {
      // The store has released its lock when this returns, so the hub is not called under it, and
      // a refused push reaches no receiver.
      Answer answer = store_->SendPush(caller, *request, reaches);
      // The backend answers for the sending: a receiver the hub can't reach is its record, not the sender's error.
      if (answer == api::SUCCESS)
        for (const std::string& to : request->toplayerids())
          hub_->Send(to, players_->PushTokenOf(to), request->dataasjson());
      return answer;
    });
  });
}

grpc::ServerUnaryReactor* MessageService::GetMessages(grpc::CallbackServerContext* c,
                                                      const api::GetMessagesRequest* request,
                                                      api::GetMessagesReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return store_->Inbox(caller, *request, *reply); });
  });
}

}  // namespace devserver
