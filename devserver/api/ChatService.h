#pragma once
// The stand-in's Chat service: the backend's side of the chat channels, over the chat hub's own
// store (devserver/chat/ChatHub.h), so a change made here reaches the hub's streams as the
// hub's event and one made there shows here. The actor is always the session's player, never
// the request's userId or playerId.
//
// - JoinChannel: a public channel, with its access code when it has one (user-joined to all).
// - UpdateChannel: the channel's operators; an empty text leaves its field (channel-changed).
// - DeleteChannel: the creator or an operator (channel-deleted to the members).
// - UpdateMessage: any message of a channel the caller is in; existingHash and newHash are
//   recorded and the edit applies whether or not the old hash matches (message-updated).
// - FetchChannel: a public channel, or a private one of the caller's (else 30301).
// - ListChannelsForPlayer: the caller's channels, newest activity first.
// - FetchOnlineStatus: online or not for each id asked, at most ChatHub::kMaxPage of them.
// Unknown channels or messages answer MISSING_DATA, refusals INVALID_PLAYER; each refusal's
// Status carries a text saying which (the app shows a group call's text to the player).
//
// Runs on gRPC's threads; the hub locks.
#include <memory>

#include "backend/proto/Protos/chat.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SessionCalls.h"
#include "devserver/chat/ChatHub.h"

namespace devserver {

class ChatService final : public api::Chat::CallbackService {
  // Serves as the caller and says in the Status why a call was refused.
  template <class Reply, class Handle>
  grpc::Status serve(grpc::ServerContextBase* context, const char* method, Reply* reply, Handle handle) {
    hub_->RecordBackendCall(seenCall(*context, std::string("/api.Chat/") + method));
    grpc::Status status = serveAsCaller(*players_, hub_->backendStatus, context, reply, std::move(handle));
    if (status.ok() && reply->has_status() && reply->status().code() != api::SUCCESS &&
        reply->status().message().empty())
      reply->mutable_status()->set_message(reply->status().code() == api::MISSING_DATA
                                               ? "no such channel or message"
                                               : "not allowed for this player");
    return status;
  }

 public:
  ChatService(std::shared_ptr<PlayerStore> players, std::shared_ptr<ChatHub> hub)
      : players_(std::move(players)), hub_(std::move(hub)) {}

  grpc::ServerUnaryReactor* UpdateChannel(grpc::CallbackServerContext* context,
                                          const api::UpdateChannelRequest* request,
                                          api::UpdateChannelReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "UpdateChannel", reply,
                   [&](const std::string& caller) { return hub_->BackendUpdateChannel(caller, *request); });
    });
  }
  grpc::ServerUnaryReactor* JoinChannel(grpc::CallbackServerContext* context, const api::JoinChannelRequest* request,
                                        api::JoinChannelReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "JoinChannel", reply,
                   [&](const std::string& caller) { return hub_->BackendJoin(caller, *request); });
    });
  }
  grpc::ServerUnaryReactor* DeleteChannel(grpc::CallbackServerContext* context,
                                          const api::DeleteChannelRequest* request,
                                          api::DeleteChannelReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "DeleteChannel", reply,
                   [&](const std::string& caller) { return hub_->BackendDelete(caller, *request); });
    });
  }
  grpc::ServerUnaryReactor* UpdateMessage(grpc::CallbackServerContext* context,
                                          const api::UpdateMessageRequest* request,
                                          api::UpdateMessageReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "UpdateMessage", reply,
                   [&](const std::string& caller) { return hub_->BackendUpdateMessage(caller, *request); });
    });
  }
  grpc::ServerUnaryReactor* FetchChannel(grpc::CallbackServerContext* context, const api::FetchChannelRequest* request,
                                         api::FetchChannelReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "FetchChannel", reply, [&](const std::string& caller) {
        return hub_->BackendFetch(caller, request->channelurl(), *reply->mutable_channel());
      });
    });
  }
  grpc::ServerUnaryReactor* ListChannelsForPlayer(grpc::CallbackServerContext* context,
                                                  const api::ListChannelsForPlayerRequest*,
                                                  api::ListChannelsForPlayerReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "ListChannelsForPlayer", reply,
                   [&](const std::string& caller) { return hub_->BackendList(caller, *reply); });
    });
  }
  grpc::ServerUnaryReactor* FetchOnlineStatus(grpc::CallbackServerContext* context,
                                              const api::FetchOnlineStatusRequest* request,
                                              api::FetchOnlineStatusReply* reply) override {
    return serveInPool(context, [=, this]() -> grpc::Status {
      return serve(context, "FetchOnlineStatus", reply,
                   [&](const std::string&) { return hub_->BackendOnline(*request, *reply); });
    });
  }

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<ChatHub> hub_;
};

}  // namespace devserver
