/*
 * Every Audio operation fills its request and passes it to the private Call template, with a
 * function that starts the RPC and one that extracts the payload from the reply. Call checks the
 * thread and the stub, sends, and answers the completion once. The backend's own error codes reach
 * the caller through the reply's status, while failures of the call itself are folded into one
 * generic answer.
 */
#include "backend/clients/QBAudioClient.h"

#include <grpcpp/channel.h>

#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/audio.grpc.pb.h"

namespace quenbrook {

namespace {
// Gives the bool payload of the call-record operations, so it agrees with the result's code: code
// 0 gives true, any other code gives false.
bool succeeded(const api::Status& status) { return status.code() == api::SUCCESS; }

// Whether a session token is held: the header builder adds it only then.
bool sessionHeld() {
  // Metadata keys in gRPC are lower case, so the exact comparison is enough.
  for (const auto& [key, value] : QBPlayerClient::GetHeaderMetaData())
    if (key == "authorization") return true;
  return false;
}
}  // namespace

// The stub is built from the member channel_, which works because the class declares channel_
// before stub_; members are initialised in declaration order, not in the order written here.
QBAudioClient::QBAudioClient(const BackendChannelSettings& settings, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(CreateBackendChannel(settings)), stub_(channel_) {}

QBAudioClient::~QBAudioClient() = default;

void QBAudioClient::Dispose() { stub_.Close(); }

// Callers name Reply and T; the rest is deduced. map runs for every reply that carries a status,
// including one with an error code, so its payload must make sense then too. Without such a reply
// the payload is T(): an empty string, false or no value. For StartCall, a reply with code 0 gives
// true, one with code 5 gives code 5 and false, and a dropped connection gives code 2 and false.
template <class Reply, class T, class Request, class Start, class Map>
void QBAudioClient::Call(Request request, Start start, bool headers, Done<T> callback, Map map) {
  engine::assertMainThread("QBAudioClient");
  auto done = std::make_shared<Done<T>>(std::move(callback));
  auto failed = [this, done] {
    std::move(*done).Run(QBAPIResponse<T>(api::UNKNOWN_ERROR, Environment().Messages.GENERIC_ERROR_MESSAGE, T()));
  };
  if (!IsInitialized()) {
    Post(failed);
    return;
  }
  Send<Reply>(
      std::move(request), std::move(start), {.headers = headers, .raiseSessionEvent = false},
      [this, done, map = std::move(map)](const Reply& reply) { std::move(*done).Run(FromStatus(reply.status(), map(reply))); },
      [failed](const RpcFailure&) { failed(); });
}

void QBAudioClient::GenerateTokenRequest(const std::string& gameId, const std::string& playerId,
                                         const std::string& action, int serial, const std::string& fromUri,
                                         const std::string& toUri, Done<std::string> callback) {
  api::GenerateTokenRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_action(action);
  request.set_serial(serial);
  request.set_fromuri(fromUri);
  if (!toUri.empty()) request.set_touri(toUri);
  // The start function captures this and reaches stub_ only when it runs, after Call has found the
  // stub open. Taking the async pointer here instead would dereference the stub before that check,
  // even after Dispose. The token is passed on whatever the reply's code, so callers must test
  // IsSuccess(), not the string.
  Call<api::GenerateTokenReply, std::string>(
      std::move(request), [this](auto... call) { stub_->async()->GenerateToken(call...); }, sessionHeld(),
      std::move(callback), [](const api::GenerateTokenReply& reply) { return reply.token(); });
}

void QBAudioClient::GenerateAgoraTokenRequest(const std::string& gameId, const std::string& playerId,
                                              const std::string& agoraUid, int role, const std::string& channelName,
                                              Done<std::string> callback) {
  api::GenerateAgoraTokenRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_agorauid(agoraUid);
  request.set_role(role);
  request.set_channelname(channelName);
  Call<api::GenerateAgoraTokenReply, std::string>(
      std::move(request), [this](auto... call) { stub_->async()->GenerateAgoraToken(call...); }, sessionHeld(),
      std::move(callback), [](const api::GenerateAgoraTokenReply& reply) { return reply.token(); });
}

void QBAudioClient::StartCall(const std::string& callId, const std::string& customDataAsJson, Done<bool> callback) {
  api::StartCallRequest request;
  request.set_callid(callId);
  request.set_dataasjson(customDataAsJson);
  // The literal true asks for the headers unconditionally, where the token requests above first
  // consult sessionHeld().
  Call<api::StartCallReply, bool>(
      std::move(request), [this](auto... call) { stub_->async()->StartCall(call...); }, true, std::move(callback),
      [](const api::StartCallReply& reply) { return succeeded(reply.status()); });
}

void QBAudioClient::EndCall(const std::string& callId, Done<bool> callback) {
  api::EndCallRequest request;
  request.set_callid(callId);
  Call<api::EndCallReply, bool>(
      std::move(request), [this](auto... call) { stub_->async()->EndCall(call...); }, true, std::move(callback),
      [](const api::EndCallReply& reply) { return succeeded(reply.status()); });
}

void QBAudioClient::ClaimAdmin(const std::string& callId, const std::string& admin,
                               const std::string& customDataAsJson, Done<bool> callback) {
  api::ClaimAdminRequest request;
  request.set_callid(callId);
  request.set_dataasjson(customDataAsJson);
  request.set_adminid(admin);
  Call<api::ClaimAdminReply, bool>(
      std::move(request), [this](auto... call) { stub_->async()->ClaimAdmin(call...); }, true, std::move(callback),
      [](const api::ClaimAdminReply& reply) { return succeeded(reply.status()); });
}

// Sends no admin id; ClaimAdmin is the operation that sends one, together with the data.
void QBAudioClient::UpdateCall(const std::string& callId, const std::string& customDataAsJson, Done<bool> callback) {
  api::UpdateCallRequest request;
  request.set_callid(callId);
  request.set_dataasjson(customDataAsJson);
  Call<api::UpdateCallReply, bool>(
      std::move(request), [this](auto... call) { stub_->async()->UpdateCall(call...); }, true, std::move(callback),
      [](const api::UpdateCallReply& reply) { return succeeded(reply.status()); });
}

void QBAudioClient::CallStatus(const std::string& callId, Done<std::optional<api::CallStatusReply>> callback) {
  api::CallStatusRequest request;
  request.set_callid(callId);
  // The reply is copied into the result, so it outlives the handler. Holding a value shows only
  // that a reply arrived; success is still read from the code.
  Call<api::CallStatusReply, std::optional<api::CallStatusReply>>(
      std::move(request), [this](auto... call) { stub_->async()->CallStatus(call...); }, true, std::move(callback),
      [](const api::CallStatusReply& reply) { return std::optional<api::CallStatusReply>(reply); });
}

}  // namespace quenbrook
