#include "backend/clients/GRPCClientBase.h"

#include "backend/clients/QBPlayerClient.h"

#include <atomic>

namespace quenbrook {

namespace {
int threadNumber() {
  static std::atomic<int> next{1};
  thread_local const int mine = next++;
  return mine;
}
}  // namespace

void GRPCStopwatch::Start() {
  running_ = true;
  started_ = std::chrono::steady_clock::now();
}

void GRPCStopwatch::Stop() {
  if (!running_) return;
  stopped_ = std::chrono::steady_clock::now();
  running_ = false;
}

int64_t GRPCStopwatch::ElapsedMilliseconds() const {
  auto end = running_ ? std::chrono::steady_clock::now() : stopped_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(end - started_).count();
}

void GRPCClientBase::StartGRPCStopWatch(const std::function<void(std::shared_ptr<GRPCStopwatch>)>& callback) {
  auto stopwatch = std::make_shared<GRPCStopwatch>();
  stopwatch->Start();
  if (callback) callback(stopwatch);
}

std::string GRPCClientBase::LogGRPCStart(const std::string& message, int) {
  return "GRPC Call Start: " + message + " : Thread Id: " + std::to_string(threadNumber());
}

std::string GRPCClientBase::LogGRPCEnd(GRPCStopwatch& stopwatch, const std::string& message, int) {
  stopwatch.Stop();
  return "GRPC Call End: " + message + " : Elapsed time: " + std::to_string(stopwatch.ElapsedMilliseconds()) +
         " ms: Thread Id: " + std::to_string(threadNumber());
}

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

std::string GRPCClientBase::SessionToken() { return QBPlayerClient::Token(); }

void GRPCClientBase::AddHeaders(grpc::ClientContext& context) const {
  for (const auto& [key, value] : QBPlayerClient::GetHeaderMetaData()) context.AddMetadata(key, value);
}

}  // namespace quenbrook
