#pragma once
// The wrapper of the backend Audio service: tokens for the voice engine's channels, and
// the shared record of each voice call (its admin and its data as JSON), keyed by the
// call's chat group id.
//
// It opens a TLS channel of its own to the backend, with the same settings as the shared
// one. Unlike the other wrappers it answers every failure alike, code 2 with the generic
// text and the payload's default, and raises no session event. The token calls carry the
// headers only once a session token is held; the call-record calls always do. After
// Dispose() every operation answers that failure at once and sends nothing.
//
//   QBAudioClient audio(settings, env);
//   audio.StartCall(groupId, recordJson, [](QBAPIResponse<bool> r) { ... });
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/audio.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Audio;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

class QBAudioClient final : public GRPCClientBase {
 public:
  QBAudioClient(const BackendChannelSettings& settings, ClientEnvironment env = {});
  ~QBAudioClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // An empty toUri is not sent.
  void GenerateTokenRequest(const std::string& gameId, const std::string& playerId, const std::string& action,
                            int serial, const std::string& fromUri, const std::string& toUri,
                            Done<std::string> callback);
  void GenerateAgoraTokenRequest(const std::string& gameId, const std::string& playerId, const std::string& agoraUid,
                                 int role, const std::string& channelName, Done<std::string> callback);
  void StartCall(const std::string& callId, const std::string& customDataAsJson, Done<bool> callback);
  void EndCall(const std::string& callId, Done<bool> callback);
  void ClaimAdmin(const std::string& callId, const std::string& admin, const std::string& customDataAsJson,
                  Done<bool> callback);
  void UpdateCall(const std::string& callId, const std::string& customDataAsJson, Done<bool> callback);
  // The whole reply (admin and data) whatever its code; none when the call failed.
  void CallStatus(const std::string& callId, Done<std::optional<api::CallStatusReply>> callback);

 private:
  template <class Reply, class T, class Request, class Start, class Map>
  void Call(Request request, Start start, bool headers, Done<T> callback, Map map);

  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::Audio> stub_;
};

}  // namespace quenbrook
