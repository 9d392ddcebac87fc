#pragma once
// The one way the voice calls reach the backend: the audio wrapper, the numbering of
// action-token requests, and the voice-token web endpoint.
//
// Action tokens ("login", "join", ...) are numbered 1, 2, 3, ... in a run; a number is used
// up when its request starts, whatever the outcome. The web token is a plain HTTP GET of
// "<tokenHost>/access_token?channel=<group id>&uid=<uid>", the values percent-encoded. Its
// completion runs once on the main thread: with the body when the reply was 2xx, with
// nothing for every failure (no connection, a time-out, an error status, an address that is
// not http(s)); an error page is never a token.
//
//   QBAudioClientManager::Configure({.channel = channelSettings, .tokenHost = "https://voice.example"}, env);
//   QBAudioClientManager::Instance().StartCall(groupId, json, done);
//   QBAudioClientManager::Instance().GenerateHerokuTokenRequest("", me, groupId, 42, onToken);
//
// Main thread only; the HTTP request itself runs on the engine's worker pool.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/WeakReceiver.h"
#include "backend/clients/QBAudioClient.h"

namespace quenbrook {

struct QBAudioSettings {
  BackendChannelSettings channel = {};  // the backend API's, as the shared channel uses
  std::string tokenHost = {};      // scheme, host and port of the voice-token endpoint
};

class QBAudioClientManager {
 public:
  static constexpr const char* LoginTokenAction = "login";
  static constexpr const char* JoinTokenAction = "join";
  static constexpr const char* KickTokenAction = "kick";
  static constexpr const char* MuteTokenAction = "mute";
  // The voice engine's roles.
  static constexpr int AttendeeRole = 0, PublisherRole = 1, SubscriberRole = 2, AdminRole = 101;

  using TokenDone = OnceCallback<void(std::optional<std::string>)>;

  QBAudioClientManager(QBAudioSettings settings, ClientEnvironment env = {});
  ~QBAudioClientManager();

  // The settings the app's one manager is made with, on the first Instance().
  static void Configure(QBAudioSettings settings, ClientEnvironment env = {});
  static QBAudioClientManager& Instance();

  QBAudioClient& Client() { return *audioClient_; }

  void GenerateTokenRequest(const std::string& gameId, const std::string& playerId, const std::string& action,
                            const std::string& fromUri, const std::string& toUri, Done<std::string> callback);
  void GenerateAgoraTokenRequest(const std::string& gameId, const std::string& playerId, const std::string& agoraUid,
                                 int role, const std::string& channelName, Done<std::string> callback);
  void StartCall(const std::string& callId, const std::string& dataAsJson, Done<bool> callback);
  void EndCall(const std::string& callId, Done<bool> callback = {});
  void UpdateCall(const std::string& callId, const std::string& dataAsJson, Done<bool> callback);
  void CallStatus(const std::string& callId, Done<std::optional<api::CallStatusReply>> callback);
  void ClaimAdmin(const std::string& callId, const std::string& admin, const std::string& dataAsJson,
                  Done<bool> callback);

  // gameId and playerId are not sent.
  void GenerateHerokuTokenRequest(const std::string& gameId, const std::string& playerId, const std::string& groupId,
                                  uint32_t uid, TokenDone callback);
  // GETs "/access_token" followed by the query string; answers as GenerateHerokuTokenRequest.
  void Get(const std::string& queryString, TokenDone callback);

 private:
  std::string tokenHost_;
  std::unique_ptr<QBAudioClient> audioClient_;
  int32_t serialNumber_ = 1;
  // Answers of HTTP requests hold it weakly: a manager that is gone hears nothing.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
