#include "backend/clients/BackendChannel.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace quenbrook {

std::shared_ptr<grpc::Channel> CreateBackendChannel(const BackendChannelSettings& settings) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = settings.caCertPem;
  return grpc::CreateChannel(BackendTarget(settings.host, settings.port), grpc::SslCredentials(trust));
}

std::string BackendTarget(const std::string& host, int port) {
  bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace quenbrook
