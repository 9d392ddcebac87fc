#include "backend/clients/BackendChannel.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/client_interceptor.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/ReachabilityCheck.h"

namespace quenbrook {
namespace {

namespace hooks = grpc::experimental;

// A call that could not reach the backend has the device's reachability judged again before
// its completion runs, so whoever reads it to choose the failure's words reads it fresh.
class JudgeReachabilityWhenUnreached final : public hooks::Interceptor {
 public:
  void Intercept(hooks::InterceptorBatchMethods* methods) override {
    if (methods->QueryInterceptionHookPoint(hooks::InterceptionHookPoints::POST_RECV_STATUS))
      if (const grpc::Status* status = methods->GetRecvStatus(); status && status->error_code() == grpc::StatusCode::UNAVAILABLE)
        engine::checkReachabilityNow();
    methods->Proceed();
  }
};

class JudgeReachabilityFactory final : public hooks::ClientInterceptorFactoryInterface {
 public:
  hooks::Interceptor* CreateClientInterceptor(hooks::ClientRpcInfo*) override { return new JudgeReachabilityWhenUnreached; }
};

}  // namespace

std::shared_ptr<grpc::Channel> CreateBackendChannel(const BackendChannelSettings& settings) {
  // Every client of one address with one authority shares a channel: one TLS context (its
  // authority parsed once) and one connection, set up by the first call of any of them. Held
  // weakly, so a channel goes when its last client does and the next one is made afresh.
  static std::mutex lock;
  static std::map<std::pair<std::string, std::string>, std::weak_ptr<grpc::Channel>> shared;
  std::pair<std::string, std::string> key{BackendTarget(settings.host, settings.port), settings.caCertPem};
  std::lock_guard<std::mutex> held(lock);
  std::weak_ptr<grpc::Channel>& kept = shared[key];
  if (std::shared_ptr<grpc::Channel> channel = kept.lock()) return channel;
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = settings.caCertPem;
  std::vector<std::unique_ptr<hooks::ClientInterceptorFactoryInterface>> interceptors;
  interceptors.push_back(std::make_unique<JudgeReachabilityFactory>());
  std::shared_ptr<grpc::Channel> channel = hooks::CreateCustomChannelWithInterceptors(
      key.first, grpc::SslCredentials(trust), grpc::ChannelArguments(), std::move(interceptors));
  kept = channel;
  return channel;
}

std::string BackendTarget(const std::string& host, int port) {
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace quenbrook
