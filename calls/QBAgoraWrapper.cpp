/*
 * Runs one voice engine for the calls and turns its callbacks into the events that listeners hear.
 * JoinChannel starts the engine when there is none, stores the channel's name, fetches a token and
 * joins when that arrives; what came of the join is reported later, through Update. The name in
 * currentChannelName_ labels the events and is cleared by OnLeft, and several callbacks do nothing
 * while it is empty. userId_ is filled by OnRegistered and marks out my own uid. The participant
 * table remembers remote users by channel, so that one who goes offline can still be named.
 */
#include "calls/QBAgoraWrapper.h"

#include <algorithm>
#include <utility>

#include "backend/clients/QBAudioClientManager.h"
#include "base/profile/PlayerProfile.h"
#include "calls/VoiceChannelName.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "framework/UtilText.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook {
namespace {

constexpr unsigned kInfoLogFilter = 15;
constexpr int kIndicationMillis = 300, kIndicationSmoothing = 3;
constexpr int kCommunicationProfile = 0;
constexpr int kSignalVolume = 100;
// A speaker's engine volume of this much is heard at full level.
constexpr float kFullVolume = 80.0f;

std::string MyId() { return PlayerProfile::Id().value_or(""); }

std::shared_ptr<GameSettingsConfig> GameSettings() { return GameSettingsManager::Settings(); }

}  // namespace

void QBAgoraWrapper::Update() {
  if (engine_) engine_->Poll();
}

void QBAgoraWrapper::OnDestroy() {
  // Leaving comes first, as it needs the engine that the next line destroys.
  LeaveAllVoiceChannels();
  DestroyEngine();
  UnregisterInstance();
}

void QBAgoraWrapper::InitSDK() {
  engine::assertMainThread("QBAgoraWrapper::InitSDK");
  if (engine_) return;
  // With no factory engine_ stays null: a later join then answers false, and the mute and volume
  // calls do nothing.
  if (!EngineFactory()) {
    vintor::QBDebug::LogWarning("voice: no voice engine to start");
    return;
  }
  engine_ = EngineFactory()->Make(settings_.appId);
  engine_->AddHandler(*this);
  engine_->SetLogFilter(kInfoLogFilter);
  engine_->SetVolumeIndication(kIndicationMillis, kIndicationSmoothing, true);
  engine_->SetChannelProfile(kCommunicationProfile);
  std::shared_ptr<GameSettingsConfig> settings = GameSettings();
  engine_->SetAudioProfile(settings ? settings->AudioProfileOption() : 1);
  engine_->SetAudioScenario(settings ? settings->AudioScenarioOption() : 3);
  engine_->SetRecordingVolume(kSignalVolume);
  engine_->SetPlaybackVolume(kSignalVolume);
  engine_->SetSpeakerphone(true);
  if (settings && settings->EnableAEC()) {
    engine_->SetParameter("che.audio.enable.aec", true);
    engine_->SetParameter("che.audio.enable.agc", false);
    engine_->SetParameter("che.audio.enable.ns", false);
    engine_->SetParameter("che.audio.aec.aggressiveness", 3);
  }
  MuteSelf(false);
  Login(MyId());
}

void QBAgoraWrapper::Login(const std::string& userName) {
  if (!engine_) return;
  if (int refused = engine_->RegisterAccount(settings_.appId, userName); refused != sdk::voice::kOk)
    vintor::QBDebug::LogWarning("voice: the account was not registered: " + engine_->ErrorText(refused));
}

void QBAgoraWrapper::EnableAudioChat(bool isEnabled) {
  engine::assertMainThread("QBAgoraWrapper::EnableAudioChat");
  QBAudioSDKWrapper::EnableAudioChat(isEnabled);
  if (!isEnabled) {
    // Every time, even when it was off: nothing of a call may outlive the switch.
    LeaveAllVoiceChannels();
    DestroyEngine();
  } else if (!engine_) {
    InitSDK();
  }
}

// The handler is taken off while the engine still exists. userId_ is kept, so the uid goes on
// being used with an engine made later.
void QBAgoraWrapper::DestroyEngine() {
  if (!engine_) return;
  engine_->RemoveHandler(*this);
  engine_.reset();
}

void QBAgoraWrapper::JoinChannel(const std::string& channelName, JoinDone callback) {
  engine::assertMainThread("QBAgoraWrapper::JoinChannel");
  if (!engine_) InitSDK();
  if (channelName.empty()) return std::move(callback).Run(false);
  // A registration the hub refused (no session yet when voice came on) is asked again first.
  if (userId_ == 0) Login(MyId());
  // Set before the token is asked for, so an error that comes while waiting is already reported
  // under this channel.
  currentChannelName_ = VoiceChannelName(channelName);
  // Run takes the callback as an rvalue, which the const captures of the lambda below would not
  // allow; through the pointer it can be moved from.
  auto answer = std::make_shared<JoinDone>(std::move(callback));
  RequestAgoraToken(currentChannelName_, [this, alive = alive_.Watch(), channel = currentChannelName_, answer](
                                             bool ok, const std::string& token) {
    if (!ok || alive.Gone() || !engine_) return std::move(*answer).Run(false);
    // Accepted means only that the engine took the request; being in the channel is reported by
    // OnJoined.
    const bool accepted = engine_->Join(token, channel, MyId()) == sdk::voice::kOk;
    // Mutes left from an earlier call are lifted, so a join starts with both directions open.
    if (IsSpeakerMuted) MuteOthers(false);
    if (IsMicMuted) MuteSelf(false);
    std::move(*answer).Run(accepted);
  });
}

void QBAgoraWrapper::RequestAgoraToken(const std::string& channelId, TokenDone callback) {
  QBAudioClientManager& audio = settings_.audio ? *settings_.audio : QBAudioClientManager::Instance();
  audio.GenerateAgoraTokenRequest(
      std::string(QBConstants::platformGameId), MyId(), std::to_string(userId_), static_cast<int>(QBAgoraRole::Role_Publisher),
      channelId, [done = std::move(callback)](QBAPIResponse<std::string> reply) mutable {
        if (!reply.IsSuccess()) return std::move(done).Run(false, "");
        // A successful reply of nothing but whitespace trims to an empty token with ok true, which
        // is why OnTokenWillExpire looks at the token as well as at ok.
        std::move(done).Run(true, vintor::Util::Trim(reply.Response()));
      });
}

bool QBAgoraWrapper::LeaveChannel(const std::string& channel) {
  engine::assertMainThread("QBAgoraWrapper::LeaveChannel");
  bool left = true;
  if (engine_) {
    // Two leaves are asked for, one without a name and one for the named channel; only the first
    // decides the answer. currentChannelName_ stays until OnLeft clears it.
    left = engine_->Leave() == sdk::voice::kOk;
    engine_->Leave(channel);
  }
  if (!channel.empty()) RemoveChannelParticipants(channel);
  return left;
}

bool QBAgoraWrapper::LeaveCurrentChannel() {
  engine::assertMainThread("QBAgoraWrapper::LeaveCurrentChannel");
  // Nothing to leave counts as success. HasInstance is asked before Instance, since the call
  // manager may not be there when this runs from OnDestroy.
  if (!engine_ || currentChannelName_.empty() || !QBAudioCallManager::HasInstance()) return true;
  const std::string call = VoiceChannelName(QBAudioCallManager::Instance().CurrentCallGroupId());
  if (call != currentChannelName_) return true;
  // The engine leaves only the call's channel: a join refused while it was in another keeps that.
  const bool left = engine_->Leave(call) == sdk::voice::kOk;
  RemoveChannelParticipants(call);
  return left;
}

bool QBAgoraWrapper::LeaveAllVoiceChannels() {
  // The call's channel goes first, by name and with its participants; the answer is that of the
  // general leave after it.
  LeaveCurrentChannel();
  return !engine_ || engine_->Leave() == sdk::voice::kOk;
}

void QBAgoraWrapper::MuteSelf(bool isMuted) {
  // The flag follows the engine, changing only when the engine accepts. Unlike MuteOthers, this
  // sends the request even when the flag already has that value, so the pair of calls in OnJoined
  // always reaches the engine.
  if (engine_ && engine_->MuteLocal(isMuted) == sdk::voice::kOk) IsMicMuted = isMuted;
}

void QBAgoraWrapper::MuteOthers(bool isOtherMuted) {
  if (!engine_ || isOtherMuted == IsSpeakerMuted) return;
  if (engine_->MuteAllRemote(isOtherMuted) == sdk::voice::kOk) IsSpeakerMuted = isOtherMuted;
}

// The engine mutes by uid, so the player id is looked up as an account first; a player it does not
// know is left alone.
void QBAgoraWrapper::MuteUser(const std::string& playerId, bool isOtherMuted) {
  sdk::voice::UserInfo user;
  if (engine_ && engine_->UserByAccount(playerId, user) == sdk::voice::kOk) engine_->MuteRemote(user.uid, isOtherMuted);
}

void QBAgoraWrapper::AdjustVolume(const std::string& playerId, int32_t volume) {
  sdk::voice::UserInfo user;
  if (engine_ && engine_->UserByAccount(playerId, user) == sdk::voice::kOk) engine_->SetRemoteVolume(user.uid, volume);
}

// --- The participant table ---

void QBAgoraWrapper::AddParticipant(const std::string& channelId, uint32_t uid, const QBCallParticipant& info) {
  if (channelId.empty()) return;
  userDictionary_[channelId].try_emplace(uid, info);
}

// The pointer leads into the table and holds only until that user or the channel is removed;
// adding others does not move it.
const QBCallParticipant* QBAgoraWrapper::GetParticipant(const std::string& channelId, uint32_t uid) const {
  auto channel = userDictionary_.find(channelId);
  if (channelId.empty() || channel == userDictionary_.end()) return nullptr;
  auto found = channel->second.find(uid);
  return found == channel->second.end() ? nullptr : &found->second;
}

bool QBAgoraWrapper::ContainsParticipant(const std::string& channelId, uint32_t uid) const {
  return GetParticipant(channelId, uid) != nullptr;
}

void QBAgoraWrapper::RemoveParticipant(const std::string& channelId, uint32_t uid) {
  if (auto channel = userDictionary_.find(channelId); !channelId.empty() && channel != userDictionary_.end())
    channel->second.erase(uid);
}

void QBAgoraWrapper::RemoveChannelParticipants(const std::string& channelId) {
  if (!channelId.empty()) userDictionary_.erase(channelId);
}

void QBAgoraWrapper::UpdateParticipant(const std::string& channelId, uint32_t uid, const QBCallParticipant& participant) {
  AddParticipant(channelId, uid, participant);
}

QBCallParticipant QBAgoraWrapper::ParticipantOf(uint32_t uid) const {
  // Starts with the uid and an empty account, so a user who cannot be looked up has an empty
  // player id, which OnRemoteJoined tests.
  sdk::voice::UserInfo user{uid, {}};
  if (engine_) engine_->UserByUid(uid, user);
  return QBCallParticipant(user, false);
}

// --- The engine's callbacks, from Update ---

void QBAgoraWrapper::OnRegistered(uint32_t uid, const std::string& account) {
  if (account != MyId() || userId_ != 0) return;
  userId_ = uid;
  vintor::QBDebug::Log("voice: account registered as uid " + std::to_string(uid));
}

void QBAgoraWrapper::OnJoined(const std::string& channel, uint32_t uid, int) {
  if (uid != userId_) return;
  sdk::voice::UserInfo me{uid, MyId()};
  if (engine_) engine_->UserByAccount(MyId(), me);
  OnUserJoinedCall.raise(channel, QBCallParticipant(me, false));
  // The engine may hold the microphone from before the join: muting and unmuting it settles
  // its state for the new channel.
  MuteSelf(true);
  MuteSelf(false);
  std::shared_ptr<GameSettingsConfig> settings = GameSettings();
  if (engine_ && settings && settings->EnableSpeakerOnJoin()) engine_->SetSpeakerphone(true);
}

void QBAgoraWrapper::OnLeft(int) {
  sdk::voice::UserInfo me{userId_, MyId()};
  // Raised before the name is cleared, or listeners would get an empty channel.
  OnUserLeftCall.raise(currentChannelName_, QBCallParticipant(me, false));
  currentChannelName_.clear();
}

void QBAgoraWrapper::OnRemoteJoined(uint32_t uid, int) {
  QBCallParticipant participant = ParticipantOf(uid);
  // Its account comes with OnUserInfo, which announces it then.
  if (participant.PlayerId().empty()) return;
  AddParticipant(currentChannelName_, uid, participant);
  OnUserJoinedCall.raise(currentChannelName_, participant);
}

void QBAgoraWrapper::OnUserInfo(uint32_t uid, const sdk::voice::UserInfo& info) {
  if (info.account == MyId()) return;
  QBCallParticipant participant(sdk::voice::UserInfo{uid, info.account}, false);
  AddParticipant(currentChannelName_, uid, participant);
  // Raised even if OnRemoteJoined announced this uid before, so listeners must bear a repeated
  // join.
  OnUserJoinedCall.raise(currentChannelName_, participant);
}

void QBAgoraWrapper::OnRemoteOffline(uint32_t uid, sdk::voice::OfflineReason) {
  const QBCallParticipant* known = GetParticipant(currentChannelName_, uid);
  // A copy, because the entry is erased below and a listener may remove it even sooner. The table
  // is asked first; the engine is the fallback for a user who was not stored.
  const QBCallParticipant participant = known ? *known : ParticipantOf(uid);
  OnUserLeftCall.raise(currentChannelName_, participant);
  RemoveParticipant(currentChannelName_, uid);
}

void QBAgoraWrapper::OnVolumes(const std::vector<sdk::voice::SpeakerVolume>& speakers, int) {
  for (const sdk::voice::SpeakerVolume& speaker : speakers) {
    if (speaker.uid == userId_) continue;
    // A volume of 40 gives 40 / 80 = 0.5, and 120 gives 1.5, which is cut to 1.
    const float volume = std::clamp(static_cast<float>(speaker.volume) / kFullVolume, 0.0f, 1.0f);
    OnSpeechDetected.raise(currentChannelName_, ParticipantOf(speaker.uid), volume);
  }
}

void QBAgoraWrapper::OnRemoteAudioState(uint32_t uid, sdk::voice::RemoteAudioState state, int) {
  if (state == sdk::voice::RemoteAudioState::Stopped) OnSpeechDetected.raise(currentChannelName_, ParticipantOf(uid), 0.0f);
}

void QBAgoraWrapper::OnError(int code, const std::string&) {
  if (currentChannelName_.empty()) return;
  OnChannelError.raise(currentChannelName_, code, engine_ ? engine_->ErrorText(code) : sdk::voice::codeText(code));
}

void QBAgoraWrapper::OnTokenRequested() {
  if (currentChannelName_.empty()) return;
  // The token from this request is dropped: success only shows that the backend grants one. The
  // channel name is checked again because the channel may have been left meanwhile. It is already
  // normalised when JoinChannel gets it, so VoiceChannelName must give its own results back
  // unchanged.
  RequestAgoraToken(currentChannelName_, [this, alive = alive_.Watch()](bool ok, const std::string&) {
    // The join asks for a fresh token of its own.
    if (ok && !alive.Gone() && !currentChannelName_.empty()) JoinChannel(currentChannelName_, {});
  });
}

void QBAgoraWrapper::OnTokenWillExpire(const std::string&) {
  if (currentChannelName_.empty()) return;
  RequestAgoraToken(currentChannelName_, [this, alive = alive_.Watch()](bool ok, const std::string& token) {
    // Without a fresh token the engine keeps the one it has; at its end the engine asks for
    // one and the wrapper joins anew.
    if (ok && !token.empty() && !alive.Gone() && engine_) engine_->RenewToken(token);
  });
}

}  // namespace quenbrook
