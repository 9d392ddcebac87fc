#include "devserver/api/AudioService.h"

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

api::ErrorCode CallStore::StartCall(const std::string& caller, const api::StartCallRequest& request) {
  std::lock_guard lock(mutex_);
  if (request.callid().empty()) return api::AUDIO_START_CALL_UNAUTHORIZED;
  if (calls_.count(request.callid())) return api::AUDIO_START_CALL_ALREADY_STARTED;
  VoiceCall& call = calls_[request.callid()] = VoiceCall{caller, request.dataasjson(), {caller}};
  addNamedMembers(request.dataasjson(), call.members);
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

api::ErrorCode CallStore::ClaimAdmin(const std::string& caller, const api::ClaimAdminRequest& request) {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_CLAIM_ADMIN_CALL_NOT_FOUND;
  if (!it->second.members.count(caller)) return api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED;
  // Only the first of the members who saw the same admin leave wins.
  if (it->second.adminId != request.adminid()) return api::AUDIO_CLAIM_ADMIN_INCONSISTENT;
  it->second.adminId = caller;
  it->second.dataAsJson = request.dataasjson();
  addNamedMembers(request.dataasjson(), it->second.members);
  return api::SUCCESS;
}

api::ErrorCode CallStore::UpdateCall(const std::string& caller, const api::UpdateCallRequest& request) {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_UPDATE_CALL_FAILED;
  if (it->second.adminId != caller) return api::AUDIO_UPDATE_CALL_UNAUTHORIZED;
  it->second.dataAsJson = request.dataasjson();
  addNamedMembers(request.dataasjson(), it->second.members);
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
  }
  reply.set_token("voice:" + request.channelname() + ":" + request.agorauid() + ":" + std::to_string(request.role()));
  return api::SUCCESS;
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
