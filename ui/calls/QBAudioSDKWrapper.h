#pragma once
// The voice engine wrapper: the one face through which calls, the home screen and the chat
// reach the voice engine. It switches voice chat on and off, joins and leaves voice channels,
// mutes and sets volumes, and raises who joins, leaves and speaks. This face keeps the three
// switches and does nothing more (a join is never answered); the calls library's
// QBAgoraWrapper (calls/QBAgoraWrapper.h) derives from it and drives the engine, and the app
// puts that one on a kept object of its own, "QBAgoraWrapper", where it registers on waking.
//
//   if (auto voice = QBAudioSDKWrapper::Instance()) voice->CheckAndEnableAudioChat(settings->EnableAudioChat());
//
// IsAudioChatEnabled is the switch itself; the call manager's IsAudioCallEnabled is whether the
// remote setting and the A/B test offer calls. The engine's OnUserJoinedCall carries a channel
// and a participant; the call manager's carries a group, a player id and a user.
//
// Main thread only; a scene component: Instance() is the registered one, none while none is up.
#include <cstdint>
#include <memory>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "framework/OnceCallback.h"
#include "framework/QBDebug.h"
#include "framework/SceneSingleton.h"
#include "sdk/voice/VoiceEngine.h"

namespace quenbrook {

// A voice participant as the wrapper reports one: the engine's user (its account is the
// player id) and a mute flag that the wrapper always reports false.
struct QBCallParticipant {
  QBCallParticipant() = default;
  QBCallParticipant(sdk::voice::UserInfo user, bool isMuted) : User(std::move(user)), IsMuted(isMuted) {}

  const std::string& PlayerId() const { return User.account; }
  bool IsMe() const { return !PlayerId().empty() && PlayerId() == PlayerProfile::Id().value_or(""); }
  void SetDetails(sdk::voice::UserInfo user, bool isMuted) {
    User = std::move(user);
    IsMuted = isMuted;
  }
  void Clone(const QBCallParticipant& other) { *this = other; }
  void SetIsMuted(bool isMuted) { IsMuted = isMuted; }

  sdk::voice::UserInfo User;
  bool IsMuted = false;
};

// The token roles of the voice engine; tokens are always asked for as a publisher.
enum class QBAgoraRole : int32_t { Role_Attendee = 0, Role_Publisher = 1, Role_Subscriber = 2, Role_Admin = 101 };

class QBAudioSDKWrapper : public engine::Behaviour, public vintor::SceneSingleton<QBAudioSDKWrapper> {
 public:
  using JoinDone = OnceCallback<void(bool accepted)>;
  using CallOnUserJoinedHandler = engine::Event<const std::string&, const QBCallParticipant&>;
  using CallOnUserLeftHandler = engine::Event<const std::string&, const QBCallParticipant&>;
  using CallOnVolumeIndicationHandler = engine::Event<const std::string&, const QBCallParticipant&, float>;
  using CallOnErrorHandler = engine::Event<const std::string&, int32_t, const std::string&>;
  using OnAudioSDKEnableStatusChangedHandler = engine::Event<bool>;

  // The per-participant volume range the participant controls offer.
  int32_t MinVolume = -10;
  int32_t MaxVolume = 25;
  bool IsAudioChatEnabled = false;
  bool IsMicMuted = false;
  bool IsSpeakerMuted = false;

  CallOnUserJoinedHandler OnUserJoinedCall;
  CallOnUserLeftHandler OnUserLeftCall;
  CallOnVolumeIndicationHandler OnSpeechDetected;
  CallOnErrorHandler OnChannelError;
  OnAudioSDKEnableStatusChangedHandler OnAudioSDKEnableStatusChanged;

  // No lasting effect: the wrapper in use is always the one Instance() answers.
  static void Init() {}

  void CheckAndEnableAudioChat(bool value) { EnableAudioChat(value); }
  void SetPlayerDetails(std::string playerId, std::string playerName) {
    playerId_ = std::move(playerId);
    displayName_ = std::move(playerName);
  }
  // Joins the lobby's channel, unless audio is not for this game or I am in a call elsewhere.
  void JoinVoiceChannel(std::string playerId, std::string playerName, bool supportsAudioChat,
                        const std::string& lobbyName, bool /*isTeamChannelOnly*/) {
    if (!supportsAudioChat) return;
    QBAudioCallManager& calls = QBAudioCallManager::Instance();
    if (calls.IsInAudioCall() && lobbyName != calls.CurrentCallGroupId()) return;
    SetPlayerDetails(std::move(playerId), std::move(playerName));
    JoinChannel(lobbyName, {});
  }

  virtual void InitSDK() {}
  virtual void Login(const std::string& /*userName*/) {}
  virtual void EnableAudioChat(bool isEnabled) {
    if (isEnabled != IsAudioChatEnabled) {
      vintor::QBDebug::Log(isEnabled ? "voice: chat enabled" : "voice: chat disabled");
      OnAudioSDKEnableStatusChanged.raise(isEnabled);
    }
    IsAudioChatEnabled = isEnabled;
  }
  // An empty callback is allowed: nobody hears the answer then.
  virtual void JoinChannel(const std::string& /*channelName*/, JoinDone callback) {
    // This face joins nothing: the join is never answered.
    if (callback) std::move(callback).Abandon();
  }
  virtual bool LeaveChannel(const std::string& /*channel*/) { return true; }
  virtual bool LeaveCurrentChannel() { return true; }
  virtual bool LeaveAllVoiceChannels() { return true; }
  virtual void MuteSelf(bool isMuted) { IsMicMuted = isMuted; }
  virtual void MuteOthers(bool isOtherMuted) { IsSpeakerMuted = isOtherMuted; }
  virtual void MuteUser(const std::string& /*playerId*/, bool /*isOtherMuted*/) {}
  virtual void AdjustVolume(const std::string& /*playerId*/, int32_t /*volume*/) {}

  // The voice engines the wrapper makes: the app sets the one over the voice hub of
  // --voice-host; none where nothing makes calls.
  static void SetEngineFactory(std::shared_ptr<sdk::voice::IEngineFactory> factory) { factory_ = std::move(factory); }
  static const std::shared_ptr<sdk::voice::IEngineFactory>& EngineFactory() { return factory_; }

 protected:
  std::string playerId_, displayName_;

 private:
  inline static std::shared_ptr<sdk::voice::IEngineFactory> factory_;
};

}  // namespace quenbrook
