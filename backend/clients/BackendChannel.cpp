#include "backend/clients/BackendChannel.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace quenbrook {

std::shared_ptr<grpc::Channel> CreateBackendChannel(const BackendChannelSettings& settings) {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = settings.caCertPem;
  return grpc::CreateChannel(settings.host + ":" + std::to_string(settings.port), grpc::SslCredentials(trust));
}

}  // namespace quenbrook
