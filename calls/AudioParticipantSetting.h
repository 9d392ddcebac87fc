#pragma once
// Voice controls beside people on screen, working straight on the voice wrapper
// (QBAudioSDKWrapper.h):
// - AudioGroupParticipantSetting: my controls for a call: the microphone switch (on = muted,
//   MuteSelf), the switch of every other voice (on = muted, MuteOthers) and a volume slider
//   whose value is kept and applied nowhere.
// - AudioParticipantSetting: one player's controls in a voice room: a mute switch and a
//   playback-volume slider for that player, and a speaking animation on the switch's icon.
//   They stay disabled until the wrapper reports the player in the room's channel.
//
// Both hide while voice chat is off or the microphone permission is missing (the group control
// asks for it instead and stays when m_ShouldHideIfNoAudioPermission is cleared). The
// wrapper's events are subscribed at most once per control, however often Initialize runs,
// and never without a player id. A switch, slider or animation the scene leaves out is skipped.
//
//   seat->voice->Initialize(seat->playerId, room.name, seat->playerId == myId);
//   strip->m_AudioSetting->Initialize(myId, call.GroupId());
//
// Main thread only; scene components.
#include <cstdint>
#include <string>

#include "ui/calls/QBAudioSDKWrapper.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/FrameAnimation.h"
#include "ui/widgets/QBSlider.h"
#include "ui/widgets/QBToggleSwitch.h"

namespace quenbrook {

// The wrapper subscriptions a control holds, given back in one go.
struct VoiceSubscriptions {
  QBAudioSDKWrapper::CallOnUserJoinedHandler::Id joined = 0;
  QBAudioSDKWrapper::CallOnUserLeftHandler::Id left = 0;
  QBAudioSDKWrapper::CallOnVolumeIndicationHandler::Id speech = 0;
  engine::Handle<QBAudioSDKWrapper> wrapper;

  void Remove();
};

class AudioGroupParticipantSetting : public engine::Behaviour {
 public:
  engine::Handle<widgets::QBSlider> m_micVolumeSlider;
  engine::Handle<widgets::QBToggleSwitch> m_micMuteSwitch, m_speakerMuteSwitch;
  engine::Handle<engine::ui::FrameAnimation> _speakerIconAnimation;
  bool m_ShouldHideIfNoAudioPermission = true;
  std::string m_MicIconSpriteName = "mic_icon";
  std::string m_SpeakerIconSpriteName = "speaker_icon3";
  int32_t _maxSliderValue = 0, _minSliderValue = 0, _currentValue = 0;

  void Initialize(const std::string& myPlayerId, const std::string& channelName);
  void UnInitialize();
  void Hide();
  bool IsInitialized() const { return true; }
  bool IsAudioChatEnabled() const;
  void UpdateMuteIcon(bool isMuted, bool isMe);
  void SetMuteSwitchIcon(bool isMe);
  void MuteAudio(bool value, bool isMe);
  void EnableSwitch(bool value, bool isMe);
  void EnableBothSwitches(bool value);
  void EnableVolumeSlider(bool value);
  void EnableSetting(bool value, bool isMe);
  void UpdateAudioIcon(bool isMuted, bool isMe, bool isSpeaking);
  void EnableAudioAnimation(bool value);
  void UpdateSliderForVolume(int32_t volume);
  void SetSlider(float value);
  // Left without effect: the group's volume is not applied anywhere.
  void SetVolume(int32_t /*volume*/, bool /*isMe*/) {}

  const std::string& ChannelName() const { return _channelName; }
  bool ListenersAdded() const { return _isListenersAdded; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnMicMuteChanged();
  void OnSpeakerMuteChanged();
  void OnSliderValueChanged();
  widgets::QBToggleSwitch* SwitchOf(bool isMe) const;

  std::string _channelName;
  bool _isListenersAdded = false;
  VoiceSubscriptions subscriptions_;
};

class AudioParticipantSetting : public engine::Behaviour {
 public:
  engine::Handle<widgets::QBSlider> m_volumeSlider;
  engine::Handle<widgets::QBToggleSwitch> m_muteSwitch;
  engine::Handle<engine::ui::FrameAnimation> _muteIconAnimation;
  int32_t _maxSliderValue = 0, _minSliderValue = 0, _currentValue = 0;

  void Initialize(const std::string& playerId, const std::string& channelName, bool isMe);
  void UnInitialize();
  void Hide();
  void SetupParticipant(const QBCallParticipant& user, int32_t minVolume, int32_t maxVolume, int32_t currentValue);
  bool IsInitialized() const { return !_user.PlayerId().empty(); }
  bool IsAudioChatEnabled() const;
  void SetMuteSwitchIcon(bool isMe);
  void UpdateMuteIcon(bool isMuted, bool isMe);
  void EnableSetting(bool value);
  void EnableSwitch(bool value);
  void EnableVolumeSlider(bool value);
  void MuteAudio(bool value);
  void SetVolume(int32_t volume);
  void UpdateSliderForVolume(int32_t volume);
  void SetSlider(float value);
  void UpdateAudioIcon(bool isMuted, bool isMe, bool isSpeaking);
  void EnableAudioAnimation(bool value);

  const std::string& PlayerId() const { return _playerId; }
  bool IsMe() const { return _isMe; }
  bool ListenersAdded() const { return _isListenersAdded; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Concerns(const std::string& channelId, const QBCallParticipant& participant) const;
  void OnSliderValueChanged();
  void OnMuteChanged();

  QBCallParticipant _user;
  std::string _playerId, _channelName;
  bool _isMe = false;
  bool _isListenersAdded = false;
  VoiceSubscriptions subscriptions_;
};

}  // namespace quenbrook
