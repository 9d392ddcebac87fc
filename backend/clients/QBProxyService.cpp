#include "backend/clients/QBProxyService.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/chat.grpc.pb.h"
#include "framework/QBDispatcher.h"

namespace quenbrook {

namespace {
bool succeeded(const api::Status& status) { return status.code() == api::SUCCESS; }
}  // namespace

QBProxyService::QBProxyService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

QBProxyService::~QBProxyService() = default;

template <class T>
QBAPIResponse<T> QBProxyService::ListFailed(const RpcFailure& failure) const {
  if (failure.kind == RpcFailure::Kind::NoStatus) return Failed<T>(failure);
  const std::string cancelled = kCancelled;
  return Failed<T>(failure, T(), &cancelled);
}

template <class Reply, class Request, class Start>
void QBProxyService::Group(Request request, Start start, const std::string& convId, GroupDone done) {
  auto shared = std::make_shared<GroupDone>(std::move(done));
  Send<Reply>(
      std::move(request), std::move(start), {},
      [shared, convId](const Reply& reply) {
        std::move(*shared).Run(succeeded(reply.status()), reply.status().message(), convId);
      },
      [this, shared](const RpcFailure&) { std::move(*shared).Run(false, Environment().Messages.GENERIC_ERROR_MESSAGE, ""); });
}

void QBProxyService::UpdateMessage(const std::string& messageId, const std::string& customType,
                                   const std::string& message, const std::string& customData,
                                   const std::string& convId, const std::string& existingHash,
                                   const std::string& newHash, TextDone onUpdate) {
  engine::assertMainThread("QBProxyService::UpdateMessage");
  api::UpdateMessageRequest request;
  request.set_channelurl(convId);
  request.set_messageid(messageId);
  request.set_message(message);
  request.set_data(customData);
  request.set_customtype(customType);
  request.set_existinghash(existingHash);
  request.set_newhash(newHash);
  auto shared = std::make_shared<TextDone>(std::move(onUpdate));
  Send<api::UpdateMessageReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->UpdateMessage(call...); }, {},
      [shared, messageId](const api::UpdateMessageReply& reply) {
        const bool ok = succeeded(reply.status());
        // The reply's handling waits for the dispatcher's turn: it runs a frame later.
        vintor::QBDispatcher::ToMainThread([shared, ok, messageId] { std::move(*shared).Run(ok, messageId); });
      },
      [this, shared](const RpcFailure&) { std::move(*shared).Run(false, Environment().Messages.GENERIC_ERROR_MESSAGE); });
}

void QBProxyService::DeleteChat(const std::string& convName, const std::string& convId, TextDone onDelete) {
  engine::assertMainThread("QBProxyService::DeleteChat");
  api::DeleteChannelRequest request;
  request.set_channelurl(convId);
  request.set_channelname(convName);
  auto shared = std::make_shared<TextDone>(std::move(onDelete));
  Send<api::DeleteChannelReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->DeleteChannel(call...); }, {},
      [shared, convId](const api::DeleteChannelReply& reply) { std::move(*shared).Run(succeeded(reply.status()), convId); },
      [this, shared](const RpcFailure&) { std::move(*shared).Run(false, Environment().Messages.GENERIC_ERROR_MESSAGE); });
}

void QBProxyService::MakeChatGroupPublic(const std::string& convName, const std::string& convId, bool isPublic,
                                         GroupDone onUpdated) {
  engine::assertMainThread("QBProxyService::MakeChatGroupPublic");
  api::UpdateChannelRequest request;
  request.set_channelname(convName);
  request.set_channelurl(convId);
  request.set_ispublic(isPublic);
  Group<api::UpdateChannelReply>(std::move(request),
                                 [async = stub_->async()](auto... call) { async->UpdateChannel(call...); }, convId,
                                 std::move(onUpdated));
}

void QBProxyService::JoinChatGroup(const std::string& convName, const std::string& convId, const std::string& userId,
                                   GroupDone onJoined) {
  engine::assertMainThread("QBProxyService::JoinChatGroup");
  api::JoinChannelRequest request;
  request.set_channelname(convName);
  request.set_channelurl(convId);
  request.set_userid(userId);
  Group<api::JoinChannelReply>(std::move(request),
                               [async = stub_->async()](auto... call) { async->JoinChannel(call...); }, convId,
                               std::move(onJoined));
}

void QBProxyService::UpdateChatGroup(const std::string& convName, const std::string& convId,
                                     const std::string& customData, const std::string& customType,
                                     GroupDone onUpdated) {
  engine::assertMainThread("QBProxyService::UpdateChatGroup");
  api::UpdateChannelRequest request;
  request.set_channelname(convName);
  request.set_channelurl(convId);
  request.set_customdata(customData);
  request.set_customtype(customType);
  request.set_ispublic(true);
  Group<api::UpdateChannelReply>(std::move(request),
                                 [async = stub_->async()](auto... call) { async->UpdateChannel(call...); }, convId,
                                 std::move(onUpdated));
}

void QBProxyService::ListChannels(const std::string& playerId, Done<Channels> callback) {
  engine::assertMainThread("QBProxyService::ListChannels");
  api::ListChannelsForPlayerRequest request;
  request.set_playerid(playerId);
  auto shared = std::make_shared<Done<Channels>>(std::move(callback));
  Send<api::ListChannelsForPlayerReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->ListChannelsForPlayer(call...); }, {},
      [this, shared](const api::ListChannelsForPlayerReply& reply) {
        std::move(*shared).Run(FromStatus(reply.status(), Channels(reply.channels().begin(), reply.channels().end())));
      },
      [this, shared](const RpcFailure& failure) { std::move(*shared).Run(ListFailed<Channels>(failure)); });
}

void QBProxyService::FetchOnlineStatus(const std::vector<std::string>& playerIds, CancellationToken token,
                                       Done<OnlineMap> callback) {
  engine::assertMainThread("QBProxyService::FetchOnlineStatus");
  api::FetchOnlineStatusRequest request;
  for (const std::string& id : playerIds) request.add_playerids(id);
  auto shared = std::make_shared<Done<OnlineMap>>(std::move(callback));
  Send<api::FetchOnlineStatusReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->FetchOnlineStatus(call...); },
      {.token = std::move(token)},
      [this, shared](const api::FetchOnlineStatusReply& reply) {
        OnlineMap online;
        if (succeeded(reply.status())) online.insert(reply.onlinestatus().begin(), reply.onlinestatus().end());
        std::move(*shared).Run(FromStatus(reply.status(), std::move(online)));
      },
      [this, shared](const RpcFailure& failure) { std::move(*shared).Run(ListFailed<OnlineMap>(failure)); });
}

}  // namespace quenbrook
