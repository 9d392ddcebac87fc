#pragma once
// The client end of tests against a stand-in on loopback: a channel that trusts the
// server's own authority and no other, and a call that sends raw bytes on any path.
//
// Declarations only: gRPC's client, the generated stubs and the server's header are included
// by the source file (devserver/loopback/LoopbackClient.cpp), compiled once for every test
// program that links devserver_loopback. A test that calls a stub itself includes its own.
//
//   auto channel = devserver::testing::trustingChannel(server);
//   devserver::testing::DevicePlayer a = devserver::testing::registerDevicePlayer(channel, "device-a", "");

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace grpc {
class Channel;
class ChannelArguments;
class Status;
namespace experimental {
class ClientInterceptorFactoryInterface;
}  // namespace experimental
}  // namespace grpc

namespace devserver {
class BackendServer;
}  // namespace devserver

namespace devserver::testing {

// Long enough for a loaded machine, short enough that a lost call fails the test.
constexpr auto kCallLimit = std::chrono::seconds(10);

using ClientInterceptors = std::vector<std::unique_ptr<grpc::experimental::ClientInterceptorFactoryInterface>>;

std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server);
// The same, with interceptors that see every call the channel makes.
std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server, ClientInterceptors interceptors);
// The same, with the channel's own arguments (its flow-control window, say).
std::shared_ptr<grpc::Channel> trustingChannel(const BackendServer& server, ClientInterceptors interceptors,
                                               const grpc::ChannelArguments& arguments);

grpc::Status callWithBytes(const std::shared_ptr<grpc::Channel>& channel, const std::string& path,
                           const std::string& bytes);

// A player the test signs in from a device as the app would, registered with the push token
// (none: without one): its id and session token.
struct DevicePlayer {
  std::string id, session;
};

DevicePlayer registerDevicePlayer(const std::shared_ptr<grpc::Channel>& channel, const std::string& device,
                                  const std::string& pushToken);

// The backend's SendPush from `from` to `to`: the reply's code, or -1 when the call failed.
int sendPushAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& from, const std::string& to,
               const std::string& json);

// A private chat group `url` that `by` makes with the members, over a chat stream of `by`'s
// own: whether it was made. A call's members are its group's.
bool groupAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& by, const std::string& url,
             const std::vector<std::string>& members);

// The Audio service's StartCall of `callId` by `by`, with the call's record: whether it started.
bool startCallAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& by, const std::string& callId,
                 const std::string& dataAsJson);

// The voice token the Audio service gives `to` for the channel; empty when it gives none.
std::string voiceTokenAs(const std::shared_ptr<grpc::Channel>& channel, const DevicePlayer& to,
                         const std::string& voiceChannel);

}  // namespace devserver::testing
