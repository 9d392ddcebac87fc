#pragma once
// The stand-in's Audio service: voice tokens, and the record of each voice call keyed by
// its chat group id, with its admin and its data as JSON.
//
// Rules it keeps (the caller is always the session's player), checked in CallStore:
// - A call's id is the id of the chat group that carries it, and its members are that group's
//   members as the chat hub holds them now (those the members invited among them): never whom
//   its record names. A call whose group is gone has no members.
// - StartCall makes the caller, a member of the group (else 100101), the admin of a call that
//   is not running (else 100102); a call whose voice channel is another running call's is
//   refused as already started.
// - CallStatus answers the admin and data of a running call (else 100202) to its members
//   only (else 100201).
// - ClaimAdmin hands the call to the caller, a member (else 100301), when the admin it names
//   is still the admin (else 100302, the claim came too late); no call: 100305.
// - UpdateCall and EndCall are the admin's (else 100401, 100501); no running call: 100402,
//   100502.
// - Bounds: a call's data is at most kMaxCallDataBytes (a larger start or update is refused,
//   INVALID_ARGUMENT); a player is the admin of at most kCallsPerAdmin running calls and the
//   stand-in runs at most kMaxCalls (RESOURCE_EXHAUSTED); a call nobody started, claimed or
//   updated for kCallLifetime has ended and is removed.
// - A voice channel is named by the call's group id as the app names it (VoiceChannelOf: the
//   id without the chat service's group prefix, at most its last 64 characters). A voice token
//   is for a member of the running call whose channel is, whole, the one asked for; anyone
//   else, INVALID_PLAYER. It is "vt-" and kVoiceTokenLength random characters from the
//   stand-in's source (RandomText.h), kept bound to the call, the channel, the player and an
//   end kVoiceTokenLifetime on; the voice hub honours only those (VoiceGrantOf), and a token
//   whose call has ended, or whose player is no longer a member, has ended with it. At most
//   kMaxVoiceTokens are kept: when full, the ones that ended go first, then the nearest to
//   their end. Action tokens name the action they were asked for.
//
// Runs on gRPC's threads; the store locks.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/proto/Protos/audio.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

struct VoiceCall {
  std::string adminId;
  std::string dataAsJson;
  std::set<std::string> members;  // as the group has them when asked
  int64_t touched = 0;  // server seconds of its last start, claim or update
};

// What a voice token lets its holder do: join the channel as the player until the end
// (Unix milliseconds of the stand-ins' clock).
struct VoiceGrant {
  std::string channel, player;
  int64_t endsMillis = 0;
  std::string callId;
};

// The voice channel of a call, as the app names it after the call's chat group.
std::string VoiceChannelOf(const std::string& groupId);

class CallStore {
 public:
  // The members of a chat group; none when there is no such group.
  using GroupMembers = std::function<std::optional<std::set<std::string>>(const std::string& groupId)>;

  static constexpr size_t kVoiceTokenLength = 32;
  static constexpr size_t kMaxVoiceTokens = 10000;
  static constexpr std::chrono::hours kVoiceTokenLifetime{1};
  static constexpr size_t kMaxCallDataBytes = 16 * 1024;
  static constexpr size_t kCallsPerAdmin = 4;
  static constexpr size_t kMaxCalls = 10000;
  static constexpr std::chrono::hours kCallLifetime{12};

  // Without groups, no call has members.
  explicit CallStore(GroupMembers groups = {}) : groups_(std::move(groups)) {}

  // Whether the two players are members of one running call.
  bool InCallTogether(const std::string& a, const std::string& b) const;

  Answer StartCall(const std::string& caller, const api::StartCallRequest& request);
  api::ErrorCode CallStatus(const std::string& caller, const api::CallStatusRequest& request,
                            api::CallStatusReply& reply) const;
  Answer ClaimAdmin(const std::string& caller, const api::ClaimAdminRequest& request);
  Answer UpdateCall(const std::string& caller, const api::UpdateCallRequest& request);
  api::ErrorCode EndCall(const std::string& caller, const api::EndCallRequest& request);
  api::ErrorCode Token(const std::string& caller, const api::GenerateTokenRequest& request,
                       api::GenerateTokenReply& reply);
  api::ErrorCode AgoraToken(const std::string& caller, const api::GenerateAgoraTokenRequest& request,
                            api::GenerateAgoraTokenReply& reply);

  std::optional<VoiceGrant> VoiceGrantOf(const std::string& token) const;
  // The player's tokens for the channel end at `endsMillis`; false when it holds none.
  bool EndVoiceTokens(const std::string& channel, const std::string& player, int64_t endsMillis);

  // --- Test controls ---------------------------------------------------------------
  std::optional<VoiceCall> Call(const std::string& callId) const;
  // The calls the service saw, refused ones included, and the action-token requests it
  // granted; both capped by LogCalls (RecentLog.h).
  void LogCalls(size_t cap) {
    seen_.SetCap(cap);
    tokenRequests_.SetCap(cap);
  }
  bool LogsCalls() const { return seen_.Keeps(); }
  std::vector<api::GenerateTokenRequest> TokenRequests() const { return tokenRequests_.Entries(); }
  void Record(SeenCall call) { seen_.Add(std::move(call)); }
  std::vector<SeenCall> SeenCalls() const { return seen_.Entries(); }

 private:
  static std::optional<grpc::Status> Oversized(const std::string& dataAsJson);
  std::set<std::string> MembersOf(const std::string& callId) const;
  void ForgetEndedLocked() const;

  GroupMembers groups_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, VoiceCall> calls_;  // running calls only
  std::map<std::string, VoiceGrant> voiceTokens_;
  RecentLog<api::GenerateTokenRequest> tokenRequests_;
  RecentLog<SeenCall> seen_;
};

class AudioService final : public api::Audio::CallbackService {
 public:
  AudioService(std::shared_ptr<PlayerStore> players, CallStore::GroupMembers groups)
      : players_(std::move(players)), store_(std::make_shared<CallStore>(std::move(groups))) {}
  const std::shared_ptr<CallStore>& store() const { return store_; }

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* GenerateToken(Context*, const api::GenerateTokenRequest*,
                                          api::GenerateTokenReply*) override;
  grpc::ServerUnaryReactor* GenerateAgoraToken(Context*, const api::GenerateAgoraTokenRequest*,
                                               api::GenerateAgoraTokenReply*) override;
  grpc::ServerUnaryReactor* StartCall(Context*, const api::StartCallRequest*, api::StartCallReply*) override;
  grpc::ServerUnaryReactor* CallStatus(Context*, const api::CallStatusRequest*, api::CallStatusReply*) override;
  grpc::ServerUnaryReactor* ClaimAdmin(Context*, const api::ClaimAdminRequest*, api::ClaimAdminReply*) override;
  grpc::ServerUnaryReactor* UpdateCall(Context*, const api::UpdateCallRequest*, api::UpdateCallReply*) override;
  grpc::ServerUnaryReactor* EndCall(Context*, const api::EndCallRequest*, api::EndCallReply*) override;

 private:
  template <class Reply, class Handle>
  grpc::Status Serve(Context* context, const char* method, Reply* reply, Handle handle);

  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<CallStore> store_;
};

}  // namespace devserver
