/*
 * Keeps running voice calls and voice tokens in memory behind one mutex and answers the Audio
 * service from them. A request goes through serveInPool and Serve to one CallStore method, which
 * decides the code and fills the reply. A call must be started before AgoraToken grants a token
 * for its channel; VoiceGrantOf later checks that token against the same calls and the group's
 * current members. No timer ends a call: old ones are dropped when a method that cares about age
 * next runs.
 */
#include "devserver/api/AudioService.h"

#include <algorithm>

#include "devserver/api/RandomText.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {

constexpr std::string_view kGroupPrefix = "group_channel_";  // the chat hub's service-made URLs
constexpr size_t kMaxVoiceChannel = 64;

}  // namespace

// Drops the prefix wherever it occurs, not just at the front: "group_channel_ab" gives "ab", and
// so does "agroup_channel_b". An id made of prefixes alone gives an empty name, which StartCall
// refuses.
std::string VoiceChannelOf(const std::string& groupId) {
  std::string name;
  for (size_t at = 0; at < groupId.size();) {
    if (std::string_view(groupId).substr(at).starts_with(kGroupPrefix)) at += kGroupPrefix.size();
    else name += groupId[at++];
  }
  // Cuts from the front: a name of 70 characters loses its first 6.
  if (name.size() > kMaxVoiceChannel) name.erase(0, name.size() - kMaxVoiceChannel);
  return name;
}

// No value means the data fits. The limit itself is allowed: 16384 bytes pass, 16385 are refused.
std::optional<grpc::Status> CallStore::Oversized(const std::string& dataAsJson) {
  if (dataAsJson.size() <= kMaxCallDataBytes) return std::nullopt;
  return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT,
                      "a call's data is at most " + std::to_string(kMaxCallDataBytes) + " bytes");
}

// Runs with mutex_ held by the caller, so the groups_ callback must not call back into this store:
// the mutex is not recursive. An unknown group and a store without groups both give an empty set,
// which makes every membership check fail.
std::set<std::string> CallStore::MembersOf(const std::string& callId) const {
  if (!groups_) return {};
  return groups_(callId).value_or(std::set<std::string>{});
}

// The caller holds mutex_. Const because readers such as InCallTogether need it too, hence the
// mutable map. Twelve hours are 43200 seconds, and a call untouched for exactly that long is
// already removed. Iterators into calls_ may dangle afterwards, so callers run this before they
// look a call up.
void CallStore::ForgetEndedLocked() const {
  const int64_t now = serverUnixSeconds();
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::seconds>(kCallLifetime).count();
  std::erase_if(calls_, [&](const auto& call) { return now - call.second.touched >= lifetime; });
}

bool CallStore::InCallTogether(const std::string& a, const std::string& b) const {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  for (const auto& [id, call] : calls_) {
    const std::set<std::string> members = MembersOf(id);
    if (members.count(a) && members.count(b)) return true;
  }
  return false;
}

Answer CallStore::StartCall(const std::string& caller, const api::StartCallRequest& request) {
  std::lock_guard lock(mutex_);
  const std::string voiceChannel = VoiceChannelOf(request.callid());
  // Membership comes before the checks on running calls, so an outsider gets the same code whether
  // or not the call runs.
  if (voiceChannel.empty() || !MembersOf(request.callid()).count(caller)) return api::AUDIO_START_CALL_UNAUTHORIZED;
  ForgetEndedLocked();
  if (calls_.count(request.callid())) return api::AUDIO_START_CALL_ALREADY_STARTED;
  // Different ids can share a channel: "group_channel_ab" and "ab" both give "ab". AgoraToken
  // finds a call by its channel name alone, so a second one would make that lookup ambiguous.
  for (const auto& [id, call] : calls_)
    if (VoiceChannelOf(id) == voiceChannel) return api::AUDIO_START_CALL_ALREADY_STARTED;
  if (auto refused = Oversized(request.dataasjson())) return *refused;
  // Ended calls were removed above and no longer count. With 4 running calls under this admin, a
  // fifth start is refused.
  size_t held = 0;
  for (const auto& [id, call] : calls_) held += call.adminId == caller;
  if (held >= kCallsPerAdmin) return tableFull("a player runs at most " + std::to_string(kCallsPerAdmin) + " calls");
  if (calls_.size() >= kMaxCalls) return tableFull("the stand-in runs as many calls as it keeps");
  // The member set stays empty in the stored record; Call fills it in on the copy it returns.
  calls_[request.callid()] = VoiceCall{caller, request.dataasjson(), {}, serverUnixSeconds()};
  return api::SUCCESS;
}

api::ErrorCode CallStore::CallStatus(const std::string& caller, const api::CallStatusRequest& request,
                                     api::CallStatusReply& reply) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_CALL_STATUS_NOT_FOUND;
  if (!MembersOf(it->first).count(caller)) return api::AUDIO_CALL_STATUS_UNAUTHORIZED;
  // Written only after both checks, so a refused caller gets neither the admin nor the data.
  reply.set_adminid(it->second.adminId);
  reply.set_dataasjson(it->second.dataAsJson);
  return api::SUCCESS;
}

// The request names the admin the caller believes has left. If B and C both name A, whoever takes
// the lock first, say B, becomes admin; C's claim then finds B in the record and is refused as
// inconsistent.
Answer CallStore::ClaimAdmin(const std::string& caller, const api::ClaimAdminRequest& request) {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_CLAIM_ADMIN_CALL_NOT_FOUND;
  if (!MembersOf(it->first).count(caller)) return api::AUDIO_CLAIM_ADMIN_UNAUTHORIZED;
  // Only the first of the members who saw the same admin leave wins.
  if (it->second.adminId != request.adminid()) return api::AUDIO_CLAIM_ADMIN_INCONSISTENT;
  if (auto refused = Oversized(request.dataasjson())) return *refused;
  // The whole record is replaced: the old admin's data gives way to the request's, and the call's
  // twelve hours start again.
  it->second = VoiceCall{caller, request.dataasjson(), {}, serverUnixSeconds()};
  return api::SUCCESS;
}

Answer CallStore::UpdateCall(const std::string& caller, const api::UpdateCallRequest& request) {
  std::lock_guard lock(mutex_);
  ForgetEndedLocked();
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_UPDATE_CALL_FAILED;
  if (it->second.adminId != caller) return api::AUDIO_UPDATE_CALL_UNAUTHORIZED;
  if (auto refused = Oversized(request.dataasjson())) return *refused;
  // Even an update with unchanged data renews the call's time, so it also serves to keep a long
  // call running.
  it->second = VoiceCall{caller, request.dataasjson(), {}, serverUnixSeconds()};
  return api::SUCCESS;
}

api::ErrorCode CallStore::EndCall(const std::string& caller, const api::EndCallRequest& request) {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(request.callid());
  if (it == calls_.end()) return api::AUDIO_END_CALL_ALREADY_ENDED;
  if (it->second.adminId != caller) return api::AUDIO_END_CALL_UNAUTHORIZED;
  // Voice tokens of the call stay in their map; VoiceGrantOf reports them as ended once it finds
  // the call gone.
  calls_.erase(it);
  return api::SUCCESS;
}

api::ErrorCode CallStore::Token(const std::string& caller, const api::GenerateTokenRequest& request,
                                api::GenerateTokenReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  // Needs no mutex_, as neither the calls nor the voice tokens are touched.
  tokenRequests_.Add(request);
  // Action "mute" with serial 7 for player "p1" gives "action:mute:7:p1". Nothing random goes in,
  // so equal requests get equal tokens.
  reply.set_token("action:" + request.action() + ":" + std::to_string(request.serial()) + ":" + caller);
  return api::SUCCESS;
}

api::ErrorCode CallStore::AgoraToken(const std::string& caller, const api::GenerateAgoraTokenRequest& request,
                                     api::GenerateAgoraTokenReply& reply) {
  if (request.playerid() != caller || request.channelname().empty()) return api::INVALID_PLAYER;
  {
    std::lock_guard lock(mutex_);
    ForgetEndedLocked();
    // Running calls' channels are distinct (StartCall): at most one call is the channel's.
    auto call = std::find_if(calls_.begin(), calls_.end(),
                             [&](const auto& entry) { return VoiceChannelOf(entry.first) == request.channelname(); });
    if (call == calls_.end() || !MembersOf(call->first).count(caller)) return api::INVALID_PLAYER;
    const int64_t now = ServerClock::unixMillis();
    // Ended tokens are kept while there is room, so that a join with one is told it ended.
    if (voiceTokens_.size() >= kMaxVoiceTokens)
      std::erase_if(voiceTokens_, [&](const auto& entry) { return entry.second.endsMillis <= now; });
    // Still full means that no token had ended, so a live one makes room: the one with the least
    // time left.
    if (voiceTokens_.size() >= kMaxVoiceTokens)
      voiceTokens_.erase(std::min_element(voiceTokens_.begin(), voiceTokens_.end(), [](const auto& a, const auto& b) {
        return a.second.endsMillis < b.second.endsMillis;
      }));
    std::string token;
    // Drawn again while the token is taken, since the assignment below would otherwise overwrite
    // another player's grant.
    do token = "vt-" + randomText(kVoiceTokenLength, kReadableAlphabet);
    while (voiceTokens_.count(token));
    const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(kVoiceTokenLifetime).count();
    // The end is in milliseconds, one hour being 3600000. The call's id is kept beside the channel
    // so that VoiceGrantOf can look the call up directly.
    voiceTokens_[token] = VoiceGrant{request.channelname(), caller, now + lifetime, call->first};
    reply.set_token(token);
  }
  return api::SUCCESS;
}

std::optional<VoiceGrant> CallStore::VoiceGrantOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto found = voiceTokens_.find(token);
  if (found == voiceTokens_.end()) return std::nullopt;
  VoiceGrant grant = found->second;
  // Ended with its call, or with its player's membership: told as run out.
  ForgetEndedLocked();
  // Only the copy is changed; the stored grant keeps its own end. The minimum never extends a
  // token: at 5000, an end of 9000 becomes 5000, while one of 3000 stays.
  if (!calls_.count(grant.callId) || !MembersOf(grant.callId).count(grant.player))
    grant.endsMillis = std::min(grant.endsMillis, ServerClock::unixMillis());
  return grant;
}

// Tokens are keyed by their text and a player may have asked for several, so the whole map is
// walked rather than stopping at the first match.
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
  VoiceCall call = it->second;
  call.members = MembersOf(callId);
  return call;
}

// Records the call before the session is looked at, which is why refused calls show up in the log
// too. LogsCalls is asked first so that no record is built when none is kept.
template <class Reply, class Handle>
grpc::Status AudioService::Serve(Context* context, const char* method, Reply* reply, Handle handle) {
  if (store_->LogsCalls()) store_->Record(seenCall(*context, method));
  return serveAsCaller(*players_, context, reply, handle);
}

grpc::ServerUnaryReactor* AudioService::GenerateToken(Context* c, const api::GenerateTokenRequest* request,
                                                      api::GenerateTokenReply* reply) {
  // The job copies the pointers, so it does not depend on this method's stack frame; the inner
  // lambda may then refer to the job's own copies.
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "GenerateToken", reply,
                 [&](const std::string& caller) { return store_->Token(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* AudioService::GenerateAgoraToken(Context* c, const api::GenerateAgoraTokenRequest* request,
                                                           api::GenerateAgoraTokenReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "GenerateAgoraToken", reply,
                 [&](const std::string& caller) { return store_->AgoraToken(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* AudioService::StartCall(Context* c, const api::StartCallRequest* request,
                                                  api::StartCallReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The store returns an Answer here, so the call can end with a gRPC refusal instead of a reply
    // code.
    return Serve(c, "StartCall", reply, [&](const std::string& caller) { return store_->StartCall(caller, *request); });
  });
}

grpc::ServerUnaryReactor* AudioService::CallStatus(Context* c, const api::CallStatusRequest* request,
                                                   api::CallStatusReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The reply is handed to the store as well, because this answer carries fields besides its
    // code.
    return Serve(c, "CallStatus", reply,
                 [&](const std::string& caller) { return store_->CallStatus(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* AudioService::ClaimAdmin(Context* c, const api::ClaimAdminRequest* request,
                                                   api::ClaimAdminReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "ClaimAdmin", reply,
                 [&](const std::string& caller) { return store_->ClaimAdmin(caller, *request); });
  });
}

grpc::ServerUnaryReactor* AudioService::UpdateCall(Context* c, const api::UpdateCallRequest* request,
                                                   api::UpdateCallReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return Serve(c, "UpdateCall", reply,
                 [&](const std::string& caller) { return store_->UpdateCall(caller, *request); });
  });
}

grpc::ServerUnaryReactor* AudioService::EndCall(Context* c, const api::EndCallRequest* request,
                                                api::EndCallReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The name is a plain literal that ends up in the record tests read, so it has to be kept in
    // step with the method by hand.
    return Serve(c, "EndCall", reply, [&](const std::string& caller) { return store_->EndCall(caller, *request); });
  });
}

}  // namespace devserver
