/*
 * Holds the app's single entry point for voice calls. Configure stores the settings, and the first
 * Instance() builds the manager from them, so Configure has to come first. Backend operations are
 * forwarded to the owned QBAudioClient, with a serial number added to action-token requests. The
 * web token takes another path: a blocking GET on a worker thread, whose answer is posted back to
 * the main thread.
 */
#include "backend/clients/QBAudioClientManager.h"

#include "backend/clients/HttpGet.h"
#include "engine/Threads.h"

namespace quenbrook {

namespace {
struct Configured {
  QBAudioSettings settings;
  ClientEnvironment env;
};

// A function-local static is built on first use, so Configure does not depend on the
// initialisation order of other globals.
Configured& configured() {
  static Configured value;
  return value;
}
}  // namespace

// Only tokenHost is moved out of settings, so settings.channel is still intact when the audio
// client is built.
QBAudioClientManager::QBAudioClientManager(QBAudioSettings settings, ClientEnvironment env)
    : tokenHost_(std::move(settings.tokenHost)),
      audioClient_(std::make_unique<QBAudioClient>(settings.channel, std::move(env))) {}

QBAudioClientManager::~QBAudioClientManager() = default;

void QBAudioClientManager::Configure(QBAudioSettings settings, ClientEnvironment env) {
  configured() = Configured{std::move(settings), std::move(env)};
}

QBAudioClientManager& QBAudioClientManager::Instance() {
  // Built once from copies; a later Configure changes the stored settings but not this instance.
  static QBAudioClientManager instance(configured().settings, configured().env);
  return instance;
}

void QBAudioClientManager::GenerateTokenRequest(const std::string& gameId, const std::string& playerId,
                                                const std::string& action, const std::string& fromUri,
                                                const std::string& toUri, Done<std::string> callback) {
  // The post-increment sends 1 first, then 2, and takes a number even when the client is disposed
  // and sends nothing. Agora token requests do not draw from this count.
  audioClient_->GenerateTokenRequest(gameId, playerId, action, serialNumber_++, fromUri, toUri, std::move(callback));
}

void QBAudioClientManager::GenerateAgoraTokenRequest(const std::string& gameId, const std::string& playerId,
                                                     const std::string& agoraUid, int role,
                                                     const std::string& channelName, Done<std::string> callback) {
  audioClient_->GenerateAgoraTokenRequest(gameId, playerId, agoraUid, role, channelName, std::move(callback));
}

// This and the other call-record methods add nothing; the thread check and the failure answers
// come from QBAudioClient::Call.
void QBAudioClientManager::StartCall(const std::string& callId, const std::string& dataAsJson, Done<bool> callback) {
  audioClient_->StartCall(callId, dataAsJson, std::move(callback));
}

void QBAudioClientManager::EndCall(const std::string& callId, Done<bool> callback) {
  audioClient_->EndCall(callId, std::move(callback));
}

void QBAudioClientManager::UpdateCall(const std::string& callId, const std::string& dataAsJson, Done<bool> callback) {
  audioClient_->UpdateCall(callId, dataAsJson, std::move(callback));
}

void QBAudioClientManager::CallStatus(const std::string& callId,
                                      Done<std::optional<api::CallStatusReply>> callback) {
  audioClient_->CallStatus(callId, std::move(callback));
}

void QBAudioClientManager::ClaimAdmin(const std::string& callId, const std::string& admin,
                                      const std::string& dataAsJson, Done<bool> callback) {
  audioClient_->ClaimAdmin(callId, admin, dataAsJson, std::move(callback));
}

void QBAudioClientManager::GenerateHerokuTokenRequest(const std::string&, const std::string&,
                                                      const std::string& groupId, uint32_t uid, TokenDone callback) {
  // Encoding keeps a group id from breaking the query: "a&b" with uid 42 becomes
  // "?channel=a%26b&uid=42", where a bare "&" would end the channel value early.
  Get("?channel=" + UrlEncode(groupId) + "&uid=" + std::to_string(uid), std::move(callback));
}

void QBAudioClientManager::Get(const std::string& queryString, TokenDone callback) {
  engine::assertMainThread("QBAudioClientManager::Get");
  auto done = std::make_shared<TokenDone>(std::move(callback));
  std::string url = tokenHost_ + "/access_token" + queryString;
  // HttpGet blocks, so it runs on the pool. The job captures its own url and a watch on the
  // manager, never this, since the manager may be gone before the reply comes.
  engine::threadPool().queue([url = std::move(url), done, alive = alive_.Watch()] {
    HttpReply reply = HttpGet(url, QBConstants::RPC_TIMEOUT);
    std::optional<std::string> token;
    if (reply.IsSuccess()) token = std::move(reply.body);
    engine::mainThreadQueue().post([done, alive, token = std::move(token)]() mutable {
      // Checked on the main thread, where the manager is used, right before the run. If the
      // manager is gone, the completion is dropped without being run.
      if (!alive.Gone()) std::move(*done).Run(std::move(token));
    });
  });
}

}  // namespace quenbrook
