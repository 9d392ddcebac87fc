#include "devserver/api/AudioService.h"

#include <algorithm>

#include "devserver/api/RandomText.h"
#include "devserver/api/SessionCalls.h"
#include "framework/JsonText.h"

namespace devserver {

namespace {

// Adds the players a call record names to the members.
void addNamedMembers(const std::string& dataAsJson, std::set<std::string>& members) {
  std::optional<vintor::JsonValue> record = vintor::TryParseJson(dataAsJson);
  if (!record || !record->isObject()) return;
  vintor::JsonObjectPtr fields = record->object();
  if (const vintor::JsonValue* friendId = fields->find("friend_id"); friendId && friendId->isString())
    members.insert(friendId->asString());
  for (const char* key : {"invited", "joined"}) {
    const vintor::JsonValue* list = fields->find(key);
    if (!list || !list->isArray()) continue;
    for (const vintor::JsonValue& id : *list->array())
      if (id.isString()) members.insert(id.asString());
  }
}
}  // namespace

std::optional<grpc::Status> CallStore::Oversized(const std::string& dataAsJson, std::set<std::string>& members) {
  if (dataAsJson.size() <= kMaxCallDataBytes) addNamedMembers(dataAsJson, members);
  if (dataAsJson.size() > kMaxCallDataBytes || members.size() > kMaxCallMembers)
    return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "a call's data is at most " +
                                                               std::to_string(kMaxCallDataBytes) + " bytes naming at most " +
                                                               std::to_string(kMaxCallMembers) + " members");
  return std::nullopt;
}

void CallStore::ForgetEndedLocked() const {
  const int64_t now = serverUnixSeconds();
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::seconds>(kCallLifetime).count();
  std::erase_if(calls_, [&](const auto& call) { return now - call.second.touched >= lifetime; });
}

bool CallStore::InCallTogether(const std::string& a, const std::string& b) const {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  for (const auto& [id, call] : calls_)
    if (call.members.count(a) && call.members.count(b)) return true;
  return false;
}

Answer CallStore::StartCall(const std::string& caller, const api::StartCallRequest& request) {
  std::lock_guard lock(mutex_);
  if (request.callid().empty()) return api::AUDIO_START_CALL_UNAUTHORIZED;
  ForgetEndedLocked();
  if (calls_.count(request.callid())) return api::AUDIO_START_CALL_ALREADY_STARTED;
  std::set<std::string> members{caller};
  if (auto refused = Oversized(request.dataasjson(), members)) return *refused;
  size_t held = 0;
  for (const auto& [id, call] : calls_) held += call.adminId == caller;
  if (held >= kCallsPerAdmin) return tableFull("a player runs at most " + std::to_string(kCallsPerAdmin) + " calls");
  if (calls_.size() >= kMaxCalls) return tableFull("the stand-in runs as many calls as it keeps");
  calls_[request.callid()] = VoiceCall{caller, request.dataasjson(), std::move(members), serverUnixSeconds()};
  return api::SUCCESS;
}

api::ErrorCode CallStore::CallStatus(const std::string& caller, const api::CallStatusRequest& request,
                                     api::CallStatusReply& reply) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_CALL_STATUS_NOT_FOUND;
  if (!it->second.members.count(caller)) return api::AUDIO_CALL_STATUS_UNAUTHORIZED;
  reply.set_adminid(it->second.adminId);
  reply.set_dataasjson(it->second.dataAsJson);
  return api::SUCCESS;
}

Answer CallStore::ClaimAdmin(const std::string& caller, const api::ClaimAdminRequest& request) {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_CLAIM_ADMIN_CALL_NOT_FOUND;
  if (!it->second.members.count(caller)) return api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED;
  // Only the first of the members who saw the same admin leave wins.
  if (it->second.adminId != request.adminid()) return api::AUDIO_CLAIM_ADMIN_INCONSISTENT;
  std::set<std::string> members = it->second.members;
  if (auto refused = Oversized(request.dataasjson(), members)) return *refused;
  it->second = VoiceCall{caller, request.dataasjson(), std::move(members), serverUnixSeconds()};
  return api::SUCCESS;
}

Answer CallStore::UpdateCall(const std::string& caller, const api::UpdateCallRequest& request) {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_UPDATE_CALL_FAILED;
  if (it->second.adminId != caller) return api::AUDIO_UPDATE_CALL_UNAUTHORIZED;
  std::set<std::string> members = it->second.members;
  if (auto refused = Oversized(request.dataasjson(), members)) return *refused;
  it->second = VoiceCall{caller, request.dataasjson(), std::move(members), serverUnixSeconds()};
  return api::SUCCESS;
}

api::ErrorCode CallStore::EndCall(const std::string& caller, const api::EndCallRequest& request) {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_END_CALL_ALREADY_ENDED;
  if (it->second.adminId != caller) return api::AUDIO_END_CALL_UNAUTHORIZED;
  calls_.erase(it);
  return api::SUCCESS;
}

api::ErrorCode CallStore::Token(const std::string& caller, const api::GenerateTokenRequest& request,
                                api::GenerateTokenReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  tokenRequests_.Add(request);
  reply.set_token("action:" + request.action() + ":" + std::to_string(request.serial()) + ":" + caller);
  return api::SUCCESS;
}

api::ErrorCode CallStore::AgoraToken(const std::string& caller, const api::GenerateAgoraTokenRequest& request,
                                     api::GenerateAgoraTokenReply& reply) {
  if (request.playerid() != caller || request.channelname().empty()) return api::INVALID_PLAYER;
  {
    std::lock_guard lock(mutex_);
    bool member = false;
    for (const auto& [callId, call] : calls_)
      member = member || (callId.ends_with(request.channelname()) && call.members.count(caller));
    if (!member) return api::INVALID_PLAYER;
    const int64_t now = ServerClock::unixMillis();
    // Ended tokens are kept while there is room, so that a join with one is told it ended.
    if (voiceTokens_.size() >= kMaxVoiceTokens)
      std::erase_if(voiceTokens_, [&](const auto& entry) { return entry.second.endsMillis <= now; });
    if (voiceTokens_.size() >= kMaxVoiceTokens)
      voiceTokens_.erase(std::min_element(voiceTokens_.begin(), voiceTokens_.end(), [](const auto& a, const auto& b) {
        return a.second.endsMillis < b.second.endsMillis;
      }));
    std::string token;
    do token = "vt-" + randomText(kVoiceTokenLength, kReadableAlphabet);
    while (voiceTokens_.count(token));
    const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(kVoiceTokenLifetime).count();
    voiceTokens_[token] = VoiceGrant{request.channelname(), caller, now + lifetime};
    reply.set_token(token);
  }
  return api::SUCCESS;
}

std::optional<VoiceGrant> CallStore::VoiceGrantOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto found = voiceTokens_.find(token);
  if (found == voiceTokens_.end()) return std::nullopt;
  return found->second;
}

bool CallStore::EndVoiceTokens(const std::string& channel, const std::string& player, int64_t endsMillis) {
  std::lock_guard lock(mutex_);
  bool held = false;
  for (auto& [token, grant] : voiceTokens_)
    if (grant.channel == channel && grant.player == player) {
      grant.endsMillis = endsMillis;
      held = true;
    }
  return held;
}

std::optional<VoiceCall> CallStore::Call(const std::string& callId) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(callId);
  if (it == calls_.end()) return std::nullopt;
  return it->second;
}

template <class Reply, class Handle>
grpc::Status AudioService::Serve(Context* context, const char* method, Reply* reply, Handle handle) {
  if (store_->LogsCalls()) store_->Record(seenCall(*context, method));
  return serveAsCaller(*players_, context, reply, handle);
}

grpc::Status AudioService::GenerateToken(Context* c, const api::GenerateTokenRequest* request,
                                         api::GenerateTokenReply* reply) {
  return Serve(c, "GenerateToken", reply, [&](const std::string& caller) { return store_->Token(caller, *request, *reply); });
}

grpc::Status AudioService::GenerateAgoraToken(Context* c, const api::GenerateAgoraTokenRequest* request,
                                              api::GenerateAgoraTokenReply* reply) {
  return Serve(c, "GenerateAgoraToken", reply,
               [&](const std::string& caller) { return store_->AgoraToken(caller, *request, *reply); });
}

grpc::Status AudioService::StartCall(Context* c, const api::StartCallRequest* request, api::StartCallReply* reply) {
  return Serve(c, "StartCall", reply, [&](const std::string& caller) { return store_->StartCall(caller, *request); });
}

grpc::Status AudioService::CallStatus(Context* c, const api::CallStatusRequest* request, api::CallStatusReply* reply) {
  return Serve(c, "CallStatus", reply,
               [&](const std::string& caller) { return store_->CallStatus(caller, *request, *reply); });
}

grpc::Status AudioService::ClaimAdmin(Context* c, const api::ClaimAdminRequest* request, api::ClaimAdminReply* reply) {
  return Serve(c, "ClaimAdmin", reply, [&](const std::string& caller) { return store_->ClaimAdmin(caller, *request); });
}

grpc::Status AudioService::UpdateCall(Context* c, const api::UpdateCallRequest* request, api::UpdateCallReply* reply) {
  return Serve(c, "UpdateCall", reply, [&](const std::string& caller) { return store_->UpdateCall(caller, *request); });
}

grpc::Status AudioService::EndCall(Context* c, const api::EndCallRequest* request, api::EndCallReply* reply) {
  return Serve(c, "EndCall", reply, [&](const std::string& caller) { return store_->EndCall(caller, *request); });
}

}  // namespace devserver
