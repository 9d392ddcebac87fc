#include "devserver/api/MessageService.h"

#include "devserver/api/SessionCalls.h"

namespace devserver {

api::ErrorCode MessageStore::SendPush(const std::string& caller, const api::SendPushRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  if (request.templateid().empty() || request.toplayerids().empty()) return api::UNKNOWN_ERROR;
  std::lock_guard lock(mutex_);
  pushes_.Add(request);
  for (const std::string& to : request.toplayerids()) {
    api::PlayerMessage& message = inboxes_[to].emplace_back();
    message.set_id("msg-" + std::to_string(nextId_++));
    message.set_title(request.templateid());
    message.set_dataasjson(request.dataasjson());
    message.mutable_sender()->set_playerid(caller);
    message.set_senttimestamp(serverUnixSeconds());
  }
  return api::SUCCESS;
}

api::ErrorCode MessageStore::Inbox(const std::string& caller, const api::GetMessagesRequest& request,
                                   api::GetMessagesReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  for (const api::PlayerMessage& message : inboxes_[caller]) *reply.add_messages() = message;
  return api::SUCCESS;
}

grpc::Status MessageService::SendPush(grpc::ServerContext* c, const api::SendPushRequest* request,
                                      api::SendPushReply* reply) {
  return serveAsCaller(*players_, c, reply, [&](const std::string& caller) {
    api::ErrorCode code = store_->SendPush(caller, *request);
    // The backend answers for the sending: a receiver the hub can't reach is its record, not the sender's error.
    if (code == api::SUCCESS)
      for (const std::string& to : request->toplayerids()) hub_->Send(to, players_->PushTokenOf(to), request->dataasjson());
    return code;
  });
}

grpc::Status MessageService::GetMessages(grpc::ServerContext* c, const api::GetMessagesRequest* request,
                                         api::GetMessagesReply* reply) {
  return serveAsCaller(*players_, c, reply,
                       [&](const std::string& caller) { return store_->Inbox(caller, *request, *reply); });
}

}  // namespace devserver
