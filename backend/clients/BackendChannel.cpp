#include "backend/clients/BackendChannel.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/client_interceptor.h>

#include <memory>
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
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = settings.caCertPem;
  std::vector<std::unique_ptr<hooks::ClientInterceptorFactoryInterface>> interceptors;
  interceptors.push_back(std::make_unique<JudgeReachabilityFactory>());
  return hooks::CreateCustomChannelWithInterceptors(BackendTarget(settings.host, settings.port), grpc::SslCredentials(trust),
                                                    grpc::ChannelArguments(), std::move(interceptors));
}

std::string BackendTarget(const std::string& host, int port) {
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace quenbrook
