#include "backend/clients/GRPCClientBase.h"

#include "backend/clients/QBPlayerClient.h"

namespace quenbrook {

GRPCClientBase::GRPCClientBase(ClientEnvironment env) : env_(std::move(env)) {}

GRPCClientBase::~GRPCClientBase() = default;

api::ErrorCode GRPCClientBase::GetErrorCodeForRpcException(const RpcFailure& failure) {
  if (failure.kind == RpcFailure::Kind::Transport && failure.code == grpc::StatusCode::UNAUTHENTICATED)
    return api::PLAYER_VALIDATESESSION_INVALID_TOKEN;
  return api::UNKNOWN_ERROR;
}

void GRPCClientBase::TriggerRpcFailedEvent(const RpcFailure& failure) const {
  if (failure.kind != RpcFailure::Kind::Transport) return;
  if (failure.code != grpc::StatusCode::UNAUTHENTICATED && failure.code != grpc::StatusCode::CANCELLED) return;
  if (env_.OnSessionAuthenticateFailed) env_.OnSessionAuthenticateFailed();
}

void GRPCClientBase::AddHeaders(grpc::ClientContext& context) const {
  for (const auto& [key, value] : QBPlayerClient::GetHeaderMetaData()) context.AddMetadata(key, value);
}

}  // namespace quenbrook
