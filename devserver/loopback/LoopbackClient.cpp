#include "devserver/tests/LoopbackClient.h"

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/client_interceptor.h>

#include <future>
#include <utility>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/message.grpc.pb.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "devserver/BackendServer.h"
#include "sdk/chat/proto/chat_hub.grpc.pb.h"

namespace devserver::testing {

std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server) { return trustingChannel(server, {}); }

std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server, ClientInterceptors interceptors) {
  return trustingChannel(server, std::move(interceptors), grpc::ChannelArguments());
}

std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server, ClientInterceptors interceptors,
                                               const grpc::ChannelArguments& arguments) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  return grpc::experimental::CreateCustomChannelWithInterceptors("localhost:" + std::to_string(server.port()),
                                                                 grpc::SslCredentials(trust), arguments,
                                                                 std::move(interceptors));
}

grpc::Status callWithBytes(const std::shared_ptr<grpc::Channel>& channel, const std::string& path,
                           const std::string& bytes) {
  grpc::GenericStub stub(channel);
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  grpc::Slice slice(bytes);
  grpc::ByteBuffer request(&slice, 1);
  grpc::ByteBuffer reply;
  std::promise<grpc::Status> done;
  stub.UnaryCall(&context, path, grpc::StubOptions(), &request, &reply,
                 [&done](grpc::Status status) { done.set_value(std::move(status)); });
  return done.get_future().get();
}

DevicePlayer registerDevicePlayer(const std::shared_ptr<grpc::Channel>& channel, const std::string& device,
                                  const std::string& pushToken) {
  api::ProfileRegistrationRequest request;
  request.set_type(api::ANDROID_DEVICE);
  request.set_profileid(device);
  request.set_deviceid(device);
  request.set_pushtoken(pushToken);
  api::ProfileRegistrationReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  grpc::Status status = api::Player::NewStub(channel)->RegisterProfile(&context, request, &reply);
  if (!status.ok() || reply.status().code() != 0) return {};
  return {reply.profile().playerid(), reply.token()};
}

int sendPushAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& from, const std::string& to,
               const std::string& json) {
  api::SendPushRequest request;
  request.set_playerid(from.id);
  request.add_toplayerids(to);
  request.set_templateid("REQUEST-MSG");
  request.set_dataasjson(json);
  api::SendPushReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  context.AddMetadata("authorization", "Bearer " + from.session);
  grpc::Status status = api::Message::NewStub(channel)->SendPush(&context, request, &reply);
  return status.ok() ? reply.status().code() : -1;
}

bool groupAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& by, const std::string& url,
             const std::vector<std::string>& members) {
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  auto stream = jollivo::chat::ChatHub::NewStub(channel)->Session(&context);
  jollivo::chat::Request connect;
  connect.set_id(1);
  connect.mutable_connect()->set_userid(by.id);
  connect.mutable_connect()->set_accesstoken(by.session);
  jollivo::chat::Request create;
  create.set_id(2);
  create.mutable_create()->set_url(url);
  for (const std::string& id : members) create.mutable_create()->add_userids(id);
  bool made = false;
  jollivo::chat::Downlink down;
  if (stream->Write(connect) && stream->Write(create))
    while (stream->Read(&down))
      if (down.has_reply() && down.reply().id() == 2) {
        made = down.reply().code() == jollivo::chat::OK;
        break;
      }
  stream->WritesDone();
  while (stream->Read(&down)) {
  }
  return stream->Finish().ok() && made;
}

bool startCallAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& by, const std::string& callId,
                 const std::string& dataAsJson) {
  api::StartCallRequest request;
  request.set_callid(callId);
  request.set_dataasjson(dataAsJson);
  api::StartCallReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  context.AddMetadata("authorization", "Bearer " + by.session);
  return api::Audio::NewStub(channel)->StartCall(&context, request, &reply).ok() && reply.status().code() == 0;
}

std::string voiceTokenAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& to,
                         const std::string& voiceChannel) {
  api::GenerateAgoraTokenRequest request;
  request.set_gameid("platform");
  request.set_playerid(to.id);
  request.set_agorauid("0");
  request.set_role(1);
  request.set_channelname(voiceChannel);
  api::GenerateAgoraTokenReply reply;
  grpc::ClientContext context;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  context.AddMetadata("authorization", "Bearer " + to.session);
  if (!api::Audio::NewStub(channel)->GenerateAgoraToken(&context, request, &reply).ok() || reply.status().code() != 0)
    return {};
  return reply.token();
}

}  // namespace devserver::testing
