#pragma once
// The voice engine wrapper that drives the engine (sdk/voice/VoiceEngine.h): made from the
// face's engine factory when voice chat is switched on or at the first join, destroyed when
// it is switched off and when the wrapper goes. It registers the player id as the engine's
// account (the account of every participant is a player id), joins the normalised channel
// of a call's group (VoiceChannelName.h) with a token from the backend's Audio service, and
// turns the engine's callbacks into the face's five events.
//
// Rules it keeps:
// - The engine's callbacks, and so the events, come only from the per-frame Update (the
//   engine's Poll), never inside a call of the wrapper.
// - Tokens are asked for as "platform", with my player id, my uid as decimal text ("0" before
//   the engine registered me) and the publisher role; the Audio client sends them with the
//   session's headers once a session is held. A join whose token request fails answers false.
// - A token about to run out is renewed with a fresh one; when that request fails the engine
//   keeps the token it has, and when it runs out the engine asks again and the wrapper joins
//   anew with a fresh token.
// - My own uid is never reported as a speaker; remote users are reported under the current
//   channel, a remote user whose account is not known at its join when the account comes.
// - The app id and the tokens are never logged.
//
//   auto wrapper = GameObject::create("QBAgoraWrapper")->addComponent<QBAgoraWrapper>();
//   wrapper->Configure({.appId = appId});
//   wrapper->EnableAudioChat(true);
//
// Main thread only; a scene component that registers as the face's instance on waking.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/calls/QBAudioSDKWrapper.h"
#include "engine/WeakReceiver.h"
#include "sdk/voice/VoiceEngine.h"

namespace quenbrook {

class QBAudioClientManager;

class QBAgoraWrapper final : public QBAudioSDKWrapper, private sdk::voice::IHandler {
 public:
  struct Settings {
    std::string appId;  // the voice service's application id: never logged
    // Where tokens come from; QBAudioClientManager::Instance() when none.
    QBAudioClientManager* audio = nullptr;
  };
  using TokenDone = OnceCallback<void(bool ok, const std::string& token)>;

  QBAgoraWrapper() = default;
  // A copy (an instantiated object's) has the settings and starts without an engine.
  QBAgoraWrapper(const QBAgoraWrapper& other) : QBAudioSDKWrapper(other), settings_(other.settings_) {}
  QBAgoraWrapper& operator=(const QBAgoraWrapper&) = delete;

  void Configure(Settings settings) { settings_ = std::move(settings); }

  void Awake() override { RegisterInstance(); }
  void Update() override;
  void OnDestroy() override;

  void InitSDK() override;
  void Login(const std::string& userName) override;
  void EnableAudioChat(bool isEnabled) override;
  void JoinChannel(const std::string& channelName, JoinDone callback) override;
  bool LeaveChannel(const std::string& channel) override;
  // Leaves the current call's voice channel when that is the one joined: a call dropped without
  // its own leave (rejected, or ended by its end signal while joined) keeps nobody in its
  // channel. Another channel (a game's) stays. True unless the engine refused the leave.
  bool LeaveCurrentChannel() override;
  bool LeaveAllVoiceChannels() override;
  void MuteSelf(bool isMuted) override;
  void MuteOthers(bool isOtherMuted) override;
  void MuteUser(const std::string& playerId, bool isOtherMuted) override;
  void AdjustVolume(const std::string& playerId, int32_t volume) override;

  void RequestAgoraToken(const std::string& channelId, TokenDone callback);

  bool IsClientInitialized() const { return engine_ != nullptr; }
  uint32_t UserId() const { return userId_; }
  const std::string& CurrentChannelName() const { return currentChannelName_; }

  // The remote participants seen in each channel. Adding never replaces one already there;
  // an empty channel id is ignored.
  void AddParticipant(const std::string& channelId, uint32_t uid, const QBCallParticipant& info);
  const QBCallParticipant* GetParticipant(const std::string& channelId, uint32_t uid) const;
  bool ContainsParticipant(const std::string& channelId, uint32_t uid) const;
  void RemoveParticipant(const std::string& channelId, uint32_t uid);
  void RemoveChannelParticipants(const std::string& channelId);
  void UpdateParticipant(const std::string& channelId, uint32_t uid, const QBCallParticipant& participant);

 private:
  void DestroyEngine();
  QBCallParticipant ParticipantOf(uint32_t uid) const;

  // The engine's callbacks.
  void OnRegistered(uint32_t uid, const std::string& account) override;
  void OnJoined(const std::string& channel, uint32_t uid, int elapsedMillis) override;
  void OnLeft(int durationSeconds) override;
  void OnRemoteJoined(uint32_t uid, int elapsedMillis) override;
  void OnRemoteOffline(uint32_t uid, sdk::voice::OfflineReason reason) override;
  void OnVolumes(const std::vector<sdk::voice::SpeakerVolume>& speakers, int totalVolume) override;
  void OnError(int code, const std::string& message) override;
  void OnUserInfo(uint32_t uid, const sdk::voice::UserInfo& info) override;
  void OnTokenRequested() override;
  void OnTokenWillExpire(const std::string& token) override;
  void OnRemoteAudioState(uint32_t uid, sdk::voice::RemoteAudioState state, int elapsedMillis) override;

  Settings settings_;
  std::unique_ptr<sdk::voice::IEngine> engine_;
  uint32_t userId_ = 0;  // kept for the run once the engine registered me
  std::string currentChannelName_;
  std::map<std::string, std::map<uint32_t, QBCallParticipant>> userDictionary_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
