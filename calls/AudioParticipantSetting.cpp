/*
 * Connects switches and sliders on screen to the voice wrapper, in both directions. Start hooks
 * the widgets, so a user's change runs a handler that calls the wrapper or stores a value;
 * Initialize subscribes to the wrapper's events and sets the first state. In the single-player
 * control those events pass a filter on player and channel before they touch the widgets, and its
 * slider and mute handlers do nothing until SetupParticipant has stored a participant.
 * UnInitialize and OnDestroy both give the subscriptions back and clear the flag that lets
 * Initialize subscribe.
 */
#include "calls/AudioParticipantSetting.h"

#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "shell/util/QBPermissionUtility.h"

namespace quenbrook {
namespace {

// Used by the single-player control only; the group control reads its own sprite-name fields,
// whose defaults are the same names.
constexpr const char* kMicIcon = "mic_icon";
constexpr const char* kSpeakerIcon = "speaker_icon3";

// The slider's place of a volume in [min, max]; none when the range is empty, where the
// division would give no number.
std::optional<float> SliderPlace(int32_t volume, int32_t min, int32_t max) {
  // Volume 50 in [0, 200] gives 0.25. The result is not clamped, so a volume outside the range
  // gives a place below 0 or above 1.
  const float place = float(volume - min) / float(max - min);
  if (!std::isfinite(place)) return std::nullopt;
  return place;
}

// The inverse of SliderPlace: 0.25 in [0, 200] gives 50. Rounding is downwards, so 0.999 gives 199
// and the maximum is reached only at 1. Floor also keeps that direction below zero, where a plain
// cast would round up: -0.4 becomes -1, not 0.
int32_t VolumeAt(float sliderValue, int32_t min, int32_t max) {
  return int32_t(std::floor(sliderValue * float(max - min) + float(min)));
}

void ShowObject(engine::GameObject& object) {
  if (!object.activeSelf()) object.setActive(true);
}

}  // namespace

// Skips the removal when the wrapper is gone. The reset empties the handle and the ids, so a
// second call, as when OnDestroy follows UnInitialize, does nothing.
void VoiceSubscriptions::Remove() {
  if (QBAudioSDKWrapper* live = wrapper.get()) {
    live->OnUserJoinedCall.remove(joined);
    live->OnUserLeftCall.remove(left);
    live->OnSpeechDetected.remove(speech);
  }
  *this = {};
}

// --- My controls for a call ---

void AudioGroupParticipantSetting::Start() {
  // The listeners hold a handle instead of a bare pointer and test it on each call, since nothing
  // here removes them from the widgets when this control goes away.
  auto self = engine::handleOf(*this);
  if (m_micVolumeSlider && m_micVolumeSlider->Slider())
    m_micVolumeSlider->Slider()->onChange.add([self](float) {
      if (self) self->OnSliderValueChanged();
    });
  if (m_micMuteSwitch) m_micMuteSwitch->onChange.add([self](bool) {
      if (self) self->OnMicMuteChanged();
    });
  if (m_speakerMuteSwitch) m_speakerMuteSwitch->onChange.add([self](bool) {
      if (self) self->OnSpeakerMuteChanged();
    });
}

// The channel name is stored before the checks, so it is kept even when the control hides. An
// empty player id leaves the earlier name in place and adds no subscriptions, but the icons are
// still refreshed.
void AudioGroupParticipantSetting::Initialize(const std::string& myPlayerId, const std::string& channelName) {
  if (!myPlayerId.empty()) _channelName = channelName;
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (!wrapper || !wrapper->IsAudioChatEnabled) return Hide();
  if (!QBPermissionUtility::IsRecordAudioPermissionGranted()) {
    if (m_ShouldHideIfNoAudioPermission) return Hide();
    // The answer is not awaited: the control is shown and set up while the request may still be
    // open.
    QBPermissionUtility::CheckAndRequestRecordAudioPermission();
  }
  ShowObject(gameObject());
  if (!myPlayerId.empty() && !_isListenersAdded) {
    // The group control follows nobody's joins or speech; the subscriptions are kept as
    // the other control keeps them, so that both give them back alike.
    subscriptions_.wrapper = wrapper;
    subscriptions_.joined = wrapper->OnUserJoinedCall.add([](const std::string&, const QBCallParticipant&) {});
    subscriptions_.left = wrapper->OnUserLeftCall.add([](const std::string&, const QBCallParticipant&) {});
    subscriptions_.speech = wrapper->OnSpeechDetected.add([](const std::string&, const QBCallParticipant&, float) {});
    _isListenersAdded = true;
  }
  UpdateMuteIcon(wrapper->IsMicMuted, true);
  UpdateMuteIcon(wrapper->IsSpeakerMuted, false);
}

// Neither hides the control nor forgets the channel. A later Initialize subscribes again but
// leaves the widgets disabled; EnableSetting or EnableBothSwitches turns them on.
void AudioGroupParticipantSetting::UnInitialize() {
  subscriptions_.Remove();
  EnableBothSwitches(false);
  EnableVolumeSlider(false);
  _isListenersAdded = false;
}

void AudioGroupParticipantSetting::Hide() { gameObject().setActive(false); }

bool AudioGroupParticipantSetting::IsAudioChatEnabled() const {
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  return wrapper && wrapper->IsAudioChatEnabled;
}

// In this class isMe = true means my microphone and false means all the other voices. The result
// is null when the scene has no such switch, so callers test it.
widgets::QBToggleSwitch* AudioGroupParticipantSetting::SwitchOf(bool isMe) const {
  return isMe ? m_micMuteSwitch.get() : m_speakerMuteSwitch.get();
}

void AudioGroupParticipantSetting::UpdateMuteIcon(bool isMuted, bool isMe) {
  if (widgets::QBToggleSwitch* toggle = SwitchOf(isMe)) toggle->setValue(isMuted);
  SetMuteSwitchIcon(isMe);
}

void AudioGroupParticipantSetting::SetMuteSwitchIcon(bool isMe) {
  if (widgets::QBToggleSwitch* toggle = SwitchOf(isMe))
    toggle->SetIcon(isMe ? m_MicIconSpriteName : m_SpeakerIconSpriteName);
}

void AudioGroupParticipantSetting::MuteAudio(bool value, bool isMe) {
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (!wrapper) return;
  if (isMe) wrapper->MuteSelf(value);
  else wrapper->MuteOthers(value);
}

void AudioGroupParticipantSetting::EnableSwitch(bool value, bool isMe) {
  if (widgets::QBToggleSwitch* toggle = SwitchOf(isMe)) toggle->EnableToggle(value);
}

void AudioGroupParticipantSetting::EnableBothSwitches(bool value) {
  EnableSwitch(value, true);
  EnableSwitch(value, false);
}

void AudioGroupParticipantSetting::EnableVolumeSlider(bool value) {
  if (m_micVolumeSlider) m_micVolumeSlider->EnableSlider(value);
}

// The slider belongs to the microphone side, so a call for the other voices leaves it as it was.
void AudioGroupParticipantSetting::EnableSetting(bool value, bool isMe) {
  ShowObject(gameObject());
  EnableSwitch(value, isMe);
  if (isMe) EnableVolumeSlider(value);
}

void AudioGroupParticipantSetting::UpdateAudioIcon(bool /*isMuted*/, bool isMe, bool isSpeaking) {
  SetMuteSwitchIcon(isMe);
  EnableAudioAnimation(isSpeaking && !isMe);
}

void AudioGroupParticipantSetting::EnableAudioAnimation(bool value) {
  if (_speakerIconAnimation) _speakerIconAnimation->setEnabled(value);
}

// With the default range of 0 to 0 there is no place to compute and the slider stays where it is,
// until _minSliderValue and _maxSliderValue are set.
void AudioGroupParticipantSetting::UpdateSliderForVolume(int32_t volume) {
  if (!m_micVolumeSlider) return;
  if (std::optional<float> place = SliderPlace(volume, _minSliderValue, _maxSliderValue)) SetSlider(*place);
}

void AudioGroupParticipantSetting::SetSlider(float value) {
  if (m_micVolumeSlider) m_micVolumeSlider->SetSliderValue(value);
}

void AudioGroupParticipantSetting::OnMicMuteChanged() {
  if (!m_micMuteSwitch) return;
  MuteAudio(m_micMuteSwitch->value(), true);
  m_micMuteSwitch->UpdateSwitchIconOnValueChange();
}

void AudioGroupParticipantSetting::OnSpeakerMuteChanged() {
  if (!m_speakerMuteSwitch) return;
  MuteAudio(m_speakerMuteSwitch->value(), false);
  m_speakerMuteSwitch->UpdateSwitchIconOnValueChange();
}

void AudioGroupParticipantSetting::OnSliderValueChanged() {
  if (!m_micVolumeSlider || !m_micVolumeSlider->Slider()) return;
  _currentValue = VolumeAt(m_micVolumeSlider->Slider()->value(), _minSliderValue, _maxSliderValue);
}

void AudioGroupParticipantSetting::OnDestroy() {
  subscriptions_.Remove();
  _isListenersAdded = false;
  _channelName.clear();
}

// --- One player's controls in a voice room ---

void AudioParticipantSetting::Start() {
  auto self = engine::handleOf(*this);
  if (m_volumeSlider && m_volumeSlider->Slider())
    m_volumeSlider->Slider()->onChange.add([self](float) {
      if (self) self->OnSliderValueChanged();
    });
  if (m_muteSwitch) m_muteSwitch->onChange.add([self](bool) {
      if (self) self->OnMuteChanged();
    });
}

// The player, channel and isMe are stored before any check, because the event listeners read these
// fields when an event arrives, not when they were added.
void AudioParticipantSetting::Initialize(const std::string& playerId, const std::string& channelName, bool isMe) {
  _playerId = playerId;
  _isMe = isMe;
  if (!playerId.empty()) _channelName = channelName;
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  if (!wrapper || !wrapper->IsAudioChatEnabled || !QBPermissionUtility::IsRecordAudioPermissionGranted())
    return Hide();
  ShowObject(gameObject());
  SetMuteSwitchIcon(isMe);
  // A second call for another player needs no new subscription: the existing listeners compare
  // against the fields just replaced. Subscribing again would overwrite the stored ids and leave
  // the first listeners impossible to remove.
  if (!playerId.empty() && !_isListenersAdded) {
    auto self = engine::handleOf(*this);
    subscriptions_.wrapper = wrapper;
    subscriptions_.joined =
        wrapper->OnUserJoinedCall.add([self](const std::string& channel, const QBCallParticipant& participant) {
          if (!self || !self->Concerns(channel, participant)) return;
          engine::Handle<QBAudioSDKWrapper> live = QBAudioSDKWrapper::Instance();
          // The volume starts at 0, which a range of 0 to 400 places at the slider's left end.
          // Without a wrapper the range is 0 to 0 and the slider is not moved.
          self->SetupParticipant(participant, live ? live->MinVolume : 0, live ? live->MaxVolume : 0, 0);
        });
    subscriptions_.left =
        wrapper->OnUserLeftCall.add([self](const std::string& channel, const QBCallParticipant& participant) {
          // Leaving is handled as silence, which stops the animation and whitens the icon.
          if (self && self->Concerns(channel, participant))
            self->UpdateAudioIcon(participant.IsMuted, participant.IsMe(), false);
        });
    subscriptions_.speech = wrapper->OnSpeechDetected.add(
        [self](const std::string& channel, const QBCallParticipant& participant, float volume) {
          if (self && self->Concerns(channel, participant))
            self->UpdateAudioIcon(participant.IsMuted, participant.IsMe(), volume > 0);
        });
    _isListenersAdded = true;
  }
  // Until the player is seen in the channel there is nobody to mute or to set a volume for.
  EnableSetting(false);
}

// The wrapper reports every participant to each control, so this is what keeps one player's events
// off another's widgets. The empty checks matter because two empty ids would otherwise count as a
// match.
bool AudioParticipantSetting::Concerns(const std::string& channelId, const QBCallParticipant& participant) const {
  return !participant.PlayerId().empty() && !_channelName.empty() && participant.PlayerId() == _playerId &&
         channelId == _channelName;
}

void AudioParticipantSetting::SetupParticipant(const QBCallParticipant& user, int32_t minVolume, int32_t maxVolume,
                                               int32_t currentValue) {
  // _user and the range must be set before the slider is updated at the end: UpdateSliderForVolume
  // tests IsInitialized, which reads _user, and computes the place from the range.
  _user = user;
  _maxSliderValue = maxVolume;
  _minSliderValue = minVolume;
  _currentValue = currentValue;
  if (user.PlayerId().empty()) {
    // Without a player there is nobody to mute, so the switch is disabled and shown as muted with
    // the speaker icon.
    EnableSwitch(false);
    UpdateMuteIcon(true, false);
    _isMe = false;
  } else {
    EnableSwitch(true);
    UpdateMuteIcon(user.IsMuted, user.IsMe());
    _isMe = user.IsMe();
  }
  EnableVolumeSlider(true);
  UpdateSliderForVolume(_currentValue);
}

void AudioParticipantSetting::UnInitialize() {
  subscriptions_.Remove();
  EnableSwitch(false);
  EnableVolumeSlider(false);
  _isListenersAdded = false;
}

void AudioParticipantSetting::Hide() { gameObject().setActive(false); }

bool AudioParticipantSetting::IsAudioChatEnabled() const {
  engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance();
  return wrapper && wrapper->IsAudioChatEnabled;
}

void AudioParticipantSetting::SetMuteSwitchIcon(bool isMe) {
  if (m_muteSwitch) m_muteSwitch->SetIcon(isMe ? kMicIcon : kSpeakerIcon);
}

void AudioParticipantSetting::UpdateMuteIcon(bool isMuted, bool isMe) {
  if (!m_muteSwitch) return;
  m_muteSwitch->setValue(isMuted);
  SetMuteSwitchIcon(isMe);
}

void AudioParticipantSetting::EnableSetting(bool value) {
  ShowObject(gameObject());
  EnableSwitch(value);
  EnableVolumeSlider(value);
}

void AudioParticipantSetting::EnableSwitch(bool value) {
  if (m_muteSwitch) m_muteSwitch->EnableToggle(value);
}

void AudioParticipantSetting::EnableVolumeSlider(bool value) {
  if (m_volumeSlider) m_volumeSlider->EnableSlider(value);
}

void AudioParticipantSetting::MuteAudio(bool value) {
  if (engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance()) wrapper->MuteUser(_playerId, value);
}

void AudioParticipantSetting::SetVolume(int32_t volume) {
  if (engine::Handle<QBAudioSDKWrapper> wrapper = QBAudioSDKWrapper::Instance()) wrapper->AdjustVolume(_playerId, volume);
}

// Ignored until a participant is stored, and also when the range is empty.
void AudioParticipantSetting::UpdateSliderForVolume(int32_t volume) {
  if (!m_volumeSlider || !IsInitialized()) return;
  if (std::optional<float> place = SliderPlace(volume, _minSliderValue, _maxSliderValue)) SetSlider(*place);
}

void AudioParticipantSetting::SetSlider(float value) {
  if (m_volumeSlider && IsInitialized()) m_volumeSlider->SetSliderValue(value);
}

// Only other people's speech animates the icon. The colour returns to white when speech ends, and
// is not touched while it lasts.
void AudioParticipantSetting::UpdateAudioIcon(bool isMuted, bool isMe, bool isSpeaking) {
  UpdateMuteIcon(isMuted, isMe);
  EnableAudioAnimation(isSpeaking && !isMe);
  if (!isSpeaking && m_muteSwitch) m_muteSwitch->SetIconColor(engine::Color::white());
}

void AudioParticipantSetting::EnableAudioAnimation(bool value) {
  if (_muteIconAnimation) _muteIconAnimation->setEnabled(value);
}

// Slider 0.5 in a range of 0 to 400 stores 200 and sends it to the wrapper for this player.
void AudioParticipantSetting::OnSliderValueChanged() {
  if (!m_volumeSlider || !m_volumeSlider->Slider() || !IsInitialized()) return;
  const int32_t volume = VolumeAt(m_volumeSlider->Slider()->value(), _minSliderValue, _maxSliderValue);
  _currentValue = volume;
  SetVolume(volume);
}

void AudioParticipantSetting::OnMuteChanged() {
  if (m_muteSwitch && IsInitialized()) MuteAudio(m_muteSwitch->value());
}

// Clearing the ids after the removal also makes Concerns refuse any event that might still arrive.
void AudioParticipantSetting::OnDestroy() {
  subscriptions_.Remove();
  _isListenersAdded = false;
  _playerId.clear();
  _channelName.clear();
}

}  // namespace quenbrook
